// The sound mapping against the sound library's catalogue copy (SoundLibraryHome.cpp).
#include "converter/soundMapping.h"

#include "tests/converter/SoundLibraryHome.h"

#include <gtest/gtest.h>

namespace {

using ConverterTest::SKnownSounds;

// One lookup and what must come of it: result is the return code, while hash and soundName are
// what the two output arguments must hold afterwards.
struct SMappingCase {
    const char* name;
    uint32_t sourceHash;
    Dufa::EInstrumentId instrument;
    int result;
    uint32_t hash;
    std::string soundName;
};

TEST(SoundMapping, CodesHashesAndNames) {
    // Code 0 is the one result that hands out another hash; with 1, 2 and 3 the source hash must
    // come back unchanged. The same sample gives 0 for instrument 46 and 3 for 45.
    const SMappingCase cases[] = {
        {"newest piano", SKnownSounds::GrandPiano(), 46, 0, SKnownSounds::GrandPianoNewest(),
         ConverterTest::kGrandPianoNewest},
        {"newest sample", SKnownSounds::Sample(), 46, 0, SKnownSounds::SampleNewest(),
         ConverterTest::kSampleNewest},
        {"unknown", SKnownSounds::Unknown(), 46, 1, SKnownSounds::Unknown(), ""},
        {"not in the catalogue", SKnownSounds::MissingPiano(), 46, 2, SKnownSounds::MissingPiano(),
         ConverterTest::kMissingPiano},
        {"for another instrument", SKnownSounds::OtherInstrumentPiano(), 46, 3,
         SKnownSounds::OtherInstrumentPiano(), ConverterTest::kOtherInstrumentPiano},
        {"sample for another instrument", SKnownSounds::Sample(), 45, 3, SKnownSounds::Sample(), "Warm Pad"},
    };
    for (const SMappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto map : {soundMapping::mapPiano, soundMapping::mapSample}) {
            // The outputs start dirty, so a mapping that returns without writing them fails: the
            // "unknown" row needs the name emptied and the source hash filled in.
            uint32_t hash = 7;
            std::string name = "left over";
            EXPECT_EQ(map(hash, c.sourceHash, c.instrument, name), c.result);
            EXPECT_EQ(hash, c.hash);
            EXPECT_EQ(name, c.soundName);
        }
    }
}

} // namespace
