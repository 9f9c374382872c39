// Korvo 3 programs of format 2 and of older revisions of format 3, written to disk by the
// program builder, loaded with the layout their version calls for and brought up to 3.4.
#include "converter/korvo3_upgrade.h"

#include "tests/converter/ConversionCase.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using ConverterTest::SIssue;
using ConverterTest::SNamedValue;
using file_header::SVersion;
using programConverter::SProgramReport;
using TestSupport::CProgramBuilder;

// The upgrade's layers in the order it adds them; unlike the conversion to Korvo 4 there is no
// Synth C.
const std::vector<std::string> kKorvo3Layers = {"Organ A", "Organ B", "Zezud A", "Zezud B",
                                                "Synth A", "Synth B", "Effects", "Global"};

// Holds the upgraded program with its report and the path it was loaded from, so that a test can
// save over the same file. The path is of use only while the caller's scratch folder exists.
struct SKorvo3Upgrade {
    CArchive program;
    SProgramReport report{"program"};
    bool upgraded = false;
    std::string path;
};

// A program of the version, built with the layout of its format and the values given, saved,
// version checked and loaded with the layout the upgrade hands out, then upgraded.
SKorvo3Upgrade upgradeFromFile(const TestSupport::CScratchDir& dir, SVersion version,
                               const std::vector<SNamedValue>& values,
                               const std::vector<SNamedValue>& stored = {}) {
    // The layout depends on the version, because the two formats keep their parameters in
    // different places and partly under different names.
    CProgramBuilder builder(korvo3::getArchiveConfig(version));
    // expectVersionThreeFour looks for exactly this bank, entry and category, so the two must be
    // changed together.
    builder.SetVersion(version).SetPlace(5, 11, 0x30);
    ConverterTest::SetAll(builder, values);
    // The stored values are written after the ordinary ones. They are for numbers outside a
    // field's range, such as the 200 in ARefusedValueLeavesTheFormatTwoProgram.
    ConverterTest::SetAllStored(builder, stored);
    SKorvo3Upgrade upgrade;
    upgrade.path = dir / "program.vk3f";
    builder.Save(upgrade.path);
    SVersion read;
    // EXPECT is used here and not ASSERT, because gtest's ASSERT macros return without a value and
    // so work only in void functions.
    EXPECT_EQ(korvo3::checkVersion(upgrade.path, read), programConverter::EConversionResult_Converted);
    // The archive needs its layout before it loads, so the version is read from the file first and
    // the layout chosen by it. The version the test asked for is not used again, which puts the
    // check itself to the test.
    upgrade.program = CArchive(korvo3::getArchiveConfig(read));
    EXPECT_EQ(upgrade.program.LoadFile(upgrade.path), CArchive::ELoad_Ok);
    // The upgrade works in place: afterwards the same archive holds a format-3 program, whichever
    // format was loaded.
    upgrade.upgraded = korvo3::upgrade(upgrade.program, upgrade.report, {});
    return upgrade;
}

// What every upgraded program holds: the format-3 layout, its header with the program's own
// place and category, version 3.4.
void expectVersionThreeFour(const CArchive& program) {
    // Mode 1 is that of the format-3 layout, so this fails if the archive still has its format-2
    // layout.
    EXPECT_EQ(program.GetArchiveConfig().m_mode, 1);
    // The second header lends only its bank 5, entry 11 and category 0x30; tag and numbers are
    // those of the Korvo 3 default. Programs checked here must therefore have been built with
    // SetPlace(5, 11, 0x30).
    EXPECT_EQ(
        program.GetBINHeader(),
        file_header::withPlaceOf(korvo3::defaultBinHeader, file_header::SBINHeader(1, {}, 5, 11, 0x30, 0)));
    EXPECT_EQ(program.GetVersionHeader(), (SVersion{3, 4}));
}

TEST(Korvo3Upgrade, FormatTwoRevisionOneGetsEveryStep) {
    TestSupport::CScratchDir dir;
    // Revision 1 is due all the steps of format 2 except those meant for revision 0. The two
    // synths differ in their arpeggiator clock: SynthB has it enabled and keeps its rate of 0,
    // while SynthA leaves it alone and goes from 0 to 54.
    const SKorvo3Upgrade upgrade = upgradeFromFile(dir, {2, 1},
                                                   {{"SynthB", "Param_Syn_kArpClkEnable", 1},
                                                    {"SynthB", "Param_Syn_kArpRateClkDiv", 0},
                                                    {"SynthA", "Param_Syn_kArpRateClkDiv", 0},
                                                    {"OrganA", "Param_Org_kLevel_EOL", 22},
                                                    {"PianoB", "Param_Pno_kLevel_EOL", 1},
                                                    {"SynthCommonA", "Param_Syn_kLevel_EOL", 23},
                                                    {"MixerA", "Param_Com_kAudioRouteProg_EOL", 3},
                                                    {"MultiCommon", "Param_Com_kMasterClockRate", 100},
                                                    {"SynthCommonB", "Param_Syn_kName3_Private", -5},
                                                    {"EffectsA", "Param_Effects_kDlyRateClkDiv", 64},
                                                    {"EffectsA", "Param_Effects_kDlyRateClkDiv_Whl", -20},
                                                    {"EffectsA", "Param_Effects_kDlyRateClkDiv_AT", 100},
                                                    {"EffectsB", "Param_Effects_kDlyRateClkDiv", 127},
                                                    {"SynthA", "Param_Syn_kOscMod", -60},
                                                    {"SynthB", "Param_Syn_kFltMod", 60},
                                                    {"PianoA", "Param_Pno_kNameHash_Private", -2147483647},
                                                    {"ExternB", "Param_Ext_kOctaveShift", -6},
                                                    {"PresetIIB", "Param_Preset_kDb9_Pdl", -8},
                                                    {"EffectsB", "Param_Effects_kAmpTreble", 60}});
    ASSERT_TRUE(upgrade.upgraded);
    expectVersionThreeFour(upgrade.program);
    // The layers are there even though none of them has an issue.
    EXPECT_EQ(ConverterTest::LayersOf(upgrade.report), kKorvo3Layers);
    EXPECT_TRUE(ConverterTest::IssuesOf(upgrade.report).empty());
    EXPECT_EQ(upgrade.report.m_result, programConverter::EConversionResult_Converted);
    // The delay rate is multiplied by 129, since 16383 / 127 = 129: 64 becomes 8256, 100 becomes
    // 12900 and 127 reaches the new top of 16383. The wheel amount of -20 is expected to end at 0.
    // The old levels are read from the fields ending in _EOL and written to those without it.
    ConverterTest::ExpectValues(upgrade.program, {
                                                     // arpeggiator fix of revisions 0 and 1
                                                     {"SynthA", "Param_Syn_kArpRateClkDiv", 54},
                                                     {"SynthB", "Param_Syn_kArpRateClkDiv", 0},
                                                     // levels of 0 to 23 on the scale of 0 to 127
                                                     {"OrganA", "Param_Org_kLevel", 122},
                                                     {"OrganB", "Param_Org_kLevel", 127},
                                                     {"PianoB", "Param_Pno_kLevel", 6},
                                                     {"SynthCommonA", "Param_Syn_kLevel", 127},
                                                     {"MixerA", "Param_Com_kAudioRouteProg", 3},
                                                     // only revision 0 moves the clock and clears the names
                                                     {"MultiCommon", "Param_Com_kMasterClockRate", 100},
                                                     {"SynthCommonB", "Param_Syn_kName3_Private", -5},
                                                     // the delay rate on the scale of format 3
                                                     {"EffectsA", "Param_Effects_kDlyRateClkDiv", 8256},
                                                     {"EffectsA", "Param_Effects_kDlyRateClkDiv_Whl", 0},
                                                     {"EffectsA", "Param_Effects_kDlyRateClkDiv_AT", 12900},
                                                     {"EffectsB", "Param_Effects_kDlyRateClkDiv", 16383},
                                                     // copied, and read in mode 1
                                                     {"SynthA", "Param_Syn_kOscMod", -60},
                                                     {"SynthB", "Param_Syn_kFltMod", 60},
                                                     {"PianoA", "Param_Pno_kNameHash_Private", -2147483647},
                                                     {"ExternB", "Param_Ext_kOctaveShift", -6},
                                                     {"PresetIIB", "Param_Preset_kDb9_Pdl", -8},
                                                     {"EffectsB", "Param_Effects_kAmpTreble", 60},
                                                     // the fixes of format 3
                                                     {"MultiCommon", "Param_Com_kDualKbdStyle", 1},
                                                     {"MultiCommon", "Param_Syn_kPitchStickRange", 1},
                                                     {"ExternA", "Param_Ext_kVolPedalEnable", 1},
                                                     {"ExternB", "Param_Ext_kVolPedalEnable", 1},
                                                 });

    // A copy is saved, over the format-2 file, so that upgrade.program stays as it was for the
    // comparison below.
    ASSERT_TRUE(CArchive(upgrade.program).SaveFile(upgrade.path));
    // The file now needs the format-3 layout. Equal data after loading shows that the upgraded
    // program fits that layout without losing a bit.
    CArchive saved(korvo3::ArchiveConfig);
    EXPECT_EQ(saved.LoadFile(upgrade.path), CArchive::ELoad_Ok);
    EXPECT_EQ(saved.GetData(), upgrade.program.GetData());
}

// The revision steps of format 2 write straight to the archive: revision 0 clears the synth
// names and moves the clock by 30, unless it is 120; a clock the range refuses stays.
TEST(Korvo3Upgrade, FormatTwoRevisionZeroClockAndNames) {
    TestSupport::CScratchDir dir;
    // Pairs of the clock before and after: 100 + 30 gives 130 and 30 + 30 gives 60, while 120 is
    // left alone. 220 + 30 would be 250, which the range refuses, so 220 stays and the upgrade
    // still succeeds.
    for (const auto& [clock, upgraded] : {std::pair{100, 130}, {120, 120}, {30, 60}, {220, 220}}) {
        CProgramBuilder builder(korvo3format2::ArchiveConfig);
        builder.SetVersion({2, 0}).SetPlace(5, 11, 0x30);
        // The names get values other than 0, one in the first field of SynthCommonA and one in the
        // eighth of SynthCommonB, so that the zeros expected below can only come from the
        // clearing.
        ConverterTest::SetAll(builder, {{"MultiCommon", "Param_Com_kMasterClockRate", clock},
                                        {"SynthCommonA", "Param_Syn_kName1_Private", 99},
                                        {"SynthCommonB", "Param_Syn_kName8_Private", -99}});
        SProgramReport report("clock");
        // The program goes straight from the builder to the upgrade without a file, and the
        // builder's own archive is what changes.
        ASSERT_TRUE(korvo3::upgrade(builder.Archive(), report, {}));
        expectVersionThreeFour(builder.Archive());
        // The archive has changed its layout by now, so these names are looked up in format 3.
        ConverterTest::ExpectValues(builder.Archive(),
                                    {{"MultiCommon", "Param_Com_kMasterClockRate", upgraded},
                                     {"SynthCommonA", "Param_Syn_kName1_Private", 0},
                                     {"SynthCommonB", "Param_Syn_kName8_Private", 0}});
    }
}

TEST(Korvo3Upgrade, LevelsOfEarlyRevisions) {
    // Rounding old * 127 / 23 to the nearest whole number gives every entry but one: 22 * 127 / 23
    // is 121.48, yet 122 is expected. A change to the rule has to keep that entry, so the plain
    // formula cannot replace the table.
    const int levels[24] = {0,  6,  11, 17, 22, 28, 33, 39,  44,  50,  55,  61,
                            66, 72, 77, 83, 88, 94, 99, 105, 110, 116, 122, 127};
    for (int old = 0; old < 24; ++old) {
        // Each level needs a new builder, because the upgrade turns the archive into a format-3
        // program that no longer takes the old field.
        CProgramBuilder builder(korvo3format2::ArchiveConfig);
        // Revision 2 is the last one whose level is taken from the old field.
        builder.SetVersion({2, 2}).Set("PianoA", "Param_Pno_kLevel_EOL", old);
        SProgramReport report("levels");
        ASSERT_TRUE(korvo3::upgrade(builder.Archive(), report, {}));
        EXPECT_EQ(TestSupport::ValueIn(builder.Archive(), "PianoA", "Param_Pno_kLevel"), levels[old]) << old;
    }
    // From revision 3 on the level is the program's own.
    CProgramBuilder builder(korvo3format2::ArchiveConfig);
    // Both fields are set, so the result tells which one was used: the old 1 would give 6, the
    // program's own level is 90.
    builder.SetVersion({2, 3}).Set("PianoA", "Param_Pno_kLevel_EOL", 1).Set("PianoA", "Param_Pno_kLevel", 90);
    SProgramReport report("levels");
    ASSERT_TRUE(korvo3::upgrade(builder.Archive(), report, {}));
    EXPECT_EQ(TestSupport::ValueIn(builder.Archive(), "PianoA", "Param_Pno_kLevel"), 90);
}

// Settings both formats keep that the listed copies leave out are carried across too, so
// that the upgrade does not reset them.
TEST(Korvo3Upgrade, FormatTwoSettingsWithoutAListAreKept) {
    TestSupport::CScratchDir dir;
    // At revision 5 the level step is no longer due, so the levels and their wheel, pedal and
    // aftertouch amounts must arrive by plain copying, negative ones included.
    const SKorvo3Upgrade upgrade = upgradeFromFile(dir, {2, 5},
                                                   {{"MixerB", "Param_Com_kAudioRouteProg", 4},
                                                    {"MixerB", "Param_Com_kAudioRouteProgSub", 2},
                                                    {"MixerA", "Param_Com_kAudioRouteProgSubDest", 3},
                                                    {"MultiCommon", "Param_Com_kDualKbd", 1},
                                                    {"MultiCommon", "Param_Com_kDualKbdStyle", 2},
                                                    {"OrganB", "Param_Org_kPresetFocus", 3},
                                                    {"OrganA", "Param_Org_kLevel_Whl", -100},
                                                    {"PianoB", "Param_Pno_kLevel_AT", 50},
                                                    {"SynthCommonA", "Param_Syn_kLevel_Pdl", -1}});
    ASSERT_TRUE(upgrade.upgraded);
    // Param_Com_kDualKbd goes by the name Param_Com_kDualKbdEnable in format 3, so a copy by equal
    // names would miss it. The style of 2 survives, although a format-2 program that does not set
    // a style ends up with 1, as in FormatTwoRevisionOneGetsEveryStep.
    ConverterTest::ExpectValues(upgrade.program, {{"MixerB", "Param_Com_kAudioRouteProg", 4},
                                                  {"MixerB", "Param_Com_kAudioRouteProgSub", 2},
                                                  {"MixerA", "Param_Com_kAudioRouteProgSubDest", 3},
                                                  {"MultiCommon", "Param_Com_kDualKbdEnable", 1},
                                                  {"MultiCommon", "Param_Com_kDualKbdStyle", 2},
                                                  {"OrganB", "Param_Org_kPresetFocus", 3},
                                                  {"OrganA", "Param_Org_kLevel_Whl", -100},
                                                  {"PianoB", "Param_Pno_kLevel_AT", 50},
                                                  {"SynthCommonA", "Param_Syn_kLevel_Pdl", -1}});
}

// (revision, dual keyboard style, pitch stick range, volume pedal) after the upgrade of a
// format-3 program whose three values were 0.
TEST(Korvo3Upgrade, FormatThreeRevisionFixes) {
    TestSupport::CScratchDir dir;
    // Each fix has its own limit: the style is set below revision 2, the pitch stick range below 3
    // and the volume pedal below 4. Revision 2 therefore keeps its style of 0 but gets the other
    // two, and revision 4 keeps all three zeros.
    const int cases[][4] = {{0, 1, 1, 1}, {1, 1, 1, 1}, {2, 0, 1, 1}, {3, 0, 0, 1}, {4, 0, 0, 0}};
    for (const auto& [revision, style, range, pedal] : cases) {
        // The cast is needed because a braced version does not accept an int that might not fit
        // into 16 bits. The style is missing from the list since it is 0 by default, as the row of
        // revision 4 shows.
        const SKorvo3Upgrade upgrade = upgradeFromFile(dir, {3, static_cast<uint16_t>(revision)},
                                                       {{"MultiCommon", "Param_Syn_kPitchStickRange", 0},
                                                        {"ExternA", "Param_Ext_kVolPedalEnable", 0},
                                                        {"ExternB", "Param_Ext_kVolPedalEnable", 0},
                                                        {"SynthB", "Param_Syn_kOscMod_Pdl", -33}});
        ASSERT_TRUE(upgrade.upgraded) << revision;
        expectVersionThreeFour(upgrade.program);
        EXPECT_EQ(ConverterTest::LayersOf(upgrade.report), kKorvo3Layers);
        // The pedal amount of -33 has nothing to do with the fixes; it shows that the rest of the
        // program is left alone.
        ConverterTest::ExpectValues(upgrade.program, {{"MultiCommon", "Param_Com_kDualKbdStyle", style},
                                                      {"MultiCommon", "Param_Syn_kPitchStickRange", range},
                                                      {"ExternA", "Param_Ext_kVolPedalEnable", pedal},
                                                      {"ExternB", "Param_Ext_kVolPedalEnable", pedal},
                                                      {"SynthB", "Param_Syn_kOscMod_Pdl", -33}});
    }
}

TEST(Korvo3Upgrade, VersionThreeFourChangesOnlyItsHeader) {
    CProgramBuilder builder(korvo3::ArchiveConfig);
    builder.SetPlace(5, 11, 0x30).Set("SynthCommonA", "Param_Syn_kLevel", 3);
    // The header gets the tag of format 2 and an old number, so that it differs from the default
    // one. The upgrade has to replace both even when no step is due for the data.
    builder.Archive().GetBINHeader().m_binTag = file_header::makeTag("vk3p");
    builder.Archive().GetBINHeader().m_binVersion = 300;
    // Taken as a copy before the upgrade, which works on the builder's archive itself.
    const std::vector<uint8_t> before = builder.Archive().GetData();
    SProgramReport report("current");
    ASSERT_TRUE(korvo3::upgrade(builder.Archive(), report, {}));
    expectVersionThreeFour(builder.Archive());
    EXPECT_EQ(builder.Archive().GetData(), before);
    // A program that is already current gets its layers too, so its row in a report looks like
    // that of any other upgraded program.
    EXPECT_EQ(ConverterTest::LayersOf(report), kKorvo3Layers);
}

TEST(Korvo3Upgrade, OtherFormatsAndLayoutsAreRefusedUnchanged) {
    // Pairs a layout with a version, so that the two can contradict each other. The layout is held
    // by pointer because the configurations are globals that outlive the cases.
    struct SCase {
        const SArchiveConfig* layout;
        SVersion version;
    };
    // Versions outside formats 2 and 3 are refused with either layout. In the last two cases the
    // version itself is supported, but its data would be looked up at the other format's
    // positions, so version and layout have to agree before anything is read.
    const SCase cases[] = {
        {&korvo3::ArchiveConfig, {4, 0}},
        {&korvo3::ArchiveConfig, {1, 9}},
        {&korvo3format2::ArchiveConfig, {1, 0}},
        // a program read with the other format's layout
        {&korvo3::ArchiveConfig, {2, 1}},
        {&korvo3format2::ArchiveConfig, {3, 2}},
    };
    for (const SCase& c : cases) {
        CProgramBuilder builder(*c.layout);
        builder.SetVersion(c.version);
        // A copy of the whole archive, since both data and header are compared after the refusal.
        const CArchive before = builder.Archive();
        SProgramReport report("refused");
        EXPECT_FALSE(korvo3::upgrade(builder.Archive(), report, {})) << file_header::to_string(c.version);
        EXPECT_EQ(builder.Archive().GetData(), before.GetData());
        EXPECT_EQ(builder.Archive().GetBINHeader(), before.GetBINHeader());
        // No layer is added, so the refusal comes before the report is touched. An upgrade that
        // fails later does leave its trace there, as the next test shows.
        EXPECT_EQ(report.size(), 0u);
    }
}

// A format-2 value the new program refuses (a damaged file's 200 in a field of 0 to 128)
// fails the format conversion: its issue in the layer of the step, and the program keeps its
// format-2 data.
TEST(Korvo3Upgrade, ARefusedValueLeavesTheFormatTwoProgram) {
    TestSupport::CScratchDir dir;
    // The 200 is put in as a stored value because the field's range of 0 to 128 would turn it
    // down. It goes unnoticed through saving and loading and is refused only when it is copied
    // into the new program.
    const SKorvo3Upgrade upgrade =
        upgradeFromFile(dir, {2, 4}, {}, {{"ExternB", "Param_Ext_kBCValue_LSB", 200}});
    EXPECT_FALSE(upgrade.upgraded);
    EXPECT_EQ(upgrade.report.m_result, programConverter::EConversionResult_Failed);
    // The list is compared as a whole, so this must be the only issue. ExternB is handled in the
    // step that reports under Synth B, which is why its issue stands there.
    EXPECT_EQ(ConverterTest::IssuesOf(upgrade.report),
              (std::vector<SIssue>{{"Synth B", "Unable to set ExternB - Param_Ext_kBCValue_LSB"}}));
    // The tag is taken from the archive's layout and not from its header, which shows that the
    // layout was not exchanged. The format-3 program is built separately and takes the old one's
    // place only when every copy succeeded.
    EXPECT_EQ(upgrade.program.GetArchiveConfig().m_defaultHeader.m_binTag, file_header::makeTag("vk3p"));
    EXPECT_EQ(upgrade.program.GetVersionHeader(), (SVersion{2, 4}));
}

// A program shorter than its layout throws while the revision steps read it, before any
// issue: the upgrade still reports a failure.
TEST(Korvo3Upgrade, AHalfUpgradedProgramIsNeverUpgraded) {
    CArchive program(korvo3format2::ArchiveConfig);
    // Revision 1 makes sure that revision steps are due, so that the missing data is met while
    // they run.
    program.SetVersionHeader({2, 1});
    program.GetData().resize(100);
    SProgramReport report("short");
    // The exception does not get out of the upgrade; it comes back as false, with the report
    // marked as failed, though no issue names a parameter.
    EXPECT_FALSE(korvo3::upgrade(program, report, {}));
    EXPECT_EQ(report.m_result, programConverter::EConversionResult_Failed);
}

TEST(Korvo3FormatConverter, CopiesWhateverTheRanges) {
    CArchive src(korvo3format2::ArchiveConfig);
    CArchive dest(korvo3::ArchiveConfig);
    SProgramReport report("ranges");
    // The converter takes the destination first and the source second, as copyParam does with its
    // parameters.
    korvo3::CKorvo3FormatConverter converter(dest, src, report, {});
    // The format-2 delay amount of -127 to 127 goes straight into one of -16383 to 16383.
    converter.setReportLayer("Effects");
    // copyParam is given only parameter numbers, so the buffer on each side has to be chosen
    // before it. The two sides are separate because the formats number their buffers
    // independently.
    converter.setSrcBuffer(korvo3format2::EffectsA);
    converter.setDestBuffer(korvo3::EffectsA);
    // The value is set after the converter was built and still arrives, so the converter works on
    // the archive itself and not on a copy of it.
    src.SetValue(korvo3format2::EffectsA, korvo3format2::Param_Effects_kDlyRateClkDiv_Whl, -127);
    converter.copyParam(korvo3::Param_Effects_kDlyRateClkDiv_Whl,
                        korvo3format2::Param_Effects_kDlyRateClkDiv_Whl);
    // The number arrives unscaled. Bringing the delay rate to the format-3 scale, such as 100 to
    // 12900, is a task of the upgrade's own step, and using copyParam there would leave the rate
    // far too small.
    EXPECT_EQ(dest.GetValue(korvo3::EffectsA, korvo3::Param_Effects_kDlyRateClkDiv_Whl), -127);
    // Different ranges alone are not an issue; what counts is whether the destination accepts the
    // value, and -127 lies well within its range.
    EXPECT_EQ(converter.getConversionResult(), programConverter::EConversionResult_Converted);
}

} // namespace
