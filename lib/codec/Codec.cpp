/*
 * Turns the format and the separately passed revision, not codec.m_revision, into a header
 * version: kFormat3 with revision 2 gives 302, kFormat1 gives 8 for any revision.
 */
#include "lib/codec/Codec.h"

namespace Quarn::Codec {

int32_t GetBinHdrVersion(const SCodec& codec, int32_t revision) {
    switch (codec.m_format) {
    case Dufa::VeskSmp::kFormat1:
        return 8;
    case Dufa::VeskSmp::kFormat2:
        return 200 + revision;
    case Dufa::VeskSmp::kFormat3:
        return 300 + revision;
    case Dufa::VeskSmp::kFormat4:
        return 400 + revision;
    default:
        return 0;
    }
}

} // namespace Quarn::Codec
