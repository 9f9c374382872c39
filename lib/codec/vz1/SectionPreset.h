#pragma once

#include "lib/codec/vz1/SectionBase.h"

namespace Quarn::Codec::VZ1 {

// The sample preset section "sty". Its body follows the generation and, in generations 3 and 4, the
// codec revision: the first-generation values, the third-generation values, the fourth-generation body,
// or nothing (generation 4 before revision 4).
class CSectionPreset : public CSectionGBase {
public:
    using CSectionGBase::CSectionGBase;

    const Dufa::VeskSmp::SSectionHeader& GetHdr(const SCodec& codec) const;
    unsigned Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) override;
    void Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const override;
    // The generation of the file the preset was read from; 0 before a read found one.
    Dufa::VeskSmp::EFormat GetConvertedFromFormat() const { return m_convertedFrom; }

private:
    Dufa::VeskSmp::EFormat m_convertedFrom = Dufa::VeskSmp::kFormatNone;
};

// The closing meta section "meta" of generations 3 and 4: metric id, the offset where the section
// starts and a count of zero bytes that end the file where the file it was transcoded from ended.
class CSectionMeta : public CSectionGBase {
public:
    using CSectionGBase::CSectionGBase;

    const Dufa::VeskSmp::SSectionHeader& GetHdr(const SCodec& codec) const;
    unsigned Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) override;
    void Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const override;
};

} // namespace Quarn::Codec::VZ1
