#pragma once

#include "lib/codec/samples/SmpStreamBridge.h"

#include <memory>

namespace VAudio {
class CAStroke;
}

namespace Codec {

// The audio of one stroke as the encoder reads it: made on the main thread with the stroke's rendering,
// whose properties it takes at once; the rendering is read whole into the stream's own memory (sized
// from its active length) by Render, on the worker that codes the stroke, and let go then.
class CEncodeInput : public Quarn::Codec::CSmpStreamBridge {
public:
    CEncodeInput(std::shared_ptr<VAudio::CAStroke> rendering, Dufa::VeskSmp::EEmphasisMode emphasisMode);
    // A rendering not yet read is let go on the main thread, which owns the caches it reads from.
    ~CEncodeInput() override;

    // Reads the rendering into the stream and lets go of it; once, on any thread.
    void Render();
    // Frees the samples; the properties stay.
    void Release();

    // Rate, channels, the media file's bit depth, and second start, loop begin and active length
    // in samples over all channels; all zero once the rendering is let go.
    Quarn::Codec::SSmpAttributes Bridge_GetProps() const override;
    // Reads the stroke from its start: one channel for a mono stroke, both interleaved otherwise.
    bool Bridge_Read(float* buffer, unsigned frameCnt) const override;

private:
    std::shared_ptr<VAudio::CAStroke> m_rendering;
};

} // namespace Codec
