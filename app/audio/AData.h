#pragma once

#include "app/audio/Types.h"

#include <cstdint>

namespace VAudio {

// Which channels a read delivers.
enum EReadFormat : int32_t {
    kReadAll = -1, // all channels interleaved
    kReadCh0 = 0,
    kReadCh1 = 1,
};

// Bit 0 selects channel 0, bit 1 channel 1.
enum EChannelMask : int32_t {
    kMaskNone = 0,
    kMaskCh0 = 1,
    kMaskCh1 = 2,
    kMaskAll = 3,
};

EChannelMask S_GetMask(int32_t format);
// Channels written per frame under the mask (before dropping missing ones).
int32_t S_GetChCnt(int32_t mask);

// Results of a read.
inline constexpr int kReadOk = 0;
inline constexpr int kReadNoAudio = -1; // silence was written
inline constexpr int kReadPastEnd = -7; // the play position passed its end; silence was written

// The reading position of a rendering.
class CReadPos {
public:
    void Seek(int32_t format, int32_t position) {
        m_mask = S_GetMask(format);
        Seek(position);
    }
    void Seek(int32_t position) {
        m_position = position;
        m_fraction = 0.0;
    }
    int32_t Tell() const { return m_position; }

    EChannelMask m_mask = kMaskAll;
    int32_t m_position = 0;
    double m_fraction = 0.0;
};

// A peak magnitude kept for one range.
class CMagnitudeCache {
public:
    bool IsValid(const SFrmRange& range) const { return m_valid && m_range == range; }
    void Invalidate() { m_valid = false; }
    void Set(const SFrmRange& range, float value) {
        m_valid = true;
        m_range = range;
        m_value = value;
    }
    float GetValue() const { return m_value; }

private:
    bool m_valid = false;
    SFrmRange m_range;
    float m_value = 0.0f;
};

// The reader interface over audio: position a read, pull buffers of frames
// interleaved by the channel mask, pull lowest and highest values, ask for
// peaks and convert between reader positions and media positions. A read is
// InitBufferRead, any number of GetNextBuffer or GetNextMinMax, EndBufferRead;
// one reader at a time.
class CAData {
public:
    virtual ~CAData() = default;

    virtual void InitBufferRead(int32_t format, int32_t position) = 0;
    virtual void EndBufferRead() = 0;
    // One frame at the position.
    virtual int GetSample(int32_t format, int32_t position, float* out);
    virtual int GetNextBuffer(int32_t count, float* out) = 0;
    // Lowest and highest value per channel over the next frames.
    virtual int GetNextMinMax(double frames, float* lowest, float* highest) = 0;
    virtual int32_t GetBegin() const = 0;
    virtual int32_t GetLength() const = 0;
    virtual double GetSampleRate() const = 0;
    virtual int32_t GetChannelCount() const = 0;
    virtual int32_t GetRootKeyCycle() const = 0;
    virtual float GetMaxMagnitude() = 0;
    virtual float GetMaxMagnitudeInRange(const SFrmRange& range) = 0;
    virtual int32_t Media2VirtualPos(double position) const = 0;
    virtual double Virtual2MediaPos(int32_t frame) const = 0;

protected:
    // Zeros for n frames in the channels the mask selects that exist.
    static void WriteSilence(float* out, int32_t frames, int32_t mask, int32_t channels);
    // Floats per frame written under the mask for a source of the channel count.
    static int32_t S_GetOutChCnt(int32_t mask, int32_t channels);
    // Splits a fractional frame count into whole frames, keeping the remainder.
    static int32_t S_TakeFrames(CReadPos& pos, double frames);
};

} // namespace VAudio
