// The largest project a user makes (128 zones of 16 takes cut from 64 audio files of 5 s) converted
// into the codec's records and stroke jobs, and the encode job that follows, in time and memory. The
// argument is the number of enabled takes per zone: 1 as the editor keeps a zone's takes after its
// checks, 16 for every take. Counters: strokes, audio held by the jobs, the room their arrays have
// beyond it, and the peak resident memory of the process during the measured step (its high-water
// mark is reset before the step) and before it.
#include "app/encode/EncodeName.h"
#include "app/encode/Project2Struct.h"
#include "app/project/Project.h"
#include "app/project/Settings.h"
#include "bench/LargeProjectMedia.h"
#include "lib/codec/util/EncodeBundle.h"
#include "tests/app/project/LargeProject.h"
#include "tests/support/EventLoop.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Resets the process's resident high-water mark.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
    return 0.0;
}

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

void BM_EncodeLargeProject(benchmark::State& state) {
    const auto project = LargeProject(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CSink sink;
        Codec::CProject2Struct conversion(kCodec, *project, sink);
        const Codec::CEncodeName name(kCodec, Media().folder.string(), "Large");
        conversion.Populate(name);
        const int threads = TestSupport::CountThreads();
        const double before = StatusMiB("VmRSS");
        ResetPeak();
        state.ResumeTiming();
        {
            Quarn::Codec::Util::CEncodeBundle job(kCodec, name.GetInstrumentName(), sink, sink);
            if (job.EncodeAsync(conversion.ShareAttributes(), conversion.ShareStrokeList()) != 0)
                state.SkipWithError("encode refused");
            TestSupport::RunEventLoopUntil([&] { return sink.m_result >= 0; }, std::chrono::hours(1));
            TestSupport::RunEventLoopUntil([&] { return TestSupport::CountThreads() <= threads; });
        }
        state.PauseTiming();
        if (sink.m_result != 0)
            state.SkipWithError("encode failed");
        Count(state, conversion, before);
        state.counters["file_MiB"] =
            static_cast<double>(std::filesystem::file_size(name.GetInstrumentName().ToStdString())) /
            1048576.0;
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

} // namespace
