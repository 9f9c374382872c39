#pragma once

// The sound library that the Korvo 4 conversions ask for sound versions: its local catalogue
// copy in a scratch home folder, which the service reads when it is first used; its server
// answers nothing. Set up once for the test program.

#include <cstdint>

namespace ConverterTest {

// Hashes of the names of the built-in name lists and the catalogue's newest versions of them.
struct SKnownSounds {
    // A piano with a newer version for the Korvo 4.
    static uint32_t GrandPiano();
    static uint32_t GrandPianoNewest();
    // A piano whose only version is for another instrument.
    static uint32_t OtherInstrumentPiano();
    // A piano the catalogue lacks.
    static uint32_t MissingPiano();
    // A sample with a newer version for the Korvo 4.
    static uint32_t Sample();
    static uint32_t SampleNewest();
    // A hash of a name that neither list knows.
    static uint32_t Unknown();
};

// The Korvo 4's names of the sounds above.
inline constexpr const char* kGrandPianoNewest = "Concert Grand lrg 2.2";
inline constexpr const char* kOtherInstrumentPiano = "Studio Upright lrg 1.4";
inline constexpr const char* kMissingPiano = "Felt Room Piano sml 1.2";
inline constexpr const char* kSampleNewest = "Warm_Pad_4.00";

} // namespace ConverterTest
