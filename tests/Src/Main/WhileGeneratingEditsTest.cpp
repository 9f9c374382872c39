// What the user began before Ctrl+S cannot change the project the generation reads: a TUNE "+"
// held, the transpose arrow held or its command given again, and a marker dragged in the waveform
// stop with the generation's start, inside the progress's yield while the strokes are built and while
// the encode runs; the project is quick-saved as it was generated, with the new file's checksum.
#include "Src/Framework/Progress.h"
#include "Src/Framework/ProgressPnl.h"
#include "Src/Panel/Graph/PnlWavePlot.h"
#include "Src/Tab/Encode/TabEncode.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/core/App.h"
#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/filemanager/LocalFile.h"
#include "lib/foundation/thread/ThreadBase.h"
#include "lib/protocolmanager/Manager.h"
#include "tests/Src/Main/FrameFixture.h"
#include "tests/Src/Main/WorkerGate.h"
#include "tests/app/project/ProjectFixtures.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace MainFrameTest::EditLock {
namespace {

namespace fs = std::filesystem;
using Project::EParamStroke;
using Project::EParamZone;
using TestSupport::RunEventsUntil;

const wxString kRefused = "Not changed: the project is being generated.";

Project::CProject& Current() {
    return Frame().GetProjectManager()->GetProjectRef();
}

bool InsideTheStrokeWalk() {
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    return Engine().GetPhase() == CEncodeEngine::kBuffering && loop && loop->IsYielding();
}

// Sees every event first. Runs the step it is given from inside the progress's yield while the
// generation builds its strokes, notes the project as the generation began, counts what the
// test waits for, and holds the ends of the encode's workers until the test lets them through.
class CGenerationProbe : public CEventWatch {
public:
    explicit CGenerationProbe(std::function<void()> atStart) : m_atStart(std::move(atStart)) {}

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_UP)
            ++releases;
        else if (type == wxEVT_MOTION)
            ++motions;
        else if (type == wxEVT_TIMER && event.GetId() == Quarn::Widget::CPressScheme::kRepeatTimerId)
            ++repeats;
        if (!started && Engine().GetPhase() == CEncodeEngine::kBuffering) {
            started = true;
            m_atStart();
        }
        if (step && InsideTheStrokeWalk()) {
            const std::function<void()> now = std::move(step);
            step = nullptr;
            now();
            stepDone = true;
        }
        return m_workers.Hold(event) ? Event_Processed : Event_Skip;
    }

    void LetTheEncodeEnd() { m_workers.Open(); }

    // Run once, inside the yield of the stroke walk.
    std::function<void()> step;
    bool stepDone = false;
    bool started = false;
    int releases = 0;
    int motions = 0;
    int repeats = 0;

private:
    std::function<void()> m_atStart;
    CWorkerGate m_workers;
};

class EditWhileGeneratingTest : public CFrameFixture {
protected:
    void LetGo() override { probe.LetTheEncodeEnd(); }

    // Three enabled takes of two seconds on the keys 48, 55 and 62, saved in the scratch folder,
    // opened, the first one in focus.
    void OpenProject() {
        constexpr uint32_t kRate = 44100;
        Project::CProject project("Held");
        for (const int32_t root : {48, 55, 62}) {
            AudioFixtures::Bytes frames;
            for (uint32_t i = 0; i < 2 * kRate; ++i) {
                const double tone =
                    std::sin(2 * std::numbers::pi * 440.0 * std::exp2((root - 69) / 12.0) * i / kRate);
                AudioFixtures::PutLE(frames, uint16_t(int16_t(9000 * tone)), 2);
            }
            const std::string path = dir / ("key" + std::to_string(root) + ".wav");
            TestSupport::WriteFileBytes(path, AudioFixtures::Wave(1, 1, kRate, 16, frames));
            Project::CZone& zone = TestSupport::AddZone(project, root, root - 3, root + 3);
            Project::CStroke& take =
                TestSupport::AddStroke(project, zone, TestSupport::AddMedia(project, path).GetId(), 4410.0);
            take.SetDirect(EParamStroke::m_end, Project::SValue(2.0 * kRate));
            take.SetDirect(EParamStroke::m_startSecondary, Project::SValue(4410.0));
            take.SetDirect(EParamStroke::m_loopStart, Project::SValue(1.4 * kRate));
            take.SetDirect(EParamStroke::m_stop, Project::SValue(1.5 * kRate));
            take.SetDirect(EParamStroke::m_detune, Project::SValue(4));
        }
        project.FindMaxIds();
        project.SortDocument();
        project.Set(Project::EParamGlobal::m_name, Project::SValue(wxString("Held")));
        CProjectManager& manager = *Frame().GetProjectManager();
        manager.SetProject(project);
        projectFile = dir / "Held.vsmpproj";
        ASSERT_EQ(manager.SaveProjectFile(projectFile, CProjectManager::kOverwrite,
                                          CProjectManager::kConsolidateTemp),
                  CProjectManager::kDone);
        ASSERT_EQ(manager.OpenProjectFile(projectFile), CProjectManager::kDone);
        CApp::S_Get()->GetRegistry()->SetProjectDir(dir.Path().string());
        Current().Focus_SetStroke((*(*Current().Zone_CRBegin())->Stroke_CBegin())->GetId(),
                                  Project::CProject::kNonExclusive);
        Frame().Raise();
        ASSERT_TRUE(RunEventsUntil([] { return Frame().IsActive(); }));
    }

    // The pointer moved, and its move heard by the frame.
    void MoveTo(const wxPoint& screen) {
        const int before = probe.motions;
        user.MouseMove(screen);
        ASSERT_TRUE(RunEventsUntil([&] { return wxGetMousePosition() == screen && probe.motions > before; }));
    }
    void Release() {
        const int before = probe.releases;
        user.MouseUp();
        ASSERT_TRUE(RunEventsUntil([&] { return probe.releases > before; }));
    }
    // Ctrl+S on the frame: saved, and the generation starts; the step runs inside its stroke walk.
    void SaveAndGenerate() {
        user.Char('s', wxMOD_CONTROL);
        ASSERT_TRUE(RunEventsUntil([&] { return probe.stepDone; })) << StatusLine();
        ASSERT_EQ(Engine().GetPhase(), CEncodeEngine::kGenerating)
            << "the encode is held until the test ends it";
    }
    // The generation ended with its file and the quick save; the project as it was saved.
    std::unique_ptr<Project::CProject> EndAndReadSaved() {
        probe.LetTheEncodeEnd();
        EXPECT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kIdle; }));
        EXPECT_FALSE(Current().Modify_HasChanged()) << "not quick-saved";
        auto saved = std::make_unique<Project::CProject>("saved");
        Project::CProjectFile file(projectFile);
        EXPECT_EQ(file.OpenForReading(), Project::EFileResult::kSuccess);
        EXPECT_EQ(saved->ReadFrom(file), Project::EFileResult::kSuccess);
        return saved;
    }
    // The quick-saved project carries the checksum of the sample file that was generated.
    void ExpectSavedWithTheFilesChecksum(const Project::CProject& saved) {
        std::vector<fs::path> samples;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            if (entry.path().extension().string().starts_with(".vsmp") &&
                entry.path().extension() != ".vsmpproj")
                samples.push_back(entry.path());
        ASSERT_EQ(samples.size(), 1u);
        Quarn::FileManager::CLocalFile::EResult read{};
        const uint32_t crc =
            Quarn::FileManager::CLocalFile::S_GetPtr(samples.front().string())->GetMetaData(&read).GetCRC();
        EXPECT_EQ(uint32_t(saved.Get(Project::EParamGlobal::m_crc).GetNumber()), crc);
    }

    static int32_t Detune() { return Current().Focus_GetStroke()->Get(EParamStroke::m_detune).ToInt(); }
    static std::vector<int32_t> Roots(const Project::CProject& project) {
        std::vector<int32_t> roots;
        for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone)
            roots.push_back(zone->Get(EParamZone::m_rootKey).ToInt());
        return roots;
    }

    TestSupport::CScratchDir dir;
    wxString projectFile;
    // The project as the generation began to read it.
    std::unique_ptr<Project::CProject> generated;
    CGenerationProbe probe{[this] { generated.reset(Current().Clone()); }};
};

TEST_F(EditWhileGeneratingTest, TuneHeldThroughCtrlSStopsRepeatingAndTheProjectIsSavedAsGenerated) {
    ASSERT_NO_FATAL_FAILURE(OpenProject());
    auto& tune = dynamic_cast<CSpinCtrlCustom&>(Window("ID_SPIN_SIMPLE_DETUNE"));
    ASSERT_TRUE(tune.IsShownOnScreen());
    CButtonSegment2& plus = *tune.GetSegment(CSpinCtrlCustom::kButtonRight);
    ASSERT_NO_FATAL_FAILURE(MoveTo(plus.GetScreenRect().GetPosition() + plus.GetSize() / 2));
    user.MouseDown();
    ASSERT_TRUE(RunEventsUntil([] { return Detune() >= 6; })) << "the held + does not repeat";

    int32_t atStart = 0;
    probe.step = [&] {
        atStart = generated->Focus_GetStroke()->Get(EParamStroke::m_detune).ToInt();
        const int repeats = probe.repeats;
        // Held on: it would repeat three times, or it has stopped.
        EXPECT_TRUE(
            RunEventsUntil([&] { return probe.repeats >= repeats + 3 || plus.GetColorState() != 2; }));
        EXPECT_NE(plus.GetColorState(), 2) << "still pressed";
        // The release of the press begun before is no click.
        Release();
        EXPECT_EQ(Detune(), atStart);
    };
    ASSERT_NO_FATAL_FAILURE(SaveAndGenerate());
    EXPECT_EQ(Detune(), atStart);
    EXPECT_GE(atStart, 6);

    const std::unique_ptr<Project::CProject> saved = EndAndReadSaved();
    const Project::CStroke* take = saved->Stroke_Get(Current().Focus_GetStrokeId());
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->Get(EParamStroke::m_detune).ToInt(), atStart);
    EXPECT_EQ(Detune(), atStart);
    ExpectSavedWithTheFilesChecksum(*saved);
}

// The arrow's click and the toolbar menu's command reach the main frame's transpose whatever
// the gate holds back; given inside the stroke walk, neither moves a zone.
TEST_F(EditWhileGeneratingTest, TheTransposeArrowOrTheToolbarsTransposeWhileTheStrokesAreBuiltMovesNoZone) {
    ASSERT_NO_FATAL_FAILURE(OpenProject());
    const std::vector<int32_t> before = Roots(Current());
    wxWindow& arrow = Window("ID_BUTTON_TRANSPOSE_INC");
    CTabSimple& page = *Frame().GetMainView()->GetNoteBook()->GetTab_Simple();

    probe.step = [&] {
        wxCommandEvent click(wxEVT_BUTTON, arrow.GetId());
        click.SetEventObject(&arrow);
        arrow.GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(Roots(Current()), before);
        EXPECT_EQ(StatusLine(), kRefused);
        wxCommandEvent tool(wxEVT_MENU, CTabSimple::kMenuTransSemiUp);
        tool.SetEventObject(&page);
        page.GetEventHandler()->ProcessEvent(tool);
        EXPECT_EQ(Roots(Current()), before);
    };
    ASSERT_NO_FATAL_FAILURE(SaveAndGenerate());
    EXPECT_EQ(Roots(*generated), before);
    EXPECT_EQ(Roots(Current()), before);

    const std::unique_ptr<Project::CProject> saved = EndAndReadSaved();
    EXPECT_EQ(Roots(*saved), before);
    ExpectSavedWithTheFilesChecksum(*saved);
}

TEST_F(EditWhileGeneratingTest, AMarkerDragBegunBeforeCtrlSEditsNoMoreOnceTheGenerationStarts) {
    ASSERT_NO_FATAL_FAILURE(OpenProject());
    CPnlWavePlot* plot = nullptr;
    ASSERT_TRUE(RunEventsUntil([&] {
        plot = nullptr;
        std::function<void(wxWindow&)> find = [&](wxWindow& parent) {
            for (wxWindow* child : parent.GetChildren()) {
                if (auto* found = dynamic_cast<CPnlWavePlot*>(child); found && found->IsShownOnScreen())
                    plot = found;
                else
                    find(*child);
            }
        };
        find(Frame());
        // Its flag has a place once the plot has been painted with it.
        return plot && plot->Marker_Find(kMarkerStartStop) != plot->GetMarkers().end() &&
               !(*plot->Marker_Find(kMarkerStartStop))->Get(Plot::kRegionStart).GetFlagRect().IsEmpty();
    })) << "no start marker shown";
    const wxRect flag = (*plot->Marker_Find(kMarkerStartStop))->Get(Plot::kRegionStart).GetFlagRect();
    const wxPoint from = plot->ClientToScreen(flag.GetPosition() + flag.GetSize() / 2);
    const auto start = [] { return Current().Focus_GetStroke()->Get(EParamStroke::m_start).GetNumber(); };
    const double opened = start();
    ASSERT_NO_FATAL_FAILURE(MoveTo(from));
    user.MouseDown();
    for (int dx = 8; dx <= 24; dx += 8)
        ASSERT_NO_FATAL_FAILURE(MoveTo(from + wxPoint(dx, 0)));
    ASSERT_TRUE(RunEventsUntil([&] { return start() > opened; })) << "the drag does not edit";

    // The pointer goes on with the button held, as the toolkit tells the plot once the display
    // server has moved it; each move is handled before the next.
    const auto dragOn = [&](int dx) {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(plot->ScreenToClient(from + wxPoint(dx, 0)));
        motion.m_leftDown = true;
        motion.SetEventObject(plot);
        plot->GetEventHandler()->ProcessEvent(motion);
        wxTheApp->ProcessPendingEvents();
    };
    double atStart = 0;
    probe.step = [&] {
        atStart = generated->Focus_GetStroke()->Get(EParamStroke::m_start).GetNumber();
        for (int dx = 32; dx <= 64; dx += 8)
            dragOn(dx);
        EXPECT_EQ(start(), atStart);
    };
    ASSERT_NO_FATAL_FAILURE(SaveAndGenerate());
    EXPECT_GT(atStart, opened);
    // Moved on and let go while the encode runs.
    dragOn(80);
    user.MouseUp();
    ASSERT_TRUE(RunEventsUntil([] { return !wxGetMouseState().LeftIsDown(); }));
    EXPECT_EQ(start(), atStart);

    const std::unique_ptr<Project::CProject> saved = EndAndReadSaved();
    EXPECT_EQ(saved->Stroke_Get(Current().Focus_GetStrokeId())->Get(EParamStroke::m_start).GetNumber(),
              atStart);
    EXPECT_EQ(start(), atStart);
    ExpectSavedWithTheFilesChecksum(*saved);
}

} // namespace
} // namespace MainFrameTest::EditLock
