// The codec on the user's whole path, one process per measurement: WAV files on disk read into strokes,
// encoded by the encode job into a sample file; a sample file decoded by the decode job into strokes.
// Prints frames per CPU-second (every thread of the process), frames per wall-second, the peak resident
// memory and the page faults, and the wall time of the encode or decode job alone. bench/whole-path-vs-flac
// runs it beside flac on the same files.
//
//   bench_whole_path render <folder> [seconds] [strokes]   one.wav and many-NN.wav, music-like audio
//   bench_whole_path encode <sample file> <wav>...          one stroke per WAV file
//   bench_whole_path decode <sample file>
#include "tests/lib/codec/SyntheticStrokes.h"
#include "tests/support/EventLoop.h"

#include "lib/codec/util/DecodeBundle.h"
#include "lib/codec/util/EncodeBundle.h"
#include "lib/foundation/riff/WaveFile.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Quarn;
using namespace Quarn::Codec;
using namespace Quarn::Codec::Util;

namespace {

constexpr unsigned kRate = 48000;
constexpr int kChannels = 2;

// A stroke read from a WAV file on disk, the way the application hands recorded audio to the encoder.
class CWaveBridge : public CSmpStreamBridge {
public:
    explicit CWaveBridge(const wxString& path)
        : CSmpStreamBridge(Dufa::VeskSmp::kEmphasisNone), m_wave(path, "rb") {
        if (!m_wave.IsOk())
            throw std::runtime_error("cannot read " + path.ToStdString());
        Populate();
    }

    SSmpAttributes Bridge_GetProps() const override {
        SSmpAttributes props;
        props.m_sampleRate = static_cast<int32_t>(m_wave.GetSampleRate());
        props.m_channelCnt = m_wave.GetChannelCnt();
        props.m_srcBitDepth = m_wave.GetBitResolution();
        props.m_loopEnd = m_wave.GetFrameCnt() * m_wave.GetChannelCnt();
        props.m_loopBegin = props.m_loopEnd;
        return props;
    }
    bool Bridge_Read(float* buffer, unsigned frameCnt) const override {
        return m_wave.ReadSamples(buffer, static_cast<int>(frameCnt)) == static_cast<int>(frameCnt);
    }

private:
    mutable RIFF::CWaveFile m_wave;
};

// Plucked strings (Karplus-Strong) at random pitches, times and places in the stereo field, over a
// noise floor: audio with the structure and the noise of a recording.
std::vector<float> RenderMusic(unsigned seed, int frames) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> mix(static_cast<size_t>(frames) * kChannels, 0.0);
    for (int start = 0; start < frames; start += static_cast<int>(kRate / 4 + unit(random) * kRate / 2)) {
        const double pitch = 80.0 * std::pow(2.0, std::floor(unit(random) * 36.0) / 12.0);
        std::vector<double> line(static_cast<size_t>(kRate / pitch));
        for (double& value : line)
            value = unit(random) * 2.0 - 1.0;
        const double pan = unit(random);
        const double level = 0.15 + 0.15 * unit(random);
        const int length = std::min(frames - start, static_cast<int>(kRate * 3));
        size_t at = 0;
        for (int f = 0; f < length; ++f) {
            const size_t next = (at + 1) % line.size();
            const double value = line[at];
            line[at] = 0.996 * 0.5 * (value + line[next]);
            at = next;
            mix[(size_t(start) + f) * kChannels] += level * (1.0 - pan) * value;
            mix[(size_t(start) + f) * kChannels + 1] += level * pan * value;
        }
    }
    std::vector<float> audio(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        audio[i] = static_cast<float>(std::clamp(mix[i] + 0.0005 * (unit(random) * 2.0 - 1.0), -0.99, 0.99));
    return audio;
}

void WriteWave(const std::string& path, const std::vector<float>& audio) {
    RIFF::CWaveFile wave(path, kChannels, 3, kRate, RIFF::FormatCode_kPCM);
    if (!wave.IsOk() || wave.WriteSamples(audio.data(), static_cast<int>(audio.size() / kChannels)) <= 0)
        throw std::runtime_error("cannot write " + path);
}

int Render(const std::string& folder, double seconds, int strokes) {
    const int frames = static_cast<int>(seconds * kRate);
    WriteWave(folder + "/one.wav", RenderMusic(1, frames));
    for (int i = 1; i <= strokes; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/many-%02d.wav", i);
        WriteWave(folder + name, RenderMusic(static_cast<unsigned>(100 + i), frames / strokes));
    }
    return 0;
}

// CPU time of every thread of the process, wall time and peak resident memory since the start.
class CMeasure {
public:
    CMeasure() : m_wall(std::chrono::steady_clock::now()), m_cpu(CpuSeconds()) {}

    void Print(const char* what, size_t strokes, uint64_t frames) const {
        const double cpu = CpuSeconds() - m_cpu;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wall).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%s strokes=%zu frames=%llu cpu_s=%.3f wall_s=%.3f Mframes_per_cpu_s=%.2f "
                    "Mframes_per_wall_s=%.2f peak_MiB=%.1f page_faults=%ld\n",
                    what, strokes, static_cast<unsigned long long>(frames), cpu, wall, frames / cpu / 1e6,
                    frames / wall / 1e6, usage.ru_maxrss / 1024.0, usage.ru_minflt + usage.ru_majflt);
    }

private:
    static double CpuSeconds() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }

    std::chrono::steady_clock::time_point m_wall;
    double m_cpu;
};

class CReceiver : public IProgress, public INotifyEncode, public INotifyDecode {
public:
    void OnProgress(unsigned) override {}
    void OnSetStatus(const wxString&) override {}
    void OnLog(const wxString&) override {}
    void OnEncodeCompleted(EResult result) override { Completed(result); }
    void OnDecodeCompleted(EResult result) override { Completed(result); }

    // Wall time from the job's start to its report: what a user waits for once the strokes are in memory.
    void Start() { m_start = std::chrono::steady_clock::now(); }
    void PrintJob(const char* what, uint64_t frames) const {
        const double wall = std::chrono::duration<double>(m_end - m_start).count();
        std::printf("%s job_wall_s=%.4f Mframes_per_job_wall_s=%.2f\n", what, wall, frames / wall / 1e6);
    }

    EResult m_result = -1;

private:
    void Completed(EResult result) {
        m_end = std::chrono::steady_clock::now();
        m_result = result;
    }

    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_end;
};

int Finish(EResult result, const char* what) {
    if (result == kResultSuccess)
        return 0;
    std::fprintf(stderr, "%s failed with result %d\n", what, result);
    return 1;
}

// Runs the main loop until the job reported and its workers have ended.
void WaitForJob(const CReceiver& receiver, int threadsBefore) {
    TestSupport::RunEventLoopUntil([&] { return receiver.m_result >= 0; }, std::chrono::hours(1));
    TestSupport::RunEventLoopUntil([&] { return TestSupport::CountThreads() <= threadsBefore; });
}

int Encode(const wxString& path, const std::vector<wxString>& waves) {
    TestSupport::EnsureToolkit();
    const int threads = TestSupport::CountThreads();
    const CMeasure measure;
    std::vector<CodecTest::SSynthStroke> ids;
    auto attributes = std::make_shared<std::vector<SStrokeAttributes>>();
    auto strokes = std::make_shared<CStrokeList>();
    // The files are read side by side, as strokes rendered by the application come from its own threads.
    std::vector<std::unique_ptr<CWaveBridge>> bridges(waves.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> readers;
    std::string failure;
    std::mutex failureLock;
    for (unsigned t = 0;
         t < std::min<size_t>(waves.size(), std::max(1u, std::thread::hardware_concurrency())); ++t)
        readers.emplace_back([&] {
            for (size_t i = next++; i < waves.size(); i = next++) {
                try {
                    bridges[i] = std::make_unique<CWaveBridge>(waves[i]);
                } catch (const std::exception& error) {
                    const std::lock_guard lock(failureLock);
                    failure = error.what();
                }
            }
        });
    for (std::thread& reader : readers)
        reader.join();
    if (!failure.empty())
        throw std::runtime_error(failure);
    uint64_t frames = 0;
    for (size_t i = 0; i < waves.size(); ++i) {
        ids.push_back({.m_id = static_cast<int32_t>(i + 1)});
        attributes->push_back(CodecTest::MakeStrokeAttributes(ids.back()));
        frames += bridges[i]->GetLength() / static_cast<unsigned>(bridges[i]->GetChannelCnt());
    }
    measure.Print("read", waves.size(), frames);
    for (size_t i = 0; i < waves.size(); ++i)
        strokes->push_back(std::make_unique<CStrokeIO>(&(*attributes)[i], bridges[i].get(), false));

    CReceiver receiver;
    const SCodec codec(Dufa::VeskSmp::kFormat4, Dufa::VeskSmp::kSubFormatA, Dufa::VeskSmp::kMetric32, 12);
    {
        CEncodeBundle job(codec, path, receiver, receiver);
        receiver.Start();
        const EResult answer =
            job.EncodeAsync(std::make_shared<const CAttributes>(CodecTest::MakeInstrument(ids)), strokes);
        if (answer != kResultSuccess)
            return Finish(answer, "encode");
        WaitForJob(receiver, threads);
    }
    receiver.PrintJob("encode", frames);
    measure.Print("encode", waves.size(), frames);
    return Finish(receiver.m_result, "encode");
}

int Decode(const wxString& path) {
    TestSupport::EnsureToolkit();
    const int threads = TestSupport::CountThreads();
    const CMeasure measure;
    CReceiver receiver;
    CAttributes attributes;
    CStrokeList strokes;
    {
        CDecodeBundle job(path, receiver);
        receiver.Start();
        const EResult answer = job.DecodeAsync(&attributes, strokes);
        if (answer != kResultSuccess)
            return Finish(answer, "decode");
        WaitForJob(receiver, threads);
    }
    uint64_t frames = 0;
    for (const auto& stroke : strokes)
        frames +=
            stroke->GetStream()->GetLength() / static_cast<unsigned>(stroke->GetStream()->GetChannelCnt());
    receiver.PrintJob("decode", frames);
    measure.Print("decode", strokes.size(), frames);
    return Finish(receiver.m_result, "decode");
}

int Usage() {
    std::fprintf(stderr, "usage: bench_whole_path render <folder> [seconds] [strokes]\n"
                         "       bench_whole_path encode <sample file> <wav>...\n"
                         "       bench_whole_path decode <sample file>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 2 && args[0] == "render")
            return Render(args[1], args.size() > 2 ? std::atof(args[2].c_str()) : 72.0,
                          args.size() > 3 ? std::atoi(args[3].c_str()) : 12);
        if (args.size() >= 3 && args[0] == "encode")
            return Encode(args[1], std::vector<wxString>(args.begin() + 2, args.end()));
        if (args.size() == 2 && args[0] == "decode")
            return Decode(args[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return Usage();
}
