#pragma once

#include "lib/codec/vz1/SectionBase.h"

namespace Quarn::Codec::VZ1 {

// The category section "cat"; generation 2 stores the older category set with texts, generations 3 and 4
// main and sub-category only. Generation 1 has none and reads as Misc.
class CSectionCategory : public CSectionGBase {
public:
    // The longest production or origin text written.
    static constexpr uint32_t kMaxTextLen = 64;

    using CSectionGBase::CSectionGBase;

    const Dufa::VeskSmp::SSectionHeader& GetHdr(const SCodec& codec) const;
    unsigned Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) override;
    void Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const override;
};

} // namespace Quarn::Codec::VZ1
