#include "app/encode/CodecSelect.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct SRow {
    const char* label;
    uint32_t format, subFormat, metric;
    int32_t revision;
};

const SRow kRows[] = {
    {"NOT DONE - v2 A (vsmp)", 2, 0, 1, 0},
    {"NOT DONE - v2 B (vsmp)", 2, 1, 1, 0},
    {"v3 A (vsmp3)", 3, 0, 2, 12},
    {"v3 B (vsmp3)", 3, 1, 2, 12},
    {"v4 (vsmp4)", 4, 0, 2, 5},
};

class CodecSelectTest : public testing::Test {
protected:
    void TearDown() override { CCodecSelect::S_Destroy(); }
};

TEST_F(CodecSelectTest, EachRowPairsItsLabelWithItsCodec) {
    wxArrayString labels;
    CCodecSelect::S_Get()->GetStrings(labels);
    ASSERT_EQ(labels.size(), std::size(kRows));
    for (size_t i = 0; i < std::size(kRows); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i], kRows[i].label);
        const Quarn::Codec::SCodec& codec = CCodecSelect::S_Get()->GetCodec(Project::EOutputCodec(i));
        EXPECT_EQ(codec.m_format, kRows[i].format);
        EXPECT_EQ(codec.m_subFormat, kRows[i].subFormat);
        EXPECT_EQ(codec.m_metric, kRows[i].metric);
        EXPECT_EQ(codec.m_revision, kRows[i].revision);
    }
}

TEST_F(CodecSelectTest, AValuePastTheLastRowIsRefusedAndChangesNothing) {
    CCodecSelect* table = CCodecSelect::S_Get();
    for (int32_t value : {5, 6, -1}) {
        try {
            table->GetCodec(Project::EOutputCodec(value));
            ADD_FAILURE() << value;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "vector");
        }
    }
    EXPECT_EQ(CCodecSelect::S_Get(), table);
    EXPECT_EQ(table->GetCodec(Project::EOutputCodec(4)).m_revision, 5);
}

TEST_F(CodecSelectTest, GetStringsReplacesWhatTheArrayHeld) {
    wxArrayString labels;
    labels.Add("old");
    labels.Add("older");
    CCodecSelect::S_Get()->GetStrings(labels);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0], "NOT DONE - v2 A (vsmp)");
    EXPECT_EQ(labels[4], "v4 (vsmp4)");
}

TEST_F(CodecSelectTest, DestroyForgetsTheTableAndTheNextGetBuildsItAgain) {
    CCodecSelect::S_Get();
    CCodecSelect::S_Destroy();
    CCodecSelect::S_Destroy();
    wxArrayString labels;
    CCodecSelect::S_Get()->GetStrings(labels);
    EXPECT_EQ(labels.size(), 5u);
    EXPECT_EQ(CCodecSelect::S_Get()->GetCodec(Project::EOutputCodec(3)).m_subFormat, 1u);
}

} // namespace
