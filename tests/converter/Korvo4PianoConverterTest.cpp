// The piano layers of Korvo 3 programs in Korvo 4 programs, their piano sounds pointed at the
// newest Korvo 4 versions the sound library's catalogue offers (SoundLibraryHome.cpp).
#include "converter/Korvo4PianoConverter.h"

#include "tests/converter/Korvo4Conversion.h"
#include "tests/converter/SoundLibraryHome.h"

#include <gtest/gtest.h>

namespace {

using namespace ConverterTest;
using programConverter::EConversionResult_Converted;
using programConverter::EConversionResult_ConvertedWithIssues;

const FSection kPiano = RunSection<korvo4::CKorvo4PianoConverter>;

// Turns an unsigned hash into the signed int that the named values of these cases carry. Source
// and expected hashes both pass through here, so they compare equal whenever their 32 bits do.
int hashValue(uint32_t hash) {
    // The bits are kept and only the sign reading changes: 0xFFFFFFFF becomes -1, while hashes
    // below 0x80000000 keep their number.
    return static_cast<int32_t>(hash);
}

// Both layers play pianos of the catalogue unless a case says otherwise.
std::vector<SNamedValue> withKnownPianos(std::vector<SNamedValue> values) {
    // Without a known hash each layer would add an unknown-piano issue and turn the result into
    // converted with issues, and cases that expect a plain conversion would fail. The two entries
    // go to the front so that a case's own entry for the same parameter comes after them.
    values.insert(
        values.begin(),
        {{"PianoA", "Param_Pno_kNameHash_Private", hashValue(SKnownSounds::GrandPiano())},
         {"PianoB", "Param_Pno_kNameHash_Private", hashValue(SKnownSounds::OtherInstrumentPiano())}});
    return values;
}

// The piano hash has three outcomes. A known piano with a newer version in the catalogue gets the
// newest hash, as GrandPiano becomes GrandPianoNewest. A known piano the catalogue lacks keeps its
// hash, and the result stays converted. A piano no name list knows also keeps its hash, but adds
// an issue for its layer and changes the result.
TEST(Korvo4PianoConverter, Cases) {
    // Touch has one value fewer in the destination: 0, 1 and 2 stay, and 3 becomes 2. Whether an
    // equaliser value stays depends on the piano's bank, and a value that may not stay becomes 0.
    // Value 5 stays on bank 2 but not on bank 0, 6 does not stay on bank 2, 7 stays on bank 3, 3
    // stays on bank 4, and 9 becomes 0 even on bank 3. The two layers carry different banks or
    // values, so mixing up the layers would show.
    const SKorvo4Case cases[] = {
        {"levels of both layers into the common buffer, the rest of each layer into its own",
         withKnownPianos({{"PianoA", "Param_Pno_kLevel", 90},
                          {"PianoA", "Param_Pno_kLevel_Whl", -127},
                          {"PianoA", "Param_Pno_kLevel_AT", 5},
                          {"PianoA", "Param_Pno_kLevel_Pdl", 127},
                          {"PianoB", "Param_Pno_kLevel", 12},
                          {"PianoB", "Param_Pno_kLevel_Whl", 3},
                          {"PianoB", "Param_Pno_kLevel_AT", -4},
                          {"PianoB", "Param_Pno_kLevel_Pdl", -100},
                          {"PianoB", "Param_Pno_kOctaveShift", -6},
                          {"PianoB", "Param_Pno_kPitchStickEnable", 1},
                          {"PianoB", "Param_Pno_kSustainEnable", 0},
                          {"PianoB", "Param_Pno_kBank", 5},
                          {"PianoB", "Param_Pno_kEntry", 19},
                          {"PianoB", "Param_Pno_kVariation", 3},
                          {"PianoB", "Param_Pno_kAcoustic", 2},
                          {"PianoB", "Param_Pno_kPedalNoise", 1}}),
         {{"PnoCom", "Edt_PnoCom_kLayerLevelPnoA", 90},
          {"PnoCom", "Edt_PnoCom_kLayerLevelPnoA_Whl", -127},
          {"PnoCom", "Edt_PnoCom_kLayerLevelPnoA_AT", 5},
          {"PnoCom", "Edt_PnoCom_kLayerLevelPnoA_Pdl", 127},
          {"PnoCom", "Edt_PnoCom_kLayerLevelPnoB", 12},
          {"PnoCom", "Edt_PnoCom_kLayerLevelPnoB_Whl", 3},
          {"PnoCom", "Edt_PnoCom_kLayerLevelPnoB_AT", -4},
          {"PnoCom", "Edt_PnoCom_kLayerLevelPnoB_Pdl", -100},
          {"PnoB", "Edt_Pno_kOctaveShift", -6},
          {"PnoB", "Edt_Pno_kPStickEnable", 1},
          {"PnoB", "Edt_Pno_kSustainEnable", 0},
          {"PnoB", "Edt_Pno_kBank", 5},
          {"PnoB", "Edt_Pno_kEntry", 19},
          {"PnoB", "Edt_Pno_kVariation", 3},
          {"PnoB", "Edt_Pno_kAcoustic", 2},
          {"PnoB", "Edt_Pno_kPedalNoise", 1},
          {"PnoA", "Edt_Pno_kNameHash_Private", hashValue(SKnownSounds::GrandPianoNewest())},
          {"PnoA", "Edt_Pno_kSustainEnable", 1},
          {"PnoB", "Edt_Pno_kNameHash_Private", hashValue(SKnownSounds::OtherInstrumentPiano())}}},
        {"touch",
         withKnownPianos({{"PianoA", "Param_Pno_kKbdTouch", 3}, {"PianoB", "Param_Pno_kKbdTouch", 0}}),
         {{"PnoA", "Edt_Pno_kKbdTouch", 2}, {"PnoB", "Edt_Pno_kKbdTouch", 0}}},
        {"touch 1 and 2",
         withKnownPianos({{"PianoA", "Param_Pno_kKbdTouch", 1}, {"PianoB", "Param_Pno_kKbdTouch", 2}}),
         {{"PnoA", "Edt_Pno_kKbdTouch", 1}, {"PnoB", "Edt_Pno_kKbdTouch", 2}}},
        {"equaliser 5 stays on a bank-2 piano, not on a bank-0 piano",
         withKnownPianos({{"PianoA", "Param_Pno_kBank", 2},
                          {"PianoA", "Param_Pno_kEq", 5},
                          {"PianoB", "Param_Pno_kBank", 0},
                          {"PianoB", "Param_Pno_kEq", 5}}),
         {{"PnoA", "Edt_Pno_kEq", 5}, {"PnoB", "Edt_Pno_kEq", 0}}},
        {"equaliser 9 is always flat, 7 stays on a bank-3 piano",
         withKnownPianos({{"PianoA", "Param_Pno_kBank", 3},
                          {"PianoA", "Param_Pno_kEq", 9},
                          {"PianoB", "Param_Pno_kBank", 3},
                          {"PianoB", "Param_Pno_kEq", 7}}),
         {{"PnoA", "Edt_Pno_kEq", 0}, {"PnoB", "Edt_Pno_kEq", 7}}},
        {"equaliser 3 stays on a bank-4 piano, 6 not on a bank-2 piano",
         withKnownPianos({{"PianoA", "Param_Pno_kBank", 4},
                          {"PianoA", "Param_Pno_kEq", 3},
                          {"PianoB", "Param_Pno_kBank", 2},
                          {"PianoB", "Param_Pno_kEq", 6}}),
         {{"PnoA", "Edt_Pno_kEq", 3}, {"PnoB", "Edt_Pno_kEq", 0}}},
        {"pianos no name list knows keep their hashes, one issue per layer",
         {{"PianoA", "Param_Pno_kNameHash_Private", hashValue(SKnownSounds::Unknown())}},
         {{"PnoA", "Edt_Pno_kNameHash_Private", hashValue(SKnownSounds::Unknown())},
          {"PnoB", "Edt_Pno_kNameHash_Private", 0}},
         {UnknownPiano("Zezud A"), UnknownPiano("Zezud B")},
         EConversionResult_ConvertedWithIssues},
        {"a known piano the catalogue lacks keeps its hash silently",
         {{"PianoA", "Param_Pno_kNameHash_Private", hashValue(SKnownSounds::MissingPiano())},
          {"PianoB", "Param_Pno_kNameHash_Private", hashValue(SKnownSounds::GrandPiano())}},
         {{"PnoA", "Edt_Pno_kNameHash_Private", hashValue(SKnownSounds::MissingPiano())},
          {"PnoB", "Edt_Pno_kNameHash_Private", hashValue(SKnownSounds::GrandPianoNewest())}},
         {},
         EConversionResult_Converted},
    };
    // The result and issue checks are EXPECT macros, so a mismatch there does not stop the later
    // cases, and the trace set from the case's name tells which one failed.
    for (const SKorvo4Case& c : cases)
        ExpectKorvo4Conversion(kPiano, c);
}

} // namespace
