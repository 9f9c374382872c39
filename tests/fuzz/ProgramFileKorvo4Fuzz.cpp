// Program files read by the Korvo 4 layout.
#include "tests/fuzz/ProgramFileFuzz.h"

#include "converter/korvo4_archive.h"

namespace {

// Runs the shared load routine and the shared seed maker over a table of one layout, so each input
// is loaded by a single archive.
const SArchiveConfig* const kProgramLayouts[] = {&korvo4::ArchiveConfig};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return ProgramFileFuzz::TestOneInput(kProgramLayouts, data, size);
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    ProgramFileFuzz::Seeds(kProgramLayouts, add);
}
