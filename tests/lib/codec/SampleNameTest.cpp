#include "lib/codec/SampleName.h"

#include <gtest/gtest.h>

using namespace Quarn::Codec::Util;

namespace {
const wxString kUnset = "-";
constexpr uint32_t kUnsetNumber = 0xFFFFFFFF;
} // namespace

TEST(SampleNames, SplitTable) {
    struct Case {
        const char* input;
        const char *main, *middle, *last;
        uint32_t format, revision;
    };
    const Case cases[] = {
        {"Strings_Warm 3.12.vsmp3", "Strings", "-", "Warm", 3, 12},
        {"Strings_Warm 4.5", "Strings", "-", "Warm", 4, 50},
        {"Keys_Soft_Bright v3.vsmp", "Keys", "Soft", "Bright", 1, 30},
        {"Keys_Soft_Bright 2.1", "Keys", "Soft", "Bright", 2, 10},
        {"Keys_Soft_Bright 2.x", "Keys", "Soft", "Bright 2.x", 2, kUnsetNumber},
        {"Keys_Soft_Bright 3.1a", "Keys", "Soft", "Bright", 3, kUnsetNumber},
        {"Keys_v2", "Keys", " ", "", 1, 20},
        {"Keys_V2", "Keys", "-", "V2", kUnsetNumber, kUnsetNumber},
        {"Keys", "Keys", "-", "-", kUnsetNumber, kUnsetNumber},
        {"Keys.vsmp3", "Keys.vsmp3", "-", "-", kUnsetNumber, kUnsetNumber},
        {"A_B_C_D", "A_B_C_D", "-", "-", kUnsetNumber, kUnsetNumber},
        {"Strings_Warm 3.12 ", "Strings", "-", "Warm 3.12 ", kUnsetNumber, kUnsetNumber},
        {"Keys_Soft_Bright 3.12 ", "Keys", "Soft", "Bright", 3, 12},
        {"/some/folder/Pad_Air 4.05.VSMP4", "Pad", "-", "Air", 4, 5},
        {"Keys_Soft_2.1", "Keys", "Soft", "", 2, 10},
        {"Keys_Soft_B", "Keys", "Soft", "B", kUnsetNumber, kUnsetNumber},
    };
    for (const Case& c : cases) {
        wxString main = kUnset, middle = kUnset, last = kUnset;
        uint32_t format = kUnsetNumber, revision = kUnsetNumber;
        EXPECT_TRUE(SmpName_Split(c.input, main, middle, last, format, revision)) << c.input;
        EXPECT_EQ(main, c.main) << c.input;
        EXPECT_EQ(middle, c.middle) << c.input;
        EXPECT_EQ(last, c.last) << c.input;
        EXPECT_EQ(format, c.format) << c.input;
        EXPECT_EQ(revision, c.revision) << c.input;
    }
}

TEST(SampleNames, SplittersWithoutUnderscoreAnswerFalse) {
    wxString main = kUnset, middle = kUnset, last = kUnset;
    uint32_t format = 0, revision = 0;
    EXPECT_FALSE(S_SplitSmpName_v1_2("Keys", main, middle, last, format, revision));
    EXPECT_EQ(main, "Keys");
    EXPECT_FALSE(S_SplitSmpName_v3("Keys", main, last, format, revision));
    EXPECT_TRUE(S_SplitSmpName_v1_2("Keys_Soft", main, middle, last, format, revision));
    EXPECT_EQ(middle, "Soft");
    EXPECT_EQ(last, kUnset);
}
