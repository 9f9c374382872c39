// Rows dragged with the pointer between two lists of the sample library in organize mode, the
// drags a list refuses, and files dragged in from a window outside the lists, as the toolkit
// hands them over.
#include "lib/filemanager/gui/Colors.h"
#include "tests/lib/filemanager/gui/ListFixture.h"
#include "tests/lib/filemanager/gui/PointerScript.h"

#include <wx/dnd.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/panel.h>

namespace {

using namespace FileManagerGuiTest;

// The partition panel of two panes: a drag in either one is the sibling's.
class CTwoPanes : public IParentDragDrop {
public:
    CTwoPanes(CFileListCtrl& left, CFileListCtrl& right) : m_left(left), m_right(right) {}
    bool IsSiblingDragging() const override { return m_left.IsDragging() || m_right.IsDragging(); }
    unsigned GetSiblingDragCnt() override {
        return m_left.IsDragging() ? m_left.GetDragCnt() : m_right.GetDragCnt();
    }

private:
    CFileListCtrl& m_left;
    CFileListCtrl& m_right;
};

class FileListDragTest : public FileListTest {
protected:
    void ShowTwoLists(const SModel& model) {
        Connect(model);
        ASSERT_FALSE(HasFatalFailure());
        m_pane = std::make_unique<CTestPane>(*m_manager, kSampLib);
        m_right = std::make_unique<CTestPane>(*m_manager, kSampLib);
        m_frame = new CListFrame({m_pane.get(), m_right.get()}, wxPoint(0, 0), wxSize(1400, 500));
        m_panel = std::make_unique<CTwoPanes>(m_frame->List(0), m_frame->List(1));
        for (size_t i = 0; i < 2; ++i) {
            CFileListCtrl& list = m_frame->List(i);
            list.SetConfig(Config());
            list.SetDragDrop(m_panel.get());
            FillList(i, true);
            list.Enable(true);
        }
        m_frame->Show();
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_frame->IsShownOnScreen(); }));
        Settle();
    }
    void FillList(size_t index, bool expanded) {
        CFileListCtrl& list = m_frame->List(index);
        list.RefreshProps(m_pane->Props());
        const wxArrayString headers = Headers();
        list.RefreshList(&headers, m_pane->Partition().GetFileListConst(), expanded, false);
    }
    wxPoint RowPoint(size_t list, long row) {
        wxRect rect;
        m_frame->List(list).GetItemRect(row, rect);
        return m_frame->List(list).ClientToScreen(wxPoint(rect.x + 120, rect.y + rect.height / 2));
    }
    bool RunScript() {
        const bool done = m_script.Run();
        Settle();
        return done;
    }

    std::unique_ptr<CTestPane> m_right;
    std::unique_ptr<CTwoPanes> m_panel;
    CPointerScript m_script;
};

TEST_F(FileListDragTest, RowsDraggedToTheOtherPaneArriveAtTheRowUnderThePointer) {
    ShowTwoLists(StringsAndBrass());
    CFileListCtrl& left = m_frame->List(0);
    CFileListPeer& right = m_frame->List(1);
    left.SelectIndices({0, 1}, true);

    std::vector<bool> highlighted;
    std::vector<bool> draggingSeen;
    m_script.Drag(RowPoint(0, 0), RowPoint(1, 5), [&] {
        draggingSeen.push_back(left.IsDragging() && left.GetDragCnt() == 2);
        // The list marks the rows once it has seen the pointer's last move.
        TestSupport::RunEventsUntil([&] {
            return right.OnGetItemAttr(5)->GetBackgroundColour() ==
                   CColors::S_Get().Get(CColors::kHighlightRow);
        });
        for (long row = 4; row <= 7; ++row)
            highlighted.push_back(right.OnGetItemAttr(row)->GetBackgroundColour() ==
                                  CColors::S_Get().Get(CColors::kHighlightRow));
        TestSupport::SaveScreenshot(*m_frame, "filelist-drag-between-panes");
    });
    ASSERT_TRUE(RunScript());
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !m_right->drops.empty(); }));
    EXPECT_EQ(m_right->drops, (std::vector<std::string>{"rows at 0 0 5 move: partition 0 0/0 0/1"}));
    EXPECT_TRUE(m_pane->drops.empty());
    EXPECT_EQ(draggingSeen, std::vector<bool>{true});
    EXPECT_EQ(highlighted, (std::vector<bool>{false, true, true, false})) << "two rows from the pointer's";
    EXPECT_FALSE(left.IsDragging());
    EXPECT_EQ(left.GetDragCnt(), 0u);

    // The same rows once more, then files from outside: the second drop reads list data
    // again and the third reads the files, since reading the flag cleared it.
    m_script.Drag(RowPoint(0, 0), RowPoint(1, 7));
    ASSERT_TRUE(RunScript());
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_right->drops.size() == 2; }));
    EXPECT_EQ(m_right->drops[1], "rows at 0 0 7 move: partition 0 0/0 0/1");

    // A window of another program offers two files.
    wxFileName first(wxFileName::CreateTempFileName("fmv-drop")),
        second(wxFileName::CreateTempFileName("fmv-drop"));
    auto* outside = new wxFrame(nullptr, wxID_ANY, "outside", wxPoint(0, 600), wxSize(300, 200));
    auto* source = new wxPanel(outside);
    source->Bind(wxEVT_MOTION, [&](wxMouseEvent& event) {
        if (!event.LeftIsDown())
            return;
        wxFileDataObject files;
        files.AddFile(first.GetFullPath());
        files.AddFile(second.GetFullPath());
        wxDropSource drag(files, source);
        drag.DoDragDrop(wxDrag_CopyOnly);
    });
    outside->Show();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return outside->IsShownOnScreen(); }));
    Settle();
    m_script.Drag(source->GetScreenRect().GetPosition() + wxPoint(100, 100), RowPoint(1, 9));
    ASSERT_TRUE(RunScript());
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_right->drops.size() == 3; }));
    EXPECT_EQ(m_right->drops[2],
              "files at 0 0 9 copy: " + Text(first.GetFullPath()) + " " + Text(second.GetFullPath()));
    outside->Destroy();
    wxRemoveFile(first.GetFullPath());
    wxRemoveFile(second.GetFullPath());
}

TEST_F(FileListDragTest, DragsThatCannotStartTellWhy) {
    ShowTwoLists(StringsAndBrass());
    CFileListCtrl& left = m_frame->List(0);

    // Outside organize mode no drag starts.
    FillList(0, false);
    left.SelectIndices({0}, true);
    m_script.Drag(RowPoint(0, 0), RowPoint(1, 4));
    ASSERT_TRUE(RunScript());
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !m_pane->statuses.empty(); }));
    EXPECT_EQ(m_pane->statuses, (std::vector<std::string>{"Enable organize mode to move or swap files."}));
    EXPECT_FALSE(left.HasCapture()) << "the release ends the no-entry state";

    // While downloading, a file of the queue may not move.
    FillList(0, true);
    Quarn::Protocol::FileTransfer::CFile queued = *left.GetSortedItem(1);
    queued.SetFlag(Quarn::Protocol::FileTransfer::CFile::kQueued);
    left.RefreshFile(queued);
    left.SetDownloading(true);
    left.SelectIndices({0, 1}, true);
    m_script.Drag(RowPoint(0, 0), RowPoint(1, 4));
    ASSERT_TRUE(RunScript());
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_pane->statuses.size() == 2; }));
    EXPECT_EQ(m_pane->statuses.back(), "Only downloaded sounds are allowed to be moved.");
    EXPECT_TRUE(m_right->drops.empty());
}

TEST_F(FileListDragTest, DragResultsHighlightsAndDropLocations) {
    SModel model = SampleBanks(4);
    AddSample(model, 0, 0, "Strings");
    AddSample(model, 0, 1, "Brass");
    AddSample(model, 1, 2, "Choir");
    ShowTwoLists(model);
    CFileListPeer& right = m_frame->List(1);
    const CColors& colors = CColors::S_Get();
    const auto highlighted = [&](long row) {
        return right.OnGetItemAttr(row)->GetBackgroundColour() == colors.Get(CColors::kHighlightRow);
    };

    // From outside: copy wherever a drop may land; nothing beside the rows in organize mode.
    EXPECT_EQ(right.OnDraggingOver(10, right.RowY(4), wxDragMove), wxDragCopy);
    EXPECT_EQ(right.OnDraggingOver(10, right.RowY(7) + 200, wxDragCopy), wxDragNone);

    // Rows of a pane: move, and copy only when the partition allows copying and the user asks.
    struct CDragging : IParentDragDrop {
        bool IsSiblingDragging() const override { return true; }
        unsigned GetSiblingDragCnt() override { return 3; }
    } dragging;
    right.SetDragDrop(&dragging);
    CFileListCtrl::SProps props = m_pane->Props();
    for (const bool copyOk : {false, true}) {
        SCOPED_TRACE(copyOk);
        props.m_copyOk = copyOk;
        right.RefreshProps(props);
        EXPECT_EQ(right.OnDraggingOver(10, right.RowY(2), wxDragCopy), copyOk ? wxDragCopy : wxDragMove);
        EXPECT_EQ(right.OnDraggingOver(10, right.RowY(2), wxDragMove), wxDragMove);
    }
    // Three rows from the row under the pointer; none over the last two rows.
    right.OnLeave();
    right.OnDraggingOver(10, right.RowY(2), wxDragMove);
    EXPECT_EQ(
        (std::vector<bool>{highlighted(1), highlighted(2), highlighted(3), highlighted(4), highlighted(5)}),
        (std::vector<bool>{false, true, true, true, false}));
    TestSupport::SaveScreenshot(*m_frame, "filelist-drop-highlight");
    right.OnDraggingOver(10, right.RowY(6), wxDragMove);
    for (long row = 0; row < right.GetItemCount(); ++row)
        EXPECT_FALSE(highlighted(row)) << row;
    right.SetDragDrop(m_panel.get());

    // Where a drop lands: the row under the pointer, empty or not.
    SFileSpec where;
    EXPECT_EQ(right.OnDrop_Helper(10, right.RowY(5), wxDragMove, where), wxDragMove);
    EXPECT_EQ(where, SFileSpec(0, 1, 1));
    EXPECT_EQ(right.OnDrop_Helper(10, right.RowY(7) + 200, wxDragMove, where), wxDragNone);
    // Collapsed: beside the rows, the pane's bank, or any bank when it shows all of them or
    // the partition has one.
    FillList(1, false);
    m_right->allBanks = false;
    m_right->bank = 1;
    EXPECT_EQ(right.OnDrop_Helper(10, right.RowY(2) + 300, wxDragCopy, where), wxDragCopy);
    EXPECT_EQ(where, SFileSpec(0, 1, 0xFFFFFFFF));
    m_right->oneBank = true;
    right.OnDrop_Helper(10, right.RowY(2) + 300, wxDragCopy, where);
    EXPECT_EQ(where, SFileSpec(0, 0xFFFFFFFF, 0xFFFFFFFF));
    right.Enable(false);
    EXPECT_EQ(right.OnDrop_Helper(10, right.RowY(0), wxDragCopy, where), wxDragNone) << "a disabled list";
}

TEST_F(FileListDragTest, DraggingNearTheEdgesScrolls) {
    ShowTwoLists(SampleModel());
    CFileListPeer& right = m_frame->List(1);
    ASSERT_GT(right.GetItemCount(), right.GetCountPerPage());
    right.EnsureVisible(20);
    const long top = right.GetTopItem();
    ASSERT_GT(top, 0);
    right.OnDraggingOver(10, 49, wxDragCopy);
    Settle();
    EXPECT_EQ(right.GetTopItem(), top - 1);
    right.OnDraggingOver(10, right.RowsHeight() - 40, wxDragCopy);
    Settle();

    EXPECT_GT(right.GetTopItem(), top - 1);
    right.OnLeave();
}

} // namespace
