#pragma once

#include "lib/codec/samples/SmpStreamBridge.h"

#include <algorithm>
#include <vector>

namespace CodecTest {

// A bridge over floats held by the test, filled at construction like the application's own.
class CFloatBridge : public Quarn::Codec::CSmpStreamBridge {
public:
    CFloatBridge(std::vector<float> source, Quarn::Codec::SSmpAttributes props,
                 Dufa::VeskSmp::EEmphasisMode mode = Dufa::VeskSmp::kEmphasisNone)
        : CSmpStreamBridge(mode), m_source(std::move(source)), m_props(props) {
        Populate();
    }

    Quarn::Codec::SSmpAttributes Bridge_GetProps() const override { return m_props; }
    bool Bridge_Read(float* buffer, unsigned frameCnt) const override {
        m_framesAsked = frameCnt;
        const size_t count =
            std::min<size_t>(size_t{frameCnt} * std::max(m_props.m_channelCnt, 1), m_source.size());
        std::copy_n(m_source.begin(), count, buffer);
        return true;
    }

    unsigned FramesAsked() const { return m_framesAsked; }

    using CSmpStreamBridge::GetBufferVariance;

private:
    std::vector<float> m_source;
    Quarn::Codec::SSmpAttributes m_props;
    mutable unsigned m_framesAsked = 0;
};

// An integer stream with a loop range, holding the given samples.
inline Quarn::Codec::SSmpAttributes LoopedAttributes(int32_t channels, int32_t bitDepth, int32_t loopBegin,
                                                     int32_t loopEnd, int32_t secondStart = 0) {
    Quarn::Codec::SSmpAttributes attributes;
    attributes.m_sampleRate = 44100;
    attributes.m_channelCnt = channels;
    attributes.m_srcBitDepth = bitDepth;
    attributes.m_secondStart = secondStart;
    attributes.m_loopBegin = loopBegin;
    attributes.m_loopEnd = loopEnd;
    return attributes;
}

inline void Fill(Quarn::Codec::CSmpStreamMemory& stream, const std::vector<int32_t>& samples,
                 const Quarn::Codec::SSmpAttributes& attributes) {
    stream.WriteAt(0, samples.data(), static_cast<unsigned>(samples.size()));
    stream.SetAttributes(attributes);
}

} // namespace CodecTest
