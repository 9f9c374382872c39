// The main view in simple mode: the notebook and its pages, the global progress, the drop
// targets, and what the view does when projects open and change.
#include "Src/Framework/Progress.h"
#include "Src/Framework/ProgressPnl.h"
#include "Src/Tab/Encode/TabEncode.h"
#include "Src/Tab/Import/TabImport.h"
#include "Src/Tab/Instrument/TabInstrument.h"
#include "Src/Tab/Loop/TabLoop.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/View/FileDropTarget.h"
#include "Src/View/NoteBook.h"
#include "app/project/Project.h"
#include "app/project/UndoHandler.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/Src/View/ViewFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using ViewTest::Frame;
using ViewTest::ViewFixture;

// Labels come from the pages in display order, so a tab that the notebook owns but does not show
// as a page is missing here.
std::vector<std::string> PageLabels(const CNoteBook& notebook) {
    std::vector<std::string> labels;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        labels.push_back(notebook.GetPageText(i).ToStdString());
    return labels;
}

// Depth first, each window before its children. The visitor must not add, remove or destroy
// children, because the child list is being walked during the calls.
void ForEachWindow(wxWindow* window, const std::function<void(wxWindow*)>& visit) {
    visit(window);
    for (wxWindow* child : window->GetChildren())
        ForEachWindow(child, visit);
}

class MainViewTest : public ViewFixture {};

TEST_F(MainViewTest, SimpleModeHidesTheNotebookAndTheGlobalProgress) {
    CNoteBook& notebook = *view->GetNoteBook();
    EXPECT_FALSE(view->IsAdvancedMode());
    EXPECT_FALSE(notebook.IsShown());
    EXPECT_FALSE(progressPanel->IsShown());
    EXPECT_TRUE(PageLabels(notebook).empty())
        << "simple mode shows only the single page, which left the notebook";
    std::vector<int> ids;
    // Tabs are counted apart from pages: the page list is empty here, yet the walk still yields
    // eight ids, with 5 left out.
    for (auto tab = notebook.Begin(); tab != notebook.End(); ++tab)
        ids.push_back(static_cast<int>((*tab)->Tab_GetId()));
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8}));
    ASSERT_TRUE(notebook.GetTab_Encode());
    EXPECT_FALSE(notebook.IsTabEnabled("Encode")) << "the encode page is kept as a window only";
    EXPECT_FALSE(notebook.GetTab(Project::ETabId::kEqualizer));
    CTabBase* simple = notebook.GetTab(Project::ETabId::kSimple);
    ASSERT_TRUE(simple);
    // The page hangs directly under the view instead of the notebook, so it can be visible while
    // the notebook is hidden.
    EXPECT_EQ(simple->GetParent(), view);
    EXPECT_TRUE(simple->IsShown());
    EXPECT_TRUE(simple->Tab_IsShown());
    for (Project::ETabId hidden :
         {Project::ETabId::kImport, Project::ETabId::kLoop, Project::ETabId::kInstrument})
        EXPECT_FALSE(notebook.GetTab(hidden)->Tab_IsShown()) << static_cast<int>(hidden);

    Frame().Show();
    // Show only asks for the window; it appears once events are handled, so the screenshot has to
    // wait for that.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return view->IsShownOnScreen(); }));
    ViewTest::Settle();
    EXPECT_FALSE(TestSupport::SaveScreenshot(Frame(), "view_simple_mode").empty());
}

TEST_F(MainViewTest, AdvancedModeShowsTheExpertPagesWithoutEqualizerAndEncode) {
    view->EnableAdvancedMode(true);
    CNoteBook& notebook = *view->GetNoteBook();
    EXPECT_EQ(PageLabels(notebook),
              (std::vector<std::string>{"Audio File/Assign", "Sample Loop/Stop", "Sample Start",
                                        "Sample Second Start", "Instrument", "Samp Preset", "Manager"}));
    EXPECT_TRUE(progressPanel->IsShown());
    EXPECT_EQ(notebook.GetTabFocus(), 0);
    EXPECT_TRUE(notebook.GetTab_Import()->Tab_IsShown());
    EXPECT_FALSE(notebook.GetTab_Loop()->Tab_IsShown());

    // Selecting a page attaches it alone and stores it as the focused page.
    notebook.SetTabFocus(Project::ETabId::kInstrument);
    ViewTest::Settle();
    // Counting from 0, "Instrument" is at index 4 of the labels above, and the project stores the
    // same number.
    EXPECT_EQ(notebook.GetTabFocus(), 4);
    EXPECT_EQ(Project().System_Get(Project::EParamSystem::tabFocus).ToInt(), 4);
    EXPECT_TRUE(notebook.GetTab_Instrument()->Tab_IsShown());
    EXPECT_FALSE(notebook.GetTab_Import()->Tab_IsShown());
    // menuItems grows with each menu change, so its last entry is the current state: off for the
    // instrument page, on again for the import page.
    EXPECT_EQ(Frame().menuItems.back(), "Edit/&Select All\tCTRL+A off");
    notebook.SetTabFocus(Project::ETabId::kImport);
    ViewTest::Settle();
    EXPECT_EQ(Frame().menuItems.back(), "Edit/&Select All\tCTRL+A on");

    // A hidden page comes back at its place.
    notebook.ShowTab(Project::ETabId::kStart, false);
    // Repeating the call must change nothing: two hides take the count from 7 to 6, not 5, and two
    // shows bring it back to 7 without a duplicate.
    notebook.ShowTab(Project::ETabId::kStart, false);
    EXPECT_EQ(notebook.GetPageCount(), 6u);
    notebook.ShowTab(Project::ETabId::kStart, true);
    notebook.ShowTab(Project::ETabId::kStart, true);
    EXPECT_EQ(PageLabels(notebook)[2], "Sample Start");
    EXPECT_EQ(notebook.GetPageCount(), 7u);
}

TEST_F(MainViewTest, EveryWindowOfTheViewTakesDrops) {
    int windows = 0;
    ForEachWindow(view, [&](wxWindow* window) {
        ++windows;
        // A window with a drop target of its own keeps it.
        EXPECT_TRUE(window->GetDropTarget()) << window->GetName();
    });
    // Keeps the walk from passing on a nearly empty view: at least three windows must have been
    // visited.
    EXPECT_GT(windows, 2);
    // The other windows may have any drop target, but the view itself must have the one for files.
    EXPECT_TRUE(dynamic_cast<CFileDropTarget*>(view->GetDropTarget()));
}

TEST_F(MainViewTest, OpeningAProjectClearsTheUndoHistoryAndMarksTheUnfocusedStart) {
    CUndoHandler& undo = *CUndoHandler::S_Get();
    // In simple mode the single page receives the application states; its status machine
    // answers "project opened" at once, so the states are recorded as they arrive.
    wxEvtHandler& receiver = *view->GetNoteBook()->GetTab_Simple();
    std::vector<EAppState> states;
    // Kept in a variable because Unbind finds a functor by its address, so a second identical
    // lambda would not match. Skip passes the event on; without it the page's own handlers would
    // not see the state.
    const auto record = [&](CEventAppState& event) {
        states.push_back(event.GetAppState());
        event.Skip();
    };
    receiver.Bind(wxEVT_APPSTATE, record);
    // This edit belongs to the project about to be replaced; the undo count of 1 checked below
    // leaves no room for it beside the new project's own point.
    Project().System_Set(Project::EParamSystem::volume, Project::SValue(0.25));
    manager->NewProject(CProjectManager::kSyncCloseAndOpen);
    ViewTest::Settle();
    EXPECT_FALSE(Project().Focus_IsValid_NoAssert());
    EXPECT_EQ(undo.GetUndoSize(), 1u) << "one point for the project without focus";
    EXPECT_EQ(undo.GetRedoSize(), 0u);
    // The recorder holds a reference to the local states, so it must be gone before the test
    // returns.
    receiver.Unbind(wxEVT_APPSTATE, record);
    // Other states may arrive around the opening, so the test looks for this one anywhere in the
    // list and does not fix the order.
    EXPECT_NE(std::find(states.begin(), states.end(), kAppStateProjectOpened), states.end());
}

TEST_F(MainViewTest, ClosingAProjectResetsTheSampleSizeAndTellsTheState) {
    // A value other than 0 beforehand, so that the 0 read afterwards proves a reset.
    Project().System_Set(Project::EParamSystem::vsmpSize, Project::SValue(uint32_t{123456}));
    // Called on the view directly, without the manager closing anything, so the project is still
    // there to be read.
    view->OnProjectClose(Project());
    EXPECT_EQ(Project().System_Get(Project::EParamSystem::vsmpSize).GetNumber(), 0.0);
    EXPECT_EQ(Progress::CProgress::S_Get()->GetAppState(), kAppStateProjectClosed);
}

TEST_F(MainViewTest, SelectAllFollowsTheFocusedPage) {
    // Emptied first, so that an entry found later was logged after the parameter change and not
    // during the setup.
    Frame().menuItems.clear();
    Project().System_Set(Project::EParamSystem::tabFocus, Project::SValue(int32_t{7}));
    ViewTest::Settle();
    const int focus = view->GetNoteBook()->GetTabFocus();
    // The expectation follows the focus the notebook reports, not the 7 just stored: at 7 the
    // entry must end in "off", at 0 or 8 in "on".
    const bool enabled = focus == 0 || focus == 8;
    ASSERT_FALSE(Frame().menuItems.empty());
    EXPECT_EQ(Frame().menuItems.back(), std::string("Edit/&Select All\tCTRL+A ") + (enabled ? "on" : "off"));
}

} // namespace
