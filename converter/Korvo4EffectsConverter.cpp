/*
 * Turns the two per-slot effects buffers of the source into one buffer per section layer, driven
 * by two tables that hold member-function pointers. The copy loops first choose a source and a
 * destination buffer and then call a layer copy through the table; the layer copies name
 * parameters only, so they act on whatever pair is current. Routed effects go first, then the
 * shared ones. The rotary speaker has to come last, because it overwrites amp settings that the
 * routed pass may just have written to the same layer.
 */
#include "converter/Korvo4EffectsConverter.h"

#include <array>
#include <utility>

namespace korvo4 {

namespace {

// Routing values of the Korvo 3.
constexpr int kToOrgan = 0;
constexpr int kToPiano = 1;
constexpr int kToSynth = 2;

using CEffects = CKorvo4EffectsConverter;

} // namespace

// The enable and routing parameters let setEffectBuffers decide where an effect goes before its
// layer copy runs. The name is used only in the issue text, and the row order is the order in
// which issues are reported.
const CEffects::SRoutedEffect CEffects::kRoutedEffects[4] = {
    {"Mod 1", Edt_Effects_kFx1Enable, k3::Param_Effects_kFx1Enable, k3::Param_Effects_kFx1Src,
     &CEffects::copyFx1Layer},
    {"Mod 2", Edt_Effects_kFx2Enable, k3::Param_Effects_kFx2Enable, k3::Param_Effects_kFx2Src,
     &CEffects::copyFx2Layer},
    {"Delay", Edt_Effects_kDlyEnable, k3::Param_Effects_kDlyEnable, k3::Param_Effects_kDlySrc,
     &CEffects::copyDelayLayer},
    {"Amp", Edt_Effects_kAmpEnable, k3::Param_Effects_kAmpEnable, k3::Param_Effects_kAmpSrc,
     &CEffects::copyAmpLayer},
};

const CEffects::SSharedEffect CEffects::kSharedEffects[2] = {
    {Edt_Effects_kRvbEnable, k3::Param_Effects_kRvbEnable, &CEffects::copyReverbLayer},
    {Edt_Effects_kCmpEnable, k3::Param_Effects_kCmpEnable, &CEffects::copyCompressorLayer},
};

void CKorvo4EffectsConverter::copy() {
    setReportLayer("Effects");
    for (const SRoutedEffect& effect : kRoutedEffects)
        copyRouted(effect);
    for (const SSharedEffect& effect : kSharedEffects)
        copyShared(effect);
    copyLeslieSrc();
    set(SynCom, Edt_SynCom_kEffectsSectionModeSyn_private, 0);
    set(PnoCom, Edt_PnoCom_kEffectsSectionModePno_private, 0);
}

// Each slot is placed on its own: a delay that slot A routes to the piano and slot B to the synth
// ends in PnoA_fx and SynB_fx. A layer copy must directly follow the setEffectBuffers call whose
// buffers it uses.
void CKorvo4EffectsConverter::copyRouted(const SRoutedEffect& effect) {
    const ERoute a = setEffectBuffers(effect, k3::EffectsA);
    if (a != ERoute::Nowhere)
        (this->*effect.layerCopy)();
    // When both slots route to the organ, both calls choose the same source, which is slot B if
    // only B has the effect on. The first copy has therefore done the work and a second would
    // repeat it.
    const ERoute b = setEffectBuffers(effect, k3::EffectsB);
    // With both slots on the organ, the organ has already taken slot A's settings.
    if (b != ERoute::Nowhere && !(a == ERoute::Organ && b == ERoute::Organ))
        (this->*effect.layerCopy)();
}

CKorvo4EffectsConverter::ERoute CKorvo4EffectsConverter::setEffectBuffers(const SRoutedEffect& effect,
                                                                          k3::EBuffer slot) {
    const bool slotA = slot == k3::EffectsA;
    const int routing = get(slot, effect.srcRouting);
    // The slot picks the A or B layer and the routing picks the section, so slot B routed to the
    // synth writes SynB_fx. The enable is copied as it stands, so an effect that is off still
    // brings its settings along.
    if (routing == kToPiano || routing == kToSynth) {
        setSrcBuffer(slot);
        setDestBuffer(routing == kToPiano ? (slotA ? PnoA_fx : PnoB_fx) : (slotA ? SynA_fx : SynB_fx));
        copyParam(effect.destEnable, effect.srcEnable);
        return ERoute::Layer;
    }
    // On this exit the current buffers are still those of the previous step. The caller must not
    // run the layer copy then, or it would write this effect into a layer chosen for something
    // else.
    if (routing != kToOrgan)
        return ERoute::Nowhere;
    const bool organA = isOrganOn(k3::EffectsA, effect.srcEnable, effect.srcRouting);
    const bool organB = isOrganOn(k3::EffectsB, effect.srcEnable, effect.srcRouting);
    // Only slot A's call reports the clash. Slot B's call finds the same two flags set and would
    // report it a second time.
    if (organA && organB && slotA)
        reportIssue(std::string("Applying ") + effect.name + " from Organ A");
    // Slot B is the source only when it alone has the effect on for the organ; when both have it
    // on, slot A wins.
    setSrcBuffer(organB && !organA ? k3::EffectsB : k3::EffectsA);
    setDestBuffer(OrgFx);
    set(effect.destEnable, organA || organB ? 1 : 0);
    return ERoute::Organ;
}

void CKorvo4EffectsConverter::copyShared(const SSharedEffect& effect) {
    // If neither slot has the effect on, nothing is written to the organ's buffer for it, neither
    // the enable nor the settings.
    if (setOrganSrcBuffer(effect)) {
        setDestBuffer(OrgFx);
        (this->*effect.layerCopy)();
    }
    // Each slot feeds both its piano and its synth layer, whatever happened for the organ, and an
    // effect that is off is copied as well. Layers A and B thus keep the settings of their own
    // slot.
    static constexpr std::pair<k3::EBuffer, EBuffer> kLayers[] = {
        {k3::EffectsA, PnoA_fx}, {k3::EffectsA, SynA_fx}, {k3::EffectsB, PnoB_fx}, {k3::EffectsB, SynB_fx}};
    for (const auto& [src, dest] : kLayers) {
        setSrcBuffer(src);
        setDestBuffer(dest);
        (this->*effect.layerCopy)();
    }
}

// Selects only the source buffer and writes the enable straight to OrgFx; the caller still has to
// select the destination before the layer copy. If both slots have the effect on, slot A is taken
// without an issue being reported.
bool CKorvo4EffectsConverter::setOrganSrcBuffer(const SSharedEffect& effect) {
    const bool onA = get(k3::EffectsA, effect.srcEnable) == 1;
    const bool onB = get(k3::EffectsB, effect.srcEnable) == 1;
    if (!onA && !onB)
        return false;
    setSrcBuffer(onA ? k3::EffectsA : k3::EffectsB);
    set(OrgFx, effect.destEnable, 1);
    return true;
}

void CKorvo4EffectsConverter::copyLeslieSrc() {
    struct SSlot {
        bool on;
        int routing;
        // A rotor that is routed to the organ but switched off does not count.
        bool organ() const { return on && routing == kToOrgan; }
    };
    const auto slotOf = [this](k3::EBuffer slot) {
        return SSlot{get(slot, k3::Param_Effects_kLeslieEnable) == 1,
                     get(slot, k3::Param_Effects_kLeslieSrc)};
    };
    const SSlot a = slotOf(k3::EffectsA);
    const SSlot b = slotOf(k3::EffectsB);
    // The organ has a single rotor switch for both slots. If slot B's rotor is on the organ while
    // slot A's is on for another section, switching it on also reaches Organ A, which is reported
    // as a change; the next test is the mirror case. At most one of the two can apply.
    if (b.organ() && a.on && a.routing != kToOrgan)
        reportIssue("Enabling rotor on Organ A");
    if (a.organ() && b.on && b.routing != kToOrgan)
        reportIssue("Enabling rotor on Organ B");
    set(OrgCom, Edt_OrgCom_kEffectsLeslieEnable, a.organ() || b.organ() ? 1 : 0);
    // The Korvo 4 plays a rotary speaker on a piano or synth layer as an amp type.
    constexpr int kRotaryAmp = 7;
    const std::array<std::pair<SSlot, std::pair<EBuffer, EBuffer>>, 2> slots = {
        {{a, {PnoA_fx, SynA_fx}}, {b, {PnoB_fx, SynB_fx}}}};
    // An amp of source type 2 on slot A's piano has become type 3 in PnoA_fx by now; a rotor on
    // that piano replaces it with 7 and forces the enable to 1. The type table in copyAmpLayer
    // never yields 7, so there this value comes only from a rotor.
    for (const auto& [slot, layers] : slots) {
        // A rotor on the organ is already covered by the common switch, and a routing outside the
        // three known values is dropped.
        if (!slot.on || (slot.routing != kToPiano && slot.routing != kToSynth))
            continue;
        const EBuffer dest = slot.routing == kToPiano ? layers.first : layers.second;
        set(dest, Edt_Effects_kAmpEnable, 1);
        set(dest, Edt_Effects_kAmpTypeNew, kRotaryAmp);
    }
}

bool CKorvo4EffectsConverter::isOrganOn(k3::EBuffer slot, k3::EParam enable, k3::EParam routing) {
    return get(slot, enable) == 1 && get(slot, routing) == kToOrgan;
}

void CKorvo4EffectsConverter::reportIssue(const std::string& issue) {
    pushBackReport(issue);
    setConversionResult(programConverter::EConversionResult_ConvertedWithIssues);
}

// The table is captured by value, so the returned rule does not depend on the lifetime of the
// braced list the caller passes. The index is the source type and the entry is the new type.
CKorvo4EffectsConverter::FRule CKorvo4EffectsConverter::typeRule(const std::array<int, 6>& types) {
    return [this, types](int type) {
        // The range test must come before the lookup, which is unchecked. Type 5 reads the last
        // entry; type 6 or -1 ends the conversion.
        if (type < 0 || type >= static_cast<int>(types.size()))
            failOutsideRule();
        return types[type];
    };
}

void CKorvo4EffectsConverter::copyFx1Layer() {
    copyParam(Edt_Effects_kFx1Enable, k3::Param_Effects_kFx1Enable);
    // Source type 1 becomes 2 and type 3 becomes 8, while type 4 becomes 6. The order of the types
    // changes, so an offset could not replace the table.
    convertParam(Edt_Effects_kFx1Type, k3::Param_Effects_kFx1Type, typeRule({0, 2, 5, 8, 6, 7}));
    copyParam(Edt_Effects_kFx1ClkEnable, k3::Param_Effects_kFx1ClkEnable);
    copyParam(Edt_Effects_kFx1RateClkDiv, k3::Param_Effects_kFx1RateClkDiv, 4);
    copyParam(Edt_Effects_kFx1Amt, k3::Param_Effects_kFx1Amt, 4);
}

void CKorvo4EffectsConverter::copyFx2Layer() {
    copyParam(Edt_Effects_kFx2Enable, k3::Param_Effects_kFx2Enable);
    convertParam(Edt_Effects_kFx2Type, k3::Param_Effects_kFx2Type, typeRule({0, 1, 3, 7, 4, 5}));
    copyParam(Edt_Effects_kFx2Rate, k3::Param_Effects_kFx2Rate);
    copyParam(Edt_Effects_kFx2Amt, k3::Param_Effects_kFx2Amt, 4);
}

void CKorvo4EffectsConverter::copyDelayLayer() {
    copyParam(Edt_Effects_kDlyEnable, k3::Param_Effects_kDlyEnable);
    copyParam(Edt_Effects_kDlyClkEnable, k3::Param_Effects_kDlyClkEnable);
    copyParam(Edt_Effects_kDlyRateClkDiv, k3::Param_Effects_kDlyRateClkDiv, 4);
    copyParam(Edt_Effects_kDlyMix, k3::Param_Effects_kDlyMix, 4);
    static constexpr SParamPair kFeedback[] = {
        {Edt_Effects_kDlyFbkPingPong, k3::Param_Effects_kDlyPingPong},
        {Edt_Effects_kDlyFbkFilt, k3::Param_Effects_kDlyFltType},
        {Edt_Effects_kDlyFbkAmt, k3::Param_Effects_kDlyFeedback},
        {Edt_Effects_kDlyMode, k3::Param_Effects_kDlyMode},
    };
    copyParams(kFeedback);
}

void CKorvo4EffectsConverter::copyAmpLayer() {
    copyParam(Edt_Effects_kAmpEnable, k3::Param_Effects_kAmpEnable);
    convertParam(Edt_Effects_kAmpTypeNew, k3::Param_Effects_kAmpType, typeRule({0, 1, 3, 5, 8, 9}));
    static constexpr SParamPair kTone[] = {
        {Edt_Effects_kAmpTreble, k3::Param_Effects_kAmpTreble},
        {Edt_Effects_kAmpMid, k3::Param_Effects_kAmpMid},
        {Edt_Effects_kAmpBass, k3::Param_Effects_kAmpBass},
    };
    copyParams(kTone);
    copyParam(Edt_Effects_kAmpMidFreq, k3::Param_Effects_kAmpMidFreq, 4);
    copyParam(Edt_Effects_kAmpDrive, k3::Param_Effects_kAmpDrive, 4);
}

// Types 2 and 3 both become 6, for example. The scaled amount is cut off towards zero, not
// rounded: 127 gives 111.76 and is stored as 111.
void CKorvo4EffectsConverter::copyReverbLayer() {
    copyParam(Edt_Effects_kRvbEnable, k3::Param_Effects_kRvbEnable);
    // Pairs of Korvo 3 reverb types become one Korvo 4 type each.
    convertParam(Edt_Effects_kRvbType, k3::Param_Effects_kRvbType, typeRule({4, 4, 6, 6, 8, 8}));
    // The Korvo 4 reverb is louder at the same amount.
    convertParam(
        Edt_Effects_kRvbAmt, k3::Param_Effects_kRvbAmt,
        [](int amount) { return static_cast<int>(amount * 0.88); }, 4);
    // Bright is a switch in the source but a choice of colours here: 1 becomes colour 2 and
    // anything else colour 0. This rule never produces colour 1.
    convertParam(Edt_Effects_kRvbColor, k3::Param_Effects_kRvbBright,
                 [](int bright) { return bright == 1 ? 2 : 0; });
}

void CKorvo4EffectsConverter::copyCompressorLayer() {
    copyParam(Edt_Effects_kCmpEnable, k3::Param_Effects_kCmpEnable);
    copyParam(Edt_Effects_kCmpAmt, k3::Param_Effects_kCmpAmt);
    // Response 0 stays 0; every other value becomes 1, so no value fails here.
    convertParam(Edt_Effects_kCmpResponse, k3::Param_Effects_kCmpResponse,
                 [](int response) { return response == 0 ? 0 : 1; });
}

} // namespace korvo4
