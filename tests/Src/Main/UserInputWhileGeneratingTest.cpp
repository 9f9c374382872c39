// While a generation runs, the main frame refuses what the user does through the display server:
// a double click on the single page's button, Ctrl+S pressed again, Ctrl+T, the File menu's Save and a file
// dropped on the window start nothing and change nothing, and the progress's cancel still ends the one
// generation. The window manager's close is refused with a word while the generation walks the strokes;
// a save during a transfer is refused with a word; a project command that waits for the generation of a
// save runs once, after the generation's result, and does what the user chose.
#include "Src/Framework/AppState.h"
#include "Src/Framework/Progress.h"
#include "Src/Framework/ProgressPnl.h"
#include "Src/Panel/Keyboard/PnlKeyboard.h"
#include "Src/Panel/RecentProjectHandler.h"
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
#include "tests/Src/Main/FrameFixture.h"
#include "tests/Src/Main/WorkerGate.h"
#include "tests/app/startup/X11Window.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace MainFrameTest {
namespace {

namespace fs = std::filesystem;
using TestSupport::RunEventsUntil;

// The environment's script, also while a test puts a service of its own in front of it.
TestSupport::CScriptedDialogs& Boxes() {
    static auto& s_script = dynamic_cast<TestSupport::CScriptedDialogs&>(Quarn::GetInstalledDialogService());
    return s_script;
}

bool IsGenerating(CEncodeEngine::EPhase phase = Engine().GetPhase()) {
    return phase == CEncodeEngine::kBuffering || phase == CEncodeEngine::kGenerating;
}

// A menu command given to the frame, as the menu or its key gives it.
void SendCommand(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&Frame());
    Frame().GetEventHandler()->ProcessEvent(command);
}

void SendCommand(const char* name) {
    SendCommand(wxXmlResource::GetXRCID(name));
}

// An edit of the open project, as any of the user's.
void Edit() {
    Project::CProject& project = Manager().GetProjectRef();
    {
        Project::CScopedAccess access(project);
        project.Set(Project::EParamGlobal::m_loopDecayEnabled,
                    Project::SValue(!project.Get(Project::EParamGlobal::m_loopDecayEnabled).ToBool()));
    }
    ASSERT_TRUE(Manager().HasUnsavedChanges());
}

// The project command that waited for a generation has run or was dropped, and no generation runs.
bool CommandDecided() {
    return !Frame().GetMainView()->IsCloseEventPending() && Engine().GetPhase() == CEncodeEngine::kIdle;
}

// Sees every event before anything else does: counts the starts of generations, and the user's
// presses as they arrive, refused or not, noting whether a generation ran then.
class CWatch : public CEventWatch {
public:
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_APPSTATE) {
            const auto& state = static_cast<const CEventAppState&>(event);
            if (state.GetAppState() == kAppStateGenerating && state.IsMsg() &&
                state.GetMsg() == "Buffering..." && ++generations == 1 && !projectFile.empty())
                savedAtStart = fs::last_write_time(projectFile.ToStdString());
            // A stroke's progress: the engine walks the project, and the progress yields next.
            if (state.IsProgress() && state.GetProgress() > 0 &&
                Engine().GetPhase() == CEncodeEngine::kBuffering && inStrokeWalk)
                std::exchange(inStrokeWalk, nullptr)();
        } else if (type == wxEVT_CLOSE_WINDOW && event.GetEventObject() == &Frame()) {
            ++closes;
            closePhase = Engine().GetPhase();
            changedAtClose = Manager().HasUnsavedChanges();
            if (closesToFrame >= 0 && closes > closesToFrame)
                return Event_Processed;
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
        } else if (gate.Hold(event)) {
            // The generation's workers are done but the engine does not hear it.
            return Event_Processed;
        }
        return Event_Skip;
    }

    void OpenGate() { gate.Open(); }

    int generations = 0;
    // The project file, and when it was written as the first generation started.
    wxString projectFile;
    fs::file_time_type savedAtStart;
    int presses = 0;
    int releases = 0;
    int keys = 0;
    int saveCommands = 0;
    // Until it opens, the generation stays in its encoding.
    CWorkerGate gate;
    // For each key and press, the engine's phase when it arrived.
    std::vector<CEncodeEngine::EPhase> phases;
    // Run once, from the progress of the first stroke the generation converts.
    std::function<void()> inStrokeWalk;
    // The requests to close the window, and the engine's phase at the last.
    int closes = 0;
    CEncodeEngine::EPhase closePhase = CEncodeEngine::kIdle;
    // Whether the project had changes the close would ask about, at the last.
    bool changedAtClose = false;
    // The requests to close beyond this many are only counted, so that the test program keeps its
    // one window; none when negative.
    int closesToFrame = -1;

private:
    void Arrived(int& count) {
        ++count;
        phases.push_back(Engine().GetPhase());
    }
};

class GenerationInputTest : public CFrameFixture {
protected:
    void SetUp() override {
        Boxes().boxes.clear();
        Boxes().answers.clear();
        Boxes().choosers.clear();
        CFrameFixture::SetUp();
    }
    void LetGo() override { watch.OpenGate(); }
    // A saved project of takes of the given length in the scratch folder, opened in the frame.
    void OpenProject(int takes, int seconds) {
        projectFile = SaveProject("Long", takes, seconds);
        ASSERT_EQ(Manager().OpenProjectFile(projectFile), CProjectManager::kDone);
        CApp::S_Get()->GetRegistry()->SetProjectDir(dir.Path().string());
        watch.projectFile = projectFile;
        Frame().Raise();
    }

    // The file of a project of takes with the name, in the scratch folder.
    wxString SaveProject(const std::string& name, int takes, int seconds) {
        SetNewProject(name, takes, seconds);
        const wxString file = dir / (name + ".vsmpproj");
        EXPECT_EQ(
            Manager().SaveProjectFile(file, CProjectManager::kOverwrite, CProjectManager::kConsolidateTemp),
            CProjectManager::kDone);
        return file;
    }

    // A project of takes with the name, never saved, in the frame.
    void SetNewProject(const std::string& name, int takes, int seconds) {
        constexpr uint32_t kRate = 44100;
        Project::CProject project(name);
        for (int take = 0; take < takes; ++take) {
            const int root = 60 + 2 * take;
            const std::string path = dir / (name + std::to_string(take) + ".wav");
            AudioFixtures::Bytes samples;
            const double frequency = 220.0 * std::pow(2.0, take / 12.0);
            for (uint32_t i = 0; i < kRate * uint32_t(seconds); ++i)
                AudioFixtures::PutLE(
                    samples, uint16_t(int16_t(8000 * std::sin(2 * std::numbers::pi * frequency * i / kRate))),
                    2);
            TestSupport::WriteFileBytes(path, AudioFixtures::Wave(1, 1, kRate, 16, samples));
            const double frames = double(kRate) * seconds;
            AddTake(project, root, path, frames)
                .SetDirect(Project::EParamStroke::m_stop, Project::SValue(frames - kRate / 2));
        }
        project.Set(Project::EParamGlobal::m_name, Project::SValue(wxString(name)));
        Manager().SetProject(project);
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
        EXPECT_EQ(StatusLine(), "Generate cancelled.");
        EXPECT_TRUE(CApp::S_Get()->IsUserInputEnabled());
        EXPECT_EQ(fs::last_write_time(projectFile.ToStdString()), watch.savedAtStart) << "saved again";
    }

    TestSupport::CScratchDir dir;
    wxString projectFile;
    CWatch watch;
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
    ASSERT_TRUE(RunEventsUntil([] { return IsGenerating(); })) << StatusLine();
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

// Ctrl+S while the single page's button sends the sample file: the save, whose generation could not
// run, is refused with a box that says why and the project file stays as it was; New after an edit is
// refused the same way, without asking to save, and the project keeps its edit. The transfer's cancel
// then ends it with its own status, the engine idle and the user's input back.
TEST_F(GenerationInputTest, CtrlSOrNewDuringATransferAreRefusedWithAWordAndTheTransferEndsAsItsOwn) {
    watch.OpenGate();
    // Long enough a file for the transfer to last.
    OpenProject(4, 8);
    ASSERT_NO_FATAL_FAILURE(FocusFrame());
    ASSERT_TRUE(TestSupport::ClickAndWait(Window("ID_BUTTON_SAMPLE_TRANSFER")));
    ASSERT_TRUE(WaitForTransfer()) << StatusLine();
    // Held at its next block, the transfer has blocks left to send when it is cancelled.
    HoldTransfers();
    const fs::file_time_type saved = fs::last_write_time(projectFile.ToStdString());
    ASSERT_NO_FATAL_FAILURE(PressCtrl('s'));
    ASSERT_EQ(watch.phases.back(), CEncodeEngine::kTransferring) << "the transfer ended before the key";
    EXPECT_EQ(Engine().GetPhase(), CEncodeEngine::kTransferring);
    ASSERT_EQ(Boxes().boxes.size(), 1u) << "the save was not refused with a word";
    EXPECT_EQ(Boxes().boxes[0].caption, "Transfer In Progress");
    EXPECT_EQ(fs::last_write_time(projectFile.ToStdString()), saved) << "saved without its generation";

    ASSERT_NO_FATAL_FAILURE(Edit());
    SendCommand("ID_MENUITEM_NEW_PROJECT");
    ASSERT_EQ(Boxes().boxes.size(), 2u) << Boxes().boxes.back().caption;
    EXPECT_EQ(Boxes().boxes[1].caption, "Transfer In Progress");
    EXPECT_EQ(Manager().GetProjectName(), projectFile);
    EXPECT_TRUE(Manager().HasUnsavedChanges()) << "the edit was lost";
    EXPECT_EQ(fs::last_write_time(projectFile.ToStdString()), saved);

    ASSERT_EQ(Engine().GetPhase(), CEncodeEngine::kTransferring) << "the transfer ended before its cancel";
    // Let go first: the cancel waits for the transfer to take it, before the next block's completion
    // is handled.
    ReleaseTransfers();
    Progress::CProgress::S_Get()->Cancel();
    ASSERT_TRUE(RunEventsUntil([] {
        return Engine().GetPhase() == CEncodeEngine::kIdle && Frame().GetProtocolManager()->IsIdle();
    }));
    EXPECT_EQ(watch.generations, 1);
    EXPECT_EQ(StatusLine(), "Cancelled By User");
    EXPECT_TRUE(CApp::S_Get()->IsUserInputEnabled());
}

// The window manager's close (WM_DELETE_WINDOW on the display) arrives inside the progress's yield while
// the generation of a save walks the project's strokes: it is refused with the box, the window and the
// project stay, and the generation ends with the sample file of the saved project.
TEST_F(GenerationInputTest, TheWindowManagersCloseWhileTheStrokesAreWalkedIsRefusedAndTheGenerationEnds) {
    watch.OpenGate();
    OpenProject(4, 2);
    TestSupport::CX11Window window;
    ASSERT_TRUE(window.Find(getpid(), "Vesk Sample Editor"));
    watch.inStrokeWalk = [&] {
        window.RequestClose();
        EXPECT_TRUE(RunEventsUntil([&] { return watch.closes > 0; })) << "the close never arrived";
    };
    SendCommand("ID_MENUITEM_SAVE_PROJECT");
    ASSERT_EQ(watch.closes, 1);
    EXPECT_EQ(watch.closePhase, CEncodeEngine::kBuffering) << "the close came after the stroke walk";
    ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kIdle; }));

    ASSERT_EQ(Boxes().boxes.size(), 1u);
    EXPECT_EQ(Boxes().boxes[0].caption, "Operation In Progress");
    EXPECT_EQ(Boxes().boxes[0].message,
              "There is an operation in progress. Please cancel this before quitting.");
    EXPECT_EQ(watch.generations, 1);
    EXPECT_EQ(StatusLine(), "Generate complete.");
    EXPECT_EQ(Manager().GetProjectName(), projectFile) << "the project was closed";
    const Project::CProject& project = Manager().GetProjectRef();
    EXPECT_NE(static_cast<uint32_t>(project.Get(Project::EParamGlobal::m_crcProj).GetNumber()), 0xFFFFFFFFu)
        << "the generated file's checksum was not stored";
    EXPECT_FALSE(Manager().HasUnsavedChanges());
    EXPECT_GT(fs::last_write_time(projectFile.ToStdString()), watch.savedAtStart)
        << "the project was not saved with its sample file's checksum";
}

// The desktop session ends while the generation of a save walks the strokes: its close cannot be refused.
// The generation is cancelled, and the window is closed again, at last, only once it has stopped.
TEST_F(GenerationInputTest, TheSessionsEndWhileTheStrokesAreWalkedCancelsTheGenerationAndClosesAfterIt) {
    watch.OpenGate();
    watch.closesToFrame = 1;
    OpenProject(4, 2);
    watch.inStrokeWalk = [] { Frame().Close(true); };
    SendCommand("ID_MENUITEM_SAVE_PROJECT");
    ASSERT_EQ(watch.closes, 1);
    EXPECT_EQ(watch.closePhase, CEncodeEngine::kBuffering) << "the close came after the stroke walk";
    ASSERT_TRUE(RunEventsUntil([&] { return watch.closes == 2; })) << "the window was not closed at last";
    EXPECT_EQ(watch.closePhase, CEncodeEngine::kIdle) << "closed under the generation";
    EXPECT_EQ(watch.generations, 1);
    EXPECT_EQ(Manager().GetProjectName(), projectFile) << "the project was closed under the generation";
    EXPECT_TRUE(Boxes().boxes.empty()) << Boxes().boxes.front().message;
}

// The generation's failure box, shown as the toolkit shows a box: with an event loop of its own, which
// here ends as soon as it runs. Every other box and chooser is the script's.
class CFailureBoxWithItsLoop : public Quarn::IDialogService {
public:
    CFailureBoxWithItsLoop() { Quarn::SetDialogService(this); }
    ~CFailureBoxWithItsLoop() override { Quarn::SetDialogService(&Boxes()); }
    CFailureBoxWithItsLoop(const CFailureBoxWithItsLoop&) = delete;
    CFailureBoxWithItsLoop& operator=(const CFailureBoxWithItsLoop&) = delete;

    int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        const int answer = Boxes().MessageBox(message, caption, style, parent);
        if (caption == "Generate Failed") {
            wxDialog box(nullptr, wxID_ANY, caption);
            box.CallAfter([&box] { box.EndModal(wxID_OK); });
            box.ShowModal();
            shown = true;
            commandRanInBox = !Frame().GetMainView()->IsCloseEventPending();
        }
        return answer;
    }
    wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                              const wxString& defaultFile, const wxString& wildcard, long style,
                              wxWindow* parent) override {
        return Boxes().ChooseFiles(message, defaultDir, defaultFile, wildcard, style, parent);
    }
    wxString ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow* parent) override {
        return Boxes().ChooseFolder(message, defaultPath, parent);
    }
    wxString ChooseSaveFile(const wxString& message, const wxString& defaultDir, const wxString& defaultFile,
                            const wxString& wildcard, long style, const wxString& checkLabel, bool& checked,
                            wxWindow* parent) override {
        return Boxes().ChooseSaveFile(message, defaultDir, defaultFile, wildcard, style, checkLabel, checked,
                                      parent);
    }

    bool shown = false;
    // The project command that waited for the generation had run when the box closed.
    bool commandRanInBox = false;
};

// Quit after an edit, "Save Changes" answered Yes, and a generation that fails at once because a folder
// stands where the sample file goes: the window is asked to close once, after the failure's box has
// closed; and later New after an edit opens a new project and quits nothing.
TEST_F(GenerationInputTest, AQuitWaitingForAGenerationThatFailsAtOnceClosesOnceAfterItsBoxAndNewStaysNew) {
    watch.OpenGate();
    watch.closesToFrame = 0;
    OpenProject(1, 1);
    for (const char* extension : {"vsmp", "vsmp3", "vsmp4"})
        fs::create_directory(dir.Path() / (std::string("Long.") + extension));
    CFailureBoxWithItsLoop boxes;
    ASSERT_NO_FATAL_FAILURE(Edit());
    SendCommand("ID_MENUITEM_EXIT");
    ASSERT_TRUE(RunEventsUntil([] { return CommandDecided(); }));
    ASSERT_TRUE(boxes.shown) << StatusLine();
    EXPECT_FALSE(boxes.commandRanInBox) << "the waiting quit ran inside the failure's box";
    EXPECT_EQ(watch.closes, 1) << "the quit was lost";
    EXPECT_EQ(Boxes().boxes[0].caption, "Save Changes");

    for (const char* extension : {"vsmp", "vsmp3", "vsmp4"})
        fs::remove(dir.Path() / (std::string("Long.") + extension));
    OpenProject(1, 1);
    ASSERT_NO_FATAL_FAILURE(Edit());
    const int closes = watch.closes;
    SendCommand("ID_MENUITEM_NEW_PROJECT");
    ASSERT_TRUE(RunEventsUntil([] { return CommandDecided(); }));
    EXPECT_EQ(watch.generations, 2);
    EXPECT_EQ(watch.closes, closes) << "New quit the program";
    EXPECT_FALSE(Manager().IsProjectOnDisk()) << "no new project: " << Manager().GetProjectName();
}

// A project never saved, an edit, Quit, "Save Project" answered Yes with a name given in the chooser, and
// a generation that fails at once: the name is saved with the project, so that the waiting quit closes
// the window once, after the failure's box, with nothing left to ask.
TEST_F(GenerationInputTest, AQuitOfANeverNamedProjectWhoseGenerationFailsClosesOnceWithNoSecondQuestion) {
    watch.OpenGate();
    watch.closesToFrame = 0;
    CApp::S_Get()->GetRegistry()->SetProjectDir(dir.Path().string());
    ASSERT_EQ(Manager().CloseProject(CProjectManager::kCloseAndNew), CProjectManager::kDone);
    SetNewProject("Long", 1, 1);
    ASSERT_FALSE(Manager().IsProjectOnDisk());
    for (const char* extension : {"vsmp", "vsmp3", "vsmp4"})
        fs::create_directory(dir.Path() / (std::string("Named.") + extension));
    const wxString named = dir / "Named.vsmpproj";
    Boxes().files.push_back(wxArrayString(1, named));
    CFailureBoxWithItsLoop boxes;
    ASSERT_NO_FATAL_FAILURE(Edit());
    SendCommand("ID_MENUITEM_EXIT");
    ASSERT_TRUE(RunEventsUntil([] { return CommandDecided(); }));
    ASSERT_TRUE(boxes.shown) << StatusLine();
    EXPECT_FALSE(boxes.commandRanInBox) << "the waiting quit ran inside the failure's box";
    EXPECT_EQ(Manager().GetProjectName(), named);
    EXPECT_EQ(watch.closes, 1) << "the quit was lost";
    EXPECT_FALSE(watch.changedAtClose) << "the close asks again about the project just saved";
    int questions = 0;
    for (const auto& box : Boxes().boxes)
        questions += box.caption.StartsWith("Save") ? 1 : 0;
    EXPECT_EQ(questions, 1);
}

// The operations a close may come during: a save's generation, held at its workers' end until the test
// lets it go on, or the single page's transfer of a project long enough for it to last.
struct SOperation {
    const char* name;
    bool transfer;
};

class CloseWhileBusyTest : public GenerationInputTest, public testing::WithParamInterface<SOperation> {
protected:
    void SetUp() override {
        GenerationInputTest::SetUp();
        ASSERT_TRUE(window.Find(getpid(), "Vesk Sample Editor"));
    }
    void TearDown() override {
        CMainFrame::s_transferCancelWaitMs = m_transferCancelWaitMs;
        GenerationInputTest::TearDown();
    }

    void Start() {
        if (GetParam().transfer) {
            watch.OpenGate();
            ASSERT_TRUE(TestSupport::ClickAndWait(Window("ID_BUTTON_SAMPLE_TRANSFER")));
            ASSERT_TRUE(WaitForTransfer()) << StatusLine();
        } else {
            watch.gate = CWorkerGate();
            SendCommand("ID_MENUITEM_SAVE_PROJECT");
            ASSERT_TRUE(IsGenerating()) << StatusLine();
        }
    }
    static bool Running() {
        return GetParam().transfer ? Engine().GetPhase() == CEncodeEngine::kTransferring : IsGenerating();
    }
    // Lets the operation go on to its own end.
    void Finish() {
        watch.OpenGate();
        ASSERT_TRUE(RunEventsUntil([] {
            return Engine().GetPhase() == CEncodeEngine::kIdle && Frame().GetProtocolManager()->IsIdle();
        }));
    }
    // The window manager's close, as the frame hears it.
    void Close() {
        const int closes = watch.closes;
        window.RequestClose();
        ASSERT_TRUE(RunEventsUntil([&] { return watch.closes > closes; })) << "the close never arrived";
    }
    void CloseRefused(size_t refusals) {
        ASSERT_TRUE(Running()) << "the operation ended before the close";
        ASSERT_NO_FATAL_FAILURE(Close());
        ASSERT_EQ(Boxes().boxes.size(), refusals) << StatusLine();
        EXPECT_EQ(Boxes().boxes.back().caption, "Operation In Progress");
        EXPECT_TRUE(Running()) << "the operation was cancelled";
    }

    TestSupport::CX11Window window;
    // These tests mean the close that follows the cancelled operation's end: a transfer whose
    // cancel a loaded machine makes outlast the quit's wait would close the window under it.
    static constexpr std::chrono::minutes kTransferCancelWait{5};
    const int m_transferCancelWaitMs = std::exchange(
        CMainFrame::s_transferCancelWaitMs, int(std::chrono::milliseconds(kTransferCancelWait).count()));
};

// Two closes refused, the operation ends well; after an edit a second one starts, and one close is
// refused again: the refusals counted for the first operation only.
TEST_P(CloseWhileBusyTest, RefusalsCountForTheirOperationOnly) {
    watch.closesToFrame = 3;
    OpenProject(4, GetParam().transfer ? 4 : 2);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(CloseRefused(1));
    ASSERT_NO_FATAL_FAILURE(CloseRefused(2));
    ASSERT_NO_FATAL_FAILURE(Finish());
    EXPECT_FALSE(Progress::CProgress::S_Get()->GetPnl()->IsCancelled());

    ASSERT_NO_FATAL_FAILURE(Edit());
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(CloseRefused(3));
    EXPECT_EQ(watch.closes, 3);
}

// Two closes refused; the third cancels the operation, and the window is closed again once it has ended,
// whenever its end comes. The cancel was that operation's: the progress keeps none for the next.
TEST_P(CloseWhileBusyTest, TheThirdCloseCancelsTheOperationAndClosesAgainOnceItHasEnded) {
    watch.closesToFrame = 3;
    OpenProject(4, GetParam().transfer ? 4 : 2);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(CloseRefused(1));
    ASSERT_NO_FATAL_FAILURE(CloseRefused(2));
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(Boxes().boxes.size(), 2u) << Boxes().boxes.back().caption;
    watch.OpenGate();
    ASSERT_TRUE(RunEventsUntil([&] { return watch.closes == 4; }, kTransferCancelWait))
        << "the window was not closed again";
    EXPECT_EQ(watch.closePhase, CEncodeEngine::kIdle) << "closed again under the operation";
    if (GetParam().transfer)
        // A cancel that comes once the instrument has taken the last block cannot take the file back:
        // the transfer then ends as its own, and the window closes all the same.
        EXPECT_THAT(StatusLine().ToStdString(),
                    testing::AnyOf("Cancelled By User", "Download completed successfully."));
    else
        EXPECT_EQ(StatusLine(), "Generate cancelled.");
    EXPECT_FALSE(Progress::CProgress::S_Get()->GetPnl()->IsCancelled())
        << "the cancel outlived its operation";
    EXPECT_EQ(Boxes().boxes.size(), 2u) << Boxes().boxes.back().caption;
}

INSTANTIATE_TEST_SUITE_P(Operations, CloseWhileBusyTest,
                         testing::Values(SOperation{"Generation", false}, SOperation{"Transfer", true}),
                         [](const testing::TestParamInfo<SOperation>& info) { return info.param.name; });

// The recent projects list Second above First, and the open project has an edit. First is chosen and
// the save is answered Yes: the save puts the open project at the top of the list, and First opens.
TEST_F(GenerationInputTest, ARecentProjectChosenAfterAnEditIsTheOneThatOpensAfterTheSave) {
    watch.OpenGate();
    const wxString first = SaveProject("First", 1, 1);
    const wxString second = SaveProject("Second", 1, 1);
    OpenProject(1, 1);
    CRecentProjectHandler& recent = *CRecentProjectHandler::S_Get();
    while (recent.GetCount() > 0)
        recent.RemoveFileFromHistory(0);
    recent.AddFileToHistory(first);
    recent.AddFileToHistory(second);
    ASSERT_EQ(recent.GetHistoryFile(1), first);
    ASSERT_NO_FATAL_FAILURE(Edit());

    SendCommand(recent.GetBaseId() + 1);
    ASSERT_TRUE(RunEventsUntil([] { return CommandDecided(); }));
    EXPECT_EQ(watch.generations, 1);
    EXPECT_EQ(Manager().GetProjectName(), first);
    EXPECT_EQ(recent.GetHistoryFile(0), first);
}

} // namespace
} // namespace MainFrameTest
