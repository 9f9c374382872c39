// While a generation reads the project, the main frame refuses what the user does through the
// display server: a double click on the single page's button, Ctrl+S twice, Save from the File
// menu, Ctrl+T, a zone drag on the keyboard and a file dropped on the window; its cancel button
// still works. Ctrl+S during a transfer leaves the transfer to its end, and a project command that
// waits for the save-and-generate it started runs once the engine is idle.
#include "Src/Framework/AppState.h"
#include "Src/Framework/Progress.h"
#include "Src/Framework/ProgressPnl.h"
#include "Src/Panel/Keyboard/PnlKeyboard.h"
#include "Src/Tab/Encode/TabEncode.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/kbd/KeyboardPanelBase.h"
#include "app/project/Project.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/protocolmanager/Manager.h"
#include "tests/Src/Main/MainFrameHost.h"
#include "tests/Src/View/DesktopDrag.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace MainFrameTest {
namespace {

namespace fs = std::filesystem;
using TestSupport::RunEventsUntil;

TestSupport::CScriptedDialogs& Boxes() {
    return dynamic_cast<TestSupport::CScriptedDialogs&>(Quarn::GetDialogService());
}

CEncodeEngine& Engine() {
    return Frame().GetMainView()->GetNoteBook()->GetTab_Encode()->GetEngine();
}

bool IsGenerating() {
    const CEncodeEngine::EPhase phase = Engine().GetPhase();
    return phase == CEncodeEngine::kBuffering || phase == CEncodeEngine::kGenerating;
}

wxString StatusText() {
    return Progress::CProgress::S_Get()->GetPnl()->GetStatusText()->GetLabel();
}

// Sees every event before anything else does: counts the starts of generations, and the user's
// presses and keys as they arrive, refused or not, noting whether a generation ran then.
class CWatch : public wxEventFilter {
public:
    CWatch() { wxEvtHandler::AddFilter(this); }
    ~CWatch() override { wxEvtHandler::RemoveFilter(this); }
    CWatch(const CWatch&) = delete;
    CWatch& operator=(const CWatch&) = delete;

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_APPSTATE) {
            const auto& state = static_cast<const CEventAppState&>(event);
            if (state.GetAppState() == kAppStateGenerating && state.IsMsg() &&
                state.GetMsg() == "Buffering..." && ++generations == 1 && !projectFile.empty())
                savedAtStart = fs::last_write_time(projectFile.ToStdString());
        } else if (type == wxEVT_CHAR_HOOK) {
            const int code = static_cast<const wxKeyEvent&>(event).GetKeyCode();
            if (code != WXK_CONTROL && code != WXK_SHIFT && code != WXK_ALT)
                Arrived(keys);
        } else if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
            Arrived(presses);
        }
        return Event_Skip;
    }

    int generations = 0;
    // The project file, and when it was written as the first generation started.
    wxString projectFile;
    fs::file_time_type savedAtStart;
    int keys = 0;
    int presses = 0;
    // For each key and press, whether a generation was running when it arrived.
    std::vector<bool> busy;

private:
    void Arrived(int& count) {
        ++count;
        busy.push_back(IsGenerating());
    }
};

class BusyTest : public testing::Test {
protected:
    void SetUp() override {
        Boxes().boxes.clear();
        Boxes().answers.clear();
        ASSERT_TRUE(RunEventsUntil([] { return Frame().IsSynthConnected(); }));
        ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kIdle; }));
    }
    void TearDown() override {
        if (Engine().GetPhase() != CEncodeEngine::kIdle)
            Progress::CProgress::S_Get()->Cancel();
        EXPECT_TRUE(RunEventsUntil([] {
            return Engine().GetPhase() == CEncodeEngine::kIdle && Frame().GetProtocolManager()->IsIdle();
        }));
        EXPECT_TRUE(CApp::S_Get()->IsUserInputEnabled());
    }

    // A saved project of takes of the given length in the scratch folder, opened in the frame.
    void OpenProject(int takes, int seconds) {
        constexpr uint32_t kRate = 44100;
        Project::CProject project("Long");
        for (int take = 0; take < takes; ++take) {
            const int root = 60 + 2 * take;
            const std::string path = dir / ("take" + std::to_string(take) + ".wav");
            AudioFixtures::Bytes samples;
            const double frequency = 220.0 * std::pow(2.0, take / 12.0);
            for (uint32_t i = 0; i < kRate * uint32_t(seconds); ++i)
                AudioFixtures::PutLE(
                    samples, uint16_t(int16_t(8000 * std::sin(2 * std::numbers::pi * frequency * i / kRate))),
                    2);
            TestSupport::WriteFileBytes(path, AudioFixtures::Wave(1, 1, kRate, 16, samples));
            Project::CZone zone(root);
            zone.Set(Project::EParamZone::m_isEnabled, Project::SValue(true));
            project.Zone_Add(zone, Project::ENoteExtend::kShare);
            project.SortDocument();
            Project::CStroke stroke;
            stroke.Set(Project::EParamStroke::m_fileID,
                       Project::SValue(project.Media_Add(Project::CMediaFile(path))));
            const int32_t id = project.Stroke_AddX(root, stroke, Project::CProject::kExclusive);
            Project::CStroke* added = project.Stroke_GetX(id);
            const double frames = double(kRate) * seconds;
            added->SetDirect(Project::EParamStroke::m_end, Project::SValue(frames));
            added->SetDirect(Project::EParamStroke::m_stop, Project::SValue(frames - kRate / 2));
            added->SetDirect(Project::EParamStroke::m_isEnabled, Project::SValue(true));
        }
        project.Set(Project::EParamGlobal::m_name, Project::SValue(wxString("Long")));
        CProjectManager& manager = *Frame().GetProjectManager();
        manager.SetProject(project);
        projectFile = dir / "Long.vsmpproj";
        ASSERT_EQ(manager.SaveProjectFile(projectFile, CProjectManager::kOverwrite,
                                          CProjectManager::kConsolidateTemp),
                  CProjectManager::kDone);
        ASSERT_EQ(manager.OpenProjectFile(projectFile), CProjectManager::kDone);
        CApp::S_Get()->GetRegistry()->SetProjectDir(dir.Path().string());
        watch.projectFile = projectFile;
        Frame().Raise();
        // The keys go where the pointer is: on the main view.
        MoveTo(Frame().GetMainView()->GetScreenRect().GetPosition() + wxPoint(40, 40));
    }

    Project::CProject& Current() { return Frame().GetProjectManager()->GetProjectRef(); }
    static wxWindow& Window(const char* name) {
        wxWindow* window = Frame().FindWindow(wxXmlResource::GetXRCID(name));
        EXPECT_NE(window, nullptr) << name;
        return *window;
    }
    static wxPoint Centre(const wxWindow& window) {
        return window.GetScreenRect().GetPosition() + window.GetSize() / 2;
    }
    void MoveTo(const wxPoint& screen) {
        user.MouseMove(screen);
        ASSERT_TRUE(RunEventsUntil([&] { return wxGetMousePosition() == screen; }));
    }
    // Ctrl and the letter, as many times; waits until the frame has handled each.
    void CtrlKey(char letter, int times = 1) {
        const int before = watch.keys;
        for (int i = 0; i < times; ++i)
            user.Char(letter, wxMOD_CONTROL);
        ASSERT_TRUE(RunEventsUntil([&] { return watch.keys >= before + times; }));
    }
    // Saves with Ctrl+S and waits until the generation it starts runs its encoder.
    void StartGeneration() {
        CtrlKey('s');
        ASSERT_TRUE(RunEventsUntil([] { return IsGenerating(); }));
        ASSERT_EQ(watch.generations, 1);
    }
    // The last key or press arrived while the generation ran.
    void ExpectLastInputWhileGenerating() {
        ASSERT_FALSE(watch.busy.empty());
        EXPECT_TRUE(watch.busy.back()) << "the generation ended before the input";
    }
    // The generation ran alone until the progress's cancel (what its cancel buttons do; the single
    // page shows none while it generates) ended it; the project was not saved again.
    void CancelAndExpectOneGeneration() {
        ASSERT_TRUE(IsGenerating());
        Progress::CProgress::S_Get()->Cancel();
        ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kIdle; }));
        EXPECT_EQ(watch.generations, 1);
        EXPECT_EQ(StatusText(), "Generate cancelled.");
        EXPECT_TRUE(CApp::S_Get()->IsUserInputEnabled());
        EXPECT_EQ(fs::last_write_time(projectFile.ToStdString()), watch.savedAtStart) << "saved again";
    }

    TestSupport::CScratchDir dir;
    wxString projectFile;
    CWatch watch;
    wxUIActionSimulator user;
};

// While user input is off, presses in the main window are refused before any window sees them,
// except on the two cancel buttons; other windows (the program's dialogs) keep theirs.
TEST_F(BusyTest, TheGateRefusesPressesInTheMainWindowButOnItsCancelButtons) {
    wxDialog dialog(&Frame(), wxID_ANY, "box");
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    struct SCase {
        wxWindow* window;
        int result;
    };
    const SCase cases[] = {{&Window("ID_BUTTON_SAMPLE_TRANSFER"), wxApp::Event_Processed},
                           {Frame().GetMainView(), wxApp::Event_Processed},
                           {&Window("ID_BUTTON_CANCEL"), wxApp::Event_Skip},
                           {&Window("ID_BUTTON_GLOBALPROGRESS_CANCEL"), wxApp::Event_Skip},
                           {ok, wxApp::Event_Skip}};
    CApp& app = *CApp::S_Get();
    for (bool enabled : {false, true}) {
        app.EnableUserInput(enabled);
        for (const SCase& c : cases) {
            for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN}) {
                wxMouseEvent press(type);
                press.SetId(c.window->GetId());
                press.SetEventObject(c.window);
                EXPECT_EQ(app.FilterEvent(press), enabled ? wxApp::Event_Skip : c.result)
                    << c.window->GetName() << " " << enabled;
            }
            // Releases pass, so that a press made before ends.
            wxMouseEvent release(wxEVT_LEFT_UP);
            release.SetEventObject(c.window);
            EXPECT_EQ(app.FilterEvent(release), wxApp::Event_Skip);
        }
    }
}

TEST_F(BusyTest, ADoubleClickOnTheSinglePagesButtonStartsOneGeneration) {
    OpenProject(6, 60);
    wxWindow& button = Window("ID_BUTTON_SAMPLE_TRANSFER");
    ASSERT_TRUE(button.IsShownOnScreen());
    MoveTo(Centre(button));
    user.MouseDblClick();
    ASSERT_TRUE(RunEventsUntil([&] { return watch.presses >= 3; }));
    ExpectLastInputWhileGenerating();
    CancelAndExpectOneGeneration();
}

TEST_F(BusyTest, CtrlSTwiceStartsOneGeneration) {
    OpenProject(6, 60);
    CtrlKey('s', 2);
    ExpectLastInputWhileGenerating();
    CancelAndExpectOneGeneration();
}

TEST_F(BusyTest, CtrlSAndCtrlTWhileGeneratingAreRefused) {
    OpenProject(6, 60);
    StartGeneration();
    CtrlKey('s');
    CtrlKey('t');
    ExpectLastInputWhileGenerating();
    CancelAndExpectOneGeneration();
}

TEST_F(BusyTest, SaveFromTheFileMenuWhileGeneratingIsRefused) {
    OpenProject(6, 60);
    StartGeneration();
    // What the toolkit sends when the item is chosen in the open menu.
    wxMenu& file = *Frame().GetMenu("File");
    file.SendEvent(wxXmlResource::GetXRCID("ID_MENUITEM_SAVE_PROJECT"));
    CtrlKey('x');
    ExpectLastInputWhileGenerating();
    CancelAndExpectOneGeneration();
}

TEST_F(BusyTest, AZoneDragOnTheKeyboardWhileGeneratingChangesNothing) {
    OpenProject(6, 60);
    CPnlKeyboard* keyboard = nullptr;
    const std::function<void(wxWindow&)> find = [&](wxWindow& window) {
        if (auto* found = dynamic_cast<CPnlKeyboard*>(&window); found && found->IsShownOnScreen())
            keyboard = found;
        for (wxWindow* child : window.GetChildren())
            find(*child);
    };
    find(*Frame().GetMainView());
    ASSERT_NE(keyboard, nullptr);
    const int zones = Current().Zone_Cnt();
    StartGeneration();
    const auto onKey = [&](int key) {
        const Kbd::SSize& size = keyboard->GetBase().GetKbdSize();
        return keyboard->ClientToScreen(
            wxPoint(keyboard->GetKeyCentreX(key),
                    std::min(size.takeRowHeight + size.headerHeight + size.whiteHeight - 6,
                             keyboard->GetClientSize().y - 4)));
    };
    // Alt held: a copy of the zone at the place of the release.
    MoveTo(onKey(60));
    user.KeyDown(WXK_ALT);
    const int before = watch.presses;
    user.MouseDown();
    ASSERT_TRUE(RunEventsUntil([&] { return watch.presses > before; }));
    for (int key : {64, 70, 76, 84})
        MoveTo(onKey(key));
    user.MouseUp();
    user.KeyUp(WXK_ALT);
    CtrlKey('x');
    ExpectLastInputWhileGenerating();
    EXPECT_EQ(Current().Zone_Cnt(), zones);
    CancelAndExpectOneGeneration();
    EXPECT_EQ(Current().Zone_Cnt(), zones);
}

TEST_F(BusyTest, AFileDroppedWhileGeneratingIsNotImported) {
    OpenProject(6, 60);
    const int media = Current().Media_Cnt();
    StartGeneration();
    ASSERT_TRUE(ViewTest::DragFileFromOwnWindow(user, dir / "take0.wav", Centre(*Frame().GetMainView())));
    EXPECT_TRUE(IsGenerating()) << "the generation ended before the drop";
    EXPECT_EQ(Current().Media_Cnt(), media);
    CancelAndExpectOneGeneration();
    EXPECT_EQ(Current().Media_Cnt(), media);
}

TEST_F(BusyTest, CtrlSDuringATransferLeavesTheTransferToItsEnd) {
    OpenProject(2, 20);
    std::vector<CEncodeEngine::EPhase> phases;
    wxWindow& button = Window("ID_BUTTON_SAMPLE_TRANSFER");
    MoveTo(Centre(button));
    user.MouseClick();
    ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kTransferring; }));
    MoveTo(Frame().GetMainView()->GetScreenRect().GetPosition() + wxPoint(40, 40));
    CtrlKey('s');
    ASSERT_EQ(Engine().GetPhase(), CEncodeEngine::kTransferring) << "the transfer ended before the key";
    // The transfer alone runs to its end, with its progress and cancel.
    ASSERT_TRUE(RunEventsUntil([&] {
        phases.push_back(Engine().GetPhase());
        return Engine().GetPhase() == CEncodeEngine::kIdle;
    }));
    for (CEncodeEngine::EPhase phase : phases)
        EXPECT_TRUE(phase == CEncodeEngine::kTransferring || phase == CEncodeEngine::kIdle) << phase;
    EXPECT_EQ(watch.generations, 1);
    EXPECT_EQ(StatusText(), "Download completed successfully.");
    EXPECT_EQ(Progress::CProgress::S_Get()->GetAppState(), kAppStateDownloadComplete);
    EXPECT_TRUE(CApp::S_Get()->IsUserInputEnabled());
}

// In simple mode New after an edit saves, generates and then makes the new project; the next
// edit is asked about again.
TEST_F(BusyTest, NewAfterAnEditSavesGeneratesAndThenMakesTheNewProject) {
    OpenProject(2, 2);
    for (int round = 0; round < 2; ++round) {
        {
            Project::CScopedAccess access(Current());
            Current().Set(Project::EParamGlobal::m_name, Project::SValue(wxString("Edited")));
        }
        ASSERT_TRUE(Current().Modify_HasChanged());
        Boxes().boxes.clear();
        Boxes().answers = {wxYES};
        const int generations = watch.generations;
        CtrlKey('n');
        ASSERT_TRUE(RunEventsUntil([&] {
            return watch.generations > generations && Engine().GetPhase() == CEncodeEngine::kIdle &&
                   !Frame().GetMainView()->IsCloseEventPending();
        }));
        ASSERT_EQ(Boxes().boxes.size(), 1u) << round;
        EXPECT_EQ(Boxes().boxes[0].caption, "Save Changes");
        EXPECT_FALSE(Frame().GetProjectManager()->IsProjectOnDisk()) << "a new project";
        EXPECT_FALSE(Current().Modify_HasChanged());
        EXPECT_TRUE(wxFileExists(dir.Path().string() + "/Long.vsmp3") ||
                    wxFileExists(dir.Path().string() + "/Long.vsmp4"));
        if (round == 0)
            ASSERT_EQ(Frame().GetProjectManager()->OpenProjectFile(projectFile), CProjectManager::kDone);
    }
}

} // namespace
} // namespace MainFrameTest
