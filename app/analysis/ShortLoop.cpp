/*
 * Tunes a short loop by rendering the stroke with fixed settings and looking for zero crossings in
 * the result. One class moves the loop begin to a crossing; the other measures the period from
 * there and multiplies it by the wanted cycles. Both do their work in the constructor and leave a
 * status for the caller, who has to store the result.
 */
#include "app/analysis/ShortLoop.h"

#include "app/analysis/AnalysisRendering.h"
#include "app/analysis/ZeroCrossing.h"
#include "app/audio/AStroke.h"
#include "app/project/Project.h"
#include "app/project/Stroke.h"

#include <memory>

namespace Algorithm {

namespace {

using Project::EParamStroke;

const VAudio::SRenderState kBeginState{.m_rateMode = 0,
                                       .m_noDCRemover = 1,
                                       .m_noFadeIn = 0,
                                       .m_noFadeOut = 0,
                                       .m_noLoop = 1,
                                       .m_xfadeMode = 0,
                                       .m_noLoopTuning = 0,
                                       .m_noEqualizer = 1,
                                       .m_roughFrames = 0,
                                       .m_decayMode = 0};

// Rate mode 1 renders at the media's rate, so a period measured here is already in media frames
// and needs no conversion.
const VAudio::SRenderState kLengthState{.m_rateMode = 1,
                                        .m_noDCRemover = 1,
                                        .m_noFadeIn = 0,
                                        .m_noFadeOut = 0,
                                        .m_noLoop = 1,
                                        .m_xfadeMode = 0,
                                        .m_noLoopTuning = 1,
                                        .m_noEqualizer = 0,
                                        .m_roughFrames = 0,
                                        .m_decayMode = 0};

// Both values are in media frames; a loop that ends exactly at the stroke's end still fits.
bool Fits(const Project::CStroke& stroke, double loopBegin, double length) {
    return loopBegin + length <= stroke.Get(EParamStroke::m_end).GetNumber();
}

} // namespace

CShortLoopBegin::CShortLoopBegin(const Project::CProject& project, const Project::CStroke& stroke, int mode,
                                 unsigned count) {
    const auto rendering = AnalysisRendering(project, stroke, "CShortLoopBegin", kBeginState);
    const int32_t loopBegin = rendering->GetLoopBegin();
    int32_t p = loopBegin;
    switch (mode) {
    case kClosest:
        p = static_cast<int32_t>(FindClosestZeroCrossing(*rendering, loopBegin) + 0.5);
        break;
    // Starting two frames off the loop begin, here and for kNext, lets repeated calls step past a
    // crossing the loop already sits on. Adding 0.5 before the cast rounds to the nearest frame,
    // so 1000.6 becomes 1001.
    case kPrevious:
        p = static_cast<int32_t>(FindPreviousZeroCrossing(*rendering, loopBegin - 2, count) + 0.5);
        break;
    case kNext:
        p = static_cast<int32_t>(FindNextZeroCrossing(*rendering, loopBegin + 2, count) + 0.5);
        break;
    default:
        break;
    }
    m_loopBegin = rendering->Virtual2MediaPos(p);
    m_status = Fits(stroke, m_loopBegin, stroke.Get(EParamStroke::m_loopLengthShort).GetNumber()) ? 0 : 1;
}

// The early return leaves the status at 1 and the length at 0; the negated comparison also turns
// away NaN.
CShortLoopLength::CShortLoopLength(const Project::CProject& project, const Project::CStroke& stroke,
                                   unsigned cycles, double referenceHz) {
    // Without a reference frequency there is no period to search for.
    if (!(referenceHz > 0.0))
        return;
    const auto rendering = AnalysisRendering(project, stroke, "CShortLoopLength", kLengthState);
    // At 44100 Hz and a reference of 441 Hz, one period is expected to be 100 frames; if 100.2 is
    // then measured, three cycles give a length of 300.6.
    const double expected = rendering->GetSampleRate() / referenceHz;
    const double z = FindClosestZeroCrossing(*rendering, rendering->GetLoopBegin());
    double period = expected;
    EstimatePeriod(*rendering, expected, z, period);
    m_loopLength = cycles * period;
    m_status = Fits(stroke, stroke.Get(EParamStroke::m_loopStart).GetNumber(), m_loopLength) ? 0 : 1;
}

} // namespace Algorithm
