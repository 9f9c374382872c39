#pragma once

#include "converter/Korvo4BaseConverter.h"

#include <array>
#include <string>

namespace korvo4 {

// The effects. A Korvo 3 slot has one effects buffer whose mod, delay, amp and rotary-speaker
// effects are each routed to the slot's organ, piano or synth; a Korvo 4 program has one
// effects buffer per section layer. Each routed effect moves into the buffer of the layer it
// was routed to; reverb and compressor go to every layer; where both slots route an effect to
// the single organ, the organ keeps slot A's. Synth layer C is left as it is. Every issue
// goes to the layer "Effects".
class CKorvo4EffectsConverter : public CKorvo4BaseConverter {
public:
    using CKorvo4BaseConverter::CKorvo4BaseConverter;

    void copy() override;

private:
    using FLayerCopy = void (CKorvo4EffectsConverter::*)();
    // An effect that a routing parameter gives to the organ, the piano or the synth.
    struct SRoutedEffect {
        const char* name;
        EParam destEnable;
        k3::EParam srcEnable;
        k3::EParam srcRouting;
        FLayerCopy layerCopy;
    };
    // An effect every layer has.
    struct SSharedEffect {
        EParam destEnable;
        k3::EParam srcEnable;
        FLayerCopy layerCopy;
    };
    static const SRoutedEffect kRoutedEffects[4];
    static const SSharedEffect kSharedEffects[2];

    // Where setEffectBuffers sent a slot's effect.
    enum class ERoute { Organ, Layer, Nowhere };

    // Both slots' effect, slot A first.
    void copyRouted(const SRoutedEffect& effect);
    // Chooses the source and destination buffers of one slot's effect and sets the enable
    // of the destination; a routing outside the parameter's range sends it nowhere.
    ERoute setEffectBuffers(const SRoutedEffect& effect, k3::EBuffer slot);
    void copyShared(const SSharedEffect& effect);
    // The organ takes the effect from the first slot that has it on; false when neither has.
    bool setOrganSrcBuffer(const SSharedEffect& effect);
    void copyLeslieSrc();

    void copyFx1Layer();
    void copyFx2Layer();
    void copyDelayLayer();
    void copyAmpLayer();
    void copyReverbLayer();
    void copyCompressorLayer();

    // The slot's effect is on and routed to the organ.
    bool isOrganOn(k3::EBuffer slot, k3::EParam enable, k3::EParam routing);
    // Adds the issue and raises the result to "converted with issues".
    void reportIssue(const std::string& issue);
    // The Korvo 4 type of each of the six Korvo 3 types; any other type fails the conversion.
    FRule typeRule(const std::array<int, 6>& types);
};

} // namespace korvo4
