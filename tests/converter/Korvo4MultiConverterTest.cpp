// The program-wide settings of Korvo 3 programs in Korvo 4 programs, and the keyboard zones
// that every layer's conversion maps.
#include "converter/Korvo4MultiConverter.h"
#include "converter/Korvo4PianoConverter.h"

#include "tests/converter/Korvo4Conversion.h"

#include <gtest/gtest.h>

namespace {

using namespace ConverterTest;
using programConverter::EConversionResult_Failed;

// Each call builds a new converter object, runs copy() and returns its result, so one object never
// serves two cases.
const FSection kMulti = RunSection<korvo4::CKorvo4MultiConverter>;

// Param_Com_kSlotEnable is a bit mask, 1 for slot A and 2 for slot B, and the expected layer mask
// keeps only layers that are on in an enabled slot. Both organs on (1 + 2 = 3) with slot mask 1
// give 3 & 1 = 1; organ A alone with slot mask 2 gives 1 & 2 = 0. The section flag is 1 when that
// mask is not 0, so synth B alone with both slots gives mask 2 but flag 1.
TEST(Korvo4MultiConverter, Cases) {
    // Split positions come out one higher: 0, 5 and 9 become 1, 6 and 10, while the widths keep
    // their numbers. The rotary speed shrinks to two states: 3 becomes 1, and both 2 and 0 become
    // 0. The single pitch stick range of 7 must reach SynA, SynB and SynC, although the source
    // sets stick switches for synths A and B only.
    const SKorvo4Case cases[] = {
        {"transpose, clock and split points",
         {{"MultiCommon", "Param_Com_kTransposeEnable", 1},
          {"MultiCommon", "Param_Com_kTransposeValue", -6},
          {"MultiCommon", "Param_Com_kMasterClockRate", 240},
          {"MultiCommon", "Param_Spl_kEnable", 1},
          {"MultiCommon", "Param_Spl_kLowEnable", 1},
          {"MultiCommon", "Param_Spl_kMidEnable", 0},
          {"MultiCommon", "Param_Spl_kHighEnable", 1},
          {"MultiCommon", "Param_Spl_kLowWidth", 2},
          {"MultiCommon", "Param_Spl_kMidWidth", 1},
          {"MultiCommon", "Param_Spl_kHighWidth", 2},
          {"MultiCommon", "Param_Spl_kLowPos", 0},
          {"MultiCommon", "Param_Spl_kMidPos", 5},
          {"MultiCommon", "Param_Spl_kHighPos", 9}},
         {{"MultiCom", "Edt_Com_kTransposeEnable", 1},
          {"MultiCom", "Edt_Com_kTransposeValue", -6},
          {"MultiCom", "Edt_Com_kMasterClockRate", 240},
          {"MultiCom", "Edt_Com_kSplitEnabled", 1},
          {"MultiCom", "Edt_Com_kSplitEnabledLow", 1},
          {"MultiCom", "Edt_Com_kSplitEnabledMid", 0},
          {"MultiCom", "Edt_Com_kSplitEnabledHigh", 1},
          {"MultiCom", "Edt_Com_kSplitWidthLow", 2},
          {"MultiCom", "Edt_Com_kSplitWidthMid", 1},
          {"MultiCom", "Edt_Com_kSplitWidthHigh", 2},
          {"MultiCom", "Edt_Com_kSplitPosLow", 1},
          {"MultiCom", "Edt_Com_kSplitPosMid", 6},
          {"MultiCom", "Edt_Com_kSplitPosHigh", 10}}},
        {"rotary speaker at its fastest",
         {{"MultiCommon", "Param_Effects_kLeslieSpeed", 3},
          {"MultiCommon", "Param_Com_kLeslieRotorAngle", 100},
          {"MultiCommon", "Param_Com_kLeslieHornAngle", 27},
          {"MultiCommon", "Param_Effects_kLeslieDrv", 64}},
         {{"OrgCom", "Edt_OrgCom_kEffectsLeslieSpeed", 1},
          {"OrgCom", "Edt_OrgCom_kLeslieRotorAngle", 100},
          {"OrgCom", "Edt_OrgCom_kLeslieHornAngle", 27},
          {"OrgCom", "Edt_OrgCom_kEffectsLeslieDrv", 64}}},
        {"rotary speaker at speed 2 is slow",
         {{"MultiCommon", "Param_Effects_kLeslieSpeed", 2}},
         {{"OrgCom", "Edt_OrgCom_kEffectsLeslieSpeed", 0}}},
        {"rotary speaker at speed 0 is slow",
         {{"MultiCommon", "Param_Effects_kLeslieSpeed", 0}},
         {{"OrgCom", "Edt_OrgCom_kEffectsLeslieSpeed", 0}}},
        {"pitch sticks, the range into all three synth layers",
         {{"MultiCommon", "Param_Com_kOrgPStickEnable", 1},
          {"PianoA", "Param_Pno_kPitchStickEnable", 1},
          {"PianoB", "Param_Pno_kPitchStickEnable", 0},
          {"SynthCommonA", "Param_Syn_kPitchStickEnable", 0},
          {"SynthCommonB", "Param_Syn_kPitchStickEnable", 1},
          {"MultiCommon", "Param_Syn_kPitchStickRange", 7}},
         {{"OrgCom", "Edt_OrgCom_kOrgPStickEnable", 1},
          {"PnoA", "Edt_Pno_kPStickEnable", 1},
          {"PnoB", "Edt_Pno_kPStickEnable", 0},
          {"SynA", "Edt_Syn_kPStickEnable", 0},
          {"SynB", "Edt_Syn_kPStickEnable", 1},
          {"SynA", "Edt_Syn_kPitchStickRange", 7},
          {"SynB", "Edt_Syn_kPitchStickRange", 7},
          {"SynC", "Edt_Syn_kPitchStickRange", 7}}},
        {"slot A only, both organ layers on",
         {{"MultiCommon", "Param_Com_kSlotEnable", 1},
          {"MultiCommon", "Param_Com_kSlotFocus", 1},
          {"OrganA", "Param_Org_kEnable", 1},
          {"OrganB", "Param_Org_kEnable", 1}},
         {{"OrgCom", "Edt_OrgCom_kLayerEnableOrg_I_private", 1},
          {"OrgCom", "Edt_OrgCom_kLayerFocusOrg_I_private", 1},
          {"MultiCom", "Edt_Com_kSectionEnableOrg_I_private", 1},
          {"PnoCom", "Edt_PnoCom_kLayerEnablePno_I_private", 0},
          {"PnoCom", "Edt_PnoCom_kLayerFocusPno_I_private", 1},
          {"MultiCom", "Edt_Com_kSectionEnablePno_I_private", 0},
          {"SynCom", "Edt_SynCom_kLayerFocusSyn_I_private", 1}}},
        {"slot B only, organ A alone on",
         {{"MultiCommon", "Param_Com_kSlotEnable", 2}, {"OrganA", "Param_Org_kEnable", 1}},
         {{"OrgCom", "Edt_OrgCom_kLayerEnableOrg_I_private", 0},
          {"MultiCom", "Edt_Com_kSectionEnableOrg_I_private", 0}}},
        {"both slots, pianos and synths on",
         {{"MultiCommon", "Param_Com_kSlotEnable", 3},
          {"PianoA", "Param_Pno_kEnable", 1},
          {"PianoB", "Param_Pno_kEnable", 1},
          {"SynthCommonA", "Param_Syn_kEnable", 0},
          {"SynthCommonB", "Param_Syn_kEnable", 1}},
         {{"PnoCom", "Edt_PnoCom_kLayerEnablePno_I_private", 3},
          {"MultiCom", "Edt_Com_kSectionEnablePno_I_private", 1},
          {"SynCom", "Edt_SynCom_kLayerEnableSyn_I_private", 2},
          {"MultiCom", "Edt_Com_kSectionEnableSyn_I_private", 1},
          {"OrgCom", "Edt_OrgCom_kLayerEnableOrg_I_private", 0},
          {"MultiCom", "Edt_Com_kSectionEnableOrg_I_private", 0}}},
    };
    for (const SKorvo4Case& c : cases)
        ExpectKorvo4Conversion(kMulti, c);
}

// The zone of a piano layer, by the Korvo 3 zone and which split points are on.
TEST(Korvo4MultiConverter, KeyboardZones) {
    // low, mid and high are the on/off flags of the three split points. expected is on the
    // destination's own zone scale, so it often differs from zone.
    struct SZone {
        int zone;
        int low, mid, high;
        int expected;
    };
    // The target zone depends on the split flags as well as on the source zone. Zone 4 gives 0
    // with mid and high on, but 2 with all three on or with high alone. Zone 5 gives 9 with only
    // mid off and 3 with all on; zone 6 gives 10 with low and mid on and 8 with mid alone. Zones 9
    // and 10 both give 5.
    const SZone zones[] = {
        {0, 0, 1, 0, 0}, {1, 0, 1, 0, 1}, {2, 0, 1, 0, 9}, {3, 0, 1, 0, 10}, {4, 0, 1, 1, 0},
        {4, 1, 1, 1, 2}, {4, 0, 0, 1, 2}, {5, 1, 0, 1, 9}, {5, 1, 1, 1, 3},  {6, 1, 1, 0, 10},
        {6, 0, 1, 0, 8}, {7, 1, 1, 1, 4}, {8, 0, 0, 0, 6}, {9, 0, 1, 0, 5},  {10, 1, 0, 1, 5},
    };
    for (const SZone& z : zones) {
        // The case holds only a char pointer, so this string has to live until the call below
        // returns. The flags are joined without separators: zone 4 with mid and high on reads
        // "zone 4 with splits 011".
        const std::string name = "zone " + std::to_string(z.zone) + " with splits " + std::to_string(z.low) +
                                 std::to_string(z.mid) + std::to_string(z.high);
        // Neither layer is given a piano hash, so each adds its unknown-piano issue and the result
        // is converted with issues instead of converted. The whole issue list is compared, so both
        // entries are needed here, A before B, even though only PianoB's zone is under test.
        ExpectKorvo4Conversion(RunSection<korvo4::CKorvo4PianoConverter>,
                               {name.c_str(),
                                {{"MultiCommon", "Param_Spl_kLowEnable", z.low},
                                 {"MultiCommon", "Param_Spl_kMidEnable", z.mid},
                                 {"MultiCommon", "Param_Spl_kHighEnable", z.high},
                                 {"PianoB", "Param_Pno_kKbZone", z.zone}},
                                {{"PnoB", "Edt_Pno_kKbZone", z.expected}},
                                {UnknownPiano("Zezud A"), UnknownPiano("Zezud B")},
                                programConverter::EConversionResult_ConvertedWithIssues});
    }
}

// A zone above 10 stops the conversion without an issue of its own; the first layer stays.
TEST(Korvo4MultiConverter, ZoneAboveTenFails) {
    // Zone 11 is passed in the last list, whose values are stored without the range test. PianoA
    // is finished first, so its octave shift of 3 and its issue survive the throw. PianoB's issue
    // is missing because its zone throws before its piano is reported, and its zone in the
    // destination still reads 5.
    ExpectKorvo4Conversion(RunSection<korvo4::CKorvo4PianoConverter>,
                           {"zone 11",
                            {{"PianoA", "Param_Pno_kOctaveShift", 3}},
                            {{"PnoA", "Edt_Pno_kOctaveShift", 3}, {"PnoB", "Edt_Pno_kKbZone", 5}},
                            {UnknownPiano("Zezud A")},
                            EConversionResult_Failed,
                            {{"PianoB", "Param_Pno_kKbZone", 11}}});
}

} // namespace
