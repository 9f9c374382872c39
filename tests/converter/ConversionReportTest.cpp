#include "converter/conversion_report.h"

#include <gtest/gtest.h>

namespace {

using programConverter::SProgramReport;

// A report with the named layers; a name ending in "!" carries one issue.
SProgramReport report(std::vector<std::string> layers, programConverter::EConversionResult result = {}) {
    SProgramReport made("program");
    made.m_result = result;
    for (std::string name : layers) {
        const bool issue = name.ends_with('!');
        if (issue)
            name.pop_back();
        auto& layer = made.get(name);
        if (issue)
            layer.m_issues.push_back("Unable to set SynA - Edt_Syn_kVibDly\n");
    }
    return made;
}

std::vector<std::vector<std::string>> layerNames(const std::vector<SProgramReport>& reports) {
    std::vector<std::vector<std::string>> names;
    for (const SProgramReport& r : reports) {
        names.emplace_back();
        for (const auto& layer : r)
            names.back().push_back(layer.m_name);
    }
    return names;
}

TEST(ConversionReport, GetFindsOrAppends) {
    SProgramReport r("program");
    r.get("Zezud A").m_issues.push_back("x");
    r.get("");
    EXPECT_EQ(&r.get("Zezud A"), &r.m_layers[0]);
    EXPECT_EQ(r.get("Zezud A").size(), 1u);
    EXPECT_EQ(r.size(), 2u);
    EXPECT_EQ(r.m_layers[1].m_name, "");
    r.get("zezud a");
    EXPECT_EQ(r.size(), 3u);
    EXPECT_EQ(r.m_result, programConverter::EConversionResult_Converted);
}

struct SUnifyCase {
    const char* what;
    std::vector<std::vector<std::string>> before;
    std::vector<std::vector<std::string>> after;
};

TEST(ConversionReport, UnifyLayersKeepsLayersWithAnIssueAnywhere) {
    const SUnifyCase cases[] = {
        {"an issue in the second report only",
         {{"Zezud A", "Synth A", "Global"}, {"Zezud A", "Global!"}},
         {{"Global"}, {"Global"}}},
        {"a layer one report lacks goes to its end",
         {{"Synth A!", "Global"}, {"Global", "Effects!"}},
         {{"Synth A", "Effects"}, {"Effects", "Synth A"}}},
        {"no issue at all", {{"Zezud A", "Global"}, {"Global"}}, {{}, {}}},
        {"no layers", {{}, {}}, {{}, {}}},
        {"no reports", {}, {}},
    };
    for (const SUnifyCase& c : cases) {
        std::vector<SProgramReport> reports;
        for (const auto& layers : c.before)
            reports.push_back(report(layers));
        programConverter::UnifyLayers(reports);
        EXPECT_EQ(layerNames(reports), c.after) << c.what;
    }
}

TEST(ConversionReport, UnifiedLayersKeepTheirIssues) {
    std::vector<SProgramReport> reports = {report({"Zezud A", "Synth A", "Global"}),
                                           report({"Zezud A", "Global!"})};
    programConverter::UnifyLayers(reports);
    EXPECT_EQ(reports[0].get("Global").size(), 0u);
    EXPECT_EQ(reports[1].get("Global").m_issues,
              std::vector<std::string>{"Unable to set SynA - Edt_Syn_kVibDly\n"});
}

TEST(ConversionReport, IssueCountCountsProgramsThatDidNotConvertCleanly) {
    EXPECT_EQ(programConverter::GetIssueCount({}), 0u);
    const std::vector<SProgramReport> reports = {
        report({}, programConverter::EConversionResult_Converted),
        report({"Global!", "Effects!"}, programConverter::EConversionResult_ConvertedWithIssues),
        report({}, programConverter::EConversionResult_Failed),
    };
    EXPECT_EQ(programConverter::GetIssueCount(reports), 2u);
}

} // namespace
