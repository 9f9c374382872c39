// A librarian pane's chooser and error box with the instrument unplugged while they are open:
// the panel is disposed of as the Manager page disposes of it, goes only once they have
// returned, and what the pane would have done after them is left undone.
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/gui/PartitionFixture.h"
#include "tests/support/ScratchDir.h"

#include <wx/weakref.h>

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
