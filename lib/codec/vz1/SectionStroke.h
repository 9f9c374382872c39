#pragma once

#include "lib/codec/SmpAttributes.h"
#include "lib/codec/vz1/AuxStrokeInfo.h"
#include "lib/codec/vz1/SectionBase.h"

namespace Quarn::Codec::VZ1 {

// The stroke section "stk": a fixed body header that tells the instrument how to play one stroke,
// followed on an aligned word address by the stroke's coded blocks.
class CSectionStroke : public CSectionBase {
public:
    // The playback rate field holds 16 bits.
    static constexpr int32_t kMaxPlaybackRate = 65535;

    // A write object for one stroke and its coded blocks.
    CSectionStroke(const SStrokeAttributes& stroke, const SSmpAttributes& smp, const SAuxStrokeInfo& aux,
                   const DOdiStreamMemory& coded);
    // A read object that looks for the stroke id and fills the three records.
    CSectionStroke(uint32_t id, SStrokeAttributes* stroke, SSmpAttributes* smp, SAuxStrokeInfo* aux);

    const Dufa::VeskSmp::SSectionHeader& GetHdr(const SCodec& codec) const;
    uint32_t GetStrokeHdrSize(const SCodec& codec) const;
    uint32_t GetStrokeBinOffset(const SCodec& codec) const;
    double GetGlobalNormGain_(const SMetric& metric) const;
    void GetNormFactors(const SMetric& metric, double level, int32_t& gainShift, int32_t& gainMantissa) const;
    // The playback rate of a stroke: the sample rate raised by its detune, truncated toward zero.
    static int64_t S_GetPlaybackRate(int32_t sampleRate, int32_t detune);

    // Throws CSmpEncode::kExRateTooHigh when the playback rate does not fit its field.
    void Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const override;
    // Leaves the stream at the stroke's first block header. Besides the codes of every section read,
    // a section whose header or word addresses do not lie within it answers 4.
    unsigned Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) override;
    // After a read: the payload offset where the section, and so the stroke's coded data, ends.
    uint32_t GetSectionEnd() const { return m_sectionEnd; }

private:
    uint32_t m_id;
    SStrokeAttributes* m_stroke;
    SSmpAttributes* m_smp;
    SAuxStrokeInfo* m_aux;
    const DOdiStreamMemory* m_coded;
    uint32_t m_sectionEnd = 0;
};

} // namespace Quarn::Codec::VZ1
