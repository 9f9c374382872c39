// The names of take files: the recording time to the second, and a suffix when the name is
// taken already.
#include "Src/View/TakeName.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(TakeNameTest, TheNameIsTheLocalTimeAndATakenNameGetsTheNextFreeSuffix) {
    const wxDateTime time(1, wxDateTime::May, 2024, 13, 45, 10);
    struct SCase {
        std::set<wxString> taken;
        wxString expected;
    };
    const wxString base = "/tmp/run/rec_2024-05-01_13-45-10";
    const SCase cases[] = {
        {{}, base + ".wav"},
        {{base + ".wav"}, base + "_2.wav"},
        {{base + ".wav", base + "_2.wav", base + "_3.wav"}, base + "_4.wav"},
        {{base + "_2.wav"}, base + ".wav"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(
            MakeTakePath("/tmp/run", time, [&](const wxString& path) { return c.taken.count(path) > 0; }),
            c.expected);
}

// The path a box names: one separator between the folder and the name, however the folder is
// written.
TEST(TakeNameTest, TheFolderAndTheNameAreJoinedByOneSeparator) {
    const wxDateTime time(1, wxDateTime::May, 2024, 13, 45, 10);
    for (const wxString folder : {"/tmp/vesk-Ab12cd", "/tmp/vesk-Ab12cd/"})
        EXPECT_EQ(MakeTakePath(folder, time, [](const wxString&) { return false; }),
                  "/tmp/vesk-Ab12cd/rec_2024-05-01_13-45-10.wav")
            << folder;
}

} // namespace
