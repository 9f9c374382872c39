#pragma once

#include "converter/Korvo4BaseConverter.h"

namespace korvo4 {

// The program-wide settings: transpose, clock, split points, the rotary-speaker settings the
// organ keeps, the pitch-stick switches and range, and which sections and layers are on.
// Every issue goes to the layer "Global".
class CKorvo4MultiConverter : public CKorvo4BaseConverter {
public:
    using CKorvo4BaseConverter::CKorvo4BaseConverter;

    void copy() override;

private:
    void copyMisc();
    void copySplit();
    void copyLeslie();
    void copyPitchStick();
    void copyEnableFocus();
    // The section is on in a layer when its enable parameter in that layer's source buffer is
    // 1 and the layer's slot is on; only layers A and B can be.
    void copyLayerEnableFocus(EBuffer common, korvo3::EBuffer srcA, korvo3::EBuffer srcB,
                              EParam sectionEnable, EParam layerEnable, EParam layerFocus,
                              korvo3::EParam srcEnable);
};

} // namespace korvo4
