// Holmi 2 programs written to disk by the program builder, upgraded in place to revision 1.2
// and converted into Lumbra 6 programs.
#include "converter/holmi2_to_lumbra6.h"

#include "tests/converter/ConversionCase.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using ConverterTest::SLumbra6Case;
using programConverter::SProgramReport;
using TestSupport::CProgramBuilder;

// Each case gives its name, the source version, two lists of source values, the values expected in
// the Lumbra 6 program, the result and the issues by layer. The envelope cases agree with value *
// 127 / 60 cut to a whole number: a release of 30 gives 63 and 1 gives 2, while a decay of -30
// gives (60 - 30) * 127 / 60 = 63 and -60 gives 0. Zero belongs to neither side, so it converts
// with an issue. 61 and -61 lie just past the ends and fail the conversion.
const SLumbra6Case kHolmi2Cases[] = {
    {"Defaults",
     {1, 2},
     {},
     {},
     // whatever the source holds: the Lumbra 6 effects on, their section focused, acoustic pianos
     {{"MultiCom", "Edt_Com_kFxEnable", 1},
      {"MultiCom", "Edt_Com_kFxSectionFocus_private", 1},
      {"PnoA", "Edt_Pno_kAcoustic", 1},
      {"PnoB", "Edt_Pno_kAcoustic", 1},
      {"MultiCom", "Edt_Com_kSplitPosition", 3}},
     programConverter::EConversionResult_Converted,
     {}},
    {"LikeNamedValues",
     {1, 2},
     {{"MultiCom", "Edt_Com_kTransposeValue", -6},
      {"MultiCom", "Edt_Com_kEffectsRvbType", 5},
      {"MultiCom", "Edt_Com_kFxSectionFocus_private", 0},
      {"PnoCom", "Edt_PnoCom_kLayerEnable_private", 2},
      {"PnoB", "Edt_Pno_kEq", 15},
      {"PnoA", "Edt_Pno_kAcoustic", 3},
      {"SynB", "Edt_Syn_kSmpId", 16000},
      {"SynA", "Edt_Syn_kVibDly", 30},
      {"SynFxB", "Edt_Effects_kDlyRate", 5},
      {"PnoFxA", "Edt_Effects_kAmpAltTone", 1}},
     {},
     {{"MultiCom", "Edt_Com_kFxEnable", 1},
      {"MultiCom", "Edt_Com_kFxSectionFocus_private", 1},
      {"PnoA", "Edt_Pno_kAcoustic", 1},
      {"PnoB", "Edt_Pno_kAcoustic", 1},
      {"MultiCom", "Edt_Com_kTransposeValue", -6},
      {"MultiCom", "Edt_Com_kEffectsRvbType", 5},
      {"PnoCom", "Edt_PnoCom_kLayerEnable_private", 2},
      {"PnoB", "Edt_Pno_kEq", 15},
      {"SynB", "Edt_Syn_kSmpId", 16000},
      {"SynA", "Edt_Syn_kVibDly", 30},
      {"SynFxB", "Edt_Effects_kDlyRate", 5},
      {"PnoFxA", "Edt_Effects_kAmpAltTone", 1},
      {"PnoCom", "Edt_PnoCom_kEffectsSectionModePno_private", 0}},
     programConverter::EConversionResult_Converted,
     {}},
    {"SplitPointNine",
     {1, 2},
     {{"MultiCom", "Edt_Com_kSplitPosition", 9}},
     {},
     {{"MultiCom", "Edt_Com_kSplitPosition", 8}},
     programConverter::EConversionResult_ConvertedWithIssues,
     {{"Global", "Mapping splitpoint from C7 to F6"}}},
    {"Release",
     {1, 2},
     {{"SynA", "Edt_Syn_kAmpEnvDcyRls", 30}, {"SynB", "Edt_Syn_kAmpEnvDcyRls", 1}},
     {},
     {{"SynA", "Edt_Syn_kAmpEnvDecay", 127},
      {"SynA", "Edt_Syn_kAmpEnvRelease", 63},
      {"SynB", "Edt_Syn_kAmpEnvRelease", 2}},
     programConverter::EConversionResult_Converted,
     {}},
    {"Decay",
     {1, 2},
     {{"SynA", "Edt_Syn_kAmpEnvDcyRls", -30}, {"SynB", "Edt_Syn_kAmpEnvDcyRls", -60}},
     {},
     {{"SynA", "Edt_Syn_kAmpEnvDecay", 63},
      {"SynA", "Edt_Syn_kAmpEnvRelease", 50},
      {"SynB", "Edt_Syn_kAmpEnvDecay", 0},
      {"SynB", "Edt_Syn_kAmpEnvRelease", 0}},
     programConverter::EConversionResult_Converted,
     {}},
    {"NoRelease",
     {1, 2},
     {{"SynB", "Edt_Syn_kAmpEnvDcyRls", 0}},
     {},
     {{"SynB", "Edt_Syn_kAmpEnvDecay", 127}, {"SynB", "Edt_Syn_kAmpEnvRelease", 59}},
     programConverter::EConversionResult_ConvertedWithIssues,
     {{"Synth B", "Unable to map envelope release"}}},
    {"ReleaseBeyondSixty",
     {1, 2},
     {},
     {{"SynA", "Edt_Syn_kAmpEnvDcyRls", 61}},
     {},
     programConverter::EConversionResult_Failed,
     {{"Synth A", "Unable to set SynA - Edt_Syn_kAmpEnvRelease\n"}},
     false},
    {"DecayBeyondSixty",
     {1, 2},
     {},
     {{"SynB", "Edt_Syn_kAmpEnvDcyRls", -61}},
     {},
     programConverter::EConversionResult_Failed,
     {{"Synth B", "Delay time calculation out of range"}},
     false},
    {"RevisionZero",
     {1, 0},
     {{"SynA", "Edt_Syn_kVibDly_obsolete", 1},
      {"SynB", "Edt_Syn_kVibDly_obsolete", 3},
      {"SynA", "Edt_Syn_kVibDly", 25},
      {"PnoFxA", "Edt_Effects_kRvbAmt", 100},
      {"SynFxB", "Edt_Effects_kRvbAmt", 64}},
     {},
     {{"SynA", "Edt_Syn_kVibDly", 7},
      {"SynB", "Edt_Syn_kVibDly", 20},
      {"SynA", "Edt_Syn_kVibDly_obsolete", 1},
      {"PnoFxA", "Edt_Effects_kRvbAmt", 78},
      {"SynFxB", "Edt_Effects_kRvbAmt", 32},
      {"PnoFxB", "Edt_Effects_kRvbAmt", 11}},
     programConverter::EConversionResult_Converted,
     {}},
    {"RevisionOne",
     {1, 1},
     {{"SynA", "Edt_Syn_kVibDly_obsolete", 0},
      {"SynA", "Edt_Syn_kVibDly", 25},
      {"SynFxA", "Edt_Effects_kRvbAmt", 127}},
     {},
     {{"SynA", "Edt_Syn_kVibDly", 25}, {"SynFxA", "Edt_Effects_kRvbAmt", 127}},
     programConverter::EConversionResult_Converted,
     {}},
};

class Holmi2ToLumbra6 : public ::testing::TestWithParam<SLumbra6Case> {};

// The case name becomes part of the test's name, so a new case needs a name that is unique and
// made of letters and digits only, or gtest rejects the suite.
INSTANTIATE_TEST_SUITE_P(Cases, Holmi2ToLumbra6, ::testing::ValuesIn(kHolmi2Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Holmi2ToLumbra6, ConvertsTheProgram) {
    // The version check and the conversion are handed over as functions, so the shared driver runs
    // the Holmi 2 pair here without knowing the source format.
    ConverterTest::ExpectLumbra6Conversion(GetParam(), holmi2::ArchiveConfig, {"SynA", "SynB"},
                                           holmi2::checkVersion, lumbra6::convertFromHolmi2);
}

// The Holmi 2 to Holmi 2 conversion: the upgraded program saved as it stands.
TEST(Holmi2Upgrade, RevisionOneBecomesRevisionTwo) {
    TestSupport::CScratchDir dir;
    CProgramBuilder builder(holmi2::ArchiveConfig);
    builder.SetVersion({1, 1}).SetPlace(1, 2, 3);
    // The number in the header is set to the old 101 by hand, so that the 102 expected after the
    // upgrade must have been written by it.
    builder.Archive().GetBINHeader().m_binVersion = 101;
    // A reverb of 100 becomes 100 * 100 / 127 = 78. An obsolete delay of 3 would turn into 20 if
    // the vibrato step ran; the 7 expected below shows that revision 1 gets the reverb step alone.
    ConverterTest::SetAll(builder,
                          {{"PnoFxB", "Edt_Effects_kRvbAmt", 100}, {"SynB", "Edt_Syn_kVibDly_obsolete", 3}});
    CArchive program = ConverterTest::SavedAndLoaded(builder, dir / "old.vh2p", holmi2::ArchiveConfig);
    SProgramReport report("upgrade");
    ASSERT_TRUE(holmi2::upgrade(program, report));
    EXPECT_EQ(report.size(), 0u);
    ASSERT_TRUE(program.SaveFile(dir / "new.vh2p"));

    // The checks read the file back into a fresh archive, so they cover what was saved and not
    // just what the upgrade left in memory.
    CArchive saved(holmi2::ArchiveConfig);
    ASSERT_EQ(saved.LoadFile(dir / "new.vh2p"), CArchive::ELoad_Ok);
    // The extra parentheses keep the preprocessor from splitting the braced version at its comma
    // into two macro arguments.
    EXPECT_EQ(saved.GetVersionHeader(), (file_header::SVersion{1, 2}));
    EXPECT_EQ(saved.GetBINHeader().m_binVersion, 102u);
    EXPECT_EQ(saved.GetBINHeader().m_bank, 1);
    ConverterTest::ExpectValues(saved, {{"PnoFxB", "Edt_Effects_kRvbAmt", 78},
                                        {"SynB", "Edt_Syn_kVibDly", 7},
                                        {"SynB", "Edt_Syn_kVibDly_obsolete", 3}});
}

TEST(Holmi2Upgrade, OtherVersionsAreRefusedUnchanged) {
    // 1.3 is one revision past the newest one the upgrade knows, and 2.0 has another major number.
    for (const file_header::SVersion version : {file_header::SVersion{1, 3}, {2, 0}}) {
        CProgramBuilder builder(holmi2::ArchiveConfig);
        builder.SetVersion(version).Set("PnoFxA", "Edt_Effects_kRvbAmt", 100);
        // This is a copy of the bytes, taken before the call, because the conversion upgrades its
        // source in place and would change them under a reference.
        const std::vector<uint8_t> before = builder.Archive().GetData();
        CArchive dest(lumbra6::ArchiveConfig);
        SProgramReport report("refused");
        // A refused version gives Error, whereas a conversion that breaks off midway gives Failed,
        // as in AHalfConvertedProgramIsNeverConverted.
        EXPECT_EQ(lumbra6::convertFromHolmi2(dest, builder.Archive(), report, {}),
                  programConverter::EConversionResult_Error);
        EXPECT_EQ(report.size(), 0u);
        // The refusal leaves the report as it was built, without layers and still at Converted, so
        // a caller has to go by the returned result.
        EXPECT_EQ(report.m_result, programConverter::EConversionResult_Converted);
        EXPECT_EQ(builder.Archive().GetData(), before);
        EXPECT_EQ(builder.Archive().GetBINHeader().m_binVersion, 102u);
    }
}

TEST(Holmi2Upgrade, VibratoDelayAndReverbRules) {
    // Pairs of the obsolete setting and the delay it stands for; the four steps are uneven, so
    // they need a lookup and not a factor.
    const int delays[][2] = {{0, 2}, {1, 7}, {2, 12}, {3, 20}};
    // The amounts follow old * old / 127 cut to a whole number: 64 gives 4096 / 127 = 32 and 126
    // gives 125. Both ends stay put, and 1 falls to 0.
    const int reverbs[][2] = {{0, 0}, {1, 0}, {64, 32}, {100, 78}, {126, 125}, {127, 127}};
    for (const auto& [old, delay] : delays) {
        CProgramBuilder builder(holmi2::ArchiveConfig);
        builder.Set("SynB", "Edt_Syn_kVibDly_obsolete", old);
        // The rule is called directly, whatever the program's version. It reads the obsolete field
        // and writes the current one, so the old setting is still there afterwards.
        holmi2::S_ConvertSynVibDly(builder.Archive(), holmi2::SynB);
        EXPECT_EQ(TestSupport::ValueIn(builder.Archive(), "SynB", "Edt_Syn_kVibDly"), delay) << old;
    }
    for (const auto& [old, amount] : reverbs) {
        CProgramBuilder builder(holmi2::ArchiveConfig);
        builder.Set("SynFxA", "Edt_Effects_kRvbAmt", old);
        // This rule reads and writes the same field, so it must run only once for a program: a
        // second pass would take 100 from 78 down to 47. The version number is what tells whether
        // it has run.
        holmi2::S_ConvertRvbAmt(builder.Archive(), holmi2::SynFxA);
        EXPECT_EQ(TestSupport::ValueIn(builder.Archive(), "SynFxA", "Edt_Effects_kRvbAmt"), amount) << old;
    }
}

// A program shorter than its layout: the first copy that meets the end throws without an issue,
// and the conversion fails all the same.
TEST(Holmi2ToLumbra6Failures, AHalfConvertedProgramIsNeverConverted) {
    CArchive src(holmi2::ArchiveConfig);
    // Only the data is cut, to 30 bytes; the layout still describes a whole program, so parameters
    // beyond the cut have nothing behind them.
    src.GetData().resize(30);
    CArchive dest(lumbra6::ArchiveConfig);
    SProgramReport report("short");
    EXPECT_EQ(lumbra6::convertFromHolmi2(dest, src, report, {}), programConverter::EConversionResult_Failed);
    EXPECT_EQ(report.m_result, programConverter::EConversionResult_Failed);
    // The destination keeps its default header, which means that the source's place is carried
    // over only once the sections are through.
    EXPECT_EQ(dest.GetBINHeader(), lumbra6::defaultBinHeader);
}

TEST(Holmi2Upgrade, AHalfUpgradedProgramFails) {
    CArchive program(holmi2::ArchiveConfig);
    program.SetVersionHeader({1, 0});
    // With version 1.0 both revision steps are due, and the 110 bytes end before the upgrade has
    // read all it needs.
    program.GetData().resize(110);
    SProgramReport report("short");
    EXPECT_FALSE(holmi2::upgrade(program, report));
    EXPECT_EQ(report.m_result, programConverter::EConversionResult_Failed);
    // The new version must be written last. If a half-changed program already said 1.2, the next
    // upgrade would skip the steps it still lacks.
    EXPECT_EQ(program.GetVersionHeader(), (file_header::SVersion{1, 0}));
}

} // namespace
