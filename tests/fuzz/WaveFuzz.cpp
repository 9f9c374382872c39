// The WAV reader on arbitrary bytes: open, validate and read every way.
#include "lib/foundation/riff/WaveFile.h"
#include "tests/fuzz/SampleFileFuzz.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"

using namespace AudioFixtures;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Quarn::RIFF::CWaveFile wave(std::make_unique<Quarn::RIFF::CMemoryStore>(data, size), "fuzz.wav");
    (void)wave.GetResult();
    (void)wave.GetErrorString();
    // Runs whatever the result above was, so a file the reader refused goes through the same calls
    // as a good one. Reading, seeking or asking for properties after a failed open must therefore
    // stay harmless.
    FuzzSupport::ExerciseSampleFile(wave);
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    const Bytes ramp = Ramp();
    // The same ramp bytes serve as samples of every width, as integers (format 1) and as floats
    // (format 3). The three-channel file puts other chunks around its format, one of them with an
    // odd length of 3 that RIFF pads to an even one. The next file has its data before the format
    // that describes it, so a reader cannot count on meeting the format first.
    AddSeeds(add,
             {
                 Wave(1, 1, 44100, 8, ramp),
                 Wave(1, 2, 48000, 16, ramp),
                 Wave(1, 2, 96000, 24, ramp),
                 Wave(1, 1, 44100, 32, ramp),
                 Wave(3, 2, 44100, 32, ramp),
                 Wave(3, 1, 48000, 64, ramp),
                 Riff("WAVE",
                      {Riff("INFO", {Chunk("ISFT", "tool")}, "LIST"),
                       Chunk("fmt ", FmtRecord(1, 3, 44100, 16)), Chunk("JUNK", "odd"), Chunk("data", ramp)}),
                 Riff("WAVE", {Chunk("data", ramp), Chunk("fmt ", FmtRecord(1, 2, 44100, 16))}),
                 // Sizes a recorder stopped before it wrote them.
                 ChunkWithLength("RIFF", 0xFFFFFFFF,
                                 "WAVE" + Chunk("fmt ", FmtRecord(1, 2, 44100, 16)) + "data" +
                                     LE(0xFFFFFFFF, 4) + ramp,
                                 false),
                 ChunkWithLength(
                     "RIFF", 0, "WAVE" + Chunk("fmt ", FmtRecord(1, 2, 44100, 16)) + "data" + LE(0, 4) + ramp,
                     false),
             });
}
