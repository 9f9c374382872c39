/*
 * Fills the organ layers and, through a second converter, the extern parameters of synth layers A
 * and B. The organ pass writes both levels to the common buffer, then each layer's settings, then
 * the preset in focus together with the vibrato type. Every helper sets its report layer and its
 * buffer pair itself, so an issue is booked to the right layer. An organ value outside its rule
 * ends the whole conversion through failOutsideRule.
 */
#include "converter/Korvo4OrganConverter.h"

#include <iterator>

namespace korvo4 {

void CKorvo4OrganConverter::copy() {
    // The levels with their three modulation amounts, of both layers, sit in the common buffer.
    setReportLayer("Organ A");
    // This destination holds for both levels; only the source changes from OrganA to OrganB
    // between them.
    setDestBuffer(OrgCom);
    setSrcBuffer(k3::OrganA);
    copyParam(Edt_OrgCom_kLayerLevelOrgA, k3::Param_Org_kLevel, 4);
    setReportLayer("Organ B");
    setSrcBuffer(k3::OrganB);
    copyParam(Edt_OrgCom_kLayerLevelOrgB, k3::Param_Org_kLevel, 4);
    copyLayer(OrgA_buf, k3::OrganA, "Organ A");
    copyLayer(OrgB_buf, k3::OrganB, "Organ B");
    copyPreset(OrgA_drawbar, OrgA_vibperc, k3::OrganA, k3::PresetIA, "Organ A");
    copyPreset(OrgB_drawbar, OrgB_vibperc, k3::OrganB, k3::PresetIB, "Organ B");
}

void CKorvo4OrganConverter::copyLayer(EBuffer dest, k3::EBuffer src, const std::string& layer) {
    setReportLayer(layer);
    setSrcBuffer(src);
    setDestBuffer(dest);
    // MapKbdZone names the buffer it reads the split switches from, so it works while an organ
    // buffer is the current source.
    convertParam(Edt_Org_kKbZone, k3::Param_Org_kKbZone, [this](int zone) { return MapKbdZone(zone); });
    static constexpr SParamPair kPairs[] = {
        {Edt_Org_kOctaveShift, k3::Param_Org_kOctaveShift},
        {Edt_Org_kSustainEnable, k3::Param_Org_kSustainEnable},
    };
    copyParams(kPairs);
    // The Korvo 4 has one organ model more, at the end.
    convertParam(Edt_Org_kModel, k3::Param_Org_kModel, [this](int model) {
        // Models 0 to 4 keep their numbers; the added model, 5, cannot come out of a conversion.
        if (model < 0 || model > 4)
            failOutsideRule();
        return model;
    });
}

void CKorvo4OrganConverter::copyPreset(EBuffer drawbars, EBuffer vibPerc, k3::EBuffer src,
                                       k3::EBuffer presetI, const std::string& layer) {
    setReportLayer(layer);
    const int focus = get(src, k3::Param_Org_kPresetFocus);
    if (focus < 0 || focus > 3)
        failOutsideRule();
    const k3::EBuffer presetII = presetI == k3::PresetIA ? k3::PresetIIA : k3::PresetIIB;
    // Focus 0 and 2 read the first preset, 1 and 3 the second: Organ B with focus 3 reads
    // PresetIIB. The range test above must come first, since a negative odd focus would otherwise
    // count as the second preset.
    setSrcBuffer(focus % 2 == 0 ? presetI : presetII);
    // Only the drawbar values; their modulation amounts stay behind.
    setDestBuffer(drawbars);
    static constexpr SParamPair kDrawbars[] = {
        {Edt_Org_Preset_kDb1, k3::Param_Preset_kDb1}, {Edt_Org_Preset_kDb2, k3::Param_Preset_kDb2},
        {Edt_Org_Preset_kDb3, k3::Param_Preset_kDb3}, {Edt_Org_Preset_kDb4, k3::Param_Preset_kDb4},
        {Edt_Org_Preset_kDb5, k3::Param_Preset_kDb5}, {Edt_Org_Preset_kDb6, k3::Param_Preset_kDb6},
        {Edt_Org_Preset_kDb7, k3::Param_Preset_kDb7}, {Edt_Org_Preset_kDb8, k3::Param_Preset_kDb8},
        {Edt_Org_Preset_kDb9, k3::Param_Preset_kDb9},
    };
    copyParams(kDrawbars);
    // Only the destination changes; the percussion and vibrato switches come from the same preset
    // as the drawbars.
    setDestBuffer(vibPerc);
    static constexpr SParamPair kVibPerc[] = {
        {Edt_Org_Preset_kVibratoEnable, k3::Param_Preset_kVibratoEnable},
        {Edt_Org_Preset_kB3PercEnable, k3::Param_Preset_kB3PercEnable},
        {Edt_Org_Preset_kB3PercHarmonic, k3::Param_Preset_kB3PercHarmonic},
        {Edt_Org_Preset_kB3PercSpeed, k3::Param_Preset_kB3PercSpeed},
        {Edt_Org_Preset_kB3PercLevel, k3::Param_Preset_kB3PercLevel},
    };
    copyParams(kVibPerc);

    // The Korvo 3 has one vibrato type for the program; the Korvo 4 one per organ model,
    // each with its own choice of types.
    struct SVibrato {
        EParam dest;
        int highest;
    };
    // The row number is the organ model, and highest is the last type number that model accepts.
    static constexpr SVibrato kVibratoOfModel[] = {
        {Edt_OrgCom_kVibratoTypeB3, 5},
        {Edt_OrgCom_kVibratoTypeVox, 2},
        {Edt_OrgCom_kVibratoTypeFarfisa, 3},
    };
    const int model = get(src, k3::Param_Org_kModel);
    // Models 3 and 4 have no row, so they leave all vibrato types untouched.
    if (model < 0 || model >= static_cast<int>(std::size(kVibratoOfModel)))
        return;
    const SVibrato& vibrato = kVibratoOfModel[model];
    // Both buffers move to the common ones here, so anything that reads the preset has to be done
    // before this point. If both layers use the same model, the second call writes the same value
    // again.
    setSrcBuffer(k3::MultiCommon);
    setDestBuffer(OrgCom);
    // Type 4 is kept for model 0, whose limit is 5, but fails the conversion for model 1, whose
    // limit is 2.
    convertParam(vibrato.dest, k3::Param_Com_kOrgVibratoType, [this, &vibrato](int type) {
        if (type < 0 || type > vibrato.highest)
            failOutsideRule();
        return type;
    });
}

void CKorvo4ExternConverter::copy() {
    copyLayer(SynA, k3::SynthCommonA, k3::ExternA, "Synth A");
    copyLayer(SynB, k3::SynthCommonB, k3::ExternB, "Synth B");
}

// The settings are copied whether or not the extern ends up switched on; only the enable at the
// end is conditional.
void CKorvo4ExternConverter::copyLayer(EBuffer dest, k3::EBuffer srcCommon, k3::EBuffer srcExtern,
                                       const std::string& layer) {
    setReportLayer(layer);
    setSrcBuffer(srcExtern);
    setDestBuffer(dest);
    static constexpr SParamPair kPairs[] = {
        {Edt_Ext_kModWheelEnable, k3::Param_Ext_kModWheelEnable},
        {Edt_Ext_kAftertouchEnable, k3::Param_Ext_kAftertouchEnable},
        {Edt_Ext_kCtrlPedalEnable, k3::Param_Ext_kCtrlPedalEnable},
        {Edt_Ext_kSwellPedalEnable, k3::Param_Ext_kSwellPedalEnable},
        {Edt_Ext_kSendOnLoad, k3::Param_Ext_kSendOnLoadCC},
        {Edt_Ext_kBCValue_LSB, k3::Param_Ext_kBCValue_LSB},
        {Edt_Ext_kBCValue_MSB, k3::Param_Ext_kBCValue_MSB},
        {Edt_Ext_kPCValue, k3::Param_Ext_kPCValue},
        {Edt_Ext_kVolPedalEnable, k3::Param_Ext_kVolPedalEnable},
    };
    copyParams(kPairs);
    // A Korvo 4 layer plays either its synth or its extern; a playing synth keeps its place.
    const int slotBit = dest == SynA ? 0 : 1;
    const int slots = get(k3::MultiCommon, k3::Param_Com_kSlotEnable);
    const int synthEnable = get(srcCommon, k3::Param_Syn_kEnable);
    // For slot B with its synth enabled, 1 << 1 is 2. If the slot mask is 3, the result is 2 and
    // the extern enable is not written; if the mask is 1, slot B is off, the result is 0 and the
    // enable is copied, still from the extern buffer selected above.
    if (((synthEnable << slotBit) & slots) == 0)
        copyParam(Edt_Ext_kEnable, k3::Param_Ext_kEnable);
}

} // namespace korvo4
