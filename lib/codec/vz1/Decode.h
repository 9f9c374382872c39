#pragma once

#include "lib/codec/SmpCodec.h"
#include "lib/codec/vz1/Metric.h"
#include "lib/codec/vz1/SectionBase.h"

#include <set>

namespace Quarn::Codec::VZ1 {

// The decoder of sample files: DecodeBegin reads the sections before the strokes, DecodeStroke one
// stroke's audio (on any thread, several strokes at once), DecodeEnd what follows the strokes. Every
// failure, damage included, throws kExDecodeFailed.
class CDecode : public CSmpDecode {
public:
    explicit CDecode(const SDecodeAttributes& decode);
    ~CDecode() override;

    // Fills the codec from the stream's first sections and answers whether it recognised a sample
    // file; the stream's position is kept.
    static bool ProbeFormat(const DOdiStream& stream, SCodec& codec);
    static bool IsMatch(const CSectionIterator& it, uint32_t tag, uint32_t version);

    void DecodeBegin(const DOdiStream& stream, CAttributes* attributes) override;
    void DecodeStroke(unsigned id, const DOdiStream& stream, SStrokeAttributes* stroke,
                      CSmpStream* out) override;
    void DecodeEnd(const DOdiStream& stream, CAttributes* attributes) override;

    const SCodec& GetCodec() const { return m_codec; }

private:
    SDecodeAttributes m_decode;
    SMetric m_metric = kVoid;
    SCodec m_codec;
    // The stroke ids of the map, fixed before the strokes are decoded.
    std::set<unsigned> m_strokeIds;
};

} // namespace Quarn::Codec::VZ1
