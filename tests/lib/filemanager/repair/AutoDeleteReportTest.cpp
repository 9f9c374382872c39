// The "Auto Delete List" page of suggested deletions, opened through the report launcher,
// and the capitalised entity words.
#include "lib/filemanager/repair/AutoDeleteReport.h"
#include "converter/htmlReport.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/repair/SuggestionFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <wx/filename.h>

namespace RepairTest {
namespace {

using namespace Quarn::FileManager::Util;
namespace Report = programConverter::htmlReport;

// The rows fix the rules: the rest of a word becomes lower case (SAMPLE gives Sample), and the
// part after a slash is capitalised in "program/song" but stays small in "program/song bundle".
// The last two rows cover an empty text and a slash with nothing after it.
TEST(CapitalizeEntities, CapitalisesEachWordAndPart) {
    const struct {
        const char* text;
        const char* capitalised;
    } cases[] = {
        {"samp lib", "Samp Lib"},
        {"program", "Program"},
        {"SAMPLE", "Sample"},
        {"program/song", "Program/Song"},
        {"program/song bundle", "Program/song Bundle"},
        {"", ""},
        {"sample/", "Sample/"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CapitalizeEntities(row.text), row.capitalised) << row.text;
}

class AutoDeleteReportTest : public SuggestionTest {
protected:
    void SetUp() override {
        SuggestionTest::SetUp();
        // The page is not shown; its path is kept so that the tests can read the file back.
        Report::SetDocumentOpener([this](const wxString& path) {
            m_opened.push_back(path);
            return true;
        });
    }
    void TearDown() override { Report::SetDocumentOpener({}); }
    // Gives the bytes of the one page opened. The count is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value; if nothing was opened, the empty string
    // makes the caller's searches fail instead of reading a missing element.
    std::string Opened() const {
        EXPECT_EQ(m_opened.size(), 1u);
        return m_opened.empty() ? std::string() : TestSupport::ReadFileBytes(m_opened[0].ToStdString());
    }

    ProductTest::CConnection m_instrument{{"Samp Lib", "Program", "Zezud"}};
    FileManagerTest::CInstalledModel m_model{m_instrument};
    std::vector<wxString> m_opened;
    Quarn::CLoopOwner m_loops;
};

// Banks and slots count from 0 in the specs but are shown from 1, with a letter for the bank of a
// program: (kPrograms, 0, 4) becomes A:5, (kPrograms, 2, 0) becomes C:1, and the preset (2, 1, 3)
// becomes 2:4. The size 1572864 is 1.5 times 1048576.
TEST_F(AutoDeleteReportTest, ListsEachFileWithItsProgramsAndPresets) {
    Add({{"Strings", 0, 0, 1572864}, {"<b>Bold</b>", 0, 1, 2 * kMiB}}, {});
    CSuggestedFileList list;
    list.push_back({Sound("Strings"),
                    {{"Prog One", SFileSpec(kPrograms, 0, 4)},
                     {"Preset", SFileSpec(2, 1, 3)},
                     {"Prog Three", SFileSpec(kPrograms, 2, 0)}}});
    list.push_back({Sound("<b>Bold</b>"), {}});
    GenerateAutoDeleteReport(list, m_loops.Dialogs(nullptr));
    const std::string page = Opened();
    EXPECT_EQ(wxFileName(m_opened[0]).GetFullName(), "Auto-Remove-Report.html");
    EXPECT_NE(page.find("Auto Delete List"), std::string::npos);
    // Each search starts where the last cell was found, so the cells must appear in this order and
    // not merely somewhere on the page.
    size_t at = 0;
    for (const char* cell : {"Sound Type", "Name", "Size", "Affected Programs", "Affected Presets", "Sample",
                             "Strings", "1.5 MB", "A:5 Prog One<br>C:1 Prog Three", "2:4 Preset", "Sample",
                             "&lt;b&gt;Bold&lt;/b&gt;", "2.0 MB"}) {
        at = page.find(cell, at);
        ASSERT_NE(at, std::string::npos) << cell << "\n" << page;
    }
    // The name must appear only in its escaped form, while the br between two programs is real
    // markup.
    EXPECT_EQ(page.find("<b>Bold"), std::string::npos);
}

TEST_F(AutoDeleteReportTest, AnEmptyListStillGivesThePage) {
    GenerateAutoDeleteReport(CSuggestedFileList(), m_loops.Dialogs(nullptr));
    EXPECT_NE(Opened().find("Affected Presets"), std::string::npos);
}

// A disk that fills up part way: the partial page is removed, the user told, nothing opened.
TEST_F(AutoDeleteReportTest, AFailedWriteRemovesThePageAndSaysSo) {
    Add({{"Strings", 0, 0, kMiB}}, {});
    CSuggestedFileList list;
    // The rows must outgrow the limit of 2000 bytes. "Sample", "Strings" and "1.0 MB" alone are 19
    // characters, so 200 rows need at least 3800.
    for (int i = 0; i < 200; ++i)
        list.push_back({Sound("Strings"), {}});
    TestSupport::CScriptedDialogs dialogs;
    {
        const TestSupport::CFileSizeLimit full(2000);
        // If the limit did not take hold, the page would be written in full and the test would
        // prove nothing.
        ASSERT_TRUE(full.IsSet());
        GenerateAutoDeleteReport(list, m_loops.Dialogs(nullptr));
    }
    EXPECT_TRUE(m_opened.empty());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, "Auto Delete List");
    // The message ends with the path after a space, so this gets the whole path only while the
    // path itself has no spaces.
    const wxString path = dialogs.boxes[0].message.AfterLast(' ');
    EXPECT_TRUE(path.EndsWith("Auto-Remove-Report.html")) << path;
    EXPECT_FALSE(wxFileExists(path));
}

} // namespace
} // namespace RepairTest
