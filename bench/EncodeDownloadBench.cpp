// The largest project (128 zones of 16 takes cut from 64 audio files of 5 s; the argument is the number
// of enabled takes per zone, 1 or all 16) encoded by the encode engine and downloaded by its downloader
// through the protocol manager to the simulated instrument on the virtual bus, as the editor does it with the
// progress panel on screen. Counters: the encode time (the generation up to the file on disk), the whole time
// up to the ready notice of the transfer, the peak resident memory of the process during the step, and the
// longest time the main loop went without handling events (a timer ticks every 2 ms; the goal is under 100
// ms, so that progress and Cancel stay live). Needs a display.
#include "app/encode/EncodeName.h"
#include "app/project/Project.h"
#include "bench/EncodeDownloadRig.h"
#include "bench/LargeProjectMedia.h"
#include "bench/LoopWatch.h"
#include "tests/app/project/LargeProject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using BenchSupport::StatusMiB;

std::filesystem::path WriteMedia() {
    std::string pattern = (std::filesystem::temp_directory_path() / "encodedownloadbench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    const std::filesystem::path folder = pattern;
    BenchSupport::WriteLargeProjectMedia(folder);
    return folder;
}

void BM_EncodeAndDownloadLargeProject(benchmark::State& state) {
    const std::filesystem::path folder = WriteMedia();
    Project::CProject project("large");
    TestSupport::BuildLargeProject(project, folder.string());
    for (auto zone = project.Zone_Begin(); zone != project.Zone_End(); ++zone) {
        zone->Set(Project::EParamZone::m_isEnabled, Project::SValue(true));
        int64_t take = 0;
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke, ++take)
            project.Stroke_GetX((*stroke)->GetId())
                ->SetDirect(Project::EParamStroke::m_isEnabled, Project::SValue(take < state.range(0)));
    }

    BenchSupport::CEncodeDownloadRig rig(project);
    if (!rig.IsConnected()) {
        state.SkipWithError("the simulated instrument did not connect");
        return;
    }
    const Codec::CEncodeName name(rig.Codec(), folder.string(), "Large_Kit 4.2");
    BenchSupport::CLoopWatch watch;
    for (auto _ : state) {
        const double before = StatusMiB("VmRSS");
        BenchSupport::ResetPeak();
        watch.Reset();
        const auto start = Clock::now();
        Clock::time_point encoded;
        if (!rig.GenerateAndTransfer(name, [&] { encoded = Clock::now(); })) {
            state.SkipWithError("the generation did not start");
            break;
        }
        const auto ended = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ended - start).count());
        state.counters["encode_ms"] = std::chrono::duration<double, std::milli>(encoded - start).count();
        state.counters["longest_loop_gap_ms"] = watch.LongestMs();
        state.counters["rss_before_MiB"] = before;
        state.counters["peak_MiB"] = StatusMiB("VmHWM");
        state.counters["file_MiB"] = rig.FileMiB(name);
        if (!rig.Transferred())
            state.SkipWithError("the transfer did not complete");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_EncodeAndDownloadLargeProject)
    ->Arg(1)
    ->Arg(16)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunRigBenchmarks(argc, argv);
}
