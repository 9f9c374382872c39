#include "lib/foundation/zip/UnpackBounds.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <string>

using Quarn::Zip::CUnpackCheck;
using Quarn::Zip::SUnpackBounds;

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kGiB = uint64_t{1} << 30;

SUnpackBounds WithFreeSpace(uint64_t free) {
    SUnpackBounds bounds;
    bounds.freeSpace = [free](const wxString&, uint64_t& bytes) {
        bytes = free;
        return true;
    };
    return bounds;
}

// The archives the program makes and takes must pass the default bounds with room to spare.
TEST(UnpackBounds, RealArchivesPass) {
    struct SCase {
        const char* what;
        uint64_t entries;
        uint64_t entrySize;
        uint64_t compressed;
    };
    const SCase cases[] = {
        {"backup of a full instrument, stored", 20000, 600 * 1024, 600 * 1024},
        {"backup of long samples, stored", 16, 1900 * kMiB, 1900 * kMiB},
        {"large bundle, stored", 5000, 2 * kMiB, 2 * kMiB},
        {"dropped zip of samples, deflated", 200, 30 * kMiB, 20 * kMiB},
        {"dropped zip of mostly silent programs", 1000, 64 * 1024, 64},
    };
    for (const SCase& c : cases) {
        const SUnpackBounds bounds = WithFreeSpace(200 * kGiB);
        CUnpackCheck check(bounds);
        for (uint64_t i = 0; i < c.entries; ++i)
            ASSERT_EQ(check.AddEntry("entry", c.entrySize, c.compressed), "") << c.what;
        EXPECT_EQ(check.GetTotal(), c.entries * c.entrySize) << c.what;
        EXPECT_EQ(check.CheckTotal("/backup", c.entries * c.compressed), "") << c.what;
        EXPECT_EQ(check.CheckWritten("entry", c.entrySize, c.compressed), "") << c.what;
    }
}

TEST(UnpackBounds, EachBoundRefusesJustBeyondIt) {
    const SUnpackBounds bounds = WithFreeSpace(10 * kGiB);
    CUnpackCheck entries(bounds);
    for (uint64_t i = 0; i < bounds.maxEntries; ++i)
        ASSERT_EQ(entries.AddEntry("empty", 0, 0), "");
    EXPECT_EQ(entries.AddEntry("empty", 0, 0), "it holds more than 100000 entries");

    CUnpackCheck total(bounds);
    EXPECT_EQ(total.AddEntry("a", 40 * kGiB, 40 * kGiB), "");
    EXPECT_EQ(total.AddEntry("b", 24 * kGiB, 24 * kGiB), "");
    EXPECT_EQ(total.AddEntry("c", 1, 1), "it would unpack more than 64.0 GB");

    CUnpackCheck space(bounds);
    EXPECT_EQ(space.AddEntry("a", 10 * kGiB - 64 * kMiB, 10 * kGiB), "");
    EXPECT_EQ(space.CheckTotal("/target", 10 * kGiB), "");
    EXPECT_EQ(space.AddEntry("b", 1, 1), "");
    EXPECT_EQ(space.CheckTotal("/target", 10 * kGiB),
              "it would unpack 9.9 GB, but only 10.0 GB are free in \"/target\" and 64.0 MB must stay free");

    CUnpackCheck ratio(bounds);
    EXPECT_EQ(ratio.AddEntry("small", kMiB, 1), ""); // within the grace
    EXPECT_EQ(ratio.AddEntry("at the bound", 100 * 20000, 20000), "");
    EXPECT_EQ(ratio.AddEntry("beyond", 100 * 20000 + 100, 20000),
              "the entry \"beyond\" is compressed more than 100 to 1");
    EXPECT_EQ(ratio.CheckWritten("small", kMiB, 0), "");
    EXPECT_EQ(ratio.CheckWritten("at the bound", 100 * 20000, 20000), "");
    EXPECT_EQ(ratio.CheckWritten("beyond", 100 * 20000 + 100, 20000),
              "the entry \"beyond\" unpacks more than 100 times what it reads");

    // Entries each within the grace of their own ratio add up against the archive's size.
    CUnpackCheck whole(bounds);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(whole.AddEntry("zeros", kMiB, 1024), "");
    EXPECT_EQ(whole.CheckTotal("/target", 128 * 1024), "") << "within the archive's grace";
    EXPECT_EQ(whole.AddEntry("more", 100 * 1024, 1024), "");
    EXPECT_EQ(whole.CheckTotal("/target", 129 * 1024),
              "it would unpack 128.1 MB, more than 100 times its own size of 129.0 KB");
    EXPECT_EQ(whole.CheckTotal("/target", whole.GetTotal() / 100), "") << "at the archive's ratio";
}

// Where the free space cannot be told the total bound alone holds; a folder not made
// yet is measured on the nearest folder above it.
TEST(UnpackBounds, FreeSpaceOfTheTargetOrTheFolderAboveIt) {
    TestSupport::CScratchDir scratch;
    uint64_t free = 0;
    ASSERT_TRUE(
        Quarn::Zip::GetFreeSpace(wxString::FromUTF8((scratch.Path() / "not" / "made").string()), free));
    EXPECT_GT(free, 0u);

    SUnpackBounds unknown;
    unknown.freeSpace = [](const wxString&, uint64_t&) { return false; };
    CUnpackCheck check(unknown);
    EXPECT_EQ(check.AddEntry("a", 10 * kGiB, 10 * kGiB), "");
    EXPECT_EQ(check.CheckTotal("/nowhere", 10 * kGiB), "");
}

} // namespace
