// The window's close refused while a generation runs says why on the single page's status line,
// the one a new user reads, as well as on the progress panel's label.
#include "Src/Main/MainFrame.h"
#include "app/core/DialogService.h"
#include "app/project/Project.h"
#include "tests/Src/Main/FrameFixture.h"
#include "tests/Src/Main/WorkerGate.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/xrc/xmlres.h>

#include <string>

namespace MainFrameTest::CloseRefusal {
namespace {

using TestSupport::RunEventsUntil;

// Holds back the ends of the generation's workers until the test lets them go.
class CHold : public wxEventFilter {
public:
    CHold() { wxEvtHandler::AddFilter(this); }
    ~CHold() override { wxEvtHandler::RemoveFilter(this); }
    CHold(const CHold&) = delete;
    CHold& operator=(const CHold&) = delete;

    int FilterEvent(wxEvent& event) override { return m_workers.Hold(event) ? Event_Processed : Event_Skip; }
    void Open() { m_workers.Open(); }

private:
    CWorkerGate m_workers;
};

class CloseRefusalTest : public CFrameFixture {
protected:
    void LetGo() override { hold.Open(); }

    // A saved project of one second of silence on middle C, opened in the frame.
    void OpenProject() {
        AudioFixtures::Bytes samples(2 * 44100, '\0');
        const std::string wave = dir / "take.wav";
        TestSupport::WriteFileBytes(wave, AudioFixtures::Wave(1, 1, 44100, 16, samples));
        Project::CProject project("Closed");
        AddTake(project, 60, wave, 44100.0);
        project.Set(Project::EParamGlobal::m_name, Project::SValue(wxString("Closed")));
        Manager().SetProject(project);
        const wxString file = dir / "Closed.vsmpproj";
        ASSERT_EQ(
            Manager().SaveProjectFile(file, CProjectManager::kOverwrite, CProjectManager::kConsolidateTemp),
            CProjectManager::kDone);
        ASSERT_EQ(Manager().OpenProjectFile(file), CProjectManager::kDone);
    }

    TestSupport::CScratchDir dir;
    CHold hold;
};

TEST_F(CloseRefusalTest, AQuitRefusedDuringAGenerationIsSaidOnTheSinglePage) {
    ASSERT_NO_FATAL_FAILURE(OpenProject());
    wxCommandEvent save(wxEVT_MENU, wxXmlResource::GetXRCID("ID_MENUITEM_SAVE_PROJECT"));
    save.SetEventObject(&Frame());
    wxPostEvent(Frame().GetEventHandler(), save);
    ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kGenerating; }));
    auto& boxes = dynamic_cast<TestSupport::CScriptedDialogs&>(Quarn::GetInstalledDialogService()).boxes;
    const size_t before = boxes.size();

    EXPECT_FALSE(Frame().Close());
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_EQ(boxes.back().caption, "Operation In Progress");
    EXPECT_TRUE(RunEventsUntil([] { return Window("ID_TEXT_STATUS").GetLabel() == "Quit cancelled."; }))
        << Window("ID_TEXT_STATUS").GetLabel();
    EXPECT_TRUE(Window("ID_BITMAP_STATUS_WARN").IsShown());
    EXPECT_EQ(StatusLine(), "Quit cancelled.");
    ASSERT_EQ(Engine().GetPhase(), CEncodeEngine::kGenerating) << "the generation ended under the test";
}

} // namespace
} // namespace MainFrameTest::CloseRefusal
