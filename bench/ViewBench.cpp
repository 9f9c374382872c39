// The main view on the screen, as the editor's main frame hosts it: opening the largest project
// (128 zones of 16 takes over 64 audio files of 5 s) until the view has drawn it, goal under
// 300 ms; switching between the notebook's pages in advanced mode, goal under 50 ms; and moving
// the focus to another zone on the single page of simple mode, goal under 50 ms. Each step ends
// with the queued events handled and the frame painted. And the import of a long take (2, 10 and
// 40 minutes of 48 kHz 16-bit stereo) at a key, as a stopped recording imports it: the longest time
// the main loop went without handling events from the import's start until the views have drawn
// the take, goal under 100 ms. Needs a display.
#include "Src/Tab/Import/TabImport.h"
#include "Src/View/NoteBook.h"
#include "app/core/App.h"
#include "app/project/Settings.h"
#include "bench/LargeProjectMedia.h"
#include "bench/LoopWatch.h"
#include "lib/foundation/riff/WaveFile.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/Src/View/ViewHost.h"
#include "tests/app/project/LargeProject.h"
#include "tests/support/GuiEnvironment.h"

#include <benchmark/benchmark.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

// Handles what the step queued and paints the frame at once.
void DrawNow() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending())
        loop->Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    ViewTest::Frame().Update();
}

// The view on the shown test frame, with the largest project saved next to its audio files.
class CBenchView : public ViewTest::CViewHost {
public:
    CBenchView() {
        if (!CreateView())
            std::abort();
        ViewTest::Frame().Show();
        TestSupport::RunEventsUntil([this] { return view->IsShownOnScreen(); });
        const std::filesystem::path folder = ViewTest::NewFolder("large");
        BenchSupport::WriteLargeProjectMedia(folder);
        Project::CProject large("large");
        TestSupport::BuildLargeProject(large, folder.string());
        manager->SetProject(large);
        projectFile = (folder / "large.vsmpproj").string();
        if (manager->SaveProjectFile(projectFile, CProjectManager::kOverwrite,
                                     CProjectManager::kConsolidateTemp) != CProjectManager::kDone)
            std::abort();
        DrawNow();
    }
    CBenchView(const CBenchView&) = delete;
    CBenchView& operator=(const CBenchView&) = delete;
    ~CBenchView() { DestroyView(); }

    void Open() {
        if (manager->OpenProjectFile(projectFile) != CProjectManager::kDone)
            std::abort();
        DrawNow();
    }
    void Close() {
        manager->NewProject(CProjectManager::kSyncCloseAndOpen);
        DrawNow();
    }
    CView& View() { return *view; }
    Project::CProject& Current() { return Project(); }

private:
    std::string projectFile;
};

void BM_OpenLargestProject(benchmark::State& state) {
    CBenchView bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Close();
        state.ResumeTiming();
        bench.Open();
    }
    int zones = 0;
    for (auto zone = bench.Current().Zone_Begin(); zone != bench.Current().Zone_End(); ++zone)
        ++zones;
    state.counters["zones"] = zones;
    state.counters["strokes"] = static_cast<double>(bench.Current().Stroke_GetCnt());
    state.counters["goal_ms"] = 300;
}
BENCHMARK(BM_OpenLargestProject)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SwitchPageAdvanced(benchmark::State& state) {
    CBenchView bench;
    bench.View().EnableAdvancedMode(true);
    bench.Open();
    CNoteBook& notebook = *bench.View().GetNoteBook();
    const std::vector<Project::ETabId> pages{Project::ETabId::kImport,     Project::ETabId::kLoop,
                                             Project::ETabId::kStart,      Project::ETabId::kStart2nd,
                                             Project::ETabId::kInstrument, Project::ETabId::kSampPreset};
    size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % pages.size();
        notebook.SetTabFocus(pages[next]);
        DrawNow();
    }
    state.SetLabel("cycles through the six pages");
    state.counters["goal_ms"] = 50;
}
BENCHMARK(BM_SwitchPageAdvanced)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FocusZoneSimple(benchmark::State& state) {
    CBenchView bench;
    bench.Open();
    Project::CProject& project = bench.Current();
    std::vector<int32_t> zones;
    for (auto zone = project.Zone_Begin(); zone != project.Zone_End(); ++zone)
        zones.push_back(zone->GetId());
    size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % zones.size();
        if (!bench.Current().Focus_SetZone(zones[next]))
            std::abort();
        DrawNow();
    }
    state.counters["goal_ms"] = 50;
}
BENCHMARK(BM_FocusZoneSimple)->Unit(benchmark::kMillisecond)->UseRealTime();

// A take of the minutes given, a plain tone.
std::string WriteTake(const std::filesystem::path& folder, int minutes) {
    const std::string path = (folder / ("take-" + std::to_string(minutes) + "min.wav")).string();
    constexpr int kBlock = 65536;
    Quarn::RIFF::CWaveFile file(path, 2, 2, 48000, Quarn::RIFF::FormatCode_kPCM);
    std::vector<float> block(2 * size_t{kBlock});
    for (int start = 0; start < minutes * 60 * 48000; start += kBlock) {
        for (int i = 0; i < kBlock; ++i)
            block[2 * size_t(i)] = block[2 * size_t(i) + 1] =
                0.3f * static_cast<float>(std::sin((start + i) * 0.05));
        file.WriteSamples(block.data(), kBlock);
    }
    return path;
}

void BM_LongTakeImport(benchmark::State& state) {
    CBenchView bench;
    const std::string take = WriteTake(ViewTest::NewFolder("take"), static_cast<int>(state.range(0)));
    BenchSupport::CLoopWatch watch;
    double longest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Close();
        watch.Reset();
        state.ResumeTiming();
        bench.View().GetNoteBook()->GetTab_Import()->ImportSingleFiles(40, wxArrayString(1, wxString(take)),
                                                                       false);
        DrawNow();
        // The stretch up to the drawn take counts too.
        const auto drawn = BenchSupport::CLoopWatch::Clock::now();
        TestSupport::RunEventsUntil([&] { return watch.last >= drawn; });
        longest = std::max(longest, watch.LongestMs());
    }
    state.SetLabel(std::to_string(state.range(0)) + " min");
    state.counters["longest_loop_gap_ms"] = longest;
    state.counters["goal_ms"] = 100;
}
BENCHMARK(BM_LongTakeImport)
    ->Arg(2)
    ->Arg(10)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new CApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    if (!ViewTest::StartApp())
        return 1;
    // Messages go to stderr rather than into message boxes that would wait for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetLogLevel(wxLOG_Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ViewTest::StopApp();
    wxEventLoopBase::SetActive(nullptr);
    wxEntryCleanup();
    return 0;
}
