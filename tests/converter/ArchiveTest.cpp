#include "converter/archive_base.h"

#include "tests/converter/ToyLayout.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using ConverterTest::Field;
using ConverterTest::SToyLayout;

enum EPackParam { PackThree, PackSeven, PackNine, PackOffset, PackWide, PackParamCount };

// Fields that overlap on purpose: each case starts from data that is all zero.
SToyLayout packingLayout() {
    return {{{
                {PackThree, Field(42, 3, 0, 0, 0, 7, 0)},
                {PackSeven, Field(13, 7, 1, 0, -64, 63, 0)},
                {PackNine, Field(6, 9, 0, 0, 0, 511, 0)},
                {PackOffset, Field(24, 7, 0, 64, -64, 63, 0)},
                {PackWide, Field(48, 40, 0, 0, 0, 0, 0)},
            }},
            {"Toy"},
            {"Three", "Seven", "Nine", "Offset", "Wide"}};
}

struct SPackCase {
    int param;
    int value;
    std::map<size_t, uint8_t> bytes; // every other byte stays 0
    int readMode0;
    int readMode1;
};

TEST(Archive, PacksFieldsMostSignificantBitFirst) {
    const SPackCase cases[] = {
        {PackThree, 5, {{5, 0x28}}, 5, 5},
        {PackSeven, -3, {{1, 0x07}, {2, 0xD0}}, -3, 125},
        {PackNine, 511, {{0, 0x03}, {1, 0xFE}}, 511, 511},
        {PackOffset, -64, {}, -64, -64},
        {PackOffset, 63, {{3, 0xFE}}, 63, 63},
    };
    SToyLayout layout = packingLayout();
    CArchive mode0(layout.Config());
    layout.mode = 1;
    CArchive mode1(layout.Config());
    ASSERT_EQ(mode0.GetData().size(), 11u);
    for (const SPackCase& c : cases) {
        for (CArchive* archive : {&mode0, &mode1}) {
            archive->GetData().assign(11, 0);
            ASSERT_TRUE(archive->SetValue(0, c.param, c.value));
            for (size_t i = 0; i < 11; ++i)
                EXPECT_EQ(archive->GetData()[i], c.bytes.count(i) ? c.bytes.at(i) : 0)
                    << "byte " << i << " after " << c.value << " in parameter " << c.param;
        }
        EXPECT_EQ(mode0.GetValue(0, c.param), c.readMode0);
        EXPECT_EQ(mode1.GetValue(0, c.param), c.readMode1);
    }
}

TEST(Archive, TypedAccessorsIgnoreSignednessButApplyTheOffset) {
    CArchive archive(packingLayout().Config());
    ASSERT_TRUE(archive.SetValue(0, PackSeven, -3));
    EXPECT_EQ(archive.GetValue_S(0, PackSeven), -3);
    EXPECT_EQ(archive.GetValue_U(0, PackSeven), 125u);
    ASSERT_TRUE(archive.SetValue(0, PackThree, 6));
    EXPECT_EQ(archive.GetValue_S(0, PackThree), -2);

    ASSERT_TRUE(archive.SetValue_S(0, PackOffset, -10));
    EXPECT_EQ(archive.GetValue(0, PackOffset), -10);
    EXPECT_EQ(archive.GetValue_S(0, PackOffset), -10);
    ASSERT_TRUE(archive.SetValue_U(0, PackOffset, 20));
    EXPECT_EQ(archive.GetValue_U(0, PackOffset), 20u);
    EXPECT_FALSE(archive.SetValue_U(0, PackOffset, 64));
    EXPECT_FALSE(archive.SetValue_U(0, PackNine, 0x80000000u));
    EXPECT_THROW(archive.GetValue_U(0, PackParamCount), int);
}

TEST(Archive, RangeIsCheckedBeforeAnythingIsWritten) {
    CArchive archive(packingLayout().Config());
    EXPECT_TRUE(archive.SetValue(0, PackThree, 7));
    const std::vector<uint8_t> before = archive.GetData();
    EXPECT_FALSE(archive.SetValue(0, PackThree, 8));
    EXPECT_FALSE(archive.SetValue(0, PackSeven, -65));
    EXPECT_EQ(archive.GetData(), before);
}

TEST(Archive, WidePaddingFieldIsClearedWhole) {
    CArchive archive(packingLayout().Config());
    std::fill(archive.GetData().begin() + 6, archive.GetData().end(), 0xFF);
    EXPECT_NE(archive.GetValue(0, PackWide), 0);
    ASSERT_TRUE(archive.SetValue(0, PackWide, 0));
    EXPECT_EQ(archive.GetValue(0, PackWide), 0);
    EXPECT_EQ(std::vector<uint8_t>(archive.GetData().begin() + 6, archive.GetData().end()),
              std::vector<uint8_t>(5, 0));
    EXPECT_FALSE(archive.SetValue(0, PackWide, 1));
}

TEST(Archive, AbsentParametersThrowOnReadAndAreRefusedOnWrite) {
    CArchive archive(packingLayout().Config());
    const std::vector<uint8_t> data = archive.GetData();
    EXPECT_THROW(archive.GetValue(0, 99), int);
    EXPECT_THROW(archive.GetValue(7, 0), int);
    EXPECT_THROW(archive.GetValue(-1, 0), int);
    EXPECT_THROW(archive.GetValue(0, 20000), int);
    try {
        archive.GetValue(0, 99);
    } catch (int code) {
        EXPECT_EQ(code, 1);
    }
    EXPECT_EQ(archive.GetAllBuffers().size(), 1u);
    EXPECT_EQ(archive.GetBuffer(0).GetAllParamInfos().size(), size_t{PackParamCount});

    // Writes grow the tables with absent entries up to the bound, and never beyond it.
    EXPECT_FALSE(archive.SetValue(0, 99, 0));
    EXPECT_EQ(archive.GetBuffer(0).GetAllParamInfos().size(), 100u);
    EXPECT_FALSE(archive.SetValue(7, 0, 0));
    EXPECT_EQ(archive.GetAllBuffers().size(), 8u);
    EXPECT_FALSE(archive.SetValue(10000, 0, 0));
    EXPECT_EQ(archive.GetAllBuffers().size(), 10001u);
    EXPECT_FALSE(archive.SetValue(10001, 0, 0));
    EXPECT_FALSE(archive.SetValue(-1, 0, 0));
    EXPECT_FALSE(archive.SetValue(0, 10001, 0));
    EXPECT_EQ(archive.GetAllBuffers().size(), 10001u);
    EXPECT_EQ(archive.GetBuffer(0).GetAllParamInfos().size(), 100u);
    EXPECT_EQ(archive.GetData(), data);

    // What is written through the dummies is never seen again.
    archive.GetBuffer(20000).GetParamInfo(3) = Field(0, 8, 0, 0, 0, 255, 0);
    archive.GetBuffer(0).GetParamInfo(-4) = Field(0, 8, 0, 0, 0, 255, 0);
    EXPECT_FALSE(archive.SetValue(20000, 3, 1));
    EXPECT_FALSE(archive.SetValue(0, -4, 1));
    EXPECT_FALSE(archive.GetBuffer(20000).GetParamInfo(3).IsPresent());
}

TEST(Archive, NewArchiveHoldsDefaultsInRangeAndTheVersion) {
    const SToyLayout layout{{{
                                {0, Field(40, 4, 0, 0, 0, 9, 6)},
                                {1, Field(44, 4, 0, 0, 0, 9, 12)}, // out of range: not written
                                {2, Field(48, 8, 1, 0, -100, 100, -2)},
                            }},
                            {"Only"},
                            {"A", "B", "C"}};
    const CArchive archive(layout.Config());
    EXPECT_EQ(archive.GetData(), (std::vector<uint8_t>{0, 0, 0, 101, 2, 0x60, 0xFE}));
    EXPECT_EQ(archive.GetVersionHeader(), file_header::SVersion(1, 1));
    EXPECT_EQ(archive.GetTotalSizeBytes(), 7u);
    EXPECT_EQ(archive.GetBINHeader(), layout.Config().m_defaultHeader);
}

TEST(Archive, SizeBytesCountFromTheFirstToTheLastField) {
    const SToyLayout layout{{
                                {{1, Field(48, 8, 0, 0, 0, 0, 0)}, {0, Field(40, 8, 0, 0, 0, 0, 0)}},
                                {{0, Field(0, 8, 0, 0, 0, 0, 0)}}, // its size byte would lie before the data
                                {{2, Field(64, 3, 0, 0, 0, 0, 0)}, {3, Field(67, 12, 0, 0, 0, 0, 0)}},
                            },
                            {"A", "B", "C"},
                            {"P0", "P1", "P2", "P3"}};
    CArchive archive(layout.Config());
    EXPECT_EQ(archive.GetData(), (std::vector<uint8_t>{0, 0, 0, 101, 2, 0, 0, 1, 0, 0}));
    archive.GetData().assign(10, 0);
    archive.UpdateBufferSizes();
    EXPECT_EQ(archive.GetData(), (std::vector<uint8_t>{0, 0, 0, 0, 2, 0, 0, 1, 0, 0}));
}

TEST(Archive, VersionNeedsFiveDataBytes) {
    const SToyLayout layout{{{{0, Field(0, 32, 0, 0, 0, 0, 0)}}}, {"A"}, {"P"}};
    CArchive archive(layout.Config());
    EXPECT_EQ(archive.GetData(), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(archive.GetVersionHeader(), file_header::SVersion());
    archive.SetVersionHeader(file_header::SVersion(3, 13));
    EXPECT_EQ(archive.GetData(), std::vector<uint8_t>(4, 0));
}

TEST(Archive, LayoutWithoutTableFunctionCannotBeBuilt) {
    SArchiveConfig config = packingLayout().Config();
    config.m_loadBufferInfo = nullptr;
    EXPECT_THROW(CArchive archive(config), std::bad_function_call);
}

TEST(Archive, SetBINHeaderKeepsTheFormatTag) {
    CArchive archive(packingLayout().Config());
    file_header::SBINHeader header(0, file_header::makeTag("vxyz"), 3, 4, 5, 6);
    header.m_formatTag = file_header::makeTag("XXXX");
    header.m_binCRC = 77;
    header.m_reserved[2] = 9;
    archive.SetBINHeader(&header);
    header.m_formatTag = file_header::makeTag("TBIN");
    EXPECT_EQ(archive.GetBINHeader(), header);
}

TEST(Archive, CopiesAreIndependent) {
    CArchive original(packingLayout().Config());
    CArchive copy;
    copy = original;
    ASSERT_TRUE(copy.SetValue(0, PackThree, 4));
    EXPECT_EQ(original.GetValue(0, PackThree), 0);
    CArchive moved;
    moved = std::move(copy);
    EXPECT_EQ(moved.GetValue(0, PackThree), 4);
    EXPECT_EQ(moved.GetArchiveConfig().m_paramName(PackThree), "Three");
}

struct SVisit {
    int buffer;
    int param;
    int value;
    int stored;
    bool operator==(const SVisit&) const = default;
};

TEST(Archive, PermutationsWalkEveryRangeAndRestoreTheDefaults) {
    const SToyLayout layout{{{
                                {0, Field(40, 8, 0, 0, 0, 127, 5)},
                                {1, Field(48, 11, 0, 0, 0, 1000, 7)},
                                {2, Field(59, 11, 0, 0, 0, 1001, 9)},
                                {3, Field(70, 4, 0, 0, 0, 15, 1)},
                            }},
                            {"A"},
                            {"Level", "Wide", "TooWide", "Param_Pno_kEq"}};
    CArchive archive(layout.Config());
    const std::vector<uint8_t> defaults = archive.GetData();
    std::vector<SVisit> visits;
    archive.GeneratePermutitions([&](CArchive& a, int buffer, int param, int value) {
        visits.push_back({buffer, param, value, a.GetValue(buffer, param)});
    });
    std::vector<SVisit> expected;
    for (int v = 0; v <= 126; v += 6)
        expected.push_back({0, 0, v, v});
    expected.push_back({0, 0, 127, 127});
    for (int v = 0; v <= 1000; v += 50)
        expected.push_back({0, 1, v, v});
    expected.push_back({0, 1, 1000, 1000});
    for (int v = 0; v <= 3; ++v)
        expected.push_back({0, 3, v, v});
    EXPECT_EQ(visits, expected);
    EXPECT_EQ(archive.GetData(), defaults);

    SArchiveConfig nameless = layout.Config();
    nameless.m_paramName = nullptr;
    CArchive without(nameless);
    EXPECT_THROW(without.GeneratePermutitions([](CArchive&, int, int, int) {}), std::bad_function_call);
}

} // namespace
