// Cost of the analyses on generated tones: one pitch estimate of a block
// (one transform of 16,384 points plus the correlation sums), the pitch
// estimate of a stroke (clone, render, estimate) and the short-loop begin and
// length searches of a stroke.
#include "app/analysis/EstimatePitch.h"
#include "app/analysis/EstimatePitchStroke.h"
#include "app/analysis/ShortLoop.h"
#include "bench/StrokeBenchFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using BenchSupport::CFixture;

// Runs the estimator on a bare block from its constructor, so that the cost of rendering a stroke
// stays out of the figure.
struct CBlockEstimate : Algorithm::CEstimatePitchBase {
    CBlockEstimate(double rate, const std::vector<float>& block) {
        PitchEstimate(rate, block.data(), static_cast<int32_t>(block.size()));
    }
};

// A 220 Hz tone with a weak fundamental and strong harmonics.
std::vector<float> HarmonicBlock(int frames, double rate) {
    std::vector<float> block(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // The partials lie at 220, 440, 660 and 880 Hz. The fundamental has a twentieth of the
        // second harmonic's amplitude, so the strongest partial is not the pitch.
        const double phase = 2.0 * std::numbers::pi * 220.0 * i / rate;
        block[static_cast<size_t>(i)] =
            static_cast<float>(0.02 * std::sin(phase) + 0.4 * std::sin(2 * phase) +
                               0.35 * std::sin(3 * phase) + 0.3 * std::sin(4 * phase));
    }
    return block;
}

void BM_PitchEstimateBlock(benchmark::State& state) {
    const double rate = 44100.0;
    // The estimator itself names the block length it needs at this rate. The block is built once,
    // ahead of the timed loop.
    const std::vector<float> block =
        HarmonicBlock(Algorithm::CEstimatePitchBase::S_GetBlockLength(rate), rate);
    for (auto _ : state)
        benchmark::DoNotOptimize(CBlockEstimate(rate, block).GetPitch());
}
BENCHMARK(BM_PitchEstimateBlock)->Unit(benchmark::kMillisecond);

void BM_PitchEstimateStroke(benchmark::State& state) {
    const CFixture fixture(true);
    // The rendering is made once outside the loop, so each pass pays for the estimate built from
    // it and not for setting up the project.
    const auto rendering = fixture.Render();
    for (auto _ : state) {
        // The range runs from frame 0 to the end of the loop, which takes in the attack as well as
        // the looped part.
        const Algorithm::CEstimatePitchStroke estimate(*rendering, rendering->GetSampleRate(), 0,
                                                       rendering->GetLoopBegin() +
                                                           rendering->GetLoopLength());
        benchmark::DoNotOptimize(estimate.GetPitch());
    }
}
BENCHMARK(BM_PitchEstimateStroke)->Unit(benchmark::kMillisecond);

void BM_ShortLoopBegin(benchmark::State& state) {
    const CFixture fixture(true);
    for (auto _ : state) {
        // The search object is built anew in each pass, so its construction is timed along with
        // the getter.
        const Algorithm::CShortLoopBegin begin(fixture.GetProject(), fixture.GetStroke(),
                                               Algorithm::CShortLoopBegin::kClosest, 1);
        benchmark::DoNotOptimize(begin.GetLoopBegin());
    }
}
BENCHMARK(BM_ShortLoopBegin)->Unit(benchmark::kMillisecond);

void BM_ShortLoopLength(benchmark::State& state) {
    const CFixture fixture(true);
    for (auto _ : state) {
        // As with the loop begin, the project and stroke are shared by the passes and just the
        // search object is new.
        const Algorithm::CShortLoopLength length(fixture.GetProject(), fixture.GetStroke(), 3, 351.0);
        benchmark::DoNotOptimize(length.GetLoopLength());
    }
}
BENCHMARK(BM_ShortLoopLength)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
