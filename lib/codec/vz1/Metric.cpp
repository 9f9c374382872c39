/*
 * Maps a codec's format, and for the two later formats also its metric, to a shared constant;
 * combinations without a match get kVoid instead of failing.
 */
#include "lib/codec/vz1/Metric.h"

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

const SMetric& GetEncodeMetric(const SCodec& codec) {
    switch (codec.m_format) {
    case kFormat1:
    case kFormat2:
        return kFreescale;
    case kFormat3:
    case kFormat4:
        if (codec.m_metric == kMetric24)
            return kFreescale;
        if (codec.m_metric == kMetric32)
            return codec.m_format == kFormat3 ? kSharc : kSharc_v4;
        return kVoid;
    default:
        return kVoid;
    }
}

} // namespace Quarn::Codec::VZ1
