// The AIFF reader on arbitrary bytes: open, validate and read every way.
#include "lib/foundation/riff/AIFFFile.h"
#include "tests/fuzz/SampleFileFuzz.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"

using namespace AudioFixtures;

// The bytes are served from memory, so an input needs no file on disk; "fuzz.aif" is just the name
// given along.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Quarn::RIFF::CAIFFFile aiff(std::make_unique<Quarn::RIFF::CMemoryStore>(data, size), "fuzz.aif");
    FuzzSupport::ExerciseSampleFile(aiff);
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    const Bytes ramp = Ramp();
    // Channels, frames and sample bytes of the four plain files each multiply to 96: 1 x 96 x 1, 2
    // x 24 x 2, 2 x 16 x 3 and 1 x 24 x 4. The Form seed puts the sound data before the format
    // chunk and declares 1000 frames of three 16-bit channels, 6000 bytes.
    AddSeeds(add, {
                      Aiff(1, 96, 8, 44100, ramp),
                      Aiff(2, 24, 16, 48000, ramp),
                      Aiff(2, 16, 24, 96000, ramp),
                      Aiff(1, 24, 32, 44100, ramp),
                      Form("AIFF", {Ssnd(ramp, 4), Chunk("MARK", "odd", true),
                                    Chunk("COMM", CommRecord(3, 1000, 16, Rate80(44100)), true)}),
                      // A frame count and lengths a recorder stopped before it wrote them.
                      ChunkWithLength("FORM", 0,
                                      "AIFF" + Chunk("COMM", CommRecord(2, 0, 16, Rate80(44100)), true) +
                                          "SSND" + BE(0, 4) + BE(0, 8) + ramp,
                                      true),
                  });
}
