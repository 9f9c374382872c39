// Rendering throughput of one stroke through the whole chain (media pages,
// resampling from 44.1 kHz to 35,002 Hz, equaliser, fades), in rendered
// frames per second: a playback clone read in audio-callback sized buffers,
// the same with a loop, and a cached rendering read in one piece.
#include "app/audio/AStroke.h"
#include "app/audio/MediaCache.h"
#include "app/project/Project.h"
#include "app/project/Settings.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFileFrames = 44100 * 20;
constexpr int kRendered = 35002 * 10;
constexpr int kBuffer = 512;

void Put(std::string& out, uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Twenty seconds of a stereo 44.1 kHz float WAV file in the temporary folder.
std::string WriteSource() {
    const std::string path = (std::filesystem::temp_directory_path() / "vesk-render-bench.wav").string();
    std::string data;
    for (int i = 0; i < kFileFrames; ++i)
        for (int ch = 0; ch < 2; ++ch) {
            const float v = 0.5f * std::sin(0.05f * static_cast<float>(i) + static_cast<float>(ch));
            uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            Put(data, bits, 4);
        }
    std::string file = "RIFF";
    Put(file, static_cast<uint32_t>(36 + data.size()), 4);
    file += "WAVEfmt ";
    Put(file, 16, 4);
    Put(file, 3, 2);
    Put(file, 2, 2);
    Put(file, 44100, 4);
    Put(file, 44100 * 8, 4);
    Put(file, 8, 2);
    Put(file, 32, 2);
    file += "data";
    Put(file, static_cast<uint32_t>(data.size()), 4);
    std::ofstream(path, std::ios::binary) << file << data;
    return path;
}

// A project with one stroke over the file, looping or not.
class CFixture {
public:
    explicit CFixture(bool loop) {
        CSettings::Create("Vesk Sample Editor", 436, 1616);
        Project::CZone zone(60);
        zone.Set(Project::EParamZone::m_isEnabled, Project::SValue(true));
        m_project.Zone_Add(zone, Project::ENoteExtend::kShare);
        Project::CStroke stroke;
        stroke.Set(Project::EParamStroke::m_fileID,
                   Project::SValue(m_project.Media_Add(Project::CMediaFile(m_path))));
        m_id = m_project.Stroke_AddX(60, stroke, Project::CProject::kExclusive);
        Project::CStroke* added = m_project.Stroke_GetX(m_id);
        using P = Project::EParamStroke;
        added->SetDirect(P::m_end, Project::SValue(double{kFileFrames}));
        added->SetDirect(P::m_stop, Project::SValue(double{kFileFrames}));
        added->SetDirect(P::m_loopEnabled, Project::SValue(loop));
        added->SetDirect(P::m_loopStart, Project::SValue(44100.0));
        added->SetDirect(P::m_loopLengthLong, Project::SValue(22050.0));
        added->SetDirect(P::m_loopXFadeLengthLong, Project::SValue(2205.0));
    }
    ~CFixture() {
        VAudio::Media_ClearCache();
        CSettings::Destroy();
    }

    std::unique_ptr<VAudio::CAStroke> Render() const {
        return std::make_unique<VAudio::CAStroke>(m_project, m_project.Stroke_Get(m_id), "bench");
    }

private:
    wxInitializer m_wx;
    std::string m_path = WriteSource();
    Project::CProject m_project{"bench"};
    int32_t m_id = -1;
};

void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kRendered);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRendered, benchmark::Counter::kIsRate);
}

// A playback clone without cache growth, read in buffers of 512 frames.
void BM_PlaybackClone(benchmark::State& state) {
    const CFixture fixture(state.range(0) != 0);
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        const std::shared_ptr<VAudio::CAStroke> clone = fixture.Render()->Clone("player");
        clone->DisableCacheGrow();
        clone->InitBufferRead(VAudio::kReadAll, 0);
        for (int done = 0; done < kRendered; done += kBuffer)
            clone->GetNextBuffer(kBuffer, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}
BENCHMARK(BM_PlaybackClone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A cached rendering filled in one read.
void BM_CachedRendering(benchmark::State& state) {
    const CFixture fixture(false);
    std::vector<float> out(2 * static_cast<size_t>(kRendered));
    for (auto _ : state) {
        const auto stroke = fixture.Render();
        stroke->InitBufferRead(VAudio::kReadAll, 0);
        stroke->GetNextBuffer(kRendered, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}
BENCHMARK(BM_CachedRendering)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
