// Reading the file of known sound names, as each start does, into a list that holds only
// the built-in names. The file holds base names with high minor versions: either one
// entry per base name (minor 99, as the instrument reports it) or, as the program writes
// the file back, the lower minor versions as entries of their own.
#include "bench/OwnHome.h"
#include "lib/filemanager/InstrumentList.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// baseNames names, each with the minor versions 99 down to 100 - minorsPerName.
std::string WriteNamesFile(int baseNames, int minorsPerName) {
    const std::string path = (Bench::OwnHome().folder / "names.xml").string();
    std::ofstream out(path, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root version=\"1\">\n";
    for (int name = 0; name < baseNames; ++name)
        for (int minor = 99; minor >= 100 - minorsPerName; --minor)
            out << "  <entry map=\"1\" name=\"Sound " << name << " lrg 1." << minor << "\"/>\n";
    out << "</root>\n";
    return path;
}

void ReadNamesFile(benchmark::State& state) {
    const wxString path = WriteNamesFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        Quarn::CInstrumentList& list = Bench::FreshInstrumentList();
        state.ResumeTiming();
        benchmark::DoNotOptimize(list.ReadFromXML(path));
    }
}

BENCHMARK(ReadNamesFile)
    ->ArgNames({"names", "minors_each"})
    ->Args({100, 1})
    ->Args({100, 100})
    ->Args({16386, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
