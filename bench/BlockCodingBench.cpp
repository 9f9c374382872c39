// Throughput of the block coding and the byte streams it runs on.
#include "lib/codec/vz1/BlockCoding.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;

namespace {

// One pass covers 4096 * 64 = 262,144 residuals in total, whatever the channel count, so the item
// rates of mono and stereo runs compare directly.
constexpr uint32_t kBlock = 4096;
constexpr uint32_t kBlocks = 64;

std::vector<int32_t> Residuals() {
    std::vector<int32_t> residuals(kBlock);
    // A fixed sine within ±1500 gives the same input on every run.
    for (uint32_t i = 0; i < kBlock; ++i)
        residuals[i] = static_cast<int32_t>(std::lround(std::sin(i * 0.37) * 1500));
    return residuals;
}

// The header and WriteResiduals get the same 12 and the same kBlock, because the header has to
// describe the residuals that follow it.
void Code(const SMetric& metric, uint32_t channels, uint32_t order, DOdiStreamMemory& coded) {
    const auto residuals = Residuals();
    for (uint32_t b = 0; b < kBlocks; ++b) {
        CBlockHdr(false, false, 12, order, kBlock).Write(metric, coded);
        WriteResiduals(metric, coded, 12, residuals.data(), kBlock, channels);
    }
    // The stop header is what ends the decode loop in BM_DecodeBlocks, which keeps no count of
    // blocks.
    CBlockHdr::S_Stop(metric, channels).Write(metric, coded);
}

void BM_WriteResiduals(benchmark::State& state) {
    const auto residuals = Residuals();
    for (auto _ : state) {
        // A fresh stream for each pass keeps output from piling up; its growth is part of the
        // measured time.
        DOdiStreamMemory coded;
        for (uint32_t b = 0; b < kBlocks; ++b)
            WriteResiduals(kSharc_v4, coded, 12, residuals.data(), kBlock,
                           static_cast<uint32_t>(state.range(0)));
        benchmark::DoNotOptimize(coded.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * kBlock * kBlocks);
}
BENCHMARK(BM_WriteResiduals)->Arg(1)->Arg(2);

void BM_DecodeBlocks(benchmark::State& state) {
    const uint32_t channels = static_cast<uint32_t>(state.range(0));
    const uint32_t order = static_cast<uint32_t>(state.range(1));
    DOdiStreamMemory coded;
    Code(kSharc_v4, channels, order, coded);
    Util::DOdiStreamRef view(coded);
    CBlockDecoder decoder(kSharc_v4, channels);
    for (auto _ : state) {
        // The previous pass left the view behind the stop header, so each pass rewinds. The coded
        // stream and the decoder are made once, outside the timing.
        view.Seek(0);
        for (;;) {
            CBlockHdr hdr;
            hdr.Read(kSharc_v4, view);
            if (hdr.IsStop())
                break;
            benchmark::DoNotOptimize(decoder.DecodeSamples(hdr, view, view.GetSize()));
        }
    }
    state.SetItemsProcessed(state.iterations() * kBlock * kBlocks);
}
// The pairs are channel count and order.
BENCHMARK(BM_DecodeBlocks)->Args({1, 2})->Args({2, 2})->Args({2, 4});

void BM_StreamBytes(benchmark::State& state) {
    for (auto _ : state) {
        DOdiStreamMemory stream;
        for (uint32_t i = 0; i < 1 << 20; ++i)
            stream.PutU32(i);
        Util::DOdiStreamRef view(stream);
        uint32_t sum = 0;
        for (uint32_t i = 0; i < 1 << 20; ++i)
            sum += view.GetU32();
        benchmark::DoNotOptimize(sum);
    }
    // Each of the 2^20 values is counted twice, 4 bytes written and 4 read, which makes 8 MiB a
    // pass.
    state.SetBytesProcessed(state.iterations() * 8 * (1 << 20));
}
BENCHMARK(BM_StreamBytes);

} // namespace
