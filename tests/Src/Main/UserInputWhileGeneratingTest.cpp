// While a generation runs, the main frame refuses what the user does through the display server:
// a double click on the single page's button, Ctrl+S pressed again, Ctrl+T, the File menu's Save and a file
// dropped on the window start nothing and change nothing, and the progress's cancel still ends the one
// generation.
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
#include "app/project/Project.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/foundation/thread/ThreadBase.h"
#include "lib/protocolmanager/Manager.h"
#include "tests/Src/Main/MainFrameHost.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <utility>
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

bool IsGenerating(CEncodeEngine::EPhase phase = Engine().GetPhase()) {
    return phase == CEncodeEngine::kBuffering || phase == CEncodeEngine::kGenerating;
}

wxString StatusText() {
    return Progress::CProgress::S_Get()->GetPnl()->GetStatusText()->GetLabel();
}

// Sees every event before anything else does: counts the starts of generations, and the user's
// presses as they arrive, refused or not, noting whether a generation ran then.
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
        } else if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
            Arrived(presses);
        } else if (type == wxEVT_LEFT_UP) {
            ++releases;
        } else if ((type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) &&
                   static_cast<wxKeyEvent&>(event).GetKeyCode() != WXK_CONTROL) {
            Arrived(keys);
        } else if (type == wxEVT_MENU) {
            // The toolkit may run a menu's key as the menu's command, before any key event.
            Arrived(keys);
            if (event.GetId() == wxXmlResource::GetXRCID("ID_MENUITEM_SAVE_PROJECT"))
                ++saveCommands;
        } else if (type == Quarn::Thread::EVT_WORKER && event.GetId() == Quarn::Thread::eEventCompleted &&
                   closed) {
            // Held at the gate: the generation's workers are done but the engine does not hear it.
            const auto& done = static_cast<const Quarn::Thread::CWorkerEvent&>(event);
            held.emplace_back(&done.GetWorker(), Quarn::Thread::EResult(done.GetInt()));
            return Event_Processed;
        }
        return Event_Skip;
    }

    // Lets the held ends of the workers through, in their order; a worker waits until its end is heard.
    void OpenGate() {
        closed = false;
        for (const auto& [worker, result] : held)
            worker->Post_Completed(result);
        held.clear();
    }

    int generations = 0;
    // The project file, and when it was written as the first generation started.
    wxString projectFile;
    fs::file_time_type savedAtStart;
    int presses = 0;
    int releases = 0;
    int keys = 0;
    int saveCommands = 0;
    // While closed, the generation stays in its encoding until the test opens the gate.
    bool closed = true;
    std::vector<std::pair<Quarn::Thread::CThreadBase*, Quarn::Thread::EResult>> held;
    // For each key and press, the engine's phase when it arrived.
    std::vector<CEncodeEngine::EPhase> phases;

private:
    void Arrived(int& count) {
        ++count;
        phases.push_back(Engine().GetPhase());
    }
};

class GenerationInputTest : public testing::Test {
protected:
    void SetUp() override {
        Boxes().boxes.clear();
        Boxes().answers.clear();
        Boxes().choosers.clear();
        ASSERT_TRUE(RunEventsUntil([] { return Frame().IsSynthConnected(); }));
        ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kIdle; }));
    }
    void TearDown() override {
        if (Engine().GetPhase() != CEncodeEngine::kIdle)
            Progress::CProgress::S_Get()->Cancel();
        watch.OpenGate();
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
    }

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
    // Gives the frame the display's keyboard focus, which a window manager gives the window in front,
    // and a window of the view the frame's, as after the user's last click there.
    void FocusFrame() {
        Frame().Raise();
        MoveTo(Centre(*Frame().GetMainView()));
        ASSERT_TRUE(RunEventsUntil([] { return Frame().IsActive(); }));
        Frame().GetMainView()->SetFocus();
        ASSERT_TRUE(RunEventsUntil([] { return wxWindow::FindFocus() != nullptr; }));
    }
    // The keyboard map the frame shows.
    static CPnlKeyboard* FindKeyboard(wxWindow& parent) {
        for (wxWindow* child : parent.GetChildren()) {
            if (auto* keyboard = dynamic_cast<CPnlKeyboard*>(child); keyboard && keyboard->IsShownOnScreen())
                return keyboard;
            if (CPnlKeyboard* found = FindKeyboard(*child))
                return found;
        }
        return nullptr;
    }
    // Drags low on the white keys, from one key to the other, and waits until the frame heard the
    // release.
    void DragKey(int from, int to) {
        CPnlKeyboard* shown = FindKeyboard(Frame());
        ASSERT_NE(shown, nullptr);
        CPnlKeyboard& keyboard = *shown;
        const int y = keyboard.GetClientSize().y - 6;
        MoveTo(keyboard.ClientToScreen({keyboard.GetKeyCentreX(from), y}));
        const int released = watch.releases;
        user.MouseDown();
        for (int step = 1; step <= 4; ++step) {
            const int x = keyboard.GetKeyCentreX(from) +
                          (keyboard.GetKeyCentreX(to) - keyboard.GetKeyCentreX(from)) * step / 4;
            MoveTo(keyboard.ClientToScreen({x, y}));
        }
        user.MouseUp();
        ASSERT_TRUE(RunEventsUntil([&] { return watch.releases > released; }));
    }
    // A key with Ctrl held, pressed on the frame; waits until the frame's event loop has it.
    void PressCtrl(char key) {
        const int before = watch.keys;
        user.Char(key, wxMOD_CONTROL);
        ASSERT_TRUE(RunEventsUntil([&] { return watch.keys > before; }))
            << "Ctrl+" << key << " never arrived";
    }
    // The last press arrived while the generation ran.
    void ExpectLastInputWhileGenerating() {
        ASSERT_FALSE(watch.phases.empty());
        EXPECT_TRUE(IsGenerating(watch.phases.back())) << "the generation ended before the input";
    }
    // The generation ran alone until the progress's cancel (what its cancel buttons do; the single
    // page shows none while it generates) ended it; the project was not saved again.
    void CancelAndExpectOneGeneration() {
        ASSERT_TRUE(IsGenerating());
        Progress::CProgress::S_Get()->Cancel();
        watch.OpenGate();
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

TEST_F(GenerationInputTest, ADoubleClickOnTheSinglePagesButtonStartsOneGeneration) {
    OpenProject(4, 2);
    wxWindow& button = Window("ID_BUTTON_SAMPLE_TRANSFER");
    ASSERT_TRUE(button.IsShownOnScreen());
    MoveTo(Centre(button));
    user.MouseDblClick();
    ASSERT_TRUE(RunEventsUntil([&] { return watch.presses >= 2; }))
        << watch.presses << " presses, " << watch.generations << " generations, phase " << Engine().GetPhase()
        << ", shown " << Frame().IsShownOnScreen() << ", active " << Frame().IsActive();
    ExpectLastInputWhileGenerating();
    CancelAndExpectOneGeneration();
}

// Ctrl+S saves and generates; while that generation runs, Ctrl+S again, Ctrl+T, the File menu's
// Save, a dropped file and a zone dragged on the keyboard map are each refused.
TEST_F(GenerationInputTest, CommandsGivenAgainWhileItGeneratesStartNothingAndChangeNothing) {
    OpenProject(4, 2);
    const Project::CProject& project = Frame().GetProjectManager()->GetProjectRef();
    // A zone moved by its root to a free key of its own, as the user does it.
    ASSERT_NO_FATAL_FAILURE(DragKey(64, 65));
    ASSERT_TRUE(RunEventsUntil([&] { return project.Zone_GetFromRoot(65) != nullptr; })) << "no zone moved";
    const int32_t zones = project.Zone_Cnt();
    ASSERT_NO_FATAL_FAILURE(FocusFrame());
    ASSERT_NO_FATAL_FAILURE(PressCtrl('s'));
    ASSERT_TRUE(RunEventsUntil([] { return IsGenerating(); })) << StatusText();
    ASSERT_EQ(watch.generations, 1);

    // Save again, and generate and transfer.
    for (const char key : {'s', 't'}) {
        ASSERT_NO_FATAL_FAILURE(PressCtrl(key));
        ExpectLastInputWhileGenerating();
    }

    // File > Save, chosen in the menu: the toolkit sends the command as the menu's own.
    wxMenu& file = *Frame().GetMenuBar()->GetMenu(0);
    const int saves = watch.saveCommands;
    EXPECT_TRUE(file.SendEvent(wxXmlResource::GetXRCID("ID_MENUITEM_SAVE_PROJECT")));
    EXPECT_EQ(watch.saveCommands, saves + 1);
    ExpectLastInputWhileGenerating();

    // A sound file dropped on the window imports nothing.
    const std::string dropped = dir / "dropped.wav";
    AudioFixtures::Bytes silence(4410 * 2, 0);
    TestSupport::WriteFileBytes(dropped, AudioFixtures::Wave(1, 1, 44100, 16, silence));
    wxDropTarget* target = Frame().GetMainView()->GetDropTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(static_cast<wxFileDropTarget*>(target)->OnDropFiles(10, 10, wxArrayString(1, dropped)));

    // The same zone dragged again.
    ASSERT_NO_FATAL_FAILURE(DragKey(65, 64));
    ExpectLastInputWhileGenerating();
    EXPECT_NE(project.Zone_GetFromRoot(65), nullptr);
    EXPECT_EQ(project.Zone_GetFromRoot(64), nullptr);

    EXPECT_EQ(project.Zone_Cnt(), zones);
    EXPECT_TRUE(Boxes().choosers.empty()) << Boxes().choosers.front().message;
    EXPECT_TRUE(Boxes().boxes.empty()) << Boxes().boxes.front().message;
    CancelAndExpectOneGeneration();
}

// Ctrl+S while the single page's button sends the sample file: the project is saved, but no
// generation starts while the transfer holds the engine, and the transfer's cancel ends it with the
// transfer's own status, the engine idle and the user's input back.
TEST_F(GenerationInputTest, CtrlSDuringATransferStartsNoGenerationAndTheTransferEndsAsItsOwn) {
    watch.OpenGate();
    OpenProject(4, 2);
    ASSERT_NO_FATAL_FAILURE(FocusFrame());
    ASSERT_TRUE(TestSupport::ClickAndWait(Window("ID_BUTTON_SAMPLE_TRANSFER")));
    ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kTransferring; }))
        << StatusText();
    ASSERT_NO_FATAL_FAILURE(PressCtrl('s'));
    ASSERT_EQ(watch.phases.back(), CEncodeEngine::kTransferring) << "the transfer ended before the key";
    EXPECT_EQ(Engine().GetPhase(), CEncodeEngine::kTransferring);
    EXPECT_TRUE(Boxes().boxes.empty()) << Boxes().boxes.front().message;

    Progress::CProgress::S_Get()->Cancel();
    ASSERT_TRUE(RunEventsUntil([] {
        return Engine().GetPhase() == CEncodeEngine::kIdle && Frame().GetProtocolManager()->IsIdle();
    }));
    EXPECT_EQ(watch.generations, 1);
    EXPECT_EQ(StatusText(), "Cancelled By User");
    EXPECT_TRUE(CApp::S_Get()->IsUserInputEnabled());
}

} // namespace
} // namespace MainFrameTest
