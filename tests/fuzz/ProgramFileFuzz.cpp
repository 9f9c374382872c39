// Program files read by the layouts of the Lumbra, Holmi and Korvo 3 programs.
#include "tests/fuzz/ProgramFileFuzz.h"

#include "converter/holmi2_archive.h"
#include "converter/korvo3_archive.h"
#include "converter/korvo3format2_archive.h"
#include "converter/lumbra5_archive.h"
#include "converter/lumbra6_archive.h"

namespace {

// Hands one table of five layouts to the shared fuzz and seed routines, so each input is loaded
// once per layout and each layout contributes seeds of its own. A layout added to the table takes
// part in both without further changes.
const SArchiveConfig* const kProgramLayouts[] = {&lumbra5::ArchiveConfig, &holmi2::ArchiveConfig,
                                                 &lumbra6::ArchiveConfig, &korvo3format2::ArchiveConfig,
                                                 &korvo3::ArchiveConfig};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return ProgramFileFuzz::TestOneInput(kProgramLayouts, data, size);
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    ProgramFileFuzz::Seeds(kProgramLayouts, add);
}
