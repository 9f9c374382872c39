// The editor's memory around one Save And Transfer of a musician's project: 15 keys of three velocity
// layers, 45 takes of 8 to 9 s, 16- and 24-bit, 44.1 and 48 kHz, mono and stereo, one take per key
// enabled as the import leaves them. The encode engine generates the sample file and its downloader
// transfers it through the protocol manager to the simulated instrument on the virtual bus. The argument is
// the number of generations before the measured one (0: the process's first). Counters: the resident
// memory before the generation, its peak during the generation and the transfer, and after them once the
// codec's workers have ended, with what the allocator still hands out then. Needs a display.
// With --write-project <folder> [seconds] it only writes that project, its shortest takes that long
// (8 s by default), as a project file beside its audio files, for the editor to open.
#include "app/encode/EncodeName.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "bench/EncodeDownloadRig.h"
#include "lib/foundation/riff/WaveFile.h"
#include "tests/support/EventLoop.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/app.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchSupport::StatusMiB;

constexpr int kKeys = 15;
constexpr int kLayers = 3;

struct STake {
    int channels;
    int bytesPerSample;
    uint32_t rate;
    double seconds;
};

// The layers of one key as a musician's folder mixes them, the shortest of the given length.
STake Take(int key, int layer, double seconds) {
    const int kind = key * kLayers + layer;
    return {kind % 2 == 0 ? 2 : 1, kind % 3 == 0 ? 2 : 3, kind % 4 < 2 ? 44100u : 48000u,
            seconds + 0.5 * layer};
}

// The peak of a layer's tone: louder in each layer.
float Peak(int layer) {
    return 0.2f + 0.2f * static_cast<float>(layer);
}

// One decaying tone at the key's pitch.
std::filesystem::path WriteTake(const std::filesystem::path& folder, int root, int layer, const STake& take) {
    const std::filesystem::path path =
        folder / ("Piano " + std::to_string(root) + " v" + std::to_string(layer + 1) + ".wav");
    const auto frames = static_cast<size_t>(take.seconds * take.rate);
    const double frequency = 440.0 * std::pow(2.0, (root - 69) / 12.0);
    std::vector<float> audio(frames * static_cast<size_t>(take.channels));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < take.channels; ++c)
            audio[f * static_cast<size_t>(take.channels) + static_cast<size_t>(c)] =
                static_cast<float>(Peak(layer) * std::exp(-1.5 * f / take.rate) *
                                   std::sin(2.0 * M_PI * frequency * f / take.rate + 0.3 * c));
    Quarn::RIFF::CWaveFile wave(path.string(), take.channels, take.bytesPerSample, take.rate,
                                Quarn::RIFF::FormatCode_kPCM);
    if (!wave.IsOk() || wave.WriteSamples(audio.data(), static_cast<int>(frames)) <= 0)
        std::abort();
    return path;
}

// The project over the takes in the folder, added as the import adds them: each on its key with a
// loop over its second quarter, a key's further takes inactive.
void BuildProject(Project::CProject& project, const std::filesystem::path& folder, double seconds = 8.0) {
    const Project::CScopedAccess access(project);
    for (int key = 0; key < kKeys; ++key) {
        const int root = 48 + 2 * key;
        for (int layer = 0; layer < kLayers; ++layer) {
            const STake take = Take(key, layer, seconds);
            const int32_t media =
                project.Media_Add(Project::CMediaFile(WriteTake(folder, root, layer, take).string()));
            const double frames = take.seconds * take.rate;
            project.Stroke_AddFromAudioFile(media, Peak(layer), root, Project::EStrokeType::kType0, 0.0,
                                            frames, 0.0, frames, true, frames / 2, frames / 4, true,
                                            Project::CProject::kUp, true);
        }
    }
}

// The takes the sample file carries.
double EnabledStrokes(const Project::CProject& project) {
    int count = 0;
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone)
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
            count += project.Stroke_IsEnabled((*stroke)->GetId()) ? 1 : 0;
    return count;
}

// What the allocator hands out now, in MiB.
double AllocatedMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1048576.0;
}

void BM_MemoryAroundAGeneration(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "generationmemorybench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    const std::filesystem::path folder = pattern;
    Project::CProject project("piano");
    BuildProject(project, folder);
    BenchSupport::CEncodeDownloadRig rig(project);
    if (!rig.IsConnected()) {
        state.SkipWithError("the simulated instrument did not connect");
        return;
    }
    const Codec::CEncodeName name(rig.Codec(), folder.string(), "Piano 4.2");
    // The generations before the measured one, which pay for what stays for the process's life.
    for (int64_t i = 0; i < state.range(0); ++i)
        if (!rig.GenerateAndTransfer(name, [] {})) {
            state.SkipWithError("the generation did not start");
            return;
        }
    for (auto _ : state) {
        const int threads = TestSupport::CountThreads();
        const double before = StatusMiB("VmRSS");
        BenchSupport::ResetPeak();
        if (!rig.GenerateAndTransfer(name, [] {})) {
            state.SkipWithError("the generation did not start");
            break;
        }
        // The workers gone and what the engine queued at the end handled.
        BenchSupport::RunUntil(
            [&] { return TestSupport::CountThreads() <= threads && !wxTheApp->HasPendingEvents(); });
        state.counters["strokes"] = EnabledStrokes(project);
        state.counters["rss_before_MiB"] = before;
        state.counters["peak_MiB"] = StatusMiB("VmHWM");
        state.counters["rss_after_MiB"] = StatusMiB("VmRSS");
        state.counters["allocated_after_MiB"] = AllocatedMiB();
        state.counters["file_MiB"] = rig.FileMiB(name);
        if (!rig.Transferred())
            state.SkipWithError("the transfer did not complete");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_MemoryAroundAGeneration)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The project written as "Piano.vsmpproj" beside its takes in the folder.
int WriteProject(const std::filesystem::path& folder, double seconds) {
    std::filesystem::create_directories(folder);
    // The file names its media relative to the working folder, as the project manager's save does from
    // the project's own.
    std::filesystem::current_path(folder);
    Project::CProject project("Piano");
    BuildProject(project, std::filesystem::current_path(), seconds);
    Project::CProjectFile file((folder / "Piano.vsmpproj").string());
    const bool written = file.OpenForWriting(true) == Project::EFileResult::kSuccess &&
                         project.WriteTo(file) == Project::EFileResult::kSuccess &&
                         file.Close() == Project::EFileResult::kSuccess;
    std::printf("%s %s\n", written ? "wrote" : "could not write", file.GetFullPath().utf8_str().data());
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--write-project")
        return WriteProject(argv[2], argc > 3 ? std::atof(argv[3]) : 8.0);
    return BenchSupport::RunRigBenchmarks(argc, argv);
}
