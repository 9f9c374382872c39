/*
 * Gives the tests their way into the running main frame and brackets each test with a known state.
 * The helpers go through Frame(), which returns the one frame the whole test program shares, so
 * whatever a test leaves in it is met by the next. SetUp waits for the connection and for idle,
 * then keeps the status line. TearDown ends what is still running, waits for idle again, and only
 * then checks and resets. The waits run the event loop rather than sleep, because the frame's work
 * moves on through its events.
 */
#include "tests/Src/Main/FrameFixture.h"

#include "Src/Framework/Progress.h"
#include "Src/Framework/ProgressPnl.h"
#include "Src/Panel/Keyboard/PnlKeyboard.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/project/Project.h"
#include "app/project/UndoHandler.h"
#include "lib/protocolmanager/Manager.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace MainFrameTest {

using TestSupport::RunEventsUntil;

CEncodeEngine& Engine() {
    return Frame().GetMainView()->GetNoteBook()->GetTab_Encode()->GetEngine();
}

CProjectManager& Manager() {
    return *Frame().GetProjectManager();
}

wxWindow& Window(const char* name) {
    wxWindow* window = Frame().FindWindow(wxXmlResource::GetXRCID(name));
    EXPECT_NE(window, nullptr) << name;
    return *window;
}

// In screen coordinates, as the pointer simulator wants them. The halving is in whole pixels: a
// 301x200 window at (100, 50) gives (250, 150).
wxPoint Centre(const wxWindow& window) {
    return window.GetScreenRect().GetPosition() + window.GetSize() / 2;
}

// Searches depth first, so the first shown keyboard in child order wins. A keyboard that is hidden
// is not returned, but its own children are still searched. The result is null when none is shown.
CPnlKeyboard* FindKeyboard(wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* keyboard = dynamic_cast<CPnlKeyboard*>(child); keyboard && keyboard->IsShownOnScreen())
            return keyboard;
        if (CPnlKeyboard* found = FindKeyboard(*child))
            return found;
    }
    return nullptr;
}

Project::CStroke& AddTake(Project::CProject& project, int root, const std::string& wave, double endFrame) {
    Project::CZone zone(root);
    zone.Set(Project::EParamZone::m_isEnabled, Project::SValue(true));
    project.Zone_Add(zone, Project::ENoteExtend::kShare);
    project.SortDocument();
    Project::CStroke stroke;
    stroke.Set(Project::EParamStroke::m_fileID,
               Project::SValue(project.Media_Add(Project::CMediaFile(wave))));
    // The remaining values go to the stroke fetched back from the project by its index, since the
    // local one served only as the argument.
    Project::CStroke& added =
        *project.Stroke_GetX(project.Stroke_AddX(root, stroke, Project::CProject::kExclusive));
    added.SetDirect(Project::EParamStroke::m_end, Project::SValue(endFrame));
    added.SetDirect(Project::EParamStroke::m_isEnabled, Project::SValue(true));
    return added;
}

testing::AssertionResult SaveAndOpen(Project::CProject& project, const wxString& name, const wxString& file) {
    // The name is set before SetProject, so that the project the manager saves already carries it.
    project.Set(Project::EParamGlobal::m_name, Project::SValue(name));
    Manager().SetProject(project);
    if (Manager().SaveProjectFile(file, CProjectManager::kOverwrite, CProjectManager::kConsolidateTemp) !=
        CProjectManager::kDone)
        return testing::AssertionFailure() << "not saved as " << file;
    if (Manager().OpenProjectFile(file) != CProjectManager::kDone)
        return testing::AssertionFailure() << "not opened: " << file;
    return testing::AssertionSuccess();
}

wxString StatusLine() {
    return Progress::CProgress::S_Get()->GetPnl()->GetStatusText()->GetLabel();
}

testing::AssertionResult WaitForTransfer() {
    if (TestSupport::RunEventsUntilSeen([] { return Engine().GetPhase() == CEncodeEngine::kTransferring; },
                                        std::chrono::minutes(5)))
        return testing::AssertionSuccess();
    // What the program said instead tells why no transfer was seen.
    testing::AssertionResult failed = testing::AssertionFailure();
    failed << "no transfer; the status line reads \"" << StatusLine() << "\"";
    // The boxes can be listed only while the scripted dialogs are the installed service; with
    // another one the status line stands alone.
    if (auto* boxes = dynamic_cast<TestSupport::CScriptedDialogs*>(&Quarn::GetInstalledDialogService()))
        for (const auto& box : boxes->boxes)
            failed << "; box \"" << box.caption << "\": " << box.message;
    return failed;
}

void CFrameFixture::SetUp() {
    // A fatal failure here makes GoogleTest skip the test's body, but TearDown still runs.
    ASSERT_TRUE(RunEventsUntil([] { return Frame().IsSynthConnected(); }));
    // The instrument answers no earlier request: the single page offers its transfer only then.
    ASSERT_TRUE(RunEventsUntil([] {
        return Engine().GetPhase() == CEncodeEngine::kIdle && Frame().GetProtocolManager()->IsIdle();
    }));
    m_status = StatusLine();
}

void CFrameFixture::TearDown() {
    // The hold goes first: a transfer still held could keep the engine from reaching idle in the
    // wait below.
    ReleaseTransfers();
    // A test that stopped in the middle of a drag leaves the button down and the mouse captured.
    if (wxWindow::GetCapture())
        user.MouseUp();
    if (Engine().GetPhase() != CEncodeEngine::kIdle)
        Progress::CProgress::S_Get()->Cancel();
    // Comes before the wait, as the operation may be stuck on just what the test holds back.
    LetGo();
    // Not a fatal check, so the undo steps and the status line are reset even when the wait fails.
    EXPECT_TRUE(RunEventsUntil([] {
        return Engine().GetPhase() == CEncodeEngine::kIdle && Frame().GetProtocolManager()->IsIdle();
    }));
    EXPECT_FALSE(Manager().GetProjectRef().Edit_IsLocked());
    EXPECT_TRUE(CApp::S_Get()->IsUserInputEnabled());
    CUndoHandler::S_Get()->Clear();
    Frame().Undo_UpdateUI();
    Progress::CProgress::S_Get()->SetLabel(m_status);
}

void CFrameFixture::MoveTo(const wxPoint& screen) {
    user.MouseMove(screen);
    // A fatal failure leaves only this function, so a caller that must stop wraps the call in
    // ASSERT_NO_FATAL_FAILURE, as FocusFrame does.
    ASSERT_TRUE(RunEventsUntil([&] { return wxGetMousePosition() == screen; }));
}

void CFrameFixture::FocusFrame() {
    Frame().Raise();
    ASSERT_NO_FATAL_FAILURE(MoveTo(Centre(*Frame().GetMainView())));
    // The view is given the focus only once the frame is active.
    ASSERT_TRUE(RunEventsUntil([] { return Frame().IsActive(); }));
    Frame().GetMainView()->SetFocus();
    ASSERT_TRUE(RunEventsUntil([] { return wxWindow::FindFocus() != nullptr; }));
}

} // namespace MainFrameTest
