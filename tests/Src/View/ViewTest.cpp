// The main view in simple mode: the notebook and its pages, the global progress, the drop
// targets, and what the view does when projects open and change.
#include "Src/Framework/ProgressPnl.h"
#include "Src/Tab/Encode/TabEncode.h"
#include "Src/View/FileDropTarget.h"
#include "Src/View/NoteBook.h"
#include "app/project/Project.h"
#include "app/project/UndoHandler.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/Src/View/ViewFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/xrc/xmlres.h>

#include <functional>

namespace {

using ViewTest::Frame;
using ViewTest::ViewFixture;

std::vector<std::string> PageLabels(const CNoteBook& notebook) {
    std::vector<std::string> labels;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        labels.push_back(notebook.GetPageText(i).ToStdString());
    return labels;
}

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
    for (const std::string& label : PageLabels(notebook)) {
        EXPECT_NE(label, "Equalizer");
        EXPECT_NE(label, "Encode");
        EXPECT_TRUE(notebook.IsTabEnabled(label)) << label;
    }
    ASSERT_TRUE(notebook.GetTab_Encode());
    EXPECT_FALSE(notebook.IsTabEnabled("Encode")) << "the encode page is kept as a window only";
    EXPECT_FALSE(notebook.GetTab(Project::ETabId::kEqualizer));
    if (CTabBase* simple = notebook.GetTab_Simple()) {
        EXPECT_EQ(simple->GetParent(), view);
        EXPECT_TRUE(simple->Tab_IsShown());
    }

    Frame().Show();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return view->IsShownOnScreen(); }));
    ViewTest::Settle();
    EXPECT_FALSE(TestSupport::SaveScreenshot(Frame(), "view_simple_mode").empty());
}

TEST_F(MainViewTest, EveryWindowOfTheViewTakesDrops) {
    int windows = 0;
    ForEachWindow(view, [&](wxWindow* window) {
        ++windows;
        EXPECT_TRUE(dynamic_cast<CFileDropTarget*>(window->GetDropTarget())) << window->GetName();
    });
    EXPECT_GT(windows, 2);
}

TEST_F(MainViewTest, OpeningAProjectClearsTheUndoHistoryAndMarksTheUnfocusedStart) {
    CUndoHandler& undo = *CUndoHandler::S_Get();
    Project().System_Set(Project::EParamSystem::volume, Project::SValue(0.25));
    manager->NewProject(CProjectManager::kSyncCloseAndOpen);
    ViewTest::Settle();
    EXPECT_FALSE(Project().Focus_IsValid_NoAssert());
    EXPECT_EQ(undo.GetUndoSize(), 1u) << "one point for the project without focus";
    EXPECT_EQ(undo.GetRedoSize(), 0u);
    EXPECT_EQ(Progress::CProgress::S_Get()->GetAppState(), kAppStateProjectOpened);
}

TEST_F(MainViewTest, ClosingAProjectResetsTheSampleSizeAndTellsTheState) {
    Project().System_Set(Project::EParamSystem::vsmpSize, Project::SValue(uint32_t{123456}));
    view->OnProjectClose(Project());
    EXPECT_EQ(Project().System_Get(Project::EParamSystem::vsmpSize).GetNumber(), 0.0);
    EXPECT_EQ(Progress::CProgress::S_Get()->GetAppState(), kAppStateProjectClosed);
}

TEST_F(MainViewTest, SelectAllFollowsTheFocusedPage) {
    Frame().menuItems.clear();
    Project().System_Set(Project::EParamSystem::tabFocus, Project::SValue(int32_t{7}));
    ViewTest::Settle();
    const int focus = view->GetNoteBook()->GetTabFocus();
    const bool enabled = focus == 0 || focus == 8;
    ASSERT_FALSE(Frame().menuItems.empty());
    EXPECT_EQ(Frame().menuItems.back(), std::string("Edit/&Select All\tCTRL+A ") + (enabled ? "on" : "off"));
}

} // namespace
