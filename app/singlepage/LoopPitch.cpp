/*
 * Measures the tone a loop should follow and searches a stroke's audio for a loop of whole periods
 * of it; the frequency from the first step is meant to be passed into the second.
 */
#include "app/singlepage/LoopPitch.h"

#include "app/analysis/ShortLoop.h"
#include "app/analysis/StrokeProxy.h"

namespace {

// Below this quality the pitch estimate is not trusted.
constexpr float kMinPitchQuality = 0.85f;

} // namespace

ILoopPitch::SPitch CLoopPitch::GetPitch(const Project::CStroke& stroke) const {
    const Project::CProxy_ proxy(m_project, &stroke);
    double frequency = proxy.GetPitchEstimate();
    if (proxy.GetPitchEstimateQuality() < kMinPitchQuality)
        frequency = proxy.GetRootKeyFreq();
    // The period belongs to whichever frequency was chosen, so both fields describe the same tone.
    return {frequency, proxy.ShortLoop_GetPeriod(frequency, 1.0)};
}

std::optional<double> CLoopPitch::FindLoopLength(const Project::CStroke& stroke, unsigned periods,
                                                 double frequency) const {
    const Algorithm::CShortLoopLength search(m_project, stroke, periods, frequency);
    if (search.GetStatus() != 0)
        return std::nullopt;
    return search.GetLoopLength();
}
