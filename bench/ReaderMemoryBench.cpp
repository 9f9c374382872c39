// The peak memory of reading each file from outside that may be long, against its size:
// the sound library's catalogue (sounds up to its byte bound; its densest elements up to its
// node bound), a bundle's description (a chain of files, each using the next, up to the reader's byte
// bound; one file using as many files as an element may have attributes) read and built
// into the bundle's file tree, the file cache's database and the names file, each at the
// reader's node bound, and the settings file at its bounds read into the settings store. The peak is of what
// the program allocates through new while the file is read and its contents held, and is reported as the
// counters peak_bytes and peak_per_input_byte.
#include "app/core/SettingsReader.h"
#include "app/core/SettingsStore.h"
#include "bench/OwnHome.h"
#include "lib/filemanager/InstrumentList.h"
#include "lib/filemanager/bundle/FileTree.h"
#include "lib/soundlibrary/CatalogueParser.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/filecache/CacheDatabase.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/log.h>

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

// The highest peak of read over the benchmark's runs, reported against the file's size.
template <class Read> void MeasureRead(benchmark::State& state, const std::string& path, Read read) {
    size_t peak = 0;
    for (auto _ : state)
        peak = std::max(peak, PeakOf(read));
    Report(state, path, peak);
}

// The description's file read and built into the bundle's file tree.
void ReadDescription(benchmark::State& state, const std::string& path) {
    std::string refusal;
    MeasureRead(state, path, [&] {
        using namespace Quarn::FileManager::Feature;
        CMetaIn meta(path);
        if (wxString why; !meta.Load(&why)) {
            refusal = why.utf8_string();
            state.SkipWithError(refusal.c_str());
        }
        const CFileTree tree(meta.TakeDeps(), Quarn::FileSystem::CFolder("/bundle"));
        benchmark::DoNotOptimize(tree.ConstBegin());
    });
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
    ReadDescription(state, path);
}

// One file using the given number of files, each named in an attribute of its own.
void WideBundleDescription(benchmark::State& state) {
    const std::string path = FilePath("wide-bundle.xml");
    {
        std::ofstream out(path, std::ios::trunc);
        out << "<bundle version=\"1\" product=\"46\" source=\"0\">\n<file name=\"p\" depCnt=\""
            << state.range(0) << "\"";
        for (int64_t i = 0; i < state.range(0); ++i)
            out << " dep" << i << "=\"f" << i << "\"";
        out << "/>\n</bundle>\n";
    }
    ReadDescription(state, path);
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
    MeasureRead(state, path, [&] {
        Quarn::FileManager::CCacheDatabase db(path);
        if (db.Read() != Quarn::FileManager::CCacheDatabase::kOk)
            state.SkipWithError("the database was refused");
    });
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

// The sound library's catalogue read into its model.
void ReadCatalogue(benchmark::State& state, const std::string& path) {
    MeasureRead(state, path, [&] {
        Quarn::SoundLibrary::SCatalogue model;
        Quarn::SoundLibrary::ParseErrors errors;
        Quarn::SoundLibrary::ParseCatalogueFile(path, model, errors);
        benchmark::DoNotOptimize(model.libraries.data());
    });
}

// Sounds as the server lists them, up to the catalogue's byte bound.
void Catalogue(benchmark::State& state) {
    const std::string path = FilePath("tolvane.xml");
    {
        std::ofstream out(path, std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tolvane datetime=\"2026-12-01\">\n"
            << "<sound_libraries>\n<lib name=\"Factory\" type=\"sample\">\n";
        const int64_t bound = Quarn::SoundLibrary::kDefaultCatalogueByteLimit - 4096;
        for (int64_t sound = 0; out.tellp() < bound; ++sound) {
            if (sound % 100 == 0)
                out << (sound ? "</bank>\n" : "") << "<bank name=\"Bank " << sound / 100
                    << "\" category=\"1,2\">\n";
            out << "<instrument name=\"Sound " << sound
                << "\" description=\"A sound\"><item version=\"1.00\" "
                << "name=\"Sound " << sound << "\"><file size_description=\"1.2 MB\" size_kb=\"1200\" "
                << "url=\"https://sounds.example.com/library/Sound_" << sound
                << ".vsmp\"/></item></instrument>\n";
        }
        out << "</bank>\n</lib>\n</sound_libraries>\n</tolvane>\n";
    }
    ReadCatalogue(state, path);
}

// Empty elements as dense as the catalogue takes them (12 bytes a node), as many as its
// node bound allows: the most nodes for their bytes.
void CatalogueOfEmptyElements(benchmark::State& state) {
    const std::string path = FilePath("tolvane-empty.xml");
    {
        std::ofstream out(path, std::ios::trunc);
        out << "<tolvane><sound_libraries>";
        for (int64_t i = 0; i < state.range(0); ++i)
            out << "<abcdefghi/>";
        out << "</sound_libraries></tolvane>";
    }
    ReadCatalogue(state, path);
}

// The settings file at its bounds: as many groups as the headings may open, 16 deep, then
// entries up to the bounds of lines and bytes.
void SettingsFile(benchmark::State& state) {
    const std::string path = FilePath("settings.conf");
    {
        const Quarn::Settings::SLimits limits;
        std::string text;
        size_t lines = 0;
        for (size_t group = 0; group < limits.maxGroupSteps / limits.maxDepth; ++group, ++lines) {
            text.append("[g").append(std::to_string(group));
            for (size_t step = 1; step < limits.maxDepth; ++step)
                text.append("/s").append(std::to_string(step));
            text += "]\n";
        }
        const size_t entries = limits.maxLines - lines;
        const size_t room = (limits.maxBytes - text.size()) / entries;
        for (size_t i = 0; i < entries; ++i) {
            const std::string key = std::to_string(i);
            text.append("k").append(key).append("=").append(room - key.size() - 3, 'v').append("\n");
        }
        std::ofstream(path, std::ios::trunc) << text;
    }
    MeasureRead(state, path, [&] {
        wxLogNull quiet;
        const auto store = Quarn::Settings::OpenSettingsStore(path);
        if (!std::filesystem::exists(path))
            state.SkipWithError("the settings file was refused");
        benchmark::DoNotOptimize(store.get());
    });
}

BENCHMARK(BundleDescription)->ArgName("files")->Arg(170000)->Unit(benchmark::kMillisecond);
BENCHMARK(WideBundleDescription)->ArgName("dependencies")->Arg(65000)->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(Catalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(CatalogueOfEmptyElements)->ArgName("elements")->Arg((1 << 20) - 2)->Unit(benchmark::kMillisecond);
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
