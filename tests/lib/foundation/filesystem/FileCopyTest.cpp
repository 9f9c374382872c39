/*
 * Copies files within a scratch folder and compares contents, checking that a copy either
 * completes or leaves its target as it was. The last argument of CopyFileSafely says whether an
 * existing target may be replaced. HaveSameContents answers with a plain bool, so a missing file
 * simply counts as different.
 */
#include "lib/foundation/filesystem/FileCopy.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace Quarn::FileSystem;
using TestSupport::CScratchDir;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

TEST(FileCopyTest, CopiesReplaceOnlyWhenAllowed) {
    CScratchDir dir;
    const std::string big(200000, 'x'); // several blocks
    WriteFileBytes(dir / "source.wav", big);
    ASSERT_TRUE(CopyFileSafely(dir / "source.wav", dir / "copy.wav", false));
    EXPECT_EQ(ReadFileBytes(dir / "copy.wav"), big);

    WriteFileBytes(dir / "other.wav", "other");
    // The target exists and replacing is not allowed, so the call fails and the old 200000 bytes
    // must still be there.
    EXPECT_FALSE(CopyFileSafely(dir / "other.wav", dir / "copy.wav", false));
    EXPECT_EQ(ReadFileBytes(dir / "copy.wav"), big);
    ASSERT_TRUE(CopyFileSafely(dir / "other.wav", dir / "copy.wav", true));
    EXPECT_EQ(ReadFileBytes(dir / "copy.wav"), "other");
}

TEST(FileCopyTest, FailedCopyLeavesTheTargetAndNoLeftovers) {
    CScratchDir dir;
    WriteFileBytes(dir / "target.wav", "kept");
    // Replacing is allowed here, so only the source can be the cause of the failure.
    EXPECT_FALSE(CopyFileSafely(dir / "missing.wav", dir / "target.wav", true));
    // A folder where the source should be cannot be read as a file.
    std::filesystem::create_directory(dir.Path() / "folder.wav");
    EXPECT_FALSE(CopyFileSafely(dir / "folder.wav", dir / "target.wav", true));
    EXPECT_EQ(ReadFileBytes(dir / "target.wav"), "kept");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    // Just target.wav and folder.wav. A partly written helper file left by either failed copy
    // would raise the count.
    EXPECT_EQ(entries, 2u);
}

TEST(FileCopyTest, ContentsAreComparedByteForByte) {
    CScratchDir dir;
    std::string a(70000, 'a');
    std::string b = a;
    b[69999] = 'b'; // same size, differs in the second block
    WriteFileBytes(dir / "a", a);
    WriteFileBytes(dir / "a2", a);
    WriteFileBytes(dir / "b", b);
    // 69999 times 'a', a pure prefix of the first file: a comparison that stopped at the shorter
    // end would call them equal.
    WriteFileBytes(dir / "short", a.substr(1));
    WriteFileBytes(dir / "empty1", "");
    WriteFileBytes(dir / "empty2", "");
    const struct {
        const char* first;
        const char* second;
        bool same;
    } cases[] = {
        {"a", "a2", true},          {"a", "b", false},       {"a", "short", false},
        {"empty1", "empty2", true}, {"a", "missing", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HaveSameContents(dir / c.first, dir / c.second), c.same) << c.first << " " << c.second;
}

} // namespace
