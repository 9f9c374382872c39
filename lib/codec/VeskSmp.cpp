/*
 * Only the four exact version numbers below select a generation; a value between them gives
 * kFormatNone.
 */
#include "lib/codec/VeskSmp.h"

namespace Dufa::VeskSmp {

EFormat TranslateFormat(uint32_t version) {
    switch (version) {
    case 8:
        return kFormat1;
    case 11:
        return kFormat2;
    case 30:
        return kFormat3;
    case 40:
        return kFormat4;
    default:
        return kFormatNone;
    }
}

} // namespace Dufa::VeskSmp
