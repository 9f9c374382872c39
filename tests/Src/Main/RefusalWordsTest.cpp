// What the program refuses while it is busy, it says why on the single page's status line, the one a
// new user reads, and on the progress panel's label: audio files dragged from another window onto
// the page or onto the keyboard, a project dragged onto the page and an edit, while a save's
// generation runs; Ctrl+S and the project commands while the single page's button transfers the
// sample file, each in its own words.
#include "Src/Panel/Keyboard/PnlKeyboard.h"
#include "Src/Panel/RecentProjectHandler.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "lib/protocolmanager/Manager.h"
#include "tests/Src/Main/FrameFixture.h"
#include "tests/Src/Main/WorkerGate.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/Click.h"
#include "tests/support/FileDrag.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace MainFrameTest::Refusals {
namespace {

using TestSupport::RunEventsUntil;

// The single page's status line; the progress panel's, which advanced mode shows, is StatusLine().
wxString PageLine() {
    return Window("ID_TEXT_STATUS").GetLabel();
}

// Notes the line when it differs from the last one noted.
void Note(std::vector<wxString>& lines, const wxString& line) {
    if (lines.empty() || lines.back() != line)
        lines.push_back(line);
}

// Whether one of the lines from the index on is the words.
bool Shows(const std::vector<wxString>& lines, size_t from, const wxString& words) {
    return std::find(lines.begin() + std::min(from, lines.size()), lines.end(), words) != lines.end();
}

// Sees every event first: holds back the ends of the generation's workers until the test opens
// the gate, notes the engine's phase when Ctrl+S arrives, and each line the page and the panel
// show, which the end of a transfer may overwrite before the test looks.
class CWatch : public CEventWatch {
public:
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        // The toolkit may run the key as the menu's command, before any key event.
        if (((type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) &&
             static_cast<wxKeyEvent&>(event).GetKeyCode() == 'S') ||
            (type == wxEVT_MENU && event.GetId() == wxXmlResource::GetXRCID("ID_MENUITEM_SAVE_PROJECT")))
            keyPhases.push_back(Engine().GetPhase());
        Note(pageLines, PageLine());
        Note(panelLines, StatusLine());
        return m_workers.Hold(event) ? Event_Processed : Event_Skip;
    }
    void OpenGate() { m_workers.Open(); }

    std::vector<CEncodeEngine::EPhase> keyPhases;
    std::vector<wxString> pageLines;
    std::vector<wxString> panelLines;

private:
    CWorkerGate m_workers;
};

class RefusalWordsTest : public CFrameFixture {
protected:
    void LetGo() override { watch.OpenGate(); }

    // A tone of the seconds at 44.1 kHz in the scratch folder, with noise over it that no coder
    // shrinks, so that its transfer lasts.
    std::string WriteTone(const std::string& name, int seconds, double frequency) {
        constexpr uint32_t kRate = 44100;
        AudioFixtures::Bytes samples;
        uint32_t noise = 1;
        for (uint32_t i = 0; i < kRate * uint32_t(seconds); ++i) {
            noise = noise * 1664525u + 1013904223u;
            const double tone = 8000 * std::sin(2 * std::numbers::pi * frequency * i / kRate);
            AudioFixtures::PutLE(samples, uint16_t(int16_t(tone + int32_t(noise >> 20) - 2048)), 2);
        }
        const std::string path = dir / name;
        TestSupport::WriteFileBytes(path, AudioFixtures::Wave(1, 1, kRate, 16, samples));
        return path;
    }

    // A saved project of takes of the seconds on the keys from 60 up, opened in the frame. Each test
    // names its own, so that what one sent to the instrument is not the other's.
    void OpenProject(const wxString& name, int takes, int seconds) {
        Project::CProject project(name.ToStdString());
        for (int take = 0; take < takes; ++take) {
            const int root = 60 + 2 * take;
            const std::string path =
                WriteTone("take" + std::to_string(take) + ".wav", seconds, 220.0 * std::exp2(take / 12.0));
            AddTake(project, root, path, 44100.0 * seconds);
        }
        projectFile = dir / (name + ".vsmpproj").ToStdString();
        ASSERT_TRUE(SaveAndOpen(project, name, projectFile));
        CApp::S_Get()->GetRegistry()->SetProjectDir(dir.Path().string());
    }

    // Ctrl+S on the frame; waits until the frame's event loop has it.
    void PressCtrlS() {
        const size_t before = watch.keyPhases.size();
        user.Char('s', wxMOD_CONTROL);
        ASSERT_TRUE(RunEventsUntil([&] { return watch.keyPhases.size() > before; }))
            << "Ctrl+S never arrived";
    }

    // What the user does is refused with the words on both lines, and a picture of the frame
    // shows them.
    void ExpectSaid(const std::function<void()>& act, const wxString& words, const char* screenshot) {
        const size_t pageFrom = watch.pageLines.size();
        const size_t panelFrom = watch.panelLines.size();
        act();
        EXPECT_TRUE(RunEventsUntil([&] { return Shows(watch.pageLines, pageFrom, words); }))
            << "the page says " << PageLine();
        EXPECT_TRUE(RunEventsUntil([&] { return Shows(watch.panelLines, panelFrom, words); }))
            << "the panel says " << StatusLine();
        EXPECT_FALSE(TestSupport::SaveScreenshot(Frame(), screenshot).empty());
    }

    TestSupport::CScratchDir dir;
    wxString projectFile;
    CWatch watch;
};

TEST_F(RefusalWordsTest, WhatIsDroppedOrEditedDuringAGenerationIsRefusedWithItsReasonOnThePage) {
    ASSERT_NO_FATAL_FAILURE(OpenProject("Refused", 3, 2));
    const std::string audio = WriteTone("dropped.wav", 1, 440.0);
    const wxString otherProject = dir / "Other.vsmpproj";
    ASSERT_TRUE(wxCopyFile(projectFile, otherProject));
    const Project::CProject& project = Manager().GetProjectRef();
    const int32_t files = project.Media_Cnt();
    const int32_t zones = project.Zone_Cnt();
    CPnlKeyboard* keyboard = FindKeyboard(Frame());
    ASSERT_NE(keyboard, nullptr);
    const wxPoint onKey =
        keyboard->ClientToScreen({keyboard->GetKeyCentreX(48), keyboard->GetClientSize().y - 6});
    const wxPoint onPage = Window("ID_TEXT_STATUS").GetScreenRect().GetPosition() + wxPoint(5, 5);
    wxWindow& arrow = Window("ID_BUTTON_TRANSPOSE_INC");

    ASSERT_NO_FATAL_FAILURE(FocusFrame());
    ASSERT_NO_FATAL_FAILURE(PressCtrlS());
    ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kGenerating; }))
        << PageLine();
    ASSERT_TRUE(RunEventsUntil([] { return PageLine() == "Saving..."; })) << PageLine();

    struct SCase {
        const char* what;
        std::function<void()> act;
        wxString words;
        const char* screenshot;
    };
    const SCase cases[] = {
        {"audio dropped on the page", [&] { TestSupport::DropFileAt(user, audio, onPage); },
         "Not imported: the project is being generated.", "refusal-drop-audio-on-page"},
        {"a project dropped on the page",
         [&] { TestSupport::DropFileAt(user, otherProject.ToStdString(), onPage); },
         "Not opened: the project is being generated.", "refusal-drop-project-on-page"},
        {"audio dropped on a free key", [&] { TestSupport::DropFileAt(user, audio, onKey); },
         "Not imported: the project is being generated.", "refusal-drop-audio-on-key"},
        // The arrow's click as the control sends it: the frame lets no press through to it now.
        {"the transpose arrow",
         [&] {
             wxCommandEvent click(wxEVT_BUTTON, arrow.GetId());
             click.SetEventObject(&arrow);
             arrow.GetEventHandler()->ProcessEvent(click);
         },
         "Not changed: the project is being generated.", "refusal-edit"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(PageLine(), c.words) << "said before";
        ExpectSaid(c.act, c.words, c.screenshot);
        ASSERT_EQ(Engine().GetPhase(), CEncodeEngine::kGenerating) << "the generation ended under the test";
    }
    EXPECT_EQ(project.Media_Cnt(), files);
    EXPECT_EQ(project.Zone_Cnt(), zones);
    EXPECT_EQ(Manager().GetProjectName(), projectFile);

    // The generation's end says its own.
    watch.OpenGate();
    ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kIdle; }));
    EXPECT_TRUE(RunEventsUntil([] { return PageLine() == "Sample Instrument Not Transferred"; }))
        << PageLine();
}

TEST_F(RefusalWordsTest, CtrlSDuringATransferSaysWhyOnThePage) {
    watch.OpenGate();
    // Long enough a file for the transfer to last.
    ASSERT_NO_FATAL_FAILURE(OpenProject("Transferred", 4, 8));
    ASSERT_NO_FATAL_FAILURE(FocusFrame());
    ASSERT_TRUE(TestSupport::ClickAndWait(Window("ID_BUTTON_SAMPLE_TRANSFER")));
    ASSERT_TRUE(WaitForTransfer()) << testing::PrintToString(watch.pageLines);
    ASSERT_TRUE(TestSupport::RunEventsUntilSeen([] { return PageLine() == "Transferring..."; }))
        << PageLine();
    ExpectSaid([&] { ASSERT_NO_FATAL_FAILURE(PressCtrlS()); },
               "Project not saved: a transfer is in progress.", "refusal-save-during-transfer");
    ASSERT_EQ(watch.keyPhases.back(), CEncodeEngine::kTransferring) << "the transfer ended before the key";

    // The transfer's end says its own.
    ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kIdle; }));
    EXPECT_TRUE(RunEventsUntil([] { return PageLine() == "Vesk Synchronized"; })) << PageLine();
}

// New, Open, a recent project, Close Project and a project handed over by the desktop during a transfer:
// each is refused in its own words, with nothing of a save the user did not ask for, also after an edit,
// which stays unsaved.
TEST_F(RefusalWordsTest, ProjectCommandsDuringATransferAreRefusedInTheirOwnWords) {
    watch.OpenGate();
    ASSERT_NO_FATAL_FAILURE(OpenProject("Kept", 4, 8));
    const wxString otherProject = dir / "Other.vsmpproj";
    ASSERT_TRUE(wxCopyFile(projectFile, otherProject));
    CRecentProjectHandler& recent = *CRecentProjectHandler::S_Get();
    recent.AddFileToHistory(otherProject);
    auto& boxes = dynamic_cast<TestSupport::CScriptedDialogs&>(Quarn::GetInstalledDialogService()).boxes;
    ASSERT_NO_FATAL_FAILURE(FocusFrame());
    ASSERT_TRUE(TestSupport::ClickAndWait(Window("ID_BUTTON_SAMPLE_TRANSFER")));
    ASSERT_TRUE(WaitForTransfer()) << testing::PrintToString(watch.pageLines);
    ASSERT_FALSE(Manager().HasUnsavedChanges());

    const auto command = [](const int id) {
        return [id] {
            wxCommandEvent event(wxEVT_MENU, id);
            event.SetEventObject(&Frame());
            Frame().GetEventHandler()->ProcessEvent(event);
        };
    };
    struct SCase {
        const char* what;
        bool edited;
        std::function<void()> act;
        wxString words;
        // What the box says cannot happen.
        wxString cannot;
    };
    const SCase cases[] = {
        {"New", false, command(wxXmlResource::GetXRCID("ID_MENUITEM_NEW_PROJECT")),
         "New project not started: a transfer is in progress.", "a new project cannot be started"},
        {"Open", false, command(wxXmlResource::GetXRCID("ID_MENUITEM_OPEN_PROJECT")),
         "Project not opened: a transfer is in progress.", "another project cannot be opened"},
        {"a recent project", false, command(recent.GetBaseId()),
         "Project not opened: a transfer is in progress.", "another project cannot be opened"},
        {"Close Project", false, command(wxXmlResource::GetXRCID("ID_CLOSE_PROJECT")),
         "Project not closed: a transfer is in progress.", "the project cannot be closed"},
        {"a project handed over by the desktop", false, [&] { Frame().OnCommandLineArgument(otherProject); },
         "Project not opened: a transfer is in progress.", "another project cannot be opened"},
        // Refused before the question whether to save.
        {"New after an edit", true, command(wxXmlResource::GetXRCID("ID_MENUITEM_NEW_PROJECT")),
         "New project not started: a transfer is in progress.", "a new project cannot be started"},
        {"Close Project after an edit", true, command(wxXmlResource::GetXRCID("ID_CLOSE_PROJECT")),
         "Project not closed: a transfer is in progress.", "the project cannot be closed"},
    };
    const size_t pageFrom = watch.pageLines.size();
    // The commands come one after the other, with no event between them: the transfer cannot end
    // under them.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Engine().GetPhase(), CEncodeEngine::kTransferring);
        if (c.edited && !Manager().HasUnsavedChanges()) {
            Project::CProject& project = Manager().GetProjectRef();
            Project::CScopedAccess access(project);
            project.Set(Project::EParamGlobal::m_loopDecayEnabled,
                        Project::SValue(!project.Get(Project::EParamGlobal::m_loopDecayEnabled).ToBool()));
        }
        const size_t boxesBefore = boxes.size();
        c.act();
        EXPECT_EQ(StatusLine(), c.words) << StatusLine();
        ASSERT_EQ(boxes.size(), boxesBefore + 1);
        const auto& box = boxes.back();
        EXPECT_EQ(box.caption, "Transfer In Progress");
        EXPECT_NE(box.message.Find(c.cannot), wxNOT_FOUND) << box.message;
        for (const char* save : {"saved", "save again", "Your changes are kept"})
            EXPECT_EQ(box.message.Find(save), wxNOT_FOUND) << box.message;
        EXPECT_EQ(Manager().GetProjectName(), projectFile);
        EXPECT_EQ(Manager().HasUnsavedChanges(), c.edited);
    }
    // The single page shows the last refusal, and never the save's.
    EXPECT_TRUE(RunEventsUntil([&] { return Shows(watch.pageLines, pageFrom, std::rbegin(cases)->words); }))
        << testing::PrintToString(watch.pageLines);
    EXPECT_FALSE(Shows(watch.pageLines, pageFrom, "Project not saved: a transfer is in progress."));
    EXPECT_FALSE(TestSupport::SaveScreenshot(Frame(), "refusal-project-commands-during-transfer").empty());
    recent.RemoveFileFromHistory(0);
    // The edits are saved, so that the close at the end asks nothing.
    EXPECT_EQ(Manager().SaveProjectFile(projectFile, CProjectManager::kOverwrite,
                                        CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
}

} // namespace
} // namespace MainFrameTest::Refusals
