/*
 * Reads a stroke's stream as runs of samples, going round the loop at its end and shifting what it
 * reads by the encode shift. The process-wide depth and mode are copied at construction, so a
 * later change does not reach an existing input. Get serves from m_run while it can and otherwise
 * has Refill read on from m_bufferPosition + m_consumed. UnwindLoop keeps that position inside the
 * loop.
 */
#include "lib/codec/samples/SmpInput.h"

#include "lib/codec/BitWidth.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace Quarn::Codec {

namespace {

std::atomic<int32_t> g_reqTgtBitDepth{16};
std::atomic<int32_t> g_normalizeMode{kNormalizeEncode_Depth};

// The two listed modes answer 0 or a negative shift, so they never amplify. By depth, target 16
// and source 24 give -8; by peak, target 16 and a peak 20 bits wide give -4.
int32_t ComputeEncodeShift(ENormalizeEncode mode, int32_t target, int32_t source, int32_t truePeak) {
    switch (mode) {
    case kNormalizeEncode_Depth:
        return target < source ? target - source : 0;
    case kNormalizeEncode_Peak: {
        const int32_t width = GetBitWidth(truePeak);
        return target >= width ? 0 : target - width;
    }
    default:
        return 0;
    }
}

// Multiplies by 2^shift, or shifts right arithmetically for a negative shift; values
// that do not fit saturate.
int32_t ScaleByPowerOfTwo(int64_t value, int32_t shift) {
    // The limits keep the 64-bit arithmetic defined: a shift by 64 would not be, and a 32-bit
    // value times 2^32 still fits.
    shift = std::clamp(shift, -63, 32);
    const int64_t scaled = shift < 0 ? value >> -shift : value * (int64_t{1} << shift);
    return static_cast<int32_t>(std::clamp<int64_t>(scaled, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void ApplyShift(int32_t* samples, unsigned count, int32_t shift) {
    if (shift < 0) {
        // Shifting a 32-bit value by 32 or more is undefined; at 31 only the sign is left, 0 or
        // -1.
        shift = std::min(-shift, 31);
        for (unsigned i = 0; i < count; ++i)
            samples[i] >>= shift;
    } else if (shift > 0) {
        for (unsigned i = 0; i < count; ++i)
            samples[i] = ScaleByPowerOfTwo(samples[i], shift);
    }
}

} // namespace

void CSmpInput::S_SetReqTgtBitDepth(int32_t bitDepth) {
    g_reqTgtBitDepth = bitDepth;
}
void CSmpInput::S_SetNormalizeMode(ENormalizeEncode mode) {
    g_normalizeMode = mode;
}
int32_t CSmpInput::S_GetReqTgtBitDepth() {
    return g_reqTgtBitDepth;
}
ENormalizeEncode CSmpInput::S_GetNormalizeMode() {
    return static_cast<ENormalizeEncode>(g_normalizeMode.load());
}

bool CSmpInput::S_IsLoopReadable(const CSmpStream& stream) {
    const int64_t begin = stream.GetLoopBegin();
    const int64_t end = stream.GetLoopEnd();
    const int32_t channels = stream.GetChannelCnt();
    return (channels == 1 || channels == 2) && begin >= 0 && begin < end && end <= stream.GetLength();
}

CSmpInput::CSmpInput(const CSmpStream& stream, unsigned runBufferSize)
    : m_stream(stream), m_reqTgtBitDepth(S_GetReqTgtBitDepth()), m_normalizeMode(S_GetNormalizeMode()),
      m_tgtBitDepth(m_reqTgtBitDepth), m_run(std::max(runBufferSize, 1u)) {
    CalculateNormFactors();
}

void CSmpInput::CalculateNormFactors() {
    m_encodeShift = ComputeEncodeShift(m_normalizeMode, m_tgtBitDepth, m_stream.GetSrcBitDepth(),
                                       m_stream.GetSrcPeak_True());
}

bool CSmpInput::SetTgtBitDepth(int32_t bitDepth) {
    if (bitDepth >= m_stream.GetSrcBitDepth())
        return false;
    // Only samples read from now on get the new shift; Seek drops those already buffered.
    m_tgtBitDepth = bitDepth;
    CalculateNormFactors();
    return true;
}

unsigned CSmpInput::UnwindLoop(uint64_t position) const {
    const int64_t begin = m_stream.GetLoopBegin();
    const int64_t end = m_stream.GetLoopEnd();
    if (begin < 0 || end <= begin || position <= static_cast<uint64_t>(begin))
        return static_cast<unsigned>(std::min<uint64_t>(position, std::numeric_limits<unsigned>::max()));
    // With a loop from 100 to 300, position 300 maps to 100 and 350 to 150. Without a usable range
    // the branch above returns the position itself, limited to what unsigned holds.
    return static_cast<unsigned>(begin + static_cast<int64_t>((position - begin) % (end - begin)));
}

void CSmpInput::Seek(unsigned position) {
    m_bufferPosition = position;
    m_buffered = 0;
    m_consumed = 0;
}

const int32_t* CSmpInput::Get(unsigned count) {
    // Strictly below: a request for exactly what is left refills, so the run handed out
    // always starts at the beginning of a freshly read buffer.
    if (uint64_t{m_consumed} + count < m_buffered) {
        const int32_t* run = m_run.data() + m_consumed;
        m_consumed += count;
        return run;
    }
    // Samples left in the run are dropped and read again from the stream, so the answer is always
    // one contiguous block.
    Refill(count);
    m_consumed = count;
    return m_run.data();
}

void CSmpInput::Refill(unsigned count) {
    // Has to come before the counters are cleared, as m_consumed is part of the position.
    uint64_t readPosition = UnwindLoop(m_bufferPosition + m_consumed);
    m_bufferPosition = readPosition;
    m_buffered = 0;
    m_consumed = 0;
    if (m_run.size() < count)
        m_run.resize(count);

    // Reads end at the loop end, where the next read continues at the loop begin.
    const uint64_t end = std::min<uint64_t>(std::max(m_stream.GetLoopEnd(), 0), m_stream.GetLength());
    const auto runSize = static_cast<unsigned>(m_run.size());
    while (m_buffered < count) {
        int32_t* const fresh = m_run.data() + m_buffered;
        unsigned read = 0;
        if (readPosition < end) {
            // Asks for as much as the buffer holds, not just count, so that later calls can be
            // served without reading.
            const unsigned wanted =
                static_cast<unsigned>(std::min<uint64_t>(runSize - m_buffered, end - readPosition));
            read = m_stream.ReadAt(fresh, wanted, static_cast<unsigned>(readPosition));
        }
        if (read == 0) {
            // A stream without a loop range has nothing past its end: silence, never a hang.
            std::fill(fresh, m_run.data() + count, 0);
            m_buffered = count;
            break;
        }
        // Shifts just the samples of this read; those before fresh were shifted in an earlier
        // pass.
        ApplyShift(fresh, read, m_encodeShift);
        m_buffered += read;
        // With the loop 100 to 300, a request for 500 samples at 200 in a buffer of 500 takes
        // three reads: 100, 200 and 200.
        readPosition = UnwindLoop(readPosition + read);
    }
}

int64_t CSmpInput::GetReqTgtFullScale() const {
    // A depth of 16 gives 32768. The clamp keeps the shift valid for a signed 64-bit value.
    return int64_t{1} << std::clamp(m_reqTgtBitDepth - 1, 0, 62);
}

int32_t CSmpInput::GetPeak_Ref() const {
    // Uses the requested depth, not the one SetTgtBitDepth lowers, and may scale up: a peak of
    // 1000 at 16 bits becomes 256000 at 24.
    return ScaleByPowerOfTwo(m_stream.GetSrcPeak_Ref(), m_reqTgtBitDepth - m_stream.GetSrcBitDepth());
}

} // namespace Quarn::Codec
