// The bundle download wizard driven by mouse clicks on the test display: the fit of the
// bundle on the first page, the page of deletions, the endings, the bundle's name and the
// contents report.
#include "converter/htmlReport.h"
#include "lib/filemanager/bundlefeature/BundleContents.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/bundlefeature/BundleFixture.h"
#include "tests/support/Click.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Screenshot.h"

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace BundleTest {

namespace {

using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::Feature::BundleDialog::CBankSelectionPage;
namespace BundleDialog = Quarn::FileManager::Feature::BundleDialog;

class BundleWizardTest : public BundleFixture {
protected:
    BundleWizardTest() {
        programConverter::htmlReport::SetDocumentOpener([this](const wxString& path) {
            m_opened.push_back(path);
            return true;
        });
    }
    ~BundleWizardTest() override { programConverter::htmlReport::SetDocumentOpener({}); }

    // The empty instrument with a program bank of the size given holding other programs.
    static SModel ProgramBank(uint32_t entries, uint32_t held) {
        SModel model = EmptyInstrument();
        model.partitions[kPrograms].banks[0].entryCount = entries;
        for (uint32_t i = 0; i < held; ++i) {
            SFile& file =
                model.AddFile({kPrograms, 0, i}, "Old " + std::to_string(i), std::vector<uint8_t>(10, 1));
            file.type = FileManagerTest::kProgramType.GetType();
            file.version = 100;
        }
        return model;
    }
    static void AddSound(SModel& model, const SFileSpec& spec, const std::string& name) {
        SFile& file = model.AddFile(spec, name, std::vector<uint8_t>(5000, 9));
        file.type = Quarn::FileSystem::CFileType::s_kVSMP.GetType();
        file.version = 100;
    }
    static void ClickSecondOption(wxWindow& page) {
        std::vector<wxRadioButton*> options;
        std::function<void(wxWindow&)> collect = [&](wxWindow& window) {
            for (wxWindow* child : window.GetChildren()) {
                if (auto* option = dynamic_cast<wxRadioButton*>(child))
                    options.push_back(option);
                collect(*child);
            }
        };
        collect(page);
        ASSERT_EQ(options.size(), 2u);
        TestSupport::ClickAndWait(*options[1], {.at = wxPoint(8, options[1]->GetClientSize().y / 2)});
        TestSupport::RunEventsUntil([&] { return options[1]->GetValue(); });
    }
    static wxString ModeText(CDlgBundleDownload& wizard) { return wizard.GetBankPage().GetModeText(); }
    static bool NextEnabled(CDlgBundleDownload& wizard) {
        return wizard.FindWindow(CDlgBundleDownload::kIdNext)->IsEnabled();
    }
    std::string Read(const wxString& path) {
        std::ifstream in(path.ToStdString());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::vector<wxString> m_opened;
};

TEST_F(BundleWizardTest, BundleNameIsBrokenIntoLines) {
    const std::string thirtyFive(35, 'x');
    const struct {
        std::string name, shown;
    } cases[] = {
        {"Evening Set", "Evening Set"},
        {thirtyFive, std::string(30, 'x') + "-\n" + std::string(5, 'x')},
        {std::string(30, 'y'), std::string(30, 'y')},
        {"Soft\\ Pad", "Soft Pad"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(BundleDialog::WrapBundleName(wxString::FromUTF8(row.name)), wxString::FromUTF8(row.shown))
            << row.name;
    wxString text;
    for (const auto& [sentence, joined] :
         {std::pair("", ""), std::pair("One", "One"), std::pair("", "One"), std::pair("Two", "One. Two")}) {
        BundleDialog::S_GramaticFormat(text, sentence);
        EXPECT_EQ(text, joined);
    }
}

// The first page tells whether the bundle's three programs fit into the chosen bank.
TEST_F(BundleWizardTest, FitOfTheProgramsInTheBank) {
    const wxString archive = MakeBundle("Evening Set.vbnd");
    const struct {
        uint32_t entries, held;
        bool add;
        std::string entry, text;
    } cases[] = {
        {4, 3, true, "Programs (3 programs)", "Bank A requires 2 additional free Program locations"},
        {4, 1, true, "Programs (1 program)",
         "Add the bundled Programs to Bank A, keeping the existing Programs"},
        {5, 3, true, "Programs (3 programs)", "Bank A requires 1 additional free Program location"},
        {2, 0, false, "Programs (0 programs)",
         "Program Bundle contains 3 Program, but Bank A can only contain 2"},
        {3, 3, false, "Programs (3 programs)", "Replace all Programs in Bank A with the bundled Programs"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        Connect(ProgramBank(row.entries, row.held));
        std::vector<int> clicks;
        if (row.add)
            clicks.push_back(CBankSelectionPage::kIdAddToBank);
        clicks.push_back(CDlgBundleDownload::kIdCancel);
        const bool fits = row.text.rfind("Add", 0) == 0 || row.text.rfind("Replace", 0) == 0;
        m_clicker = std::make_unique<CWizardClicker>(clicks, [&](CDlgBundleDownload& wizard, size_t click) {
            if (click + 1 != clicks.size())
                return;
            EXPECT_EQ(ModeText(wizard), row.text);
            EXPECT_EQ(NextEnabled(wizard), fits);
            auto* banks = wxDynamicCast(wizard.FindWindow(CBankSelectionPage::kIdBankList), wxChoice);
            EXPECT_EQ(banks->GetString(0), row.entry);
            EXPECT_EQ(wizard.GetBankPage().GetBundleNameText(), "Evening Set");
            if (row.entries == 4 && row.held == 3)
                TestSupport::SaveScreenshot(wizard, "bundle_download_page1");
        });
        CLocalFileCollection files;
        EXPECT_EQ(DownloadBundle(archive, files), CBundle::kCancel);
        EXPECT_EQ(m_clicker->clicks, clicks.size());
        EXPECT_TRUE(HeardStatus("Bundle download cancelled.")) << testing::PrintToString(m_app.calls);
        EXPECT_EQ(m_sim->Instrument().Model().FileNames(kPrograms).size(), row.held);
    }
}

// Too little room for the sounds: the second page offers the deletions; Previous goes
// back, Download ends the wizard and the deletions are asked about.
TEST_F(BundleWizardTest, DeletionsOnTheSecondPage) {
    const wxString archive = MakeBundle("Evening.vbnd");
    SModel model = EmptyInstrument();
    model.partitions[kSampLib].freeBlocks = 1;
    AddSound(model, {kSampLib, 1, 0}, "Old A");
    AddSound(model, {kSampLib, 1, 1}, "Old B");
    Connect(model);
    std::vector<std::string> seen;
    m_clicker = std::make_unique<CWizardClicker>(
        std::vector<int>{CDlgBundleDownload::kIdNext, CDlgBundleDownload::kIdPrevious,
                         CDlgBundleDownload::kIdNext, CDlgBundleDownload::kIdNext},
        [&](CDlgBundleDownload& wizard, size_t click) {
            seen.push_back(std::to_string(wizard.GetCurrentPage()) + " " +
                           wizard.FindWindow(CDlgBundleDownload::kIdNext)->GetLabel().ToStdString() + " " +
                           (wizard.FindWindow(CDlgBundleDownload::kIdPrevious)->IsEnabled() ? "back" : "-"));
            if (click == 0) {
                EXPECT_TRUE(wizard.GetBankPage().IsPageLabelShown());
            }
            if (click == 1)
                TestSupport::SaveScreenshot(wizard, "bundle_download_page2");
            // The deletions, not the programs only.
            if (click == 3)
                ClickSecondOption(wizard.GetAutoDeletePage());
        });
    m_script.answers = {wxNO};
    CLocalFileCollection files;
    EXPECT_EQ(DownloadBundle(archive, files), CBundle::kCancel);
    EXPECT_EQ(seen, (std::vector<std::string>{"0 Next -", "1 Download back", "0 Next -", "1 Download back"}));
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].message, "2 samples/pianos will be deleted.\n\nDo you wish to continue?");
    EXPECT_TRUE(HeardStatus("Bundle download cancelled.")) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib).size(), 2u);
}

// A bundle listing a sound it lacks and the sound library does not know cannot be sized:
// the wizard says so and ends with Abort before it is shown.
TEST_F(BundleWizardTest, BundleThatCannotBeSizedAborts) {
    Connect(EmptyInstrument());
    FileManagerTest::WriteInstrumentFile(m_scratch / "Dawn.vprg", "Dawn", FileManagerTest::kProgramType, 100,
                                         0);
    std::ifstream program(m_scratch / "Dawn.vprg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(program)), std::istreambuf_iterator<char>());
    const wxString archive = WriteArchive("ghost.vbnd",
                                          "<bundle version=\"1\" product=\"0\" source=\"0\"><file "
                                          "name=\"Program/Programs/Dawn.vprg\" depCnt=\"1\" dep0=\"Samp "
                                          "Lib/Bank A/Ghost.vsmp\"/></bundle>",
                                          {{"Program/Programs/Dawn.vprg", bytes}});
    CLocalFileCollection files;
    EXPECT_EQ(DownloadBundle(archive, files), CBundle::kCancel);
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].caption, "Bundle Error");
    EXPECT_EQ(
        m_script.boxes[0].message.rfind("An error occured while processing files inside the bundle:\n\n", 0),
        0u);
    EXPECT_TRUE(HeardStatus("Unknown error occured")) << testing::PrintToString(m_app.calls);
}

// The contents report groups the files by type, the programs first, and marks the files
// the instrument holds already; a report that cannot be written whole is removed and the
// user told.
TEST_F(BundleWizardTest, ContentsReport) {
    const wxString archive = MakeBundle("Evening.vbnd");
    SModel model = EmptyInstrument();
    AddSound(model, kStrings, "Strings");
    Connect(model);
    // Strings is the instrument's own copy, the bundle's differs.
    m_clicker = std::make_unique<CWizardClicker>(
        std::vector<int>{CDlgBundleDownload::kIdDetails, CDlgBundleDownload::kIdCancel},
        [&](CDlgBundleDownload& wizard, size_t click) {
            if (click != 1)
                return;
            const TestSupport::CFileSizeLimit full(300);
            ASSERT_TRUE(full.IsSet());
            wxCommandEvent details(wxEVT_BUTTON, CDlgBundleDownload::kIdDetails);
            wizard.GetEventHandler()->ProcessEvent(details);
        });
    CLocalFileCollection files;
    EXPECT_EQ(DownloadBundle(archive, files), CBundle::kCancel);
    ASSERT_EQ(m_opened.size(), 1u);
    const std::string page = Read(m_opened[0]);
    EXPECT_TRUE(m_opened[0].EndsWith("Auto-Remove-Report.html"));
    EXPECT_NE(page.find("Bundle Content List"), std::string::npos);
    EXPECT_NE(page.find(".downloaded {"), std::string::npos);
    const size_t evening = page.find("Evening");
    const size_t brass = page.find("Brass");
    ASSERT_NE(evening, std::string::npos);
    ASSERT_NE(brass, std::string::npos);
    EXPECT_LT(evening, brass);
    EXPECT_NE(page.find("Samp lib"), std::string::npos);
    EXPECT_NE(page.find("class=\"downloaded\">Strings (already downloaded"), std::string::npos) << page;
    EXPECT_EQ(page.find("class=\"downloaded\">Brass"), std::string::npos);
    EXPECT_NE(page.find("File Type"), std::string::npos);

    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].caption, "Bundle Content List");
    const wxString partial = m_script.boxes[0].message.AfterFirst('/').Prepend("/");
    EXPECT_TRUE(partial.EndsWith("Auto-Remove-Report.html"));
    EXPECT_FALSE(std::filesystem::exists(partial.ToStdString()));
    EXPECT_EQ(m_opened.size(), 1u);
}

} // namespace

} // namespace BundleTest
