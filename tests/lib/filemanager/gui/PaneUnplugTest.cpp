// A librarian pane's chooser and error box with the instrument unplugged while they are open:
// the panel is disposed of as the Manager page disposes of it, goes only once they have
// returned, and what the pane would have done after them is left undone.
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/gui/PartitionFixture.h"
#include "tests/support/ScratchDir.h"

#include <wx/weakref.h>

#include <filesystem>
#include <functional>
#include <utility>

namespace {

using namespace FileManagerGuiTest;

class PaneUnplugTest : public PartitionTest {
protected:
    // Shows the panel, lists the partition and takes the panel from the fixture, which would
    // destroy it with its frame.
    CPartitionCtrl* TakePanel(const SModel& model) {
        ShowPanel(model);
        if (!HasFatalFailure())
            RefreshPartition();
        return std::exchange(m_panel, nullptr);
    }
    // Runs until the panel has gone, and waits for anything it may still have sent.
    void WaitGone(const wxWeakRef<wxWindow>& view, const bool& inside) {
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return inside && !view; }));
        Settle();
    }

    // What the panel wrote on its status line and in its error boxes.
    std::vector<std::string> Written() const {
        std::vector<std::string> written;
        for (const std::string& call : m_status.calls)
            if (call.rfind("status ", 0) == 0 || call.rfind("dialog ", 0) == 0)
                written.push_back(call);
        return written;
    }

    // Runs the panel's command with the instrument unplugged, and the panel disposed of, inside
    // the protocol manager's first box or chooser; waits until the panel has gone, and checks
    // that it wrote nothing after.
    void UnplugInsideTheManagersDialog(CPartitionCtrl* panel, const std::function<void()>& command) {
        const wxWeakRef<wxWindow> view(panel);
        bool inside = false;
        m_dialogs.meanwhile = [&] {
            UnplugAndDispose(*panel);
            inside = true;
            EXPECT_TRUE(view) << "kept while the protocol manager's dialog is open";
        };
        m_status.calls.clear();
        command();
        WaitGone(view, inside);
        EXPECT_EQ(Written(), std::vector<std::string>()) << "the panel was left alone";
    }

    TestSupport::CScratchDir m_scratch;
};

TEST_F(PaneUnplugTest, AFilePickedInTheSoundDownChooserAfterAnUnplugIsNotDownloaded) {
    CPartitionCtrl* const panel = TakePanel(StringsAndBrass());
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> before = SimNames();
    const std::string path = m_scratch / "Horn.vsmp";
    ASSERT_NO_FATAL_FAILURE(
        FileManagerTest::WriteInstrumentFile(path, "Horn", Quarn::FileSystem::CFileType::s_kVSMP, 400, 0));
    const wxWeakRef<wxWindow> view(panel);
    bool inside = false;
    CBoxesDoingMeanwhile dialogs([&] {
        UnplugAndDispose(*panel);
        inside = true;
        EXPECT_TRUE(view) << "kept while its chooser is open";
    });
    wxArrayString picked;
    picked.Add(wxString::FromUTF8(path));
    dialogs.files = {picked};
    panel->Download();
    WaitGone(view, inside);
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(Text(dialogs.choosers[0].message), "Sound Download");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(StatusHeard("status Download cancelled.")) << "the pane was left alone";
    ASSERT_FALSE(m_sim->Instrument().IsPlugged());
    EXPECT_EQ(SimNames(), before);
}

// The protocol manager's folder chooser of an upload, with the instrument unplugged inside it.
TEST_F(PaneUnplugTest, AFolderChosenForAnUploadAfterAnUnplugReceivesNothing) {
    CPartitionCtrl* const panel = TakePanel(StringsAndBrass());
    ASSERT_FALSE(HasFatalFailure());
    panel->SelectAllFiles(true);
    ASSERT_FALSE(panel->GetSelection().empty());
    m_dialogs.folder = wxString::FromUTF8(m_scratch.Path().string());
    UnplugInsideTheManagersDialog(panel, [&] { panel->UploadSelection(); });
    ASSERT_EQ(m_dialogs.boxes.size(), 1u);
    EXPECT_EQ(m_dialogs.boxes[0].rfind("folder: Please select the folder where the uploaded files", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(m_scratch.Path()));
}

// Sound Down of a name the instrument holds with other content: the protocol manager asks
// whether to replace it, the instrument is unplugged inside the question, and Yes comes back.
TEST_F(PaneUnplugTest, AReplaceAnsweredAfterAnUnplugDownloadsNothing) {
    SModel model = StringsAndBrass();
    model.partitions[kSampLib].info.crcValid = true;
    model.partitions[kSampLib].info.flagLast = true;
    CPartitionCtrl* const panel = TakePanel(model);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> before = SimNames();
    const std::string path = m_scratch / "Strings.vsmp";
    ASSERT_NO_FATAL_FAILURE(
        FileManagerTest::WriteInstrumentFile(path, "Strings", Quarn::FileSystem::CFileType::s_kVSMP, 400, 0));
    wxArrayString picked;
    picked.Add(wxString::FromUTF8(path));
    m_boxes.files = {picked};
    m_dialogs.answers = {wxYES};
    UnplugInsideTheManagersDialog(panel, [&] { panel->Download(); });
    ASSERT_EQ(m_dialogs.boxes.size(), 1u);
    EXPECT_EQ(m_dialogs.boxes[0], "Download: The sound Strings does already exist in the instrument, but its "
                                  "content differs.\n\nDo you want to replace this file?");
    ASSERT_FALSE(m_sim->Instrument().IsPlugged());
    EXPECT_EQ(SimNames(), before);
}

// A copy dropped on an occupied row: its error box, then the status line.
TEST_F(PaneUnplugTest, TheStatusLineIsNotWrittenAfterTheMoveErrorBoxOfAPaneGoneMeanwhile) {
    CPartitionCtrl* const panel = TakePanel(Capable(StringsAndBrass()));
    ASSERT_FALSE(HasFatalFailure());
    panel->SetExpanded(true);
    const wxWeakRef<wxWindow> view(panel);
    bool inside = false;
    m_status.meanwhile = [&] {
        UnplugAndDispose(*panel);
        inside = true;
        EXPECT_TRUE(view) << "kept while its box is open";
    };
    m_status.calls.clear();
    IDListDataObject rows(kSampLib);
    rows.Add(0, 0);
    EXPECT_EQ(panel->GetPane(CPartitionCtrl::kPaneLeft)
                  ->OnListDataDropped(SFileSpec(kSampLib, 0, 1), &rows, wxDragCopy),
              wxDragNone);
    WaitGone(view, inside);
    EXPECT_TRUE(
        StatusHeard("dialog Duplicate Failed: The duplicate operation could not be completed since the "
                    "destination is occupied.\n\nPlease try again with an empty destination."));
    EXPECT_FALSE(StatusHeard("status Duplicate failed: The destination is occupied."));
}

} // namespace
