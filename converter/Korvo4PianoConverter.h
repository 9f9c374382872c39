#pragma once

#include "converter/Korvo4BaseConverter.h"

#include <string>

namespace korvo4 {

// The two piano layers, with their keyboard zone, touch and equaliser translated and their
// piano sound pointed at its newest Korvo 4 version. Layer enable, focus and the pitch-stick
// switch are the multi converter's.
class CKorvo4PianoConverter : public CKorvo4BaseConverter {
public:
    using CKorvo4BaseConverter::CKorvo4BaseConverter;

    void copy() override;

private:
    void copyLayer(EBuffer dest, k3::EBuffer src, const std::string& layer);
    // A piano that neither name list knows keeps its hash and is reported.
    void mapPianoSound();
};

} // namespace korvo4
