// The peak memory of reading each file from outside that may be long, against its size:
// a bundle's description (a chain of files, each using the next, up to the reader's byte
// bound) read and built into the bundle's file tree, the file cache's database and the
// names file, each at the reader's node bound. The peak is of what the program allocates
// through new while the file is read and its contents held, and is reported as the
// counters peak_bytes and peak_per_input_byte.
#include "bench/OwnHome.h"
#include "lib/filemanager/InstrumentList.h"
#include "lib/filemanager/bundle/FileTree.h"
#include "lib/soundlibrary/filecache/CacheDatabase.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

namespace {

std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

void CountIn(void* block) {
    const size_t live = g_live += malloc_usable_size(block);
    size_t peak = g_peak;
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
}

// The peak of what is allocated while read runs, above what was allocated before it.
template <class Read> size_t PeakOf(Read read) {
    const size_t before = g_live;
    g_peak = before;
    read();
    return g_peak - before;
}

std::string FilePath(const char* name) {
    return (Bench::OwnHome().folder / name).string();
}

void Report(benchmark::State& state, const std::string& path, size_t peak) {
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    state.counters["input_bytes"] = bytes;
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["peak_per_input_byte"] = static_cast<double>(peak) / bytes;
}

void BundleDescription(benchmark::State& state) {
    const std::string path = FilePath("bundle.xml");
    {
        std::ofstream out(path, std::ios::trunc);
        out << "<bundle version=\"1\" product=\"46\" source=\"0\">\n";
        for (int64_t i = 0; i + 1 < state.range(0); ++i)
            out << "<file name=\"f" << i << "\" depCnt=\"1\" dep0=\"f" << i + 1 << "\"/>";
        out << "</bundle>\n";
    }
    size_t peak = 0;
    std::string refusal;
    for (auto _ : state)
        peak = std::max(peak, PeakOf([&] {
                            using namespace Quarn::FileManager::Feature;
                            CMetaIn meta(path);
                            if (wxString why; !meta.Load(&why)) {
                                refusal = why.utf8_string();
                                state.SkipWithError(refusal.c_str());
                            }
                            const CFileTree tree(meta.TakeDeps(), Quarn::FileSystem::CFolder("/bundle"));
                            benchmark::DoNotOptimize(tree.ConstBegin());
                        }));
    Report(state, path, peak);
}

void CacheDatabase(benchmark::State& state) {
    const std::string path = FilePath("cache_db.xml");
    {
        std::ofstream out(path, std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root version=\"1\">\n";
        for (int64_t i = 0; i < state.range(0); ++i)
            out << "  <entry name=\"SoundFile" << i << ".vsmp\" date=\"2024-05-01\" time=\"12:00:00\"/>\n";
        out << "</root>\n";
    }
    size_t peak = 0;
    for (auto _ : state)
        peak = std::max(peak, PeakOf([&] {
                            Quarn::FileManager::CCacheDatabase db(path);
                            if (db.Read() != Quarn::FileManager::CCacheDatabase::kOk)
                                state.SkipWithError("the database was refused");
                        }));
    Report(state, path, peak);
}

void NamesFile(benchmark::State& state) {
    const std::string path = FilePath("names.xml");
    {
        std::ofstream out(path, std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root version=\"1\">\n";
        for (int64_t i = 0; i < state.range(0); ++i)
            out << "  <entry map=\"1\" name=\"Sound " << i << " lrg 1.99\"/>\n";
        out << "</root>\n";
    }
    size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Quarn::CInstrumentList& list = Bench::FreshInstrumentList();
        state.ResumeTiming();
        peak = std::max(peak, PeakOf([&] {
                            if (!list.ReadFromXML(path).empty())
                                state.SkipWithError("the names file was refused");
                        }));
    }
    Report(state, path, peak);
}

BENCHMARK(BundleDescription)->ArgName("files")->Arg(170000)->Unit(benchmark::kMillisecond);
BENCHMARK(CacheDatabase)->ArgName("entries")->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(NamesFile)->ArgName("entries")->Arg(21000)->Unit(benchmark::kMillisecond);

} // namespace

void* operator new(size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    CountIn(block);
    return block;
}

// The compiler takes the free of the replaced delete for one that does not match new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    if (!block)
        return;
    g_live -= malloc_usable_size(block);
    std::free(block);
}
#pragma GCC diagnostic pop

void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}

BENCHMARK_MAIN();
