// A librarian pane connected straight to the protocol manager, with its substitute feature on,
// against the simulated instrument: files answered to the pane's download chooser reach the
// instrument's memory, and a substitute asked for from the pane replaces a sound there.
#include "lib/filemanager/replace/DlgReplace.h"
#include "lib/filemanager/replace/Replace.h"
#include "tests/lib/filemanager/gui/PartitionFixture.h"

#include <wx/timer.h>

#include <algorithm>
#include <set>

namespace {

using namespace FileManagerGuiTest;
using namespace ProtocolManagerTest;
using Quarn::FileManager::Feature::CDlgReplace;
using Quarn::FileSystem::CFileType;

// Once the substitute dialog is up: Browse, whose chooser the script answers, then the
// dialog's own button.
class CSubstituteClicks : public wxTimer {
public:
    CSubstituteClicks() { Start(20); }
    void Notify() override {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CDlgReplace*>(window);
            if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen())
                continue;
            Stop();
            Press(*dialog, CDlgReplace::kIdBrowse);
            okEnabled = dialog->IsOkEnabled();
            Press(*dialog, CDlgReplace::kIdOk);
            shown = true;
            return;
        }
    }

    bool shown = false;
    bool okEnabled = false;

private:
    static void Press(wxDialog& dialog, int id) {
        wxWindow* button = dialog.FindWindow(id);
        ASSERT_TRUE(button);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
};

class PaneTransferTest : public PartitionTest {
protected:
    static void SetUpTestSuite() {
        PartitionTest::SetUpTestSuite();
        Quarn::FileManager::Feature::RegisterReplaceFeature();
    }
    static void TearDownTestSuite() {
        Quarn::FileManager::Feature::FeatureMakers() = {};
        PartitionTest::TearDownTestSuite();
    }
    void TearDown() override {
        // The protocol manager keeps its listeners: it goes before the pane it calls.
        Settle();
        if (m_paneFrame)
            m_paneFrame->Hide();
        m_manager.reset();
        if (m_paneFrame)
            m_paneFrame->Destroy();
        m_paneFrame = nullptr;
        PartitionTest::TearDown();
    }
    // Connects with the substitute feature and shows one pane of the sample library, read once.
    void ShowPane(const SModel& model) {
        Start(model, kFeatureReplace);
        ASSERT_TRUE(
            TestSupport::RunEventsUntil([&] { return m_app.Heard("ready 0") || m_app.Heard("ready 1"); }));
        ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
        m_app.calls.clear();
        m_paneFrame = new wxFrame(nullptr, wxID_ANY, "librarian pane", wxPoint(0, 0), wxSize(900, 520));
        m_librarian = new CLibrarianCtrl(m_paneFrame, wxID_ANY, nullptr);
        m_librarian->SetConfig(Config());
        m_librarian->SetPartition(kSampLib);
        m_librarian->ConnectFileManagerCommand(m_manager.get());
        m_librarian->Hack_ConnectCommandEx(m_manager.get());
        m_librarian->ConnectProgress(&m_status);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_librarian, 1, wxEXPAND);
        m_paneFrame->SetSizer(sizer);
        m_paneFrame->Show();
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_paneFrame->IsShownOnScreen(); }));
        Settle();
        ReadAgain();
    }
    void ReadAgain() {
        m_app.calls.clear();
        ASSERT_EQ(m_manager->GetPartitionStateAndFileListAsync(kSampLib),
                  Quarn::FileManager::ICommand::kSuccess);
        ASSERT_TRUE(WaitForReady());
        Settle();
    }
    // Waits until the instrument's sample library holds the names and the file manager is idle.
    bool WaitForSimNames(const std::vector<std::string>& names) {
        return TestSupport::RunEventsUntil([&] { return SimNames() == names && m_manager->IsIdle(); });
    }
    std::set<std::string> Names() {
        std::set<std::string> names;
        CFileListCtrl& list = m_librarian->GetList();
        for (long row = 0; row < list.GetItemCount(); ++row)
            names.insert(Text(list.GetItemText(row, kColName)).substr(2));
        return names;
    }
    std::set<std::string> SelectedNames() {
        std::vector<SFileSpec> selection;
        m_librarian->GetSelectedEntries(selection);
        std::set<std::string> names;
        for (const SFileSpec& spec : selection) {
            Quarn::Protocol::FileTransfer::CFile* file = nullptr;
            if (m_manager->GetPartitionConst(kSampLib)->GetFile(spec, &file) == 0 && file)
                names.insert(Text(file->GetMetaData().GetName()));
        }
        return names;
    }

    wxFrame* m_paneFrame = nullptr;
    CLibrarianCtrl* m_librarian = nullptr;
};

TEST_F(PaneTransferTest, FilesAnsweredToTheDownloadChooserReachTheInstrumentsMemory) {
    // Every flag clear, as the instrument reports its sample library.
    ShowPane(StringsAndBrass());
    ASSERT_FALSE(HasFatalFailure());
    wxArrayString chosen;
    chosen.Add(Write("Cello.vsmp", CFileType::s_kVSMP));
    chosen.Add(Write("Flute.vsmp", CFileType::s_kVSMP));
    m_boxes.files = {chosen};
    m_librarian->Download();
    ASSERT_EQ(m_boxes.choosers.size(), 1u);
    EXPECT_TRUE(m_boxes.boxes.empty());
    ASSERT_TRUE(WaitForSimNames({"0/0 Strings", "0/1 Brass", "0/2 Cello", "0/3 Flute"}))
        << testing::PrintToString(SimNames()) << testing::PrintToString(m_status.calls);
    ASSERT_TRUE(WaitForReady());
    Settle();
    EXPECT_EQ(Names(), (std::set<std::string>{"Strings", "Brass", "Cello", "Flute"}));
    EXPECT_EQ(SelectedNames(), (std::set<std::string>{"Cello", "Flute"})) << "the targets, once ready";
}

TEST_F(PaneTransferTest, ASubstituteAskedForFromThePaneReplacesTheSoundInTheInstrument) {
    ShowPane(StringsAndBrass());
    ASSERT_FALSE(HasFatalFailure());
    // The pane's owner hands the request to the protocol manager's substitute.
    m_paneFrame->Bind(EVT_LIBRARIANCTRL_SELECTION_REPLACE, [&](wxCommandEvent&) {
        std::vector<SFileSpec> selection;
        m_librarian->GetSelectedEntries(selection);
        ASSERT_EQ(selection.size(), 1u);
        m_manager->Replace(selection.front());
    });
    m_boxes.files = {wxArrayString(1, Write("Cello.vsmp", CFileType::s_kVSMP))};
    m_librarian->GetList().SelectEntries({SFileSpec(kSampLib, 0, 1)});
    CSubstituteClicks clicks;
    m_librarian->ReplaceSelection();
    ASSERT_TRUE(clicks.shown);
    EXPECT_TRUE(clicks.okEnabled) << "the chosen file is the replacement";
    ASSERT_TRUE(WaitForSimNames({"0/0 Strings", "0/1 Cello"}))
        << testing::PrintToString(SimNames()) << testing::PrintToString(m_status.calls);
    ReadAgain();
    EXPECT_EQ(Names(), (std::set<std::string>{"Strings", "Cello"}));
}

} // namespace
