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

    Dufa::VeskSmp::SSectionHeader const& GetHdr(SCodec const& codec) const;
    unsigned Read(SCodec const& codec, SMetric const& metric, DOdiStream const& stream) override;
    void Write(SCodec const& codec, SMetric const& metric, DOdiStream& stream) const override;
};

} // namespace Quarn::Codec::VZ1
