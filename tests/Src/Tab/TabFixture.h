#pragma once

#include "Src/Framework/Progress.h"
#include "Src/Tab/TabBase.h"
#include "app/controls/skin/Skin.h"
#include "app/project/Focus.h"
#include "tests/app/projectmanager/ManagerFixture.h"

#include <wx/frame.h>

#include <filesystem>
#include <vector>

namespace TestSupport {

// Passes the project's change sets to a page as the main view does: narrowed to
// the focused note, zone, stroke and media file.
class CPageRelay : public Project::IView {
public:
    explicit CPageRelay(Project::IView& page) : m_page(page) {}
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override {
        Project::CSync narrowed(sync);
        narrowed.Flt_Focus(project.Focus_Get());
        if (sync[Project::EParamFocus::m_strokeID]) {
            narrowed.Flt_Invalidate(Project::EClass::kStroke);
        }
        m_page.OnSynchronize(project, narrowed);
    }
    void OnProjectOpen(const Project::CProject& project) override { m_page.OnProjectOpen(project); }
    void OnProjectClose(const Project::CProject& project) override { m_page.OnProjectClose(project); }

private:
    Project::IView& m_page;
};

// The current project of a project manager with one audio file and a zone at
// middle C holding three takes of it, the first focused and all three selected; a
// shown frame for the pages.
class TabTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        static CSkin* s_skin = new CSkin;
        (void)s_skin;
        Progress::CProgress::S_Init();
        frame = new wxFrame(nullptr, wxID_ANY, "page", wxPoint(0, 0), wxSize(900, 480));
        frame->Show();
        std::filesystem::create_directories(dir.Path() / "Strings");
        media = AddMedia(Project(), WriteAudio(dir.Path() / "Strings" / "C4.wav")).GetId();
        Project::CZone& zone = AddZone(Project(), 60, 60, 60);
        for (int32_t detune : {5, -10, 20}) {
            Project::CStroke& stroke = AddStroke(Project(), zone, media);
            for (const auto& [p, value] : {std::pair{EParamStroke::m_end, 44100.0},
                                           {EParamStroke::m_stop, 40000.0},
                                           {EParamStroke::m_startSecondary, 500.0},
                                           {EParamStroke::m_loopStart, 20000.0}}) {
                stroke.SetDirect(p, SValue(stroke.Get(p).GetType(), value));
            }
            stroke.Set(EParamStroke::m_detune, SValue(detune));
            strokes.push_back(stroke.GetId());
        }
        Project().SortDocument();
        Project().Focus_SetStroke(strokes[0], Project::CProject::kNonExclusive);
        Project().Focus_Selection_Set(Project::CFocus::kStrokes, strokes);
        wxAppConsole::GetInstance()->ProcessPendingEvents();
    }
    void TearDown() override {
        frame->Hide();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        ManagerTest::TearDown();
    }

    // Runs what the project queued for its views.
    static void Deliver() { wxAppConsole::GetInstance()->ProcessPendingEvents(); }

    std::vector<double> Values(EParamStroke param) {
        std::vector<double> values;
        for (int32_t id : strokes) {
            values.push_back(Project().Stroke_Get(id)->Get(param).GetNumber());
        }
        return values;
    }

    wxFrame* frame = nullptr;
    int32_t media = -1;
    std::vector<int32_t> strokes;
};

} // namespace TestSupport
