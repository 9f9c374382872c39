#pragma once

#include "lib/codec/VeskSmp.h"

#include <cstdint>

namespace Quarn::Codec {

// Which sample format is written or was found: generation, variant, metric and codec revision.
struct SCodec {
    SCodec() = default;
    SCodec(Dufa::VeskSmp::EFormat format, Dufa::VeskSmp::ESubFormat subFormat, Dufa::VeskSmp::EMetric metric,
           int32_t revision)
        : m_format(format), m_subFormat(subFormat), m_metric(metric), m_revision(revision) {}
    bool operator==(const SCodec&) const = default;

    Dufa::VeskSmp::EFormat m_format = Dufa::VeskSmp::kFormatNone;
    Dufa::VeskSmp::ESubFormat m_subFormat = Dufa::VeskSmp::kSubFormatA;
    Dufa::VeskSmp::EMetric m_metric = Dufa::VeskSmp::kMetricVoid;
    int32_t m_revision = 0;
};

// The version number of a sample file's container header.
int32_t GetBinHdrVersion(const SCodec& codec, int32_t revision);

} // namespace Quarn::Codec
