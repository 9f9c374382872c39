#pragma once

#include "lib/codec/samples/SmpStreamBridge.h"

#include <memory>

namespace VAudio {
class CAStroke;
}

namespace Codec {

// The audio of one stroke as the encoder reads it: the whole rendering of the stroke, read once
// while the input is made into the stream's own memory (sized from the rendering's active length),
// after which the rendering is let go.
class CEncodeInput : public Quarn::Codec::CSmpStreamBridge {
public:
    CEncodeInput(std::shared_ptr<VAudio::CAStroke> rendering, Dufa::VeskSmp::EEmphasisMode emphasisMode);

    // Rate, channels, the media file's bit depth, and second start, loop begin and active length
    // in samples over all channels; all zero once the rendering is let go.
    Quarn::Codec::SSmpAttributes Bridge_GetProps() const override;
    // Reads the stroke from its start: one channel for a mono stroke, both interleaved otherwise.
    bool Bridge_Read(float* buffer, unsigned frameCnt) const override;

private:
    std::shared_ptr<VAudio::CAStroke> m_rendering;
};

} // namespace Codec
