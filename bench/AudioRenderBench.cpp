// Rendering throughput of one stroke through the whole chain (media pages,
// resampling from 44.1 kHz to 35,002 Hz, equaliser, fades), in rendered
// frames per second: a playback clone read in audio-callback sized buffers,
// the same with a loop, and a cached rendering read in one piece.
#include "bench/StrokeBenchFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using BenchSupport::CFixture;
constexpr int kRendered = 35002 * 10;
constexpr int kBuffer = 512;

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
