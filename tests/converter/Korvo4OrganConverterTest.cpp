// The organ layers and the extern sections of Korvo 3 programs in Korvo 4 programs.
#include "converter/Korvo4OrganConverter.h"

#include "tests/converter/Korvo4Conversion.h"

#include <gtest/gtest.h>

namespace {

using namespace ConverterTest;
using programConverter::EConversionResult_Failed;

const FSection kOrgan = RunSection<korvo4::CKorvo4OrganConverter>;
// The extern sections have a converter of their own. It writes to the synth buffers, extern A into
// SynA and extern B into SynB, under Edt_Ext names.
const FSection kExtern = RunSection<korvo4::CKorvo4ExternConverter>;

// The preset focus picks which of a layer's two presets is converted: 2 takes preset I, 3 takes
// preset II. The preset not chosen holds a different drawbar value, so a wrong pick shows up:
// layer A must read 1 and not 5, layer B 6 and not 2. The wheel modulation of 5 on layer A's first
// drawbar must arrive as 0.
TEST(Korvo4OrganConverter, Cases) {
    // The source has one vibrato type for both layers, and each layer's model decides which field
    // receives it: model 0 the B3 field, 1 Vox, 2 Farfisa. Type 2 with models 1 and 2 therefore
    // fills two fields, while type 3 on a Vox layer throws. The failing cases expect an empty
    // issue list, so the result alone reports the failure. Zone 12 and model 6 are given as stored
    // values because the ordinary list is range-tested.
    const SKorvo4Case cases[] = {
        {"levels, keyboard and model of both layers",
         {{"OrganA", "Param_Org_kLevel", 100},
          {"OrganA", "Param_Org_kLevel_AT", -20},
          {"OrganA", "Param_Org_kLevel_Pdl", 30},
          {"OrganA", "Param_Org_kLevel_Whl", -127},
          {"OrganB", "Param_Org_kLevel", 7},
          {"OrganB", "Param_Org_kLevel_Whl", 5},
          {"OrganA", "Param_Org_kKbZone", 3},
          {"OrganA", "Param_Org_kOctaveShift", -6},
          {"OrganA", "Param_Org_kSustainEnable", 1},
          {"OrganA", "Param_Org_kModel", 4},
          {"OrganB", "Param_Org_kKbZone", 8},
          {"OrganB", "Param_Org_kOctaveShift", 6},
          {"OrganB", "Param_Org_kModel", 3}},
         {{"OrgCom", "Edt_OrgCom_kLayerLevelOrgA", 100},
          {"OrgCom", "Edt_OrgCom_kLayerLevelOrgA_AT", -20},
          {"OrgCom", "Edt_OrgCom_kLayerLevelOrgA_Pdl", 30},
          {"OrgCom", "Edt_OrgCom_kLayerLevelOrgA_Whl", -127},
          {"OrgCom", "Edt_OrgCom_kLayerLevelOrgB", 7},
          {"OrgCom", "Edt_OrgCom_kLayerLevelOrgB_Whl", 5},
          {"OrgA_buf", "Edt_Org_kKbZone", 10},
          {"OrgA_buf", "Edt_Org_kOctaveShift", -6},
          {"OrgA_buf", "Edt_Org_kSustainEnable", 1},
          {"OrgA_buf", "Edt_Org_kModel", 4},
          {"OrgB_buf", "Edt_Org_kKbZone", 6},
          {"OrgB_buf", "Edt_Org_kOctaveShift", 6},
          {"OrgB_buf", "Edt_Org_kModel", 3}}},
        {"focus 2 takes preset I, focus 3 preset II; drawbars without their modulation",
         {{"OrganA", "Param_Org_kPresetFocus", 2},
          {"PresetIA", "Param_Preset_kDb1", 1},
          {"PresetIA", "Param_Preset_kDb1_Whl", 5},
          {"PresetIA", "Param_Preset_kDb9", 8},
          {"PresetIIA", "Param_Preset_kDb1", 5},
          {"PresetIA", "Param_Preset_kVibratoEnable", 1},
          {"PresetIA", "Param_Preset_kB3PercEnable", 1},
          {"PresetIA", "Param_Preset_kB3PercHarmonic", 0},
          {"PresetIA", "Param_Preset_kB3PercSpeed", 0},
          {"PresetIA", "Param_Preset_kB3PercLevel", 0},
          {"OrganB", "Param_Org_kPresetFocus", 3},
          {"PresetIB", "Param_Preset_kDb5", 2},
          {"PresetIIB", "Param_Preset_kDb5", 6},
          {"PresetIIB", "Param_Preset_kVibratoEnable", 1}},
         {{"OrgA_drawbar", "Edt_Org_Preset_kDb1", 1},
          {"OrgA_drawbar", "Edt_Org_Preset_kDb1_Whl", 0},
          {"OrgA_drawbar", "Edt_Org_Preset_kDb9", 8},
          {"OrgA_vibperc", "Edt_Org_Preset_kVibratoEnable", 1},
          {"OrgA_vibperc", "Edt_Org_Preset_kB3PercEnable", 1},
          {"OrgA_vibperc", "Edt_Org_Preset_kB3PercHarmonic", 0},
          {"OrgA_vibperc", "Edt_Org_Preset_kB3PercSpeed", 0},
          {"OrgA_vibperc", "Edt_Org_Preset_kB3PercLevel", 0},
          {"OrgB_drawbar", "Edt_Org_Preset_kDb5", 6},
          {"OrgB_vibperc", "Edt_Org_Preset_kVibratoEnable", 1}}},
        {"both layers of model 0 write the B3 vibrato type",
         {{"MultiCommon", "Param_Com_kOrgVibratoType", 5}},
         {{"OrgCom", "Edt_OrgCom_kVibratoTypeB3", 5}}},
        {"vibrato types of the Vox and Farfisa models",
         {{"MultiCommon", "Param_Com_kOrgVibratoType", 2},
          {"OrganA", "Param_Org_kModel", 1},
          {"OrganB", "Param_Org_kModel", 2}},
         {{"OrgCom", "Edt_OrgCom_kVibratoTypeVox", 2}, {"OrgCom", "Edt_OrgCom_kVibratoTypeFarfisa", 2}}},
        {"a Vox layer with a vibrato type it lacks fails without a word",
         {{"MultiCommon", "Param_Com_kOrgVibratoType", 3}, {"OrganB", "Param_Org_kModel", 1}},
         {},
         {},
         EConversionResult_Failed},
        {"a keyboard zone above 10 fails",
         {},
         {},
         {},
         EConversionResult_Failed,
         {{"OrganA", "Param_Org_kKbZone", 12}}},
        {"an organ model above 4 fails",
         {},
         {},
         {},
         EConversionResult_Failed,
         {{"OrganB", "Param_Org_kModel", 6}}},
    };
    // Each case gets its own source program and destination, so the order of the table does not
    // matter.
    for (const SKorvo4Case& c : cases)
        ExpectKorvo4Conversion(kOrgan, c);
}

// An extern section ends up on only if its own switch is on and the synth layer of the same letter
// is not playing, which takes both the synth's switch and its slot bit. Slot mask 1 has bit 0 set,
// so synth A keeps extern A off. Mask 2 lacks bit 0, so extern A comes on although synth A is
// switched on; it has bit 1, so synth B keeps extern B off.
TEST(Korvo4ExternConverter, Cases) {
    // Extern A's own switch is on in this shared list, which leaves the synth and slot values
    // added by each case to decide the outcome.
    const std::vector<SNamedValue> externA = {
        {"ExternA", "Param_Ext_kEnable", 1},           {"ExternA", "Param_Ext_kModWheelEnable", 0},
        {"ExternA", "Param_Ext_kAftertouchEnable", 0}, {"ExternA", "Param_Ext_kCtrlPedalEnable", 0},
        {"ExternA", "Param_Ext_kSwellPedalEnable", 0}, {"ExternA", "Param_Ext_kSendOnLoadCC", 1},
        {"ExternA", "Param_Ext_kBCValue_LSB", 12},     {"ExternA", "Param_Ext_kBCValue_MSB", 128},
        {"ExternA", "Param_Ext_kPCValue", 99},         {"ExternA", "Param_Ext_kVolPedalEnable", 0},
    };
    // Edt_Ext_kEnable is left out because its value differs between cases, which append it
    // themselves. These settings must arrive even when the section is left off.
    const std::vector<SNamedValue> copiedA = {
        {"SynA", "Edt_Ext_kModWheelEnable", 0},  {"SynA", "Edt_Ext_kAftertouchEnable", 0},
        {"SynA", "Edt_Ext_kCtrlPedalEnable", 0}, {"SynA", "Edt_Ext_kSwellPedalEnable", 0},
        {"SynA", "Edt_Ext_kSendOnLoad", 1},      {"SynA", "Edt_Ext_kBCValue_LSB", 12},
        {"SynA", "Edt_Ext_kBCValue_MSB", 128},   {"SynA", "Edt_Ext_kPCValue", 99},
        {"SynA", "Edt_Ext_kVolPedalEnable", 0},
    };
    // values is taken by copy, so the shared lists stay as they are for the next case. It also
    // means the inserted range can never lie inside the vector that is growing, which
    // vector::insert does not allow.
    const auto with = [](std::vector<SNamedValue> values, const std::vector<SNamedValue>& more) {
        values.insert(values.end(), more.begin(), more.end());
        return values;
    };
    // The third case checks only the switch, as the copied settings are covered by the first two.
    // The last one gives no extern A values, so SynA's switch must read 0 there.
    const SKorvo4Case cases[] = {
        {"extern A on beside a playing synth A: copied, but left off",
         with(externA,
              {{"MultiCommon", "Param_Com_kSlotEnable", 1}, {"SynthCommonA", "Param_Syn_kEnable", 1}}),
         with(copiedA, {{"SynA", "Edt_Ext_kEnable", 0}})},
        {"extern A on with synth A off: switched on",
         with(externA,
              {{"MultiCommon", "Param_Com_kSlotEnable", 1}, {"SynthCommonA", "Param_Syn_kEnable", 0}}),
         with(copiedA, {{"SynA", "Edt_Ext_kEnable", 1}})},
        {"extern A on with synth A on in an unused slot: switched on",
         with(externA,
              {{"MultiCommon", "Param_Com_kSlotEnable", 2}, {"SynthCommonA", "Param_Syn_kEnable", 1}}),
         {{"SynA", "Edt_Ext_kEnable", 1}}},
        {"extern B is judged by synth B and slot bit 1",
         {{"ExternB", "Param_Ext_kEnable", 1},
          {"ExternB", "Param_Ext_kPCValue", 5},
          {"MultiCommon", "Param_Com_kSlotEnable", 2},
          {"SynthCommonB", "Param_Syn_kEnable", 1}},
         {{"SynB", "Edt_Ext_kEnable", 0}, {"SynB", "Edt_Ext_kPCValue", 5}, {"SynA", "Edt_Ext_kEnable", 0}}},
    };
    for (const SKorvo4Case& c : cases)
        ExpectKorvo4Conversion(kExtern, c);
}

} // namespace
