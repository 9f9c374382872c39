// The HTML log of a conversion: one row per program, one column per layer.
#include "converter/htmlReport.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace programConverter;

// Builds a report by hand, with the result set directly, so that the page can be tested without
// running a conversion. The layers keep the order in which they are listed.
SProgramReport Program(const std::string& name, EConversionResult result,
                       const std::vector<std::pair<std::string, std::vector<std::string>>>& layers) {
    SProgramReport report(name);
    report.m_result = result;
    // Asking for a layer adds it, even when its list of issues is empty. That is how a program
    // without issues still gets its columns.
    for (const auto& [layer, issues] : layers)
        report.get(layer).m_issues = issues;
    return report;
}

// One program is clean and one has issues, with the same layers in the same order, so both rows
// fit one heading.
std::vector<SProgramReport> TwoPrograms() {
    return {Program("Clean", EConversionResult_Converted, {{"Zezud A", {}}, {"Effects", {}}}),
            Program("Strings", EConversionResult_ConvertedWithIssues,
                    {{"Zezud A", {"one", "two", "three"}}, {"Effects", {"Applying Delay from Organ A"}}})};
}

// The text from the first occurrence of from to the next occurrence of to, both included.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t start = text.find(from);
    // Returning early matters because substr would throw for a start of npos; an empty string
    // simply fails the caller's comparison.
    if (start == std::string::npos)
        return {};
    // The search for the end begins at start itself and not behind the opening text, so from must
    // not contain to.
    const size_t end = text.find(to, start);
    // The length counts the closing text too. In "x<table>y</table>" start is 1 and end is 9, so 9
    // + 8 - 1 = 16 characters are taken.
    return end == std::string::npos ? std::string() : text.substr(start, end + to.size() - start);
}

TEST(HtmlReport, TableOfProgramsAndLayers) {
    TestSupport::CScratchDir dir;
    std::vector<SProgramReport> reports = TwoPrograms();
    ASSERT_TRUE(htmlReport::generateReport(reports, dir / "report.html"));
    const std::string page = TestSupport::ReadFileBytes(dir / "report.html");
    EXPECT_NE(page.find("<title>Program Conversion Report</title>"), std::string::npos);
    // The comparison includes line breaks and indentation. Issues of one layer are joined with a
    // comma and a space, a layer without issues leaves an empty cell, and only the converted
    // program's row gets the class hide.
    EXPECT_EQ(Between(page, "<table>", "</table>"), "<table>\n"
                                                    "    <tr>\n"
                                                    "      <th>Program</th>\n"
                                                    "      <th>Zezud A</th>\n"
                                                    "      <th>Effects</th>\n"
                                                    "    </tr>\n"
                                                    "    <tr class=\"hide\">\n"
                                                    "      <td>Clean</td>\n"
                                                    "      <td></td>\n"
                                                    "      <td></td>\n"
                                                    "    </tr>\n"
                                                    "    <tr>\n"
                                                    "      <td>Strings</td>\n"
                                                    "      <td>one, two, three</td>\n"
                                                    "      <td>Applying Delay from Organ A</td>\n"
                                                    "    </tr>\n"
                                                    "    </table>");
}

TEST(HtmlReport, StyleScriptAndSwitch) {
    TestSupport::CScratchDir dir;
    // Without programs there are no layers either, so even the heading row is missing, while the
    // style, script and switch must still be there.
    std::vector<SProgramReport> reports;
    ASSERT_TRUE(htmlReport::generateReport(reports, dir / "report.html"));
    const std::string page = TestSupport::ReadFileBytes(dir / "report.html");
    // The class on the body decides whether rows of class hide are shown, so the rule needs both
    // names. Its text is taken up to the first closing brace.
    EXPECT_EQ(Between(page, "    body.hide-ok .hide {", "}"),
              "    body.hide-ok .hide {\n      display: none;\n    }");
    EXPECT_EQ(Between(page, "    input:checked + .slider {", "}"),
              "    input:checked + .slider {\n      background-color: #8c1a11;\n    }");
    // These checks compare positions. If the first text is missing, find gives npos, the largest
    // size_t, and the comparison fails as well.
    EXPECT_LT(page.find("</style>"), page.find("function toggleState(invoker)"));
    EXPECT_LT(page.find("function toggleState(invoker)"), page.find("</head>"));
    EXPECT_LT(page.find("<h1>Program Conversion Report</h1>"), page.find("<h3>All programs</h3>"));
    EXPECT_NE(page.find("<input type=\"checkbox\" checked onclick=\"toggleState(this)\">"),
              std::string::npos);
    EXPECT_NE(page.find("<span class=\"slider\"></span>"), std::string::npos);
    // An empty list gives an empty table.
    EXPECT_EQ(page.find("<tr"), std::string::npos);
}

TEST(HtmlReport, MarkupInNamesAndIssuesShowsAsText) {
    TestSupport::CScratchDir dir;
    std::vector<SProgramReport> reports = {
        Program("<script>alert(1)</script>", EConversionResult_Failed, {{"Global", {"a & b <i>"}}})};
    ASSERT_TRUE(htmlReport::generateReport(reports, dir / "report.html"));
    const std::string page = TestSupport::ReadFileBytes(dir / "report.html");
    EXPECT_NE(page.find("<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>"), std::string::npos);
    // The ampersand has to be replaced before the angle brackets. In the other order the new &lt;
    // would itself become &amp;lt; and show up as code.
    EXPECT_NE(page.find("<td>a &amp; b &lt;i&gt;</td>"), std::string::npos);
    // The page has a script of its own, so the search includes the start of the program's name and
    // not just the tag.
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
}

TEST(HtmlReport, ReplacesAnExistingFileAndFailsWithoutLeavingOne) {
    TestSupport::CScratchDir dir;
    std::vector<SProgramReport> reports = TwoPrograms();
    // The marker stands at the start of the old file, so it would survive if the page were
    // appended instead of replacing the contents.
    TestSupport::WriteFileBytes(dir / "report.html", "LEFTOVER" + std::string(100000, ' '));
    ASSERT_TRUE(htmlReport::generateReport(reports, dir / "report.html"));
    EXPECT_EQ(TestSupport::ReadFileBytes(dir / "report.html").find("LEFTOVER"), std::string::npos);

    // A missing folder is not created; the call reports the failure.
    EXPECT_FALSE(htmlReport::generateReport(reports, dir / "no-such-folder/report.html"));

    // It starts as true, so that the later check passes only if the call itself returned false. It
    // stands outside the block because the limit applies only inside.
    bool written = true;
    {
        // The disk fills after 1000 bytes, in the middle of the page.
        const TestSupport::CFileSizeLimit full(1000);
        // Without a working limit the page would be written whole and the checks below would say
        // nothing about a full disk.
        ASSERT_TRUE(full.IsSet());
        written = htmlReport::generateReport(reports, dir / "full.html");
    }
    EXPECT_FALSE(written);
    // A page that was cut off is removed, so nobody opens half a report.
    EXPECT_FALSE(std::filesystem::exists(dir / "full.html"));
}

TEST(HtmlReport, ExportsIntoANewFolderEachTimeAndOpensThePage) {
    std::vector<wxString> opened;
    // The opener stands in for the desktop's viewer: it records the path and answers that opening
    // worked. It holds a reference to the local list.
    htmlReport::SetDocumentOpener([&](const wxString& path) {
        opened.push_back(path);
        return true;
    });
    std::vector<SProgramReport> reports = TwoPrograms();
    EXPECT_TRUE(htmlReport::exportReport(reports));
    EXPECT_TRUE(htmlReport::exportReport(reports));
    // The opener must be reset before the list goes out of scope, or a later export would write to
    // a dead object. No ASSERT stands above this line, since one that failed would leave the test
    // with the opener still set.
    htmlReport::SetDocumentOpener({});
    ASSERT_EQ(opened.size(), 2u);
    // Both paths end in the same file name, so it is the folder that differs and the first report
    // is not overwritten.
    EXPECT_NE(opened[0], opened[1]);
    for (const wxString& path : opened) {
        EXPECT_TRUE(path.EndsWith("/Conversion-Report.html")) << path;
        EXPECT_NE(TestSupport::ReadFileBytes(path.ToStdString()).find("<td>Strings</td>"), std::string::npos);
    }
}

} // namespace
