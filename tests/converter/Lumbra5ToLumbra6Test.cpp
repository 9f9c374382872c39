// Lumbra 5 programs written to disk by the program builder, loaded and converted into
// Lumbra 6 programs: values, issue texts, results and the report's layers.
#include "converter/lumbra5_to_lumbra6.h"
#include "converter/lumbra6_conversion.h"

#include "tests/converter/ConversionCase.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using ConverterTest::SLumbra6Case;
using programConverter::SProgramReport;
using TestSupport::CProgramBuilder;

// These are the source-side names. The same layers are SynA and SynB in the expected values and
// Synth A and Synth B in the issue texts, so the three spellings cannot be swapped for one
// another.
const std::vector<std::string> kLumbra5Synths = {"SynthA", "SynthB"};

// Converts the program the way the driver finds it: saved, version checked, loaded.
ConverterTest::SLumbra6Conversion convertLumbra5(CProgramBuilder& builder) {
    // The version check and the conversion are handed over as functions, the same pair that the
    // table-driven test passes, so both routes exercise the same steps.
    return ConverterTest::ConvertSaved(builder, lumbra5::checkVersion, lumbra6::convertFromLumbra5);
}

// Each row gives a name, a version, the values to set, a second list for values the conversion has
// no mapping for (such as a release of 61), the expected values, the result and the issues; three
// rows add a final false. A Src value picks the target slots: 1 is PnoFxB, 2 both piano slots, 3
// SynFxA, 4 SynFxB and 6 all four, while rows that leave Src unset expect PnoFxA. Compressor
// amounts are scaled and then capped: 50 becomes 65, but 100 stops at 127. Changing a mapping in
// the converter means changing the matching row here.
const SLumbra6Case kLumbra5Cases[] = {
    {"Defaults",
     {1, 1},
     {},
     {},
     {{"MultiCom", "Edt_Com_kSplitPosition", 4}, {"PnoA", "Edt_Pno_kKbdZone", 1}},
     programConverter::EConversionResult_Converted,
     {}},
    {"ProgramWide",
     {1, 1},
     {{"MultiCom", "Edt_Com_kSplPos", 6},
      {"MultiCom", "Edt_Com_kSplMode", 1},
      {"MultiCom", "Edt_Com_kSplWidth", 2},
      {"MultiCom", "Edt_Com_kSlotPnoEnable", 3},
      {"MultiCom", "Edt_Com_kSlotSynFocus", 1},
      {"MultiCom", "Edt_Com_kTransposeValue", -4}},
     {},
     {{"MultiCom", "Edt_Com_kSplitPosition", 7},
      {"MultiCom", "Edt_Com_kSplitEnable", 1},
      {"MultiCom", "Edt_Com_kSplitWidth", 2},
      {"PnoCom", "Edt_PnoCom_kLayerEnable_private", 3},
      {"SynCom", "Edt_SynCom_kLayerFocus_private", 1},
      {"MultiCom", "Edt_Com_kTransposeValue", 1}},
     programConverter::EConversionResult_Converted,
     {}},
    {"SplitModeOtherThanOne",
     {1, 1},
     {{"MultiCom", "Edt_Com_kSplMode", 2}, {"MultiCom", "Edt_Com_kSplPos", 0}},
     {},
     {{"MultiCom", "Edt_Com_kSplitEnable", 0}, {"MultiCom", "Edt_Com_kSplitPosition", 1}},
     programConverter::EConversionResult_Converted,
     {}},
    {"PianoLayers",
     {1, 1},
     {{"PianoA", "Edt_Pno_kKbZone", 1},
      {"PianoB", "Edt_Pno_kKbZone", 3},
      {"PianoA", "Edt_Pno_kLevel", 100},
      {"PianoB", "Edt_Pno_kNameHash_Private", -123456},
      {"PianoA", "Edt_Pno_kTimbre", 5},
      {"PianoA", "Edt_Pno_kControlEnable", 1},
      {"PianoB", "Edt_Pno_kDynComp_revB", 2}},
     {},
     {{"PnoA", "Edt_Pno_kKbdZone", 2},
      {"PnoB", "Edt_Pno_kKbdZone", 1},
      {"PnoA", "Edt_Pno_kLayerLevel", 100},
      {"PnoB", "Edt_Pno_kNameHash_Private", -123456},
      {"PnoA", "Edt_Pno_kEq", 5},
      {"PnoB", "Edt_Pno_kEq", 0},
      {"PnoA", "Edt_Pno_kVolumePedalEnable", 1},
      {"PnoB", "Edt_Pno_kDynComp", 2},
      {"PnoA", "Edt_Pno_kUnison", 0}},
     programConverter::EConversionResult_Converted,
     {}},
    {"SynthLayers",
     {1, 1},
     {{"SynthA", "Edt_Syn_kAmpEnvDcyRls", 0},
      {"SynthB", "Edt_Syn_kAmpEnvDcyRls", 0},
      {"SynthA", "Edt_Syn_kVibratoRate", 35},
      {"SynthB", "Edt_Syn_kVibratoRate", 60},
      {"SynthA", "Edt_Syn_kVibratoDly", 1},
      {"SynthA", "Edt_Syn_kKbZone", 2},
      {"SynthB", "Edt_Syn_kVoiceMode_revB", 2},
      {"SynthA", "Edt_Syn_kSmpNameHash_Private", 77}},
     {},
     {{"SynA", "Edt_Syn_kVibRate", 74},
      {"SynB", "Edt_Syn_kVibRate", 127},
      {"SynA", "Edt_Syn_kVibDly", 15},
      {"SynB", "Edt_Syn_kVibDly", 7},
      {"SynA", "Edt_Syn_kKbdZone", 1},
      {"SynB", "Edt_Syn_kVoiceMode", 2},
      {"SynA", "Edt_Syn_kSmpNameHash_Private", 77},
      {"SynA", "Edt_Syn_kSmpId", 0}},
     programConverter::EConversionResult_ConvertedWithIssues,
     {{"Synth A", "Unable to map envelope release"}, {"Synth B", "Unable to map envelope release"}}},
    {"ReverbIntoEveryLayer",
     {1, 1},
     {{"Effects", "Edt_Effects_kRvbAmt", 64},
      {"Effects", "Edt_Effects_kRvbType", 4},
      {"Effects", "Edt_Effects_kRvbColor", 2}},
     {},
     {{"PnoFxA", "Edt_Effects_kRvbAmt", 44},
      {"PnoFxB", "Edt_Effects_kRvbAmt", 44},
      {"SynFxA", "Edt_Effects_kRvbAmt", 44},
      {"SynFxB", "Edt_Effects_kRvbAmt", 44},
      {"MultiCom", "Edt_Com_kEffectsRvbType", 5},
      {"MultiCom", "Edt_Com_kEffectsRvbColor", 2}},
     programConverter::EConversionResult_Converted,
     {}},
    {"AmpIntoPianoSlotA",
     {1, 1},
     {{"Effects", "Edt_Effects_kSpkType", 0},
      {"Effects", "Edt_Effects_kSpkEnable", 1},
      {"Effects", "Edt_Effects_kSpkAmt", 90}},
     {},
     {{"PnoFxA", "Edt_Effects_kAmpType", 3},
      {"PnoFxA", "Edt_Effects_kAmpEnable", 1},
      {"PnoFxA", "Edt_Effects_kAmpDrive", 90},
      {"PnoFxB", "Edt_Effects_kAmpEnable", 0},
      {"PnoCom", "Edt_PnoCom_kEffectsSectionModePno_private", 0},
      {"SynCom", "Edt_SynCom_kEffectsSectionModeSyn_private", 1}},
     programConverter::EConversionResult_Converted,
     {}},
    {"CompressorIntoSynthSlotB",
     {1, 1},
     {{"Effects", "Edt_Effects_kSpkSrc", 4},
      {"Effects", "Edt_Effects_kSpkType", 4},
      {"Effects", "Edt_Effects_kSpkEnable", 1},
      {"Effects", "Edt_Effects_kSpkAmt", 50}},
     {},
     {{"SynFxB", "Edt_Effects_kCmpEnable", 1},
      {"SynFxB", "Edt_Effects_kCmpAmt", 65},
      {"SynFxB", "Edt_Effects_kAmpType", 0},
      {"SynFxB", "Edt_Effects_kAmpEnable", 0},
      {"SynCom", "Edt_SynCom_kEffectsSectionModeSyn_private", 0}},
     programConverter::EConversionResult_Converted,
     {}},
    {"CompressorAmountAtMost127",
     {1, 1},
     {{"Effects", "Edt_Effects_kSpkType", 4}, {"Effects", "Edt_Effects_kSpkAmt", 100}},
     {},
     {{"PnoFxA", "Edt_Effects_kCmpAmt", 127}},
     programConverter::EConversionResult_Converted,
     {}},
    {"DelayIntoAllFourBuffers",
     {1, 1},
     {{"Effects", "Edt_Effects_kDlySrc", 6},
      {"Effects", "Edt_Effects_kDlyEnable", 1},
      {"Effects", "Edt_Effects_kDlyRate", 1000},
      {"Effects", "Edt_Effects_kDlyPingPong", 1},
      {"Effects", "Edt_Effects_kDlyFeedback", 2}},
     {},
     {{"PnoFxA", "Edt_Effects_kDlyRate", 1000},
      {"PnoFxB", "Edt_Effects_kDlyEnable", 1},
      {"SynFxA", "Edt_Effects_kDlyPingPong", 3},
      {"SynFxB", "Edt_Effects_kDlyFeedback", 64},
      {"MultiCom", "Edt_Com_kEffectsDlyGlobal", 1},
      {"PnoCom", "Edt_PnoCom_kEffectsSectionModePno_private", 1},
      {"SynCom", "Edt_SynCom_kEffectsSectionModeSyn_private", 1}},
     programConverter::EConversionResult_Converted,
     {}},
    {"Mod1IntoBothPianoSlots",
     {1, 1},
     {{"Effects", "Edt_Effects_kFx1Src", 2},
      {"Effects", "Edt_Effects_kFx1Enable", 1},
      {"Effects", "Edt_Effects_kFx1Type", 1},
      {"Effects", "Edt_Effects_kFx1Rate", 20}},
     {},
     {{"PnoFxA", "Edt_Effects_kFx1Enable", 1},
      {"PnoFxB", "Edt_Effects_kFx1Enable", 1},
      {"PnoFxB", "Edt_Effects_kFx1Amt", 96},
      {"PnoFxA", "Edt_Effects_kFx1Rate", 20},
      {"PnoCom", "Edt_PnoCom_kEffectsSectionModePno_private", 1}},
     programConverter::EConversionResult_Converted,
     {}},
    {"ASingleSlotEffectKeepsTheSectionMode",
     {1, 1},
     {{"Effects", "Edt_Effects_kFx1Src", 2},
      {"Effects", "Edt_Effects_kFx1Enable", 1},
      {"Effects", "Edt_Effects_kEqlSrc", 1},
      {"Effects", "Edt_Effects_kEqlEnable", 1},
      {"Effects", "Edt_Effects_kEqlTreble", -30}},
     {},
     {{"PnoFxB", "Edt_Effects_kEqTreble", -30},
      {"PnoFxA", "Edt_Effects_kEqTreble", 0},
      {"PnoCom", "Edt_PnoCom_kEffectsSectionModePno_private", 0},
      {"MultiCom", "Edt_Com_kEffectsEqGlobal", 0}},
     programConverter::EConversionResult_Converted,
     {}},
    {"Mod1TypeWithoutAmount",
     {1, 1},
     {{"Effects", "Edt_Effects_kFx1Type", 6}, {"Effects", "Edt_Effects_kFx1PedCtrl", 1}},
     {},
     {{"PnoFxA", "Edt_Effects_kFx1Type", 4},
      {"PnoFxA", "Edt_Effects_kFx1Amt", 64},
      {"PnoFxA", "Edt_Effects_kFx1PedalEnable", 1}},
     programConverter::EConversionResult_Converted,
     {}},
    {"Mod2DeepIntoSynthSlotA",
     {1, 1},
     {{"Effects", "Edt_Effects_kFx2Src", 3},
      {"Effects", "Edt_Effects_kFx2Type", 4},
      {"Effects", "Edt_Effects_kFx2Deep", 1},
      {"Effects", "Edt_Effects_kFx2Rate", 9}},
     {},
     {{"SynFxA", "Edt_Effects_kFx2Type", 3},
      {"SynFxA", "Edt_Effects_kFx2Amt", 96},
      {"SynFxA", "Edt_Effects_kFx2Mono", 0},
      {"SynFxA", "Edt_Effects_kFx2Rate", 9}},
     programConverter::EConversionResult_Converted,
     {}},
    {"Mod2OfUnknownTypeKeepsItsDefaults",
     {1, 1},
     {{"Effects", "Edt_Effects_kFx2Enable", 1}, {"Effects", "Edt_Effects_kFx2Rate", 9}},
     {{"Effects", "Edt_Effects_kFx2Type", 6}},
     {{"PnoFxA", "Edt_Effects_kFx2Enable", 1},
      {"PnoFxA", "Edt_Effects_kFx2Rate", 64},
      {"PnoFxA", "Edt_Effects_kFx2Amt", 64}},
     programConverter::EConversionResult_Converted,
     {}},
    {"BadSelectionSkipsTheRoutedEffects",
     {1, 1},
     {{"Effects", "Edt_Effects_kDlySrc", 0},
      {"Effects", "Edt_Effects_kDlyEnable", 1},
      {"Effects", "Edt_Effects_kRvbAmt", 64}},
     {{"Effects", "Edt_Effects_kFx2Src", 7}},
     {{"PnoFxA", "Edt_Effects_kDlyEnable", 0},
      {"SynFxA", "Edt_Effects_kRvbAmt", 44},
      {"PnoCom", "Edt_PnoCom_kEffectsSectionModePno_private", 0}},
     programConverter::EConversionResult_Failed,
     {{"Effects", "Incorrect Src selected for Mod 2"}, {"Effects", "Incorrect Src selected for Mod 2"}}},
    // A damaged file's 7-bit field may hold 61 to 63, or -61 to -64: the conversion fails and
    // the program keeps the default header, so that nothing is saved.
    {"ReleaseSixtyOne",
     {1, 1},
     {},
     {{"SynthA", "Edt_Syn_kAmpEnvDcyRls", 61}},
     {},
     programConverter::EConversionResult_Failed,
     {{"Synth A", "Delay time calculation out of range"}},
     false},
    {"ReleaseSixtyThree",
     {1, 1},
     {},
     {{"SynthB", "Edt_Syn_kAmpEnvDcyRls", 63}},
     {},
     programConverter::EConversionResult_Failed,
     {{"Synth B", "Delay time calculation out of range"}},
     false},
    {"DecayMinusSixtyFour",
     {1, 1},
     {},
     {{"SynthA", "Edt_Syn_kAmpEnvDcyRls", -64}},
     {},
     programConverter::EConversionResult_Failed,
     {{"Synth A", "Delay time calculation out of range"}},
     false},
};

// The fixture holds no state of its own. Every table row runs as a separate test, so one failing
// row neither stops nor hides the others.
class Lumbra5ToLumbra6 : public ::testing::TestWithParam<SLumbra6Case> {};

// The row's name becomes the last part of the test name, as in
// Cases/Lumbra5ToLumbra6.ConvertsTheProgram/Defaults. GoogleTest requires these names to be unique
// and made of letters and digits, so a new row needs a name that fits.
INSTANTIATE_TEST_SUITE_P(Cases, Lumbra5ToLumbra6, ::testing::ValuesIn(kLumbra5Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The body stays free of case-specific logic: a new conversion rule is covered by adding a row to
// the table, not by adding code here.
TEST_P(Lumbra5ToLumbra6, ConvertsTheProgram) {
    // The synth names and the archive layout go in next to the row because the row itself names
    // neither; both have to be the Lumbra 5 ones, since they describe the program being read.
    ConverterTest::ExpectLumbra6Conversion(GetParam(), lumbra5::ArchiveConfig, kLumbra5Synths,
                                           lumbra5::checkVersion, lumbra6::convertFromLumbra5);
}

// (decay-or-release, decay, release): negative values are a decay, positive ones a release.
TEST(Lumbra5ToLumbra6Envelope, SplitsDecayOrRelease) {
    // The rows sit on both sides of the places where the rule changes: -56 and -55, -26 and -25,
    // -1 and 1. Every positive value gives a decay of 127. The release does not rise steadily
    // there: 39, 40 and 41 give 80, 70 and 81, so a formula that smoothed out the step at 40 would
    // fail. Zero is left out because it raises the issue "Unable to map envelope release", and the
    // result would then no longer be a plain Converted.
    const int cases[][3] = {{-60, 0, 0},   {-56, 8, 0},   {-55, 10, 0},  {-26, 71, 58},
                            {-25, 74, 59}, {-1, 124, 59}, {1, 127, 5},   {39, 127, 80},
                            {40, 127, 70}, {41, 127, 81}, {60, 127, 127}};
    for (const auto& [d, decay, release] : cases) {
        // A new builder for each row keeps a value set for one row from reaching the next.
        CProgramBuilder builder(lumbra5::ArchiveConfig);
        // Either synth can raise an envelope issue, and the result covers the whole program, so
        // both get the value under test. The decay and release are then compared for SynthB alone.
        builder.Set("SynthB", "Edt_Syn_kAmpEnvDcyRls", d).Set("SynthA", "Edt_Syn_kAmpEnvDcyRls", d);
        const ConverterTest::SLumbra6Conversion conversion = convertLumbra5(builder);
        // The streamed value tells which row failed, as all rows share this one test.
        EXPECT_EQ(conversion.result, programConverter::EConversionResult_Converted) << d;
        ConverterTest::ExpectValues(conversion.dest, {{"SynB", "Edt_Syn_kAmpEnvDecay", decay},
                                                      {"SynB", "Edt_Syn_kAmpEnvRelease", release}});
    }
}

// Checks the release calculation by itself over the whole decay range, where the test above
// samples it through a full conversion.
TEST(Lumbra5ToLumbra6Envelope, ReleaseFromDecay) {
    for (int d = -60; d <= -1; ++d) {
        // Three pieces: 0 from -60 to -56, a line of slope two from -55 to -26, and a constant 59
        // from -25 up. For example, -40 gives 2 * -40 + 110 = 30 and -26 gives 58. The line would
        // reach 60 at -25, so the constant has to be tested first.
        const int expected = d >= -25 ? 59 : d >= -55 ? 2 * d + 110 : 0;
        EXPECT_EQ(releaseFromDecay(d), expected) << d;
    }
    // Input that is not a decay from -60 to -1 gives -1. Real releases run from 0 to 59, so a
    // caller can tell the two apart, but it must check before storing the value.
    for (int d : {0, 1, 60, -61})
        EXPECT_EQ(releaseFromDecay(d), -1) << d;
    // The positive side of the same parameter: these two results equal the releases expected for
    // 40 and 60 in the table of the first envelope test.
    EXPECT_EQ(lumbra6::convertDecay(40), 70);
    EXPECT_EQ(lumbra6::convertDecay(60), 127);
}

// A program shorter than its layout cannot be read past its end: the copy that meets the end
// throws without raising the converter's result, and the conversion still fails.
TEST(Lumbra5ToLumbra6Failures, AHalfConvertedProgramIsNeverConverted) {
    // The source is built in memory and skips the save and version check, so the conversion itself
    // has to notice that the data is too short.
    CArchive src(lumbra5::ArchiveConfig);
    // The cut must come before the conversion and stay below the size of the layout, otherwise no
    // read would meet the end.
    src.GetData().resize(60);
    CArchive dest(lumbra6::ArchiveConfig);
    SProgramReport report("short");
    // The returned result and the one stored in the report are both checked, since a caller may
    // look at either and they must agree.
    EXPECT_EQ(lumbra6::convertFromLumbra5(dest, src, report, {}), programConverter::EConversionResult_Failed);
    EXPECT_EQ(report.m_result, programConverter::EConversionResult_Failed);
    // No issue text goes with this failure, so an empty issue list does not mean that a program
    // was converted. The result has to be read.
    EXPECT_TRUE(ConverterTest::IssuesOf(report).empty());
    // The destination may already hold some converted values; its untouched default header is what
    // still marks it as not converted.
    EXPECT_EQ(dest.GetBINHeader(), lumbra6::defaultBinHeader);
}

// Calls the zone mapping directly on a piano converter, with no program loaded, because the
// mapping depends only on its argument here.
TEST(Lumbra5ToLumbra6Failures, KeyboardZonesOutsideTheMapThrow) {
    CArchive src(lumbra5::ArchiveConfig);
    CArchive dest(lumbra6::ArchiveConfig);
    SProgramReport report("zones");
    lumbra5ToLumbra6::CPianoConverter converter(dest, src, report, {});
    // Zones 1 and 2 change places and 3 also becomes 1, so the mapping cannot be reversed: a
    // result of 1 may come from 2 or 3. The PianoLayers row relies on the same pairs, 1 to 2 and 3
    // to 1.
    const int zones[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 1}};
    for (const auto& [zone, mapped] : zones)
        EXPECT_EQ(converter.MapKbdZone(zone), mapped);
    // What is thrown is a plain int, which a handler for std::exception would not catch. The two
    // calls test the first value past each end of the range 0 to 3.
    EXPECT_THROW(converter.MapKbdZone(4), int);
    EXPECT_THROW(converter.MapKbdZone(-1), int);
    // The throws leave the converter's own result at Converted. Code that catches one must
    // therefore record the failure itself, or a half-finished program would pass as converted.
    EXPECT_EQ(converter.getConversionResult(), programConverter::EConversionResult_Converted);
}

// These names end up in issue texts: "Mod 2" is the end of "Incorrect Src selected for Mod 2",
// which the table expects, so renaming one changes what the report says.
TEST(Lumbra5ToLumbra6Names, EffectsOfTheSelectionParameters) {
    EXPECT_EQ(lumbra5ToLumbra6::allSourcesToString(lumbra5::Edt_Effects_kDlySrc), "Delay");
    EXPECT_EQ(lumbra5ToLumbra6::allSourcesToString(lumbra5::Edt_Effects_kEqlSrc), "Equalizer");
    EXPECT_EQ(lumbra5ToLumbra6::allSourcesToString(lumbra5::Edt_Effects_kFx1Src), "Mod 1");
    EXPECT_EQ(lumbra5ToLumbra6::allSourcesToString(lumbra5::Edt_Effects_kFx2Src), "Mod 2");
    EXPECT_EQ(lumbra5ToLumbra6::allSourcesToString(lumbra5::Edt_Effects_kSpkSrc), "Amp/Comp");
    // The reverb amount selects no source, so it stands for parameters outside the list: they get
    // a fallback name instead of an exception.
    EXPECT_EQ(lumbra5ToLumbra6::allSourcesToString(lumbra5::Edt_Effects_kRvbAmt), "Unknown");
}

// Versions 1.0 and 1.2 are accepted and end at 1.2, while 1.3 and 2.0 are refused.
TEST(Lumbra5Versions, UpgradeBringsFormatOneToRevisionTwo) {
    // One report serves all four versions, so the size check after the loop covers accepted and
    // refused archives alike.
    SProgramReport report("upgrade");
    // Only the first element names std::pair: the list's type is deduced from it, and the
    // remaining braces are converted to that type. Removing it would stop the loop from compiling.
    for (const auto& [version, upgraded] :
         {std::pair{file_header::SVersion{1, 0}, true}, {{1, 2}, true}, {{1, 3}, false}, {{2, 0}, false}}) {
        CProgramBuilder builder(lumbra5::ArchiveConfig);
        builder.SetVersion(version);
        // The upgrade works in place on the builder's archive, so the header checks must follow
        // it. True means that the archive is now at 1.2, not that its version changed: 1.2 itself
        // also returns true.
        EXPECT_EQ(lumbra5::upgrade(builder.Archive(), report), upgraded);
        // A refused archive must keep the version it came with, so 1.3 stays 1.3.
        EXPECT_EQ(builder.Archive().GetVersionHeader(), (upgraded ? file_header::SVersion{1, 2} : version));
        // The binary header's version moves together with the upgrade, to 102, and reads 101 for a
        // refused archive whatever version was set.
        EXPECT_EQ(builder.Archive().GetBINHeader().m_binVersion, upgraded ? 102u : 101u);
    }
    // A refusal is reported through the return value alone and adds nothing to the report, so a
    // caller that wants a message has to add one.
    EXPECT_EQ(report.size(), 0u);
}

} // namespace
