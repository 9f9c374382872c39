// The largest project a user makes (128 zones of 16 takes cut from 64 audio files of 5 s) converted
// into the codec's records and stroke jobs, the encode job that follows (which renders each stroke on
// the worker that codes it), and the two together, in time and memory. The argument is the number of
// enabled takes per zone: 1 as the editor keeps a zone's takes after its checks, 16 for every take.
// Counters: strokes, audio held by the jobs, the room their arrays have beyond it, the peak resident
// memory of the process during the measured step (its high-water mark is reset before the step) and
// before it, the CRC-32 of the file's payload, and for the whole generate the time sox takes to
// resample the same audio.
#include "app/encode/EncodeName.h"
#include "app/encode/Project2Struct.h"
#include "app/project/Project.h"
#include "app/project/Settings.h"
#include "bench/LargeProjectMedia.h"
#include "bench/ProcessMemory.h"
#include "lib/codec/util/EncodeBundle.h"
#include "lib/codec/util/VeskFile.h"
#include "lib/foundation/CRC.h"
#include "tests/app/project/LargeProject.h"
#include "tests/support/EventLoop.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A scratch folder with the project's audio files, removed at exit.
struct SMedia {
    SMedia() {
        CSettings::Create("Vesk Sample Editor", 436, 1616);
        TestSupport::EnsureToolkit();
        std::string pattern = (std::filesystem::temp_directory_path() / "encodebench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        BenchSupport::WriteLargeProjectMedia(folder);
    }
    ~SMedia() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        CSettings::Destroy();
    }
    std::filesystem::path folder;
};

const SMedia& Media() {
    static const SMedia media;
    return media;
}

std::unique_ptr<Project::CProject> LargeProject(int64_t enabledTakes) {
    auto project = std::make_unique<Project::CProject>("large");
    TestSupport::BuildLargeProject(*project, Media().folder.string());
    for (auto zone = project->Zone_Begin(); zone != project->Zone_End(); ++zone) {
        zone->Set(Project::EParamZone::m_isEnabled, Project::SValue(true));
        int64_t take = 0;
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke, ++take)
            project->Stroke_GetX((*stroke)->GetId())
                ->SetDirect(Project::EParamStroke::m_isEnabled, Project::SValue(take < enabledTakes));
    }
    return project;
}

using BenchSupport::ResetPeak;
using BenchSupport::StatusMiB;

class CSink : public Quarn::Codec::Util::IProgress, public Quarn::Codec::Util::INotifyEncode {
public:
    void OnProgress(unsigned) override {}
    void OnSetStatus(const wxString&) override {}
    void OnLog(const wxString&) override {}
    void OnEncodeCompleted(Quarn::Codec::Util::EResult result) override { m_result = result; }
    Quarn::Codec::Util::EResult m_result = -1;
};

const Quarn::Codec::SCodec kCodec(Dufa::VeskSmp::kFormat4, Dufa::VeskSmp::kSubFormatA,
                                  Dufa::VeskSmp::kMetric32, 12);

void Count(benchmark::State& state, const Codec::CProject2Struct& conversion, double before) {
    double held = 0.0;
    double spare = 0.0;
    for (const auto& stroke : conversion.GetStrokeList()) {
        held += stroke->GetStream()->GetLength() * 4.0;
        spare += (stroke->GetStream()->GetCapacity() - stroke->GetStream()->GetLength()) * 4.0;
    }
    state.counters["strokes"] = static_cast<double>(conversion.GetStrokeList().size());
    state.counters["held_MiB"] = held / 1048576.0;
    state.counters["spare_MiB"] = spare / 1048576.0;
    state.counters["rss_before_MiB"] = before;
    state.counters["peak_MiB"] = StatusMiB("VmHWM");
}

// The CRC-32 of the file's payload (the container adds the time it was written), which every change
// to the conversion or the encode must keep.
double PayloadCrc(const wxString& path) {
    std::vector<uint8_t> payload;
    if (!Quarn::Codec::Util::DOdiInputVeskFile(path).ReadPayload(payload))
        return -1.0;
    return Dufa::CRC::CCRC32(payload.data(), static_cast<unsigned>(payload.size())).Get();
}

void BM_ConvertLargeProject(benchmark::State& state) {
    const auto project = LargeProject(state.range(0));
    CSink sink;
    for (auto _ : state) {
        const double before = StatusMiB("VmRSS");
        ResetPeak();
        Codec::CProject2Struct conversion(kCodec, *project, sink);
        const Codec::CEncodeName name(kCodec, Media().folder.string(), "Large");
        if (conversion.Populate(name) != Codec::CProject2Struct::kComplete)
            state.SkipWithError("conversion stopped");
        state.PauseTiming();
        Count(state, conversion, before);
        state.ResumeTiming();
    }
}

// Runs the encode job of the conversion on the main loop until it reported and its workers are gone.
Quarn::Codec::Util::EResult Encode(const Codec::CProject2Struct& conversion, const Codec::CEncodeName& name) {
    CSink sink;
    const int threads = TestSupport::CountThreads();
    Quarn::Codec::Util::CEncodeBundle job(kCodec, name.GetInstrumentName(), sink, sink);
    if (job.EncodeAsync(conversion.ShareAttributes(), conversion.ShareStrokeList()) != 0)
        return -1;
    TestSupport::RunEventLoopUntil([&] { return sink.m_result >= 0; }, std::chrono::hours(1));
    TestSupport::RunEventLoopUntil([&] { return TestSupport::CountThreads() <= threads; });
    return sink.m_result;
}

void CountFile(benchmark::State& state, const Codec::CEncodeName& name) {
    const wxString path = name.GetInstrumentName();
    state.counters["file_MiB"] =
        static_cast<double>(std::filesystem::file_size(path.ToStdString())) / 1048576.0;
    state.counters["payload_crc32"] = PayloadCrc(path);
}

void BM_EncodeLargeProject(benchmark::State& state) {
    const auto project = LargeProject(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CSink sink;
        Codec::CProject2Struct conversion(kCodec, *project, sink);
        const Codec::CEncodeName name(kCodec, Media().folder.string(), "Large");
        conversion.Populate(name);
        const double before = StatusMiB("VmRSS");
        ResetPeak();
        state.ResumeTiming();
        const Quarn::Codec::Util::EResult result = Encode(conversion, name);
        state.PauseTiming();
        if (result != 0)
            state.SkipWithError("encode failed");
        Count(state, conversion, before);
        CountFile(state, name);
        state.ResumeTiming();
    }
}

// The seconds of media the enabled strokes of the project resample.
double MediaSeconds(const Project::CProject& project) {
    double frames = 0.0;
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone)
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
            if (project.Stroke_IsEnabled((*stroke)->GetId()))
                frames += (*stroke)->Get(Project::EParamStroke::m_end).GetNumber() -
                          (*stroke)->Get(Project::EParamStroke::m_begin).GetNumber();
    return frames / 44100.0;
}

// sox resampling as many seconds of the project's mono audio to the instrument's rate at its high
// quality, on one processor (sox runs on one): a 5 s file of the project repeated into nothing. The
// processor seconds sox took, and the seconds it ran.
void CountSox(benchmark::State& state, double seconds) {
    const int repeats = std::max(0, static_cast<int>(std::ceil(seconds / 5.0)) - 1);
    const std::string command = "sox '" + (Media().folder / "Kit 00" / "hit.wav").string() + "' -n repeat " +
                                std::to_string(repeats) + " rate -h 35002";
    rusage before{};
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &before);
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        state.SkipWithError("sox failed");
    const auto end = std::chrono::steady_clock::now();
    getrusage(RUSAGE_CHILDREN, &after);
    const auto cpu = [](const rusage& usage) {
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    state.counters["media_s"] = seconds;
    state.counters["sox_cpu_s"] = cpu(after) - cpu(before);
    state.counters["sox_wall_s"] = std::chrono::duration<double>(end - start).count();
}

// The whole generate as the editor runs it: the conversion and the encode job, timed together, side by
// side with sox resampling the same audio; the goal is at most 0.3 x sox's processor time.
void BM_GenerateLargeProject(benchmark::State& state) {
    const auto project = LargeProject(state.range(0));
    for (auto _ : state) {
        const double before = StatusMiB("VmRSS");
        ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        CSink sink;
        const Codec::CEncodeName name(kCodec, Media().folder.string(), "Large");
        Quarn::Codec::Util::EResult result = -1;
        {
            Codec::CProject2Struct conversion(kCodec, *project, sink);
            if (conversion.Populate(name) == Codec::CProject2Struct::kComplete)
                result = Encode(conversion, name);
        }
        const double generate =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (result != 0)
            state.SkipWithError("generate failed");
        state.counters["rss_before_MiB"] = before;
        state.counters["peak_MiB"] = StatusMiB("VmHWM");
        CountFile(state, name);
        CountSox(state, MediaSeconds(*project));
        state.counters["generate_per_sox_cpu"] = generate / state.counters["sox_cpu_s"];
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ConvertLargeProject)
    ->Arg(1)
    ->Arg(16)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EncodeLargeProject)
    ->Arg(1)
    ->Arg(16)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GenerateLargeProject)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
