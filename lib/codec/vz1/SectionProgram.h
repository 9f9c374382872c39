#pragma once

#include "lib/codec/vz1/SectionBase.h"

namespace Quarn::Codec::VZ1 {

// The program section "par": an instrument program inside a first-generation file.
class CSectionProgram : public CSectionGBase {
public:
    // Program data above this size is taken as damage.
    static constexpr uint32_t kMaxDataSize = 1048576;

    using CSectionGBase::CSectionGBase;

    const Dufa::VeskSmp::SSectionHeader& GetHdr(const SCodec& codec) const;
    unsigned Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) override;
    // Generations 3 and 4 carry no program: nothing is written, not even a header.
    void Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const override;
};

} // namespace Quarn::Codec::VZ1
