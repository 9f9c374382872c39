// Runs a libFuzzer-style target without libFuzzer: every seed of the corpus
// folder (and the seeds the target builds itself, if it offers any), every
// prefix of each seed (or as many as the third argument allows), and a fixed,
// seeded set of mutations (as many per seed as the second argument says). The sanitizers
// catch what a crash or an out-of-bounds access would be.
// Every input has kInputSeconds of processor time (VESK_FUZZ_INPUT_SECONDS, for a slow
// machine or a test, sets another bound): one that takes longer ends the replay with a
// failure that names it, since a slow input is a fault as a crash is (work that grows out
// of all measure with the input, an endless loop). The bound counts the work, not the
// clock, so that a busy machine stretches no input past it.
// With --write-seeds <folder> it only writes the seeds the target builds, one
// file each, as the starting corpus of a long libFuzzer run.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/time.h>
#include <system_error>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A target may build seeds in code (fixtures that are easier to make than to
// store) by defining this function; each call of add hands over one seed.
extern "C" __attribute__((weak)) void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t));

namespace {

// Far below the test suite's limit for a whole replay, far above what any input of the
// corpora takes under the sanitizers.
constexpr unsigned kInputSeconds = 10;

unsigned InputSeconds() {
    const char* text = std::getenv("VESK_FUZZ_INPUT_SECONDS");
    const unsigned long seconds = text ? std::strtoul(text, nullptr, 10) : 0;
    return seconds > 0 && seconds < 100000 ? static_cast<unsigned>(seconds) : kInputSeconds;
}

using Bytes = std::vector<uint8_t>;
struct SSeed {
    std::string name;
    Bytes bytes;
};
std::vector<SSeed> g_seeds;

// A seed built in code is named as --write-seeds names its file.
void AddSeed(const uint8_t* data, size_t size) {
    static size_t built = 0;
    char name[32];
    std::snprintf(name, sizeof name, "seed-%03zu", built++);
    g_seeds.push_back({name, Bytes(data, data + size)});
}

// The message of the input that runs now, ready for the timer's signal, which may only write.
char g_overrun[512];
size_t g_overrunLength = 0;

void OnOverrun(int) {
    (void)!write(STDERR_FILENO, g_overrun, g_overrunLength);
    _exit(1);
}

// Arms the timer of the process's processor time (all its threads), or disarms it with 0.
void SetProcessorTimer(unsigned seconds) {
    itimerval timer{};
    timer.it_value.tv_sec = seconds;
    setitimer(ITIMER_PROF, &timer, nullptr);
}

void Run(const Bytes& input, const std::string& name) {
    static const unsigned seconds = InputSeconds();
    g_overrunLength =
        std::min(sizeof g_overrun - 1,
                 static_cast<size_t>(std::snprintf(g_overrun, sizeof g_overrun,
                                                   "input %s ran longer than %u s of processor time\n",
                                                   name.c_str(), seconds)));
    // Copy into an exact-size heap block so reads past the end are caught.
    auto* buffer = new uint8_t[input.size() + (input.empty() ? 1 : 0)];
    if (!input.empty())
        std::memcpy(buffer, input.data(), input.size());
    SetProcessorTimer(seconds);
    LLVMFuzzerTestOneInput(buffer, input.size());
    SetProcessorTimer(0);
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
        std::ofstream out(folder / g_seeds[i].name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(g_seeds[i].bytes.data()),
                  static_cast<std::streamsize>(g_seeds[i].bytes.size()));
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
            g_seeds.push_back({entry.path().filename().string(),
                               Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        }
    }
    if (VeskFuzzSeeds)
        VeskFuzzSeeds(&AddSeed);
    g_seeds.push_back({"empty", Bytes()});
    std::signal(SIGPROF, &OnOverrun);

    const int mutationsPerSeed = argc > 2 ? std::atoi(argv[2]) : 2000;
    const size_t prefixesPerSeed = argc > 3 ? static_cast<size_t>(std::atoi(argv[3])) : 512;
    std::mt19937 rng(20261214);
    size_t runs = 0;
    for (const SSeed& seed : g_seeds) {
        const Bytes& bytes = seed.bytes;
        Run(bytes, seed.name);
        // Prefixes spread evenly over the seed, so a long seed is cut in every region.
        const size_t prefixes = std::min(bytes.size(), prefixesPerSeed);
        for (size_t n = 0; n < prefixes; ++n) {
            const size_t length = n * bytes.size() / prefixes;
            Run(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)),
                "the first " + std::to_string(length) + " bytes of " + seed.name);
        }
        for (int m = 0; m < mutationsPerSeed; ++m)
            Run(Mutate(bytes, rng), "mutation " + std::to_string(m) + " of " + seed.name);
        runs += 1 + prefixes + static_cast<size_t>(mutationsPerSeed);
    }
    std::printf("replayed %zu inputs from %zu seeds\n", runs, g_seeds.size());
    return 0;
}
