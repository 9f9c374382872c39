/*
 * Carries over the settings that belong to the program as a whole or sit in several sections at
 * once. The steps that use copyParams or convertParam select their own buffer pair first, because
 * those calls act on the current pair; no step relies on what the one before it selected. Layer
 * enables and focus are read and written with explicit buffers instead. The report layer is set
 * once, ahead of all steps.
 */
#include "converter/Korvo4MultiConverter.h"

namespace korvo4 {

void CKorvo4MultiConverter::copy() {
    setReportLayer("Global");
    copyMisc();
    copySplit();
    copyLeslie();
    copyPitchStick();
    copyEnableFocus();
}

void CKorvo4MultiConverter::copyMisc() {
    setSrcBuffer(k3::MultiCommon);
    setDestBuffer(MultiCom);
    static constexpr SParamPair kPairs[] = {
        {Edt_Com_kTransposeEnable, k3::Param_Com_kTransposeEnable},
        {Edt_Com_kTransposeValue, k3::Param_Com_kTransposeValue},
        {Edt_Com_kMasterClockRate, k3::Param_Com_kMasterClockRate},
    };
    copyParams(kPairs);
}

void CKorvo4MultiConverter::copySplit() {
    setSrcBuffer(k3::MultiCommon);
    setDestBuffer(MultiCom);
    static constexpr SParamPair kPairs[] = {
        {Edt_Com_kSplitEnabled, k3::Param_Spl_kEnable},
        {Edt_Com_kSplitEnabledLow, k3::Param_Spl_kLowEnable},
        {Edt_Com_kSplitEnabledMid, k3::Param_Spl_kMidEnable},
        {Edt_Com_kSplitEnabledHigh, k3::Param_Spl_kHighEnable},
        {Edt_Com_kSplitWidthLow, k3::Param_Spl_kLowWidth},
        {Edt_Com_kSplitWidthMid, k3::Param_Spl_kMidWidth},
        {Edt_Com_kSplitWidthHigh, k3::Param_Spl_kHighWidth},
    };
    copyParams(kPairs);
    // The Korvo 4 counts one split position more, at the bottom.
    const auto nextPosition = [](int position) { return position + 1; };
    // Only the positions move: 0 becomes 1 and 5 becomes 6. The widths and switches above are
    // copied unchanged, and the rule does no range check.
    convertParam(Edt_Com_kSplitPosLow, k3::Param_Spl_kLowPos, nextPosition);
    convertParam(Edt_Com_kSplitPosMid, k3::Param_Spl_kMidPos, nextPosition);
    convertParam(Edt_Com_kSplitPosHigh, k3::Param_Spl_kHighPos, nextPosition);
}

// All values come from the program-wide buffer. The rotor's on switch is not set here:
// copyLeslieSrc in the effects converter derives it from the routing of both slots.
void CKorvo4MultiConverter::copyLeslie() {
    setSrcBuffer(k3::MultiCommon);
    setDestBuffer(OrgCom);
    static constexpr SParamPair kPairs[] = {
        {Edt_OrgCom_kLeslieRotorAngle, k3::Param_Com_kLeslieRotorAngle},
        {Edt_OrgCom_kLeslieHornAngle, k3::Param_Com_kLeslieHornAngle},
        {Edt_OrgCom_kEffectsLeslieDrv, k3::Param_Effects_kLeslieDrv},
    };
    copyParams(kPairs);
    // Only the fastest of the four Korvo 3 speeds is fast on the Korvo 4.
    convertParam(Edt_OrgCom_kEffectsLeslieSpeed, k3::Param_Effects_kLeslieSpeed,
                 [](int speed) { return speed == 3 ? 1 : 0; });
}

// Source and destination buffers differ from row to row, so the table carries them and the loop
// selects them anew each time. The piano converter copies the same two piano switches from the
// same source; a change to their rule has to be made in both places.
void CKorvo4MultiConverter::copyPitchStick() {
    struct SSwitch {
        EBuffer dest;
        EParam destParam;
        k3::EBuffer src;
        k3::EParam srcParam;
    };
    static constexpr SSwitch kSwitches[] = {
        {OrgCom, Edt_OrgCom_kOrgPStickEnable, k3::MultiCommon, k3::Param_Com_kOrgPStickEnable},
        {PnoA, Edt_Pno_kPStickEnable, k3::PianoA, k3::Param_Pno_kPitchStickEnable},
        {PnoB, Edt_Pno_kPStickEnable, k3::PianoB, k3::Param_Pno_kPitchStickEnable},
        {SynA, Edt_Syn_kPStickEnable, k3::SynthCommonA, k3::Param_Syn_kPitchStickEnable},
        {SynB, Edt_Syn_kPStickEnable, k3::SynthCommonB, k3::Param_Syn_kPitchStickEnable},
    };
    for (const SSwitch& s : kSwitches) {
        setSrcBuffer(s.src);
        setDestBuffer(s.dest);
        copyParam(s.destParam, s.srcParam);
    }
    // The source has one range for the program, so it is written to all three synth layers,
    // including SynC, which gets no switch from the table above.
    const int range = get(k3::MultiCommon, k3::Param_Syn_kPitchStickRange);
    for (EBuffer layer : {SynA, SynB, SynC})
        set(layer, Edt_Syn_kPitchStickRange, range);
}

void CKorvo4MultiConverter::copyEnableFocus() {
    // The three sections follow the same steps and differ only in their buffers and parameters;
    // the synth's enables are read from the SynthCommon buffers.
    copyLayerEnableFocus(OrgCom, k3::OrganA, k3::OrganB, Edt_Com_kSectionEnableOrg_I_private,
                         Edt_OrgCom_kLayerEnableOrg_I_private, Edt_OrgCom_kLayerFocusOrg_I_private,
                         k3::Param_Org_kEnable);
    copyLayerEnableFocus(PnoCom, k3::PianoA, k3::PianoB, Edt_Com_kSectionEnablePno_I_private,
                         Edt_PnoCom_kLayerEnablePno_I_private, Edt_PnoCom_kLayerFocusPno_I_private,
                         k3::Param_Pno_kEnable);
    copyLayerEnableFocus(SynCom, k3::SynthCommonA, k3::SynthCommonB, Edt_Com_kSectionEnableSyn_I_private,
                         Edt_SynCom_kLayerEnableSyn_I_private, Edt_SynCom_kLayerFocusSyn_I_private,
                         k3::Param_Syn_kEnable);
}

void CKorvo4MultiConverter::copyLayerEnableFocus(EBuffer common, k3::EBuffer srcA, k3::EBuffer srcB,
                                                 EParam sectionEnable, EParam layerEnable, EParam layerFocus,
                                                 k3::EParam srcEnable) {
    const int slots = get(k3::MultiCommon, k3::Param_Com_kSlotEnable);
    // Comparing with 1 keeps any other stored value from setting foreign bits in the mask below.
    const int a = get(srcA, srcEnable) == 1 ? 1 : 0;
    const int b = get(srcB, srcEnable) == 1 ? 1 : 0;
    // Bit 0 stands for layer A and bit 1 for layer B. With both sections enabled (3) but only slot
    // B on (2), the mask is 2 and the section is on; with only B enabled (2) and only slot A on
    // (1), it is 0 and the section is off. The slot focus is passed on whatever the mask is.
    const int mask = (a + 2 * b) & slots;
    set(common, layerEnable, mask);
    set(common, layerFocus, get(k3::MultiCommon, k3::Param_Com_kSlotFocus));
    set(MultiCom, sectionEnable, mask != 0 ? 1 : 0);
}

} // namespace korvo4
