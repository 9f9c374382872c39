// Reading and converting a long WAV file (one minute of 48 kHz stereo) held in
// memory, so the numbers show the chunk layer and the conversions, not the disk.
#include "lib/foundation/riff/WaveFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace Quarn::RIFF;

namespace {

constexpr int kChannels = 2;
constexpr int kFrames = 48000 * 60;
constexpr int kBlockFrames = 4096;

// A WAV file written by the take writer into memory.
const std::vector<uint8_t>& LongWave(int bytesPerSample, EFormatCode code) {
    // The table is indexed directly by byte width and format code, so a width above 8 or a code
    // above 3 would fall outside it. Each pair is rendered on its first request and then kept for
    // the whole process.
    static std::vector<uint8_t> files[9][4];
    std::vector<uint8_t>& bytes = files[bytesPerSample][code];
    if (bytes.empty()) {
        auto store = std::make_unique<CMemoryStore>();
        // The pointer is taken before the store moves into file, and it is good for as long as
        // file lives.
        const CMemoryStore* memory = store.get();
        CFile file(std::move(store));
        CWave wave(&file, kChannels, bytesPerSample, 48000, code);
        std::vector<float> block(size_t(kBlockFrames) * kChannels);
        // 2,880,000 frames are not a multiple of 4096, so the loop runs 704 times and its last
        // block is also written in full.
        for (int start = 0; start < kFrames; start += kBlockFrames) {
            // The phase comes from the sample's index in the whole file, so the sine runs on
            // across blocks: the second block starts at sample 8192.
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = 0.8f * std::sin(0.001f * float(size_t(start) * kChannels + i));
            wave.WriteSamples(block.data(), kBlockFrames);
        }
        bytes = memory->GetBytes();
    }
    return bytes;
}

template <class T> void ReadWhole(benchmark::State& state, int bytesPerSample, EFormatCode code) {
    // Fetched ahead of the timed loop, which keeps rendering the file out of the measurement.
    const std::vector<uint8_t>& bytes = LongWave(bytesPerSample, code);
    std::vector<T> block(size_t(kBlockFrames) * kChannels);
    for (auto _ : state) {
        // A new reader for each pass starts at the first frame again, and opening the file counts
        // towards the time.
        CWaveFile wave(std::make_unique<CMemoryStore>(bytes.data(), bytes.size()), "long.wav");
        int frames = 0;
        // A return of 0 ends the pass.
        while (int got = wave.ReadSamples(block.data(), kBlockFrames))
            frames += got;
        benchmark::DoNotOptimize(frames);
    }
    // The rate counts frames, not single samples: a stereo pair is one item.
    state.SetItemsProcessed(state.iterations() * int64_t(kFrames));
}

void AsFloat(benchmark::State& state, int bytesPerSample, EFormatCode code) {
    ReadWhole<float>(state, bytesPerSample, code);
}
void AsInt(benchmark::State& state, int bytesPerSample, EFormatCode code) {
    ReadWhole<int>(state, bytesPerSample, code);
}
void AsDouble(benchmark::State& state, int bytesPerSample, EFormatCode code) {
    ReadWhole<double>(state, bytesPerSample, code);
}

void MinMax(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = LongWave(3, FormatCode_kPCM);
    for (auto _ : state) {
        CWaveFile wave(std::make_unique<CMemoryStore>(bytes.data(), bytes.size()), "long.wav");
        float minMax[2 * kChannels];
        // Asks for the whole minute in one call, with a lowest and a highest value per channel,
        // four floats in all.
        benchmark::DoNotOptimize(wave.ReadMinMax(minMax, kFrames));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kFrames));
}

} // namespace

BENCHMARK_CAPTURE(AsFloat, pcm16_to_float, 2, FormatCode_kPCM)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AsFloat, pcm24_to_float, 3, FormatCode_kPCM)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AsInt, pcm24_to_int, 3, FormatCode_kPCM)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AsDouble, pcm16_to_double, 2, FormatCode_kPCM)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AsFloat, float64_to_float, 8, FormatCode_kIEEE_FLOAT)->Unit(benchmark::kMillisecond);
BENCHMARK(MinMax)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
