#pragma once

#include "lib/codec/vz1/SectionBase.h"

namespace Quarn::Codec::VZ1 {

// The map section "map": global and per-note level and detune, the zones with their strokes, and in
// generation 4 the unison and random-note settings. Generations 1 and 2 store no zones; each stroke
// carries the top key (and in generation 2 the mode) of its zone.
class CSectionMap : public CSectionGBase {
public:
    using CSectionGBase::CSectionGBase;

    const Dufa::VeskSmp::SSectionHeader& GetHdr(const SCodec& codec) const;
    unsigned Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) override;
    void Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const override;

private:
    unsigned ReadLegacy(const SCodec& codec, const SMetric& metric, const DOdiStream& stream);
    unsigned ReadZones(const SMetric& metric, const DOdiStream& stream, const CSectionIterator& it,
                       uint32_t version);
    void WriteLegacy(const SCodec& codec, DOdiStream& stream) const;
    void WriteZones(DOdiStream& stream, uint32_t version) const;
};

} // namespace Quarn::Codec::VZ1
