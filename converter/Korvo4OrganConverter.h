#pragma once

#include "converter/Korvo4BaseConverter.h"

#include <string>

namespace korvo4 {

// The two organ layers: their levels, keyboard settings and model, the drawbars and the
// vibrato and percussion settings of the preset each layer had in focus, and the
// program-wide vibrato type, which the Korvo 4 keeps per organ model. Layer enable and
// focus and the rotary speaker are the multi converter's.
class CKorvo4OrganConverter : public CKorvo4BaseConverter {
public:
    using CKorvo4BaseConverter::CKorvo4BaseConverter;

    void copy() override;

private:
    void copyLayer(EBuffer dest, k3::EBuffer src, const std::string& layer);
    // presetI is the layer's first preset buffer (PresetIA or PresetIB); a focus on the
    // second preset reads that layer's second preset buffer instead.
    void copyPreset(EBuffer drawbars, EBuffer vibPerc, k3::EBuffer src, k3::EBuffer presetI,
                    const std::string& layer);
};

// The extern (MIDI) sections of both slots become the extern parameters of synth layers A
// and B; an extern is switched on only where the synth of its slot is not playing.
class CKorvo4ExternConverter : public CKorvo4BaseConverter {
public:
    using CKorvo4BaseConverter::CKorvo4BaseConverter;

    void copy() override;

private:
    void copyLayer(EBuffer dest, k3::EBuffer srcCommon, k3::EBuffer srcExtern, const std::string& layer);
};

} // namespace korvo4
