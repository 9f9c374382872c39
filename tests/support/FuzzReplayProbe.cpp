// A fuzz target for the replay driver's own test: an input that starts with "slow" works
// for three seconds of processor time, one that starts with "idle" waits three seconds of
// the clock without work, as a busy machine would stretch an input, any other returns at once.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 4 && std::memcmp(data, "slow", 4) == 0)
        for (const std::clock_t start = std::clock(); std::clock() - start < 3 * CLOCKS_PER_SEC;) {
        }
    if (size >= 4 && std::memcmp(data, "idle", 4) == 0)
        std::this_thread::sleep_for(std::chrono::seconds(3));
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (const char* seed : {"quick", "idle", "slow"})
        add(reinterpret_cast<const uint8_t*>(seed), std::strlen(seed));
}
