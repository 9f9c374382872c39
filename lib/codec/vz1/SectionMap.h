#pragma once

#include "lib/codec/vz1/SectionBase.h"

namespace Quarn::Codec::VZ1 {

// The map section "map": global and per-note level and detune, the zones with their strokes, and in
// generation 4 the unison and random-note settings. Generations 1 and 2 store no zones; each stroke
// carries the top key (and in generation 2 the mode) of its zone.
class CSectionMap : public CSectionGBase {
public:
    using CSectionGBase::CSectionGBase;

    Dufa::VeskSmp::SSectionHeader const& GetHdr(SCodec const& codec) const;
    unsigned Read(SCodec const& codec, SMetric const& metric, DOdiStream const& stream) override;
    void Write(SCodec const& codec, SMetric const& metric, DOdiStream& stream) const override;

private:
    unsigned ReadLegacy(SCodec const& codec, SMetric const& metric, DOdiStream const& stream);
    unsigned ReadZones(SMetric const& metric, DOdiStream const& stream, CSectionIterator const& it,
                       uint32_t version);
    void WriteLegacy(SCodec const& codec, DOdiStream& stream) const;
    void WriteZones(DOdiStream& stream, uint32_t version) const;
};

} // namespace Quarn::Codec::VZ1
