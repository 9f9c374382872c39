/*
 * Holds the calling thread, looking every 10 ms, until the gate file is gone; the variable is read
 * once per process.
 */
#include "app/encode/GenerationGate.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Codec {

void WaitAtGenerationGate() {
    static const char* const gate = std::getenv("VESK_TEST_GENERATION_GATE");
    if (!gate || !*gate)
        return;
    struct stat status {};
    while (::stat(gate, &status) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace Codec
