#pragma once

#include "lib/codec/VeskSmp.h"
#include "lib/codec/samples/SmpStream.h"

#include <span>

namespace Quarn::Codec {

// The stream the encoder reads. It is filled once (Populate) from an outside source of
// float frames that a derived class provides through Bridge_GetProps and Bridge_Read;
// filling applies the stroke's pre-emphasis and measures the peaks before and after it.
class CSmpStreamBridge : public CSmpStreamMemory {
public:
    explicit CSmpStreamBridge(Dufa::VeskSmp::EEmphasisMode emphasisMode);

    Dufa::VeskSmp::EEmphasisMode GetEmphasisMode() const { return m_emphasisMode; }

    virtual void Populate();
    // The source's rate, channels, bit depth, second start, loop begin and loop end, which
    // is the number of interleaved samples the source holds.
    virtual SSmpAttributes Bridge_GetProps() const = 0;
    // Reads frameCnt interleaved frames of floats (full scale 1.0) into buffer.
    virtual bool Bridge_Read(float* buffer, unsigned frameCnt) const = 0;

protected:
    // Helpers over the float buffer, which lives only while the stream is filled. It lies in the stream's
    // own array, which it empties, and turns into the samples in place: a stroke is held once.
    void CreateBuffer();
    void DestroyBuffer();
    int32_t GetPeakInfo() const; // the buffer's signed extreme at the source's full scale
    float GetBufferPeak() const; // the same, unscaled
    double GetBufferVariance() const;
    void SetStreamDataAsInt();
    void SetStreamAttributes(int32_t peakRef, int32_t peakTrue);

private:
    // Filters the buffer with the stroke's pre-emphasis; false when the mode has none.
    bool ApplyEmphasis();
    double GetFullScale() const;

    Dufa::VeskSmp::EEmphasisMode m_emphasisMode;
    SSmpAttributes m_props;
    std::span<float> m_buffer;
};

// A bridge without a source: the decoder's output stream.
class CSmpStreamBridgeDecode : public CSmpStreamBridge {
public:
    CSmpStreamBridgeDecode() : CSmpStreamBridge(Dufa::VeskSmp::kEmphasisNone) {}

    void Populate() override {}
    SSmpAttributes Bridge_GetProps() const override { return {}; }
    bool Bridge_Read(float*, unsigned) const override { return false; }
};

} // namespace Quarn::Codec
