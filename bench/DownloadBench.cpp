// A file's way to the instrument through the whole USB stack: the file-transfer client,
// the USB port, the device layer with its thread, the virtual bus, and the simulated
// instrument that stores every chunk. Reports bytes per second and the stack's time per
// payload byte, for files of several sizes and the largest and a small device buffer.
#include "lib/protocol/filetransfer/FileTransfer.h"
#include "tests/support/siminstrument/FileTransferRecorder.h"
#include "tests/support/siminstrument/MemoryStreams.h"
#include "tests/support/siminstrument/SimConnection.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

using namespace TestSupport::Sim;
namespace Client = Quarn::Protocol::FileTransfer;

void Download(benchmark::State& state) {
    const auto size = static_cast<uint32_t>(state.range(0));
    SModel model = CSimInstrument::DefaultModel();
    model.bufferSize = static_cast<uint32_t>(state.range(1));
    CSimConnection sim(model);
    if (!sim.Connect()) {
        state.SkipWithError("the simulated instrument did not connect");
        return;
    }
    CRecorder recorder;
    Client::CFileTransfer client(&sim.Port(), &recorder);
    client.GetPartitionListAsync();
    sim.WaitFor([&] { return recorder.Count("OnPartitionList") == 1; });
    client.SendBeginAsync(0);
    sim.WaitFor([&] { return recorder.Count("OnBeginSent") == 1; });

    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t(0));
    Client::CFile file(Client::SFileSpec(0, 0, 0));
    file.GetMetaData().SetName("Bench");
    file.GetMetaData().SetSize(size);
    SPartition& partition = sim.Instrument().Model().partitions[0];
    int downloads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        partition.banks[0].files.clear();
        partition.freeBlocks = 1u << 30;
        CMemoryInput input(bytes);
        state.ResumeTiming();
        client.DownloadAsync(file, input);
        ++downloads;
        sim.WaitFor([&] { return recorder.Count("OnDownloadCompleted") == downloads; });
    }
    if (recorder.Last("OnDownloadCompleted").result != Client::kSuccess)
        state.SkipWithError("a download failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    // Time per payload byte in nanoseconds: the inverse of a rate counted in billions of bytes.
    state.counters["ns_per_byte"] = benchmark::Counter(
        double(state.iterations()) * size * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(Download)
    ->ArgNames({"bytes", "buffer"})
    ->ArgsProduct({{64 << 10, 1 << 20, 8 << 20}, {0xC000, 4096}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
