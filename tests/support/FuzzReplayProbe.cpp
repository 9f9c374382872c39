// A fuzz target for the replay driver's own test: an input that starts with "slow"
// takes three seconds, any other returns at once.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 4 && std::memcmp(data, "slow", 4) == 0)
        std::this_thread::sleep_for(std::chrono::seconds(3));
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (const char* seed : {"quick", "slow"})
        add(reinterpret_cast<const uint8_t*>(seed), std::strlen(seed));
}
