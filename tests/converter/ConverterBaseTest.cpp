#include "converter/converter_base.h"

#include "tests/converter/ToyLayout.h"

#include <gtest/gtest.h>

namespace {

using ConverterTest::Field;
using ConverterTest::SToyLayout;
using programConverter::SProgramReport;

// Source and destination layouts with a parameter of each range, and runs of four.
enum EToyBuffer { BufA, BufB };
enum EToyParam { Wide, Narrow, Run0, Run1, Run2, Run3, Missing };

const SToyLayout kSource{{
                             {
                                 {Wide, Field(40, 8, 0, 0, 0, 127, 100)},
                                 {Narrow, Field(48, 8, 1, 0, -64, 63, -5)},
                                 {Run0, Field(56, 4, 0, 0, 0, 15, 1)},
                                 {Run1, Field(60, 4, 0, 0, 0, 15, 2)},
                                 {Run2, Field(64, 4, 0, 0, 0, 15, 3)},
                                 {Run3, Field(68, 4, 0, 0, 0, 15, 4)},
                             },
                             {{Wide, Field(80, 8, 0, 0, 0, 127, 50)}},
                         },
                         {"SrcA", "SrcB"},
                         {"Wide", "Narrow", "Run0", "Run1", "Run2", "Run3", "Missing"}};

const SToyLayout kDest{{
                           {
                               {Wide, Field(40, 8, 0, 0, 0, 127, 0)},
                               {Narrow, Field(48, 8, 1, 0, -64, 63, 0)},
                               {Run0, Field(56, 4, 0, 0, 0, 15, 0)},
                               {Run1, Field(60, 4, 0, 0, 0, 15, 0)},
                               {Run2, Field(64, 4, 0, 0, 0, 7, 0)},
                               {Run3, Field(68, 4, 0, 0, 0, 15, 0)},
                               {Missing, Field(72, 8, 0, 0, 0, 0, 0)},
                           },
                           {{Wide, Field(88, 8, 0, 0, 0, 127, 0)}},
                       },
                       {"DstA", "DstB"},
                       {"WideD", "NarrowD", "Run0D", "Run1D", "Run2D", "Run3D", "MissingD"}};

class ConverterBase : public ::testing::Test {
protected:
    ConverterBase() : m_converter(m_dest, m_source, m_report, {}) {
        m_converter.setReportLayer("Synth A");
        m_converter.setSrcBuffer(BufA);
        m_converter.setDestBuffer(BufA);
    }

    // Runs the operation, which must fail with the int 1 and one issue.
    template <typename F> std::string failure(F operation) {
        try {
            operation();
            ADD_FAILURE() << "no failure";
        } catch (int code) {
            EXPECT_EQ(code, 1);
        }
        EXPECT_EQ(m_converter.getConversionResult(), programConverter::EConversionResult_Failed);
        const auto& issues = m_report.get("Synth A").m_issues;
        return issues.size() == 1 ? issues.front() : "issues: " + std::to_string(issues.size());
    }

    CArchive m_source{kSource.Config()};
    CArchive m_dest{kDest.Config()};
    SProgramReport m_report{"program"};
    CConverterBase m_converter;
};

TEST_F(ConverterBase, CopiesBetweenEqualRanges) {
    m_converter.copyParam(Wide, Wide);
    m_converter.copyParam(Run0, Run0, 2);
    EXPECT_EQ(m_dest.GetValue(BufA, Wide), 100);
    EXPECT_EQ(m_dest.GetValue(BufA, Run0), 1);
    EXPECT_EQ(m_dest.GetValue(BufA, Run1), 2);
    m_converter.setSrcBuffer(BufB);
    m_converter.setDestBuffer(BufB);
    m_converter.copyParam(Wide, Wide);
    EXPECT_EQ(m_dest.GetValue(BufB, Wide), 50);
    EXPECT_EQ(m_converter.getConversionResult(), programConverter::EConversionResult_Converted);
    EXPECT_EQ(m_report.size(), 0u);
}

TEST_F(ConverterBase, CountOfZeroDoesNothing) {
    const std::vector<uint8_t> before = m_dest.GetData();
    m_converter.copyParam(Narrow, Wide, 0);
    m_converter.convertParam(Narrow, Wide, nullptr, -1);
    EXPECT_EQ(m_dest.GetData(), before);
    EXPECT_EQ(m_report.size(), 0u);
}

TEST_F(ConverterBase, CopyBetweenDifferentRangesFails) {
    EXPECT_EQ(failure([&] { m_converter.copyParam(Narrow, Wide); }),
              "Unable to copy SrcA - Wide to DstA - NarrowD");
}

TEST_F(ConverterBase, FailedRunNamesItsFirstPairAndKeepsWhatItWrote) {
    EXPECT_EQ(failure([&] { m_converter.copyParam(Run0, Run0, 4); }),
              "Unable to copy SrcA - Run0 to DstA - Run0D");
    EXPECT_EQ(m_dest.GetValue(BufA, Run0), 1);
    EXPECT_EQ(m_dest.GetValue(BufA, Run1), 2);
    EXPECT_EQ(m_dest.GetValue(BufA, Run2), 0);
}

TEST_F(ConverterBase, CopyAnyRangeStillRefusesValuesOutsideTheDestination) {
    CConverterBase anyRange(m_dest, m_source, m_report, {false, true});
    anyRange.setReportLayer("Synth A");
    anyRange.setSrcBuffer(BufA);
    anyRange.setDestBuffer(BufA);
    ASSERT_TRUE(m_source.SetValue(BufA, Wide, 63));
    anyRange.copyParam(Narrow, Wide);
    EXPECT_EQ(m_dest.GetValue(BufA, Narrow), 63);
    ASSERT_TRUE(m_source.SetValue(BufA, Wide, 64));
    try {
        anyRange.copyParam(Narrow, Wide);
        ADD_FAILURE() << "no failure";
    } catch (int code) {
        EXPECT_EQ(code, 1);
    }
    EXPECT_EQ(m_report.get("Synth A").m_issues, std::vector<std::string>{"Unable to set DstA - NarrowD"});
    EXPECT_EQ(anyRange.getConversionResult(), programConverter::EConversionResult_Failed);
}

TEST_F(ConverterBase, SetOutsideTheRangeFails) {
    EXPECT_EQ(failure([&] { m_converter.set(Narrow, 64); }), "Unable to set DstA - NarrowD\n");
}

TEST_F(ConverterBase, GetOfAnAbsentParameterFails) {
    EXPECT_EQ(failure([&] { m_converter.get(BufB, Narrow); }), "Unable to get SrcB - Narrow\n");
    EXPECT_EQ(m_converter.get(Narrow), -5);
}

TEST_F(ConverterBase, RuleResultOutsideTheRangeIsAFailedSet) {
    EXPECT_EQ(failure([&] { m_converter.convertParam(Narrow, Wide, [](int v) { return v - 10; }); }),
              "Unable to set DstA - NarrowD");
    m_converter.convertParam(Narrow, Wide, [](int v) { return v / 2 - 60; });
    EXPECT_EQ(m_dest.GetValue(BufA, Narrow), -10);
    EXPECT_THROW(m_converter.convertParam(Narrow, Wide, nullptr), std::bad_function_call);
}

TEST_F(ConverterBase, AbsentSourceReadInsideACopyPassesThroughSilently) {
    EXPECT_THROW(m_converter.copyParam(Missing, Missing), int);
    EXPECT_THROW(m_converter.convertParam(Wide, Missing, [](int v) { return v; }), int);
    EXPECT_EQ(m_converter.getConversionResult(), programConverter::EConversionResult_Converted);
    EXPECT_EQ(m_report.get("Synth A").size(), 0u);
}

TEST_F(ConverterBase, CopiesInsideTheDestination) {
    ASSERT_TRUE(m_dest.SetValue(BufA, Wide, 77));
    m_converter.copyParamFromDest(BufB, Wide, BufA, Wide);
    EXPECT_EQ(m_dest.GetValue(BufB, Wide), 77);
    m_converter.convertParamFromDest(BufA, Narrow, BufB, Wide, [](int v) { return v - 100; });
    EXPECT_EQ(m_dest.GetValue(BufA, Narrow), -23);
    EXPECT_EQ(failure([&] { m_converter.copyParamFromDest(BufA, Narrow, BufB, Wide); }),
              "Unable to copy DstB - WideD to DstA - NarrowD");
}

TEST_F(ConverterBase, IssuesGoToTheCurrentLayerAndResultsOnlyRise) {
    m_report.get("Zezud A");
    m_converter.setReportLayer("Global");
    m_converter.pushBackReport("first");
    m_converter.setConversionResult(programConverter::EConversionResult_ConvertedWithIssues);
    EXPECT_THROW(m_converter.set(Narrow, -65), int);
    m_converter.setConversionResult(programConverter::EConversionResult_ConvertedWithIssues);
    EXPECT_EQ(m_converter.getConversionResult(), programConverter::EConversionResult_Failed);
    m_converter.setConversionResult(programConverter::EConversionResult_Error);
    EXPECT_EQ(m_converter.getConversionResult(), programConverter::EConversionResult_Error);
    ASSERT_EQ(m_report.size(), 2u);
    EXPECT_EQ(m_report.m_layers[0].m_name, "Zezud A");
    EXPECT_EQ(m_report.m_layers[1].m_name, "Global");
    EXPECT_EQ(m_report.get("Global").m_issues,
              (std::vector<std::string>{"first", "Unable to set DstA - NarrowD\n"}));
}

// A model pair's base converter over the typed operations.
class CToyConverter : public CConverterBaseStrict<EToyBuffer, EToyParam, EToyBuffer, EToyParam> {
public:
    using CConverterBaseStrict::CConverterBaseStrict;
    void copy() {
        setReportLayer("Effects");
        setSrcBuffer(BufB);
        setDestBuffer(BufA);
        copyParam(Wide, Wide);
        convertParam(Narrow, Wide, [](int v) { return -v; });
        copyParamFromDest(BufB, Wide, BufA, Wide);
        set(BufA, Run1, get(BufA, Run3));
        set(Run3, get(Run0) + 9); // SrcB has no Run0
    }
};

TEST(ConverterBaseStrict, ForwardsTheTypedOperations) {
    CArchive source(kSource.Config());
    CArchive dest(kDest.Config());
    SProgramReport report("program");
    CToyConverter converter(dest, source, report, {});
    try {
        converter.copy();
    } catch (int) {
    }
    EXPECT_EQ(dest.GetValue(BufA, Wide), 50);
    EXPECT_EQ(dest.GetValue(BufA, Narrow), -50);
    EXPECT_EQ(dest.GetValue(BufB, Wide), 50);
    EXPECT_EQ(dest.GetValue(BufA, Run1), 4);
    EXPECT_EQ(dest.GetValue(BufA, Run3), 0);
    EXPECT_EQ(report.get("Effects").m_issues, std::vector<std::string>{"Unable to get SrcB - Run0\n"});
}

} // namespace
