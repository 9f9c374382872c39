// Speed of the encoder's block planning (the analysis pass and expansion) over
// generated audio, in frames per second of one core.
#include "lib/codec/samples/SmpInput.h"
#include "lib/codec/vz1/Analysis.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;

namespace {

// Ten seconds of a decaying two-partial tone with a little noise, at 14 bits.
std::vector<int32_t> MakeTone(int32_t channels, int32_t frames) {
    std::vector<int32_t> samples;
    samples.reserve(static_cast<size_t>(frames) * channels);
    // The fixed seed makes the noise, and so the planning work, the same on every run.
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 12.0);
    for (int32_t f = 0; f < frames; ++f) {
        const double decay = std::exp(-f / 200000.0);
        for (int32_t ch = 0; ch < channels; ++ch) {
            const double t = f / 44100.0;
            // The channel index shifts the first partial by one radian per channel, so stereo
            // channels differ. The peak is about 5000 * 1.3 = 6500 plus noise, within the 8191 of
            // 14 signed bits.
            const double tone = std::sin(2 * M_PI * 220.0 * t + ch) + 0.3 * std::sin(2 * M_PI * 661.0 * t);
            samples.push_back(static_cast<int32_t>(std::lround(5000.0 * decay * tone + noise(random))));
        }
    }
    return samples;
}

// Plans the same generated stroke on every pass; only the metric and the channel count vary
// between the benchmarks.
void PlanStroke(benchmark::State& state, const SMetric& metric, int32_t channels) {
    const int32_t frames = 441000;
    const auto samples = MakeTone(channels, frames);
    CSmpStreamMemory stream;
    stream.WriteAt(0, samples.data(), static_cast<unsigned>(samples.size()));
    SSmpAttributes attributes;
    attributes.m_channelCnt = channels;
    attributes.m_srcBitDepth = 16;
    // Loop points count samples across channels, not frames: in stereo the loop runs from 441,000
    // to 882,000. Halving before multiplying keeps the start on a frame boundary.
    attributes.m_loopBegin = frames / 2 * channels;
    attributes.m_loopEnd = frames * channels;
    stream.SetAttributes(attributes);
    // These settings are static, so they are made once, ahead of the inputs built in the loop.
    CSmpInput::S_SetReqTgtBitDepth(16);
    CSmpInput::S_SetNormalizeMode(kNormalizeEncode_Off);

    CProgress progress;
    for (auto _ : state) {
        // The input and the history are rebuilt on each pass, since the analysis consumes the one
        // and fills the other; building them is timed too.
        CSmpInput input(stream, 16384);
        CHistory history(metric, progress, 1, static_cast<uint32_t>(channels));
        // The segment ends go in before the analysis, and Expand works on what the analysis left
        // in the history.
        history.SetSegmentEnds(0, attributes.m_loopBegin, attributes.m_loopEnd);
        EncodeStrokePhase1(input, history);
        benchmark::DoNotOptimize(history.Expand());
    }
    // A stereo frame counts once, so stereo does twice the samples of mono for the same item
    // count.
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * frames, benchmark::Counter::kIsRate);
}

void BM_PlanMonoSharc(benchmark::State& state) {
    PlanStroke(state, kSharc, 1);
}
void BM_PlanStereoSharc(benchmark::State& state) {
    PlanStroke(state, kSharc, 2);
}
void BM_PlanStereoFreescale(benchmark::State& state) {
    PlanStroke(state, kFreescale, 2);
}

} // namespace

BENCHMARK(BM_PlanMonoSharc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanStereoSharc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanStereoFreescale)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
