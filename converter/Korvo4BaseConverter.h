#pragma once

#include "converter/converter_base.h"
#include "converter/korvo3_archive.h"
#include "converter/korvo4_archive.h"
#include "lib/usb/DeviceCap.h"

// Korvo 3 programs into Korvo 4 programs. The source has been brought up to Korvo 3 format 3
// before any section converter runs; each section converter copies or translates one part of
// the program.
namespace korvo4 {

namespace k3 = korvo3;

// The Korvo 4's instrument id, for which the sound library is asked for sound versions.
inline constexpr Dufa::EInstrumentId kInstrumentId = 46;

class CKorvo4BaseConverter : public CConverterBaseStrict<EBuffer, EParam, korvo3::EBuffer, korvo3::EParam> {
public:
    using CConverterBaseStrict::CConverterBaseStrict;

    virtual void copy() = 0;

    // The Korvo 4 keyboard zone of a Korvo 3 zone (0 to 10). Zones 4 to 6 depend on which
    // split points of the source are on; those are read whatever the zone. Throws the int 1,
    // the result failed, for a zone above 10.
    int MapKbdZone(int zone);

protected:
    ~CKorvo4BaseConverter() = default;

    // A source value outside the domain of a conversion rule: the result becomes failed and
    // the int 1 is thrown, without an issue text.
    [[noreturn]] void failOutsideRule();
};

} // namespace korvo4
