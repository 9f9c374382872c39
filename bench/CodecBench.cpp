// Encode and decode throughput of whole strokes in frames per second: one stroke on one core, and many
// strokes at once on every core, as the codec jobs run them (one worker per stroke).
#include "tests/lib/codec/CodecRoundTrip.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace CodecTest;
using namespace Quarn::Codec;
using namespace Dufa::VeskSmp;

namespace {

const SCodec kCodec(kFormat4, kSubFormatA, kMetric32, 12);
constexpr int32_t kFrames = 441000; // ten seconds at 44.1 kHz

// Strokes of ten seconds, stereo, looping at the end: a typical sampled instrument.
std::vector<SSynthStroke> Strokes(int32_t count) {
    std::vector<SSynthStroke> strokes;
    for (int32_t id = 1; id <= count; ++id)
        strokes.push_back({.m_id = id, .m_channels = 2, .m_frames = kFrames, .m_loopBegin = kFrames - 20000});
    return strokes;
}

int32_t Cores() {
    return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

// Runs work(i) for every i below count on one thread per core, each taking the next index.
template <typename Work> void OnEveryCore(int32_t count, const Work& work) {
    std::atomic<int32_t> next{0};
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < std::min(count, Cores()); ++t)
        threads.emplace_back([&] {
            for (int32_t i = next++; i < count; i = next++)
                work(i);
        });
    for (std::thread& thread : threads)
        thread.join();
}

void Encode(benchmark::State& state, int32_t strokeCount, bool parallel) {
    const SSynthInstrument instrument(Strokes(strokeCount));
    std::vector<SStrokeAttributes> attributes;
    for (const SSynthStroke& synth : instrument.m_synths)
        attributes.push_back(MakeStrokeAttributes(synth));
    size_t payloadSize = 0;
    for (auto _ : state) {
        // The base sink ignores log lines, which several workers send at once.
        CProgress progress;
        VZ1::CEncode encoder(kCodec, JobEncodeAttributes(), progress);
        encoder.EncodeBegin(instrument.m_attributes);
        const auto encode = [&](int32_t i) { encoder.EncodeStroke(attributes[i], *instrument.m_bridges[i]); };
        if (parallel)
            OnEveryCore(strokeCount, encode);
        else
            encode(0);
        DOdiStreamMemory out;
        encoder.EncodeEnd(&out);
        payloadSize = out.GetSize();
    }
    state.SetItemsProcessed(state.iterations() * strokeCount * kFrames);
    state.counters["payload bytes"] = static_cast<double>(payloadSize);
    state.counters["source bytes"] = static_cast<double>(strokeCount) * kFrames * 2 * 2;
}

void Decode(benchmark::State& state, int32_t strokeCount, bool parallel) {
    const SSynthInstrument instrument(Strokes(strokeCount));
    CRecordingProgress progress;
    const DOdiStreamMemory payload(EncodePayload(kCodec, instrument, progress));
    for (auto _ : state) {
        CAttributes decoded;
        VZ1::CDecode decoder(SDecodeAttributes{});
        decoder.DecodeBegin(payload, &decoded);
        std::vector<SDecodedStroke> strokes(static_cast<size_t>(strokeCount));
        const auto decode = [&](int32_t i) {
            Util::DOdiStreamRef view(payload);
            decoder.DecodeStroke(static_cast<unsigned>(i + 1), view, &strokes[i].m_attributes,
                                 strokes[i].m_stream.get());
        };
        if (parallel)
            OnEveryCore(strokeCount, decode);
        else
            decode(0);
        decoder.DecodeEnd(payload, &decoded);
        benchmark::DoNotOptimize(strokes.data());
    }
    state.SetItemsProcessed(state.iterations() * strokeCount * kFrames);
}

void BM_EncodeOneStroke(benchmark::State& state) {
    Encode(state, 1, false);
}
void BM_EncodeStrokesOnEveryCore(benchmark::State& state) {
    Encode(state, 2 * Cores(), true);
}
void BM_DecodeOneStroke(benchmark::State& state) {
    Decode(state, 1, false);
}
void BM_DecodeStrokesOnEveryCore(benchmark::State& state) {
    Decode(state, 2 * Cores(), true);
}

} // namespace

BENCHMARK(BM_EncodeOneStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeStrokesOnEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeOneStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeStrokesOnEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime();
