#pragma once

#include "lib/codec/LargeArray.h"
#include "lib/codec/SmpAttributes.h"

#include <cstdint>
#include <memory>

namespace Quarn::Codec {

// An interleaved stream of 32-bit signed samples with the stroke's audio properties.
class CSmpStream {
public:
    virtual ~CSmpStream() = default;

    int32_t GetStart() const { return 0; }
    int32_t GetSecondStart() const { return m_attributes.m_secondStart; }
    int32_t GetLoopBegin() const { return m_attributes.m_loopBegin; }
    int32_t GetLoopEnd() const { return m_attributes.m_loopEnd; }
    int32_t GetEnd() const { return m_attributes.m_loopEnd; }
    int32_t GetChannelCnt() const { return m_attributes.m_channelCnt; }
    int32_t GetSrcPeak_Ref() const { return m_attributes.m_srcPeakRef; }
    int32_t GetSrcPeak_True() const { return m_attributes.m_srcPeakTrue; }
    int32_t GetSrcBitDepth() const { return m_attributes.m_srcBitDepth; }
    int32_t GetSampleRate() const { return m_attributes.m_sampleRate; }
    const SSmpAttributes& GetAttributes() const { return m_attributes; }
    void SetAttributes(const SSmpAttributes& attributes) { m_attributes = attributes; }

    virtual unsigned Tell() const = 0;
    virtual void Seek(unsigned position) = 0;
    virtual int32_t& operator[](unsigned index) = 0;
    virtual CSmpStream& operator<<(int32_t sample) = 0;
    virtual unsigned GetLength() const = 0;
    virtual void Write(const int32_t* samples, unsigned count) = 0;
    virtual void WriteAt(unsigned first, const int32_t* samples, unsigned count) = 0;
    // Both answer the number of samples copied, which is short at the end of the stream.
    virtual unsigned ReadAt(int32_t* samples, unsigned count, unsigned first) const = 0;
    virtual unsigned Read(int32_t* samples, unsigned count) const = 0;

protected:
    SSmpAttributes m_attributes;
};

// A sample stream kept in one array. Writes past the capacity double it, from a first array of
// kInitialCapacity on; a writer that knows the length beforehand reserves it once, so the samples are
// never copied to a larger array.
class CSmpStreamMemory : public CSmpStream {
public:
    static constexpr unsigned kInitialCapacity = 524288;

    unsigned Tell() const override { return m_position; }
    void Seek(unsigned position) override { m_position = position; }
    int32_t& operator[](unsigned index) override;
    CSmpStreamMemory& operator<<(int32_t sample) override;
    unsigned GetLength() const override { return m_length; }
    void Write(const int32_t* samples, unsigned count) override;
    void WriteAt(unsigned first, const int32_t* samples, unsigned count) override;
    unsigned ReadAt(int32_t* samples, unsigned count, unsigned first) const override;
    unsigned Read(int32_t* samples, unsigned count) const override;
    // Element index below the length, unchecked: for tight loops over written samples.
    virtual int32_t operator[](unsigned index) const { return m_samples[index]; }

    // Makes room for count samples in all.
    void Grow(unsigned count);
    // Makes room for exactly count samples in all, when there is less: for a writer that will fill it.
    void Reserve(unsigned count);
    unsigned GetCapacity() const { return m_capacity; }

protected:
    // Empties the stream and makes room for count samples without keeping the old ones; answers the
    // array, whose content is undefined.
    int32_t* Empty(unsigned count);
    // Makes room for the samples [first, first + count) and extends the length over them.
    int32_t* Extend(unsigned first, unsigned count);
    // Empties the stream and frees its array; the attributes stay.
    void Free();

private:
    // Takes the array of the given capacity in place of the current one, with the samples written so far.
    void Replace(CLargeArray<int32_t> samples, unsigned capacity);

    CLargeArray<int32_t> m_samples;
    unsigned m_capacity = 0;
    unsigned m_length = 0;
    mutable unsigned m_position = 0; // reading moves it, as it does for a file
};

} // namespace Quarn::Codec
