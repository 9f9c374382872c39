#pragma once

#include "lib/codec/LargeArray.h"
#include "lib/codec/NormalizeEncode.h"
#include "lib/codec/samples/SmpStream.h"

#include <cstdint>

namespace Quarn::Codec {

// The encoder's reader over a stroke's stream. It hands out runs of samples, continues
// inside the loop when asked for more than the stroke holds, and shifts every sample by
// the encode shift that brings the stroke to the target bit depth.
//
// The requested target bit depth and the normalize mode are process-wide: the encoder
// sets them for the file it writes, and each input takes them when it is constructed.
class CSmpInput {
public:
    CSmpInput(const CSmpStream& stream, unsigned runBufferSize);

    static void S_SetReqTgtBitDepth(int32_t bitDepth);
    static void S_SetNormalizeMode(ENormalizeEncode mode);
    static int32_t S_GetReqTgtBitDepth();
    static ENormalizeEncode S_GetNormalizeMode();

    // True when the stream can be read past its end: one or two channels and a loop range
    // with 0 <= loop begin < loop end <= length. Other streams are read as silence there.
    static bool S_IsLoopReadable(const CSmpStream& stream);

    void CalculateNormFactors();
    // Takes a target bit depth below the source's; a depth at or above it is ignored
    // (answer false), so the target never rises above what the source holds.
    bool SetTgtBitDepth(int32_t bitDepth);
    int32_t GetTgtBitDepth() const { return m_tgtBitDepth; }
    int32_t GetEncodeShift() const { return m_encodeShift; }

    // The next count samples, valid until the next call.
    const int32_t* Get(unsigned count);
    void Seek(unsigned position);
    // The stream position of the next sample Get hands out.
    unsigned Tell() const { return UnwindLoop(m_bufferPosition + m_consumed); }
    // Maps a position past the loop begin into the loop.
    unsigned UnwindLoop(uint64_t position) const;

    int64_t GetReqTgtFullScale() const;
    // The reference peak at the requested target bit depth.
    int32_t GetPeak_Ref() const;

private:
    void Refill(unsigned count);

    const CSmpStream& m_stream;
    const int32_t m_reqTgtBitDepth;
    const ENormalizeEncode m_normalizeMode;
    int32_t m_tgtBitDepth;
    int32_t m_encodeShift = 0;
    CLargeVector<int32_t> m_run;
    unsigned m_buffered = 0;
    unsigned m_consumed = 0;
    uint64_t m_bufferPosition = 0;
};

} // namespace Quarn::Codec
