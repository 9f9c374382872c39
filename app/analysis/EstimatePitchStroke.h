#pragma once

#include "app/analysis/EstimatePitch.h"
#include "app/audio/Types.h"

#include <memory>

namespace VAudio {
class CAStroke;
}

namespace Algorithm {

// The pitch of a region of a stroke, analysed on a private clone rendered at
// the media's own rate without loop, loop tuning, start DC remover and
// equaliser. begin and end count frames of the rendering at the given rate.
class CEstimatePitchStroke : public CEstimatePitchBase {
public:
    CEstimatePitchStroke(const VAudio::CAStroke& stroke, double rate, int32_t begin, int32_t end);

    static std::shared_ptr<VAudio::CAStroke> S_GetClone(const VAudio::CAStroke& stroke);
    static const VAudio::SRenderState& S_GetStrokeState();
};

// The pitch of a stroke from the audio before its loop end or its stop,
// answered from the estimate cache when the stroke's audio was analysed
// before; estimates of quality above 0.85 are kept there.
class CEstimatePitchStrokeUtil {
public:
    explicit CEstimatePitchStrokeUtil(const VAudio::CAStroke& stroke);

    double GetPitch() const { return m_pitch; }
    float GetQuality() const { return m_quality; }

private:
    bool CheckCache(const VAudio::CAStroke& stroke, int32_t blockStart, int32_t blockEnd);
    void EstimatePitch(const VAudio::CAStroke& stroke, double rate, int32_t begin, int32_t end);

    double m_pitch = 0.0;
    float m_quality = 0.0f;
    VAudio::SFrmRange m_mediaRange;
};

} // namespace Algorithm
