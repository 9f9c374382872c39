// Runs a libFuzzer-style target without libFuzzer: every seed of the corpus
// folder (and the seeds the target builds itself, if it offers any), every
// prefix of each seed (or as many as the third argument allows), and a fixed,
// seeded set of mutations (as many per seed as the second argument says). The sanitizers
// catch what a crash or an out-of-bounds access would be.
// With --write-seeds <folder> it only writes the seeds the target builds, one
// file each, as the starting corpus of a long libFuzzer run.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A target may build seeds in code (fixtures that are easier to make than to
// store) by defining this function; each call of add hands over one seed.
extern "C" __attribute__((weak)) void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t));

namespace {

using Bytes = std::vector<uint8_t>;
std::vector<Bytes> g_seeds;

void AddSeed(const uint8_t* data, size_t size) {
    g_seeds.emplace_back(data, data + size);
}

void Run(const Bytes& input) {
    // Copy into an exact-size heap block so reads past the end are caught.
    auto* buffer = new uint8_t[input.size() + (input.empty() ? 1 : 0)];
    if (!input.empty())
        std::memcpy(buffer, input.data(), input.size());
    LLVMFuzzerTestOneInput(buffer, input.size());
    delete[] buffer;
}

Bytes Mutate(const Bytes& seed, std::mt19937& rng) {
    Bytes out = seed;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const size_t size = out.size();
        switch (rng() % 6) {
        case 0: // flip one bit
            if (size)
                out[rng() % size] ^= static_cast<uint8_t>(1u << (rng() % 8));
            break;
        case 1: // random byte
            if (size)
                out[rng() % size] = static_cast<uint8_t>(rng());
            break;
        case 2: { // extreme 32-bit value, as a size or count field would hold
            if (size >= 4) {
                static const uint32_t values[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF, 0x10000};
                const uint32_t v = values[rng() % std::size(values)];
                std::memcpy(&out[rng() % (size - 3)], &v, 4);
            }
            break;
        }
        case 3: // truncate
            if (size)
                out.resize(rng() % size);
            break;
        case 4: { // insert random bytes
            const size_t at = size ? rng() % (size + 1) : 0;
            const size_t count = 1 + rng() % 16;
            Bytes extra(count);
            for (auto& b : extra)
                b = static_cast<uint8_t>(rng());
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
            break;
        }
        case 5: // duplicate a span
            if (size >= 2) {
                const size_t from = rng() % size;
                const size_t len = 1 + rng() % (size - from);
                Bytes span(out.begin() + static_cast<std::ptrdiff_t>(from),
                           out.begin() + static_cast<std::ptrdiff_t>(from + len));
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(rng() % size), span.begin(), span.end());
            }
            break;
        }
    }
    return out;
}

// Replaces the folder's seed files by the target's own seeds.
int WriteSeeds(const std::filesystem::path& folder) {
    if (VeskFuzzSeeds)
        VeskFuzzSeeds(&AddSeed);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (size_t i = 0; i < g_seeds.size() && !error; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "seed-%03zu", i);
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(g_seeds[i].data()),
                  static_cast<std::streamsize>(g_seeds[i].size()));
        if (!out.flush())
            error = std::make_error_code(std::errc::io_error);
    }
    if (error) {
        std::fprintf(stderr, "cannot write the seeds to %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    std::printf("wrote %zu seeds to %s\n", g_seeds.size(), folder.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0)
        return WriteSeeds(argv[2]);
    if (argc > 1 && std::filesystem::is_directory(argv[1])) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            g_seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    if (VeskFuzzSeeds)
        VeskFuzzSeeds(&AddSeed);
    g_seeds.emplace_back(); // the empty input

    const int mutationsPerSeed = argc > 2 ? std::atoi(argv[2]) : 2000;
    const size_t prefixesPerSeed = argc > 3 ? static_cast<size_t>(std::atoi(argv[3])) : 512;
    std::mt19937 rng(20261214);
    size_t runs = 0;
    for (const Bytes& seed : g_seeds) {
        Run(seed);
        // Prefixes spread evenly over the seed, so a long seed is cut in every region.
        const size_t prefixes = std::min(seed.size(), prefixesPerSeed);
        for (size_t n = 0; n < prefixes; ++n)
            Run(Bytes(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(n * seed.size() / prefixes)));
        for (int m = 0; m < mutationsPerSeed; ++m)
            Run(Mutate(seed, rng));
        runs += 1 + prefixes + static_cast<size_t>(mutationsPerSeed);
    }
    std::printf("replayed %zu inputs from %zu seeds\n", runs, g_seeds.size());
    return 0;
}
