// The synth layers of Korvo 3 programs in Korvo 4 programs: layer settings, extern sections
// in the synth's place, filter, envelopes, arpeggiator, LFO, keyboard hold, and the
// oscillators with their samples (sound library in SoundLibraryHome.cpp).
#include "converter/Korvo4SynthConverter.h"

#include "tests/converter/Korvo4Conversion.h"
#include "tests/converter/SoundLibraryHome.h"

#include <gtest/gtest.h>

namespace {

using namespace ConverterTest;
using programConverter::EConversionResult_Converted;
using programConverter::EConversionResult_ConvertedWithIssues;
using programConverter::EConversionResult_Failed;

// Each case of this file goes through this one section, so the expected values and issues are
// those of the synth converter. The input names fields of Korvo 3 buffers such as SynthA, the
// expectation those of Korvo 4 buffers such as SynA and SynA_sound.
const FSection kSynth = RunSection<korvo4::CKorvo4SynthConverter>;

// The keyboard settings of a slot come from its synth section when that is on, and from the extern
// section when only that is on. With zone 7 in the synth and zone 8 in the extern, slot A ends up
// with 4 when both are on and with 6 when the extern is alone. Having both on is reported only if
// the slot itself plays: kSlotEnable holds one bit per slot, 1 for A and 2 for B, so the value 1
// keeps the clash in slot B silent.
TEST(Korvo4SynthConverter, LayerSettings) {
    // Several settings are renumbered and not copied. The arpeggiator range is multiplied by 32 (3
    // gives 96, 1 gives 32), voice modes 1 and 2 change places, and vibrato modes 1 and 3 both
    // become 2 while 4 and 5 become 3 and 4. Keyboard hold is written twice: once for the layer
    // that has it, and once in the common buffer, where layer B alone is enough to set it. Layer C
    // has no counterpart in the input and is expected at level 127.
    const SKorvo4Case cases[] = {
        {"levels of both layers into the common buffer",
         {{"SynthCommonA", "Param_Syn_kLevel", 100},
          {"SynthCommonA", "Param_Syn_kLevel_Whl", 20},
          {"SynthCommonA", "Param_Syn_kLevel_AT", -20},
          {"SynthCommonA", "Param_Syn_kLevel_Pdl", 127},
          {"SynthCommonB", "Param_Syn_kLevel", 1},
          {"SynthCommonB", "Param_Syn_kLevel_Pdl", -127}},
         {{"SynCom", "Edt_SynCom_kLayerLevelSynA", 100},
          {"SynCom", "Edt_SynCom_kLayerLevelSynA_Whl", 20},
          {"SynCom", "Edt_SynCom_kLayerLevelSynA_AT", -20},
          {"SynCom", "Edt_SynCom_kLayerLevelSynA_Pdl", 127},
          {"SynCom", "Edt_SynCom_kLayerLevelSynB", 1},
          {"SynCom", "Edt_SynCom_kLayerLevelSynB_Pdl", -127},
          {"SynCom", "Edt_SynCom_kLayerLevelSynC", 127}}},
        {"synth and extern both on in slot A: the synth's settings, one issue",
         {{"MultiCommon", "Param_Com_kSlotEnable", 3},
          {"SynthCommonA", "Param_Syn_kEnable", 1},
          {"SynthCommonA", "Param_Syn_kKbZone", 7},
          {"SynthCommonA", "Param_Syn_kOctaveShift", 2},
          {"SynthCommonA", "Param_Syn_kPitchStickEnable", 0},
          {"ExternA", "Param_Ext_kEnable", 1},
          {"ExternA", "Param_Ext_kKbZone", 8},
          {"ExternA", "Param_Ext_kOctaveShift", -3}},
         {{"SynA", "Edt_Syn_kKbZone", 4},
          {"SynA", "Edt_Syn_kOctaveShift", 2},
          {"SynA", "Edt_Syn_kPStickEnable", 0}},
         {{"Synth A", "Unable to activate both synth and extern sections on layer A"}},
         EConversionResult_ConvertedWithIssues},
        {"only the extern on in slot A: its keyboard settings",
         {{"MultiCommon", "Param_Com_kSlotEnable", 3},
          {"SynthCommonA", "Param_Syn_kKbZone", 7},
          {"ExternA", "Param_Ext_kEnable", 1},
          {"ExternA", "Param_Ext_kKbZone", 8},
          {"ExternA", "Param_Ext_kOctaveShift", -3},
          {"ExternA", "Param_Ext_kPitchStickEnable", 1},
          {"ExternA", "Param_Ext_kSustainEnable", 0}},
         {{"SynA", "Edt_Syn_kKbZone", 6},
          {"SynA", "Edt_Syn_kOctaveShift", -3},
          {"SynA", "Edt_Syn_kPStickEnable", 1},
          {"SynA", "Edt_Syn_kSustainEnable", 0}}},
        {"both on in slot B while only slot A plays: the synth's, no issue",
         {{"MultiCommon", "Param_Com_kSlotEnable", 1},
          {"SynthCommonB", "Param_Syn_kEnable", 1},
          {"SynthCommonB", "Param_Syn_kOctaveShift", 5},
          {"ExternB", "Param_Ext_kEnable", 1},
          {"ExternB", "Param_Ext_kOctaveShift", -5}},
         {{"SynB", "Edt_Syn_kOctaveShift", 5}}},
        {"only the extern on in slot B, slot B on",
         {{"MultiCommon", "Param_Com_kSlotEnable", 2},
          {"ExternB", "Param_Ext_kEnable", 1},
          {"ExternB", "Param_Ext_kOctaveShift", -5}},
         {{"SynB", "Edt_Syn_kOctaveShift", -5}, {"SynA", "Edt_Syn_kOctaveShift", 0}}},
        {"arpeggiator, voice, glide and vibrato",
         {{"SynthA", "Param_Syn_kArpRun", 1},
          {"SynthA", "Param_Syn_kArpKbdSync", 1},
          {"SynthA", "Param_Syn_kArpPattern", 2},
          {"SynthA", "Param_Syn_kArpRange", 3},
          {"SynthA", "Param_Syn_kArpClkEnable", 1},
          {"SynthA", "Param_Syn_kArpRateClkDiv", 99},
          {"SynthA", "Param_Syn_kArpRateClkDiv_Whl", -7},
          {"SynthA", "Param_Syn_kArpRateClkDiv_AT", 8},
          {"SynthA", "Param_Syn_kArpRateClkDiv_Pdl", 9},
          {"SynthA", "Param_Syn_kVoiceMode", 1},
          {"SynthA", "Param_Syn_kGlideRate", 77},
          {"SynthA", "Param_Syn_kUnison", 3},
          {"SynthA", "Param_Syn_kVibratoMode", 1},
          {"SynthB", "Param_Syn_kArpRange", 1},
          {"SynthB", "Param_Syn_kVoiceMode", 2},
          {"SynthB", "Param_Syn_kVibratoMode", 3}},
         {{"SynA", "Edt_Syn_kArpRun", 1},
          {"SynA", "Edt_Syn_kArpKbdSync", 1},
          {"SynA", "Edt_Syn_kArpDir", 2},
          {"SynA", "Edt_Syn_kArpRange", 96},
          {"SynA", "Edt_Syn_kArpClkEnable", 1},
          {"SynA", "Edt_Syn_kArpRateClkDiv", 99},
          {"SynA", "Edt_Syn_kArpRateClkDiv_Whl", -7},
          {"SynA", "Edt_Syn_kArpRateClkDiv_AT", 8},
          {"SynA", "Edt_Syn_kArpRateClkDiv_Pdl", 9},
          {"SynA", "Edt_Syn_kVoiceMode", 2},
          {"SynA", "Edt_Syn_kGlideRate", 77},
          {"SynA", "Edt_Syn_kOscUnison", 3},
          {"SynA", "Edt_Syn_kVibMode", 2},
          {"SynB", "Edt_Syn_kArpRange", 32},
          {"SynB", "Edt_Syn_kVoiceMode", 1},
          {"SynB", "Edt_Syn_kVibMode", 2}}},
        {"vibrato modes 4 and 5",
         {{"SynthA", "Param_Syn_kVibratoMode", 4}, {"SynthB", "Param_Syn_kVibratoMode", 5}},
         {{"SynA", "Edt_Syn_kVibMode", 3}, {"SynB", "Edt_Syn_kVibMode", 4}}},
        {"keyboard hold in layer B alone",
         {{"SynthB", "Param_Syn_kKbdHold", 1}},
         {{"SynCom", "Edt_SynCom_kKbdHoldEnableCommon", 1},
          {"SynA", "Edt_Syn_kKbdHoldEnableLayer", 0},
          {"SynB", "Edt_Syn_kKbdHoldEnableLayer", 1}}},
        {"no keyboard hold",
         {},
         {{"SynCom", "Edt_SynCom_kKbdHoldEnableCommon", 0},
          {"SynA", "Edt_Syn_kKbdHoldEnableLayer", 0},
          {"SynB", "Edt_Syn_kKbdHoldEnableLayer", 0}}},
        {"a vibrato mode outside the rule stops the conversion without an issue",
         {{"SynthA", "Param_Syn_kVoiceMode", 2}},
         {{"SynA", "Edt_Syn_kVoiceMode", 1}},
         {},
         EConversionResult_Failed,
         {{"SynthA", "Param_Syn_kVibratoMode", 6}}},
        {"a voice mode outside the rule stops the conversion",
         {},
         {{"SynB", "Edt_Syn_kVoiceMode", 0}},
         {},
         EConversionResult_Failed,
         {{"SynthA", "Param_Syn_kVoiceMode", 3}}},
        {"a filter type outside the rule stops the conversion",
         {},
         {},
         {},
         EConversionResult_Failed,
         {{"SynthB", "Param_Syn_kFltType", 6}}},
    };
    // The cases that end in Failed pass their unconvertible value in the sixth member, apart from
    // the ordinary input. A failure does not undo earlier work: with vibrato mode 6 in layer A,
    // the voice mode 2 of the same layer has already arrived as 1, so the voice mode has to be
    // converted before the vibrato mode.
    for (const SKorvo4Case& c : cases)
        ExpectKorvo4Conversion(kSynth, c);
}

// The sign of the filter modulation picks the envelope. A positive amount takes attack, decay,
// release and velocity from the modulation envelope (5, 6, 7 and 0 in the second case). A negative
// one gets the fixed shape 0, 127, 127, 1 and ignores the attack of 50 that the first case sets.
// The amplitude envelope is copied either way.
TEST(Korvo4SynthConverter, FilterAndEnvelopes) {
    // Resonance and its modulation amounts shrink to three quarters, rounded towards zero: 127
    // gives 95, 5 gives 3 and -5 gives -3. The envelope amount is the size of the modulation
    // scaled from 60 to 127, so -30 gives 63 and 60 gives 127. Keyboard tracking adds 24 to the
    // frequency with a ceiling of 127: 20 becomes 44, and 110 would be 134 but stops at 127.
    // Without tracking 110 stays 110.
    const SKorvo4Case cases[] = {
        {"resonance three quarters, frequency raised with tracking, negative modulation",
         {{"SynthA", "Param_Syn_kFltType", 3},
          {"SynthA", "Param_Syn_kFltRes", 127},
          {"SynthA", "Param_Syn_kFltRes_Whl", -127},
          {"SynthA", "Param_Syn_kFltRes_AT", 5},
          {"SynthA", "Param_Syn_kFltRes_Pdl", -5},
          {"SynthA", "Param_Syn_kFltDrive", 2},
          {"SynthA", "Param_Syn_kFltKbdTrk", 1},
          {"SynthA", "Param_Syn_kFltFreq", 110},
          {"SynthA", "Param_Syn_kFltFreq_Whl", -3},
          {"SynthA", "Param_Syn_kFltFreq_AT", 4},
          {"SynthA", "Param_Syn_kFltFreq_Pdl", -127},
          {"SynthA", "Param_Syn_kFltMod", -30},
          {"SynthA", "Param_Syn_kModEnvAtc", 50},
          {"SynthA", "Param_Syn_kAmpEnvAtc", 1},
          {"SynthA", "Param_Syn_kAmpEnvDcy", 2},
          {"SynthA", "Param_Syn_kAmpEnvRls", 3},
          {"SynthA", "Param_Syn_kAmpEnvVel", 3}},
         {{"SynA_sound", "Edt_Syn_kFltType", 3},        {"SynA_sound", "Edt_Syn_kFltRes", 95},
          {"SynA_sound", "Edt_Syn_kFltRes_Whl", -95},   {"SynA_sound", "Edt_Syn_kFltRes_AT", 3},
          {"SynA_sound", "Edt_Syn_kFltRes_Pdl", -3},    {"SynA_sound", "Edt_Syn_kFltDrive", 2},
          {"SynA_sound", "Edt_Syn_kFltKbdTrk", 1},      {"SynA_sound", "Edt_Syn_kFltFreq", 127},
          {"SynA_sound", "Edt_Syn_kFltFreq_Whl", -3},   {"SynA_sound", "Edt_Syn_kFltFreq_AT", 4},
          {"SynA_sound", "Edt_Syn_kFltFreq_Pdl", -127}, {"SynA_sound", "Edt_Syn_kFltEnvAmt", 63},
          {"SynA_sound", "Edt_Syn_kFltEnvAtk", 0},      {"SynA_sound", "Edt_Syn_kFltEnvDcy", 127},
          {"SynA_sound", "Edt_Syn_kFltEnvRls", 127},    {"SynA_sound", "Edt_Syn_kFltEnvVel", 1},
          {"SynA_sound", "Edt_Syn_kFltEnable", 1},      {"SynA_sound", "Edt_Syn_kAmpEnvAtk", 1},
          {"SynA_sound", "Edt_Syn_kAmpEnvDcy", 2},      {"SynA_sound", "Edt_Syn_kAmpEnvRls", 3},
          {"SynA_sound", "Edt_Syn_kAmpEnvVel", 3}}},
        {"frequency kept without tracking, positive modulation runs the modulation envelope",
         {{"SynthB", "Param_Syn_kFltKbdTrk", 0},
          {"SynthB", "Param_Syn_kFltFreq", 110},
          {"SynthB", "Param_Syn_kFltMod", 60},
          {"SynthB", "Param_Syn_kModEnvAtc", 5},
          {"SynthB", "Param_Syn_kModEnvDcy", 6},
          {"SynthB", "Param_Syn_kModEnvRls", 7},
          {"SynthB", "Param_Syn_kModEnvVel", 0}},
         {{"SynB_sound", "Edt_Syn_kFltFreq", 110},
          {"SynB_sound", "Edt_Syn_kFltEnvAmt", 127},
          {"SynB_sound", "Edt_Syn_kFltEnvAtk", 5},
          {"SynB_sound", "Edt_Syn_kFltEnvDcy", 6},
          {"SynB_sound", "Edt_Syn_kFltEnvRls", 7},
          {"SynB_sound", "Edt_Syn_kFltEnvVel", 0},
          {"SynB_sound", "Edt_Syn_kFltEnable", 1}}},
        {"a low frequency with tracking rises by two octaves",
         {{"SynthB", "Param_Syn_kFltKbdTrk", 3}, {"SynthB", "Param_Syn_kFltFreq", 20}},
         {{"SynB_sound", "Edt_Syn_kFltFreq", 44}}},
    };
    // Rounding, ceiling and sign are each hit by at least one value here, so a change from
    // truncation to rounding shows up at once: 5 would then give a resonance amount of 4.
    for (const SKorvo4Case& c : cases)
        ExpectKorvo4Conversion(kSynth, c);
}

// The sign of kOscMod decides where the modulation goes. Positive amounts drive the oscillator
// envelope unscaled, and a filter LFO amount then still reaches the LFO as destination 3. Negative
// amounts need the LFO for themselves, with a destination that depends on the oscillator
// configuration: 1 for configuration 2, and 2 for configuration 1. At zero the LFO destination and
// amount stay at their defaults, 0 and 32, even though the first case sets a filter LFO amount of
// 50.
TEST(Korvo4SynthConverter, OscillatorModulation) {
    // For configuration 2 a negative amount is turned round and scaled from 60 to 127 with
    // truncation: -60 gives 127, the wheel's 60 gives -127 and aftertouch -1 gives 2.
    // Configuration 1 uses the curve tested in ConfigurationOneCurve instead, so the same -60
    // gives only 62. The oscillator envelope takes its shape by the filter's rule: filter
    // modulation 10 brings in the modulation envelope 21, 22, 23, while the case that sets no
    // filter modulation gets 0, 127, 127.
    const SKorvo4Case cases[] = {
        {"LFO settings copied; no modulation leaves the Korvo 4 defaults",
         {{"SynthA", "Param_Syn_kLFOWave", 4},
          {"SynthA", "Param_Syn_kLFOClkEnable", 1},
          {"SynthA", "Param_Syn_kLFORateClkDiv", 11},
          {"SynthA", "Param_Syn_kLFORateClkDiv_Whl", -12},
          {"SynthA", "Param_Syn_kLFORateClkDiv_AT", 13},
          {"SynthA", "Param_Syn_kLFORateClkDiv_Pdl", -14},
          {"SynthA", "Param_Syn_kFltLFOAmt", 50}},
         {{"SynA_sound", "Edt_Syn_kLFOWave", 4},
          {"SynA_sound", "Edt_Syn_kLFOClkEnable", 1},
          {"SynA_sound", "Edt_Syn_kLFORateClkDiv", 11},
          {"SynA_sound", "Edt_Syn_kLFORateClkDiv_Whl", -12},
          {"SynA_sound", "Edt_Syn_kLFORateClkDiv_AT", 13},
          {"SynA_sound", "Edt_Syn_kLFORateClkDiv_Pdl", -14},
          {"SynA_sound", "Edt_Syn_kLFODst", 0},
          {"SynA_sound", "Edt_Syn_kLFOAmt", 32},
          {"SynA_sound", "Edt_Syn_kOscEnvAmt", 0},
          {"SynA_sound", "Edt_Syn_kOscEnvDcy", 59},
          {"SynA_sound", "Edt_Syn_kOscEnvDst", 0}}},
        {"positive modulation drives the oscillator envelope shaped as the filter's",
         {{"SynthA", "Param_Syn_kOscMod", 40},
          {"SynthA", "Param_Syn_kOscMod_Whl", -60},
          {"SynthA", "Param_Syn_kOscMod_AT", 60},
          {"SynthA", "Param_Syn_kOscMod_Pdl", 1},
          {"SynthA", "Param_Syn_kFltMod", 10},
          {"SynthA", "Param_Syn_kModEnvAtc", 21},
          {"SynthA", "Param_Syn_kModEnvDcy", 22},
          {"SynthA", "Param_Syn_kModEnvRls", 23},
          {"SynthA", "Param_Syn_kModEnvVel", 1},
          {"SynthA", "Param_Syn_kFltLFOAmt", 50},
          {"SynthA", "Edt_Syn_kOscConf", 1}},
         {{"SynA_sound", "Edt_Syn_kOscEnvAmt", 40},
          {"SynA_sound", "Edt_Syn_kOscEnvAmt_Whl", -60},
          {"SynA_sound", "Edt_Syn_kOscEnvAmt_AT", 60},
          {"SynA_sound", "Edt_Syn_kOscEnvAmt_Pdl", 1},
          {"SynA_sound", "Edt_Syn_kOscEnvAtk", 21},
          {"SynA_sound", "Edt_Syn_kOscEnvDcy", 22},
          {"SynA_sound", "Edt_Syn_kOscEnvRls", 23},
          {"SynA_sound", "Edt_Syn_kOscEnvVel", 1},
          {"SynA_sound", "Edt_Syn_kLFODst", 3},
          {"SynA_sound", "Edt_Syn_kLFOAmt", 50},
          {"SynA_sound", "Edt_Syn_kOscEnvDst", 1}}},
        {"positive modulation of configuration 2 without filter LFO",
         {{"SynthB", "Param_Syn_kOscMod", 1}, {"SynthB", "Edt_Syn_kOscConf", 2}},
         {{"SynB_sound", "Edt_Syn_kOscEnvAmt", 1},
          {"SynB_sound", "Edt_Syn_kOscEnvAtk", 0},
          {"SynB_sound", "Edt_Syn_kOscEnvDcy", 127},
          {"SynB_sound", "Edt_Syn_kOscEnvRls", 127},
          {"SynB_sound", "Edt_Syn_kOscEnvVel", 1},
          {"SynB_sound", "Edt_Syn_kLFODst", 0},
          {"SynB_sound", "Edt_Syn_kOscEnvDst", 0}}},
        {"negative modulation of configuration 2 is an LFO amount on destination 1",
         {{"SynthA", "Param_Syn_kOscMod", -60},
          {"SynthA", "Param_Syn_kOscMod_Whl", 60},
          {"SynthA", "Param_Syn_kOscMod_AT", -1},
          {"SynthA", "Edt_Syn_kOscConf", 2}},
         {{"SynA_sound", "Edt_Syn_kLFODst", 1},
          {"SynA_sound", "Edt_Syn_kLFOAmt", 127},
          {"SynA_sound", "Edt_Syn_kLFOAmt_Whl", -127},
          {"SynA_sound", "Edt_Syn_kLFOAmt_AT", 2},
          {"SynA_sound", "Edt_Syn_kLFOAmt_Pdl", 0},
          {"SynA_sound", "Edt_Syn_kOscEnvAmt", 0}}},
        {"negative modulation of configuration 1 follows the curve on destination 2",
         {{"SynthB", "Param_Syn_kOscMod", -60},
          {"SynthB", "Param_Syn_kOscMod_Whl", 31},
          {"SynthB", "Edt_Syn_kOscConf", 1}},
         {{"SynB_sound", "Edt_Syn_kLFODst", 2},
          {"SynB_sound", "Edt_Syn_kLFOAmt", 62},
          {"SynB_sound", "Edt_Syn_kLFOAmt_Whl", -24}}},
        {"negative modulation of another configuration is dropped, the filter LFO kept",
         {{"SynthA", "Param_Syn_kOscMod", -10},
          {"SynthA", "Edt_Syn_kOscConf", 5},
          {"SynthA", "Param_Syn_kFltLFOAmt", 9}},
         {{"SynA_sound", "Edt_Syn_kLFODst", 3}, {"SynA_sound", "Edt_Syn_kLFOAmt", 9}},
         {{"Synth A", "Second oscillator will not be applied"}},
         EConversionResult_ConvertedWithIssues},
    };
    // The last case shows the order of preference when a negative amount has no equivalent: the
    // amount is dropped with an issue, which frees the LFO for the filter amount 9 on destination
    // 3.
    for (const SKorvo4Case& c : cases)
        ExpectKorvo4Conversion(kSynth, c);
}

// The curve turns the sign round but is not symmetric, so neither half can be derived from the
// other. At 31 both sides have the size 24, yet -60 gives 62 while 60 gives only -46.
TEST(Korvo4SynthConverter, ConfigurationOneCurve) {
    // Expected results for -60 to -1 in that order, twenty to a row. The curve has no single
    // slope: it falls by one or two per step at first, drops from 36 at -42 to 31 at -41, and runs
    // on gently down to 1. A formula put in its place has to reproduce that jump as well.
    const int negative[] = {62, 61, 60, 59, 57, 55, 54, 52, 51, 49, 48, 47, 45, 44, 42, 41, 39, 38, 36, 31,
                            31, 30, 30, 29, 28, 28, 27, 25, 25, 24, 23, 22, 22, 21, 20, 19, 19, 18, 17, 16,
                            15, 15, 14, 13, 12, 12, 11, 10, 9,  8,  8,  7,  6,  5,  5,  4,  3,  2,  2,  1};
    // Adding 60 turns the amount into the index: -60 reads entry 0 and -1 reads entry 59, the last
    // one.
    for (int v = -60; v <= -1; ++v)
        EXPECT_EQ(korvo4::oscModToLfoAmount(v), negative[v + 60]) << v;
    // Zero lies between the two halves and must give no LFO amount at all.
    EXPECT_EQ(korvo4::oscModToLfoAmount(0), 0);
    EXPECT_EQ(korvo4::oscModToLfoAmount(1), -1);
    EXPECT_EQ(korvo4::oscModToLfoAmount(31), -24);
    // The far end of the positive half, where mirroring the table would wrongly give -62.
    EXPECT_EQ(korvo4::oscModToLfoAmount(60), -46);
}

// The Korvo 3 bank and wave of layer B as the Korvo 4 oscillator of layer B.
struct SOscillatorCase {
    int bank;
    int wave;
    // Category and wave together pick the Korvo 4 oscillator, and the wave numbers start again in
    // each category. The Korvo 4 bank is not in the case because it is the same for a whole table
    // of cases.
    int category;
    int k4wave;
    // Null means that the wave has an equivalent the converter accepts silently. Otherwise this is
    // the text of the single issue expected.
    const char* issue = nullptr;
};

// Runs one bank and wave through layer B and checks the three numbers that select the oscillator.
// The issue decides the expected result too, so a case cannot ask for an issue and a plain
// Converted at once.
void expectOscillator(const SOscillatorCase& o, int k4bank) {
    std::vector<SIssue> issues;
    if (o.issue)
        issues.push_back({"Synth B", o.issue});
    // Kept in a named string because the case below takes only a pointer to its characters, which
    // has to stay valid until the check is done.
    const std::string name = "bank " + std::to_string(o.bank) + " wave " + std::to_string(o.wave);
    // Mode 1 is expected in SynB, not in SynB_sound where the oscillator is. It sets these layers
    // apart from sample layers, which get mode 0.
    ExpectKorvo4Conversion(kSynth,
                           {name.c_str(),
                            {{"SynthB", "Edt_Syn_kOscBank", o.bank}, {"SynthB", "Edt_Syn_kOscWave", o.wave}},
                            {{"SynB_sound", "Edt_Syn_kOscBank", k4bank},
                             {"SynB_sound", "Edt_Syn_kOscCat", o.category},
                             {"SynB_sound", "Edt_Syn_kOscWave", o.k4wave},
                             {"SynB", "Edt_Syn_kMode", 1}},
                            issues,
                            o.issue ? EConversionResult_ConvertedWithIssues : EConversionResult_Converted});
}

// Banks 0 and 2 both lead to Korvo 4 bank 0. Waves 0 to 5 of bank 0 keep their number in category
// 0, while 6 and 7 move to other categories. Waves 8 and 9 become wave 2 without an issue, but a
// wave of bank 2 becomes the same wave 2 with one.
TEST(Korvo4SynthConverter, AnalogClassicAndFormant) {
    const SOscillatorCase cases[] = {
        {0, 0, 0, 0},
        {0, 1, 0, 1},
        {0, 2, 0, 2},
        {0, 3, 0, 3},
        {0, 4, 0, 4},
        {0, 5, 0, 5},
        {0, 6, 4, 5},
        {0, 7, 6, 2},
        {0, 8, 0, 2},
        {0, 9, 0, 2},
        {2, 17, 0, 2, "Mapping Formant to Classic Saw"},
    };
    for (const SOscillatorCase& c : cases)
        expectOscillator(c, 0);
}

// Bank 1 leads to bank 3, and the table together with the loops below covers each wave from 0 to
// 45. Waves 2 to 6 fall back to wave 0 with an issue naming the harmonic, whereas wave 8 shares
// wave 7 silently.
TEST(Korvo4SynthConverter, WaveTables) {
    // The single entries are those that break the runs below. Waves 25 and 26 arrive in reverse
    // order, as 10 and 9, and 34, 35 and 39 continue category 2 with 11, 12 and 13. Wave 46 is the
    // first unknown number. It ends at category 0, wave 2, exactly where wave 42 belongs, so only
    // the issue tells the two apart.
    std::vector<SOscillatorCase> cases = {
        {1, 0, 3, 0},
        {1, 1, 3, 1},
        {1, 2, 3, 0, "Mapping wavetable 4th harmonic to 2nd harmonic"},
        {1, 3, 3, 0, "Mapping wavetable 5th harmonic to 2nd harmonic"},
        {1, 4, 3, 0, "Mapping wavetable 6th harmonic to 2nd harmonic"},
        {1, 5, 3, 0, "Mapping wavetable 7th harmonic to 2nd harmonic"},
        {1, 6, 3, 0, "Mapping wavetable 8th harmonic to 2nd harmonic"},
        {1, 7, 3, 7},
        {1, 8, 3, 7},
        {1, 9, 3, 9},
        {1, 25, 2, 10},
        {1, 26, 2, 9},
        {1, 34, 2, 11},
        {1, 35, 2, 12},
        {1, 39, 2, 13},
        {1, 46, 0, 2, "Unknown Wavetable"},
        {1, 399, 0, 2, "Unknown Wavetable"},
    };
    // The runs of consecutive waves differ only in their category and in the number subtracted.
    // This one fills category 1 from wave 0 to 5.
    for (int w = 10; w <= 15; ++w)
        cases.push_back({1, w, 1, w - 10});
    for (int w = 16; w <= 24; ++w)
        cases.push_back({1, w, 2, w - 16});
    for (int w = 27; w <= 33; ++w)
        cases.push_back({1, w, 4, w - 27});
    // Continues category 4 after the gap at 34 and 35: the previous run ended at 33 - 27 = 6, and
    // this one starts at 36 - 29 = 7.
    for (int w = 36; w <= 38; ++w)
        cases.push_back({1, w, 4, w - 29});
    for (int w = 40; w <= 45; ++w)
        cases.push_back({1, w, 0, w - 40});
    // Bank 3 is expected for the unknown waves as well: the bank is changed even when category and
    // wave fall back.
    for (const SOscillatorCase& c : cases)
        expectOscillator(c, 3);
}

// Korvo 3 has separate waves where Korvo 4 has one wave and a control value. Waves 0 and 1 both
// become wave 0, with control 36 and 78, and the pairs 2 and 3, 4 and 5 follow the same pattern.
// All of them land in category 6 of bank 0, and the control value found in the program is
// replaced.
TEST(Korvo4SynthConverter, SuperWaves) {
    struct SSuperCase {
        int wave;
        int k4wave;
        // The value that must stand in place of the 100 every case puts in.
        int control;
        const char* issue = nullptr;
    };
    // Wave 6 has no equivalent and gets the result of wave 1, plus an issue. Wave 8 is the first
    // unknown number and ends at wave 5 with control 0.
    const SSuperCase cases[] = {
        {0, 0, 36},
        {1, 0, 78},
        {2, 1, 36},
        {3, 1, 78},
        {4, 3, 36},
        {5, 3, 78},
        {6, 0, 78, "Mapping Superwave Strings to Saw"},
        {7, 2, 36},
        {8, 5, 0, "Unknown Supersaw"},
    };
    for (const SSuperCase& s : cases) {
        std::vector<SIssue> issues;
        if (s.issue)
            issues.push_back({"Synth A", s.issue});
        const std::string name = "superwave " + std::to_string(s.wave);
        // The modulation amounts of the control value stay as copied.
        ExpectKorvo4Conversion(
            kSynth, {name.c_str(),
                     {{"SynthA", "Edt_Syn_kOscBank", 3},
                      {"SynthA", "Edt_Syn_kOscWave", s.wave},
                      {"SynthA", "Edt_Syn_kOscCtrl", 100},
                      {"SynthA", "Edt_Syn_kOscCtrl_Whl", -50},
                      {"SynthA", "Edt_Syn_kOscCtrl_AT", 51},
                      {"SynthA", "Edt_Syn_kOscCtrl_Pdl", -52}},
                     {{"SynA_sound", "Edt_Syn_kOscBank", 0},
                      {"SynA_sound", "Edt_Syn_kOscCat", 6},
                      {"SynA_sound", "Edt_Syn_kOscWave", s.k4wave},
                      {"SynA_sound", "Edt_Syn_kOscCtrl", s.control},
                      {"SynA_sound", "Edt_Syn_kOscCtrl_Whl", -50},
                      {"SynA_sound", "Edt_Syn_kOscCtrl_AT", 51},
                      {"SynA_sound", "Edt_Syn_kOscCtrl_Pdl", -52},
                      {"SynA", "Edt_Syn_kMode", 1}},
                     issues,
                     s.issue ? EConversionResult_ConvertedWithIssues : EConversionResult_Converted});
    }
}

// Bank 4 marks a sample layer, which gets mode 0 and is identified by its name hash. Whether that
// hash is checked against the sound library depends on the configuration, so the same unknown hash
// passes silently without look-up and raises an issue with it. In both cases the hash itself is
// kept.
TEST(Korvo4SynthConverter, SamplesAndUnknownBanks) {
    // Hashes are unsigned 32-bit numbers but parameters hold signed ones. The bits stay the same,
    // so a hash of 0xFFFFFFFF is written and expected as -1.
    const auto hashValue = [](uint32_t hash) { return static_cast<int32_t>(hash); };
    SConversionConfig lookUp;
    // Cases that do not pass this configuration run without look-up.
    lookUp.lookUpSamples = true;
    // An unknown bank does not fail the conversion, unlike an unknown filter type or voice mode.
    // Bank 6 gives an issue and leaves the oscillator at bank 0, category 0, wave 2, and the wave
    // 7 of the input is not carried over.
    const SKorvo4Case cases[] = {
        {"without look-up a sample layer keeps its hash",
         {{"SynthA", "Edt_Syn_kOscBank", 4},
          {"SynthA", "Edt_Syn_kOscCtrl", 9},
          {"SynthA", "Param_Syn_kSmpNameHash_Private", hashValue(SKnownSounds::Unknown())}},
         {{"SynA", "Edt_Syn_kMode", 0},
          {"SynA", "Edt_Syn_kSmpNameHash_Private", hashValue(SKnownSounds::Unknown())},
          {"SynA_sound", "Edt_Syn_kOscCtrl", 9},
          {"SynA_sound", "Edt_Syn_kOscWave", 2}}},
        {"with look-up a sample takes its newest version",
         {{"SynthB", "Edt_Syn_kOscBank", 4},
          {"SynthB", "Param_Syn_kSmpNameHash_Private", hashValue(SKnownSounds::Sample())}},
         {{"SynB", "Edt_Syn_kMode", 0},
          {"SynB", "Edt_Syn_kSmpNameHash_Private", hashValue(SKnownSounds::SampleNewest())}},
         {},
         EConversionResult_Converted,
         {},
         lookUp},
        {"with look-up an unknown sample keeps its hash, with an issue",
         {{"SynthB", "Edt_Syn_kOscBank", 4},
          {"SynthB", "Param_Syn_kSmpNameHash_Private", hashValue(SKnownSounds::Unknown())}},
         {{"SynB", "Edt_Syn_kMode", 0},
          {"SynB", "Edt_Syn_kSmpNameHash_Private", hashValue(SKnownSounds::Unknown())}},
         {{"Synth B", "Unable to identify sample"}},
         EConversionResult_ConvertedWithIssues,
         {},
         lookUp},
        {"a bank outside the Korvo 3's keeps the Korvo 4 defaults",
         {{"SynthA", "Edt_Syn_kOscWave", 7}},
         {{"SynA", "Edt_Syn_kMode", 1},
          {"SynA_sound", "Edt_Syn_kOscBank", 0},
          {"SynA_sound", "Edt_Syn_kOscCat", 0},
          {"SynA_sound", "Edt_Syn_kOscWave", 2}},
         {{"Synth A", "Unknown Synth configuration"}},
         EConversionResult_ConvertedWithIssues,
         {{"SynthA", "Edt_Syn_kOscBank", 6}}},
    };
    for (const SKorvo4Case& c : cases)
        ExpectKorvo4Conversion(kSynth, c);
}

} // namespace
