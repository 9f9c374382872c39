/*
 * Feeds rendered audio of a stroke to the pitch estimator and remembers good results.
 * CEstimatePitchStrokeUtil picks the region, turns its analysis block into media positions and
 * looks these up under the stroke's id in the shared cache; on a miss CEstimatePitchStroke renders
 * from a clone and runs PitchEstimate. The lookup has to come first because it also sets
 * m_mediaRange, which the later Add stores.
 */
#include "app/analysis/EstimatePitchStroke.h"

#include "app/analysis/PitchEstimateCache.h"
#include "app/audio/AStroke.h"

#include <vector>

namespace Algorithm {

namespace {

constexpr float kKeepQuality = 0.85f;

} // namespace

// The state is a function-local static, built on the first call in a way C++ makes thread-safe;
// the reference stays valid until the program ends.
const VAudio::SRenderState& CEstimatePitchStroke::S_GetStrokeState() {
    static const VAudio::SRenderState state{.m_rateMode = 1,
                                            .m_noDCRemover = 1,
                                            .m_noFadeIn = 0,
                                            .m_noFadeOut = 0,
                                            .m_noLoop = 1,
                                            .m_xfadeMode = 3,
                                            .m_noLoopTuning = 1,
                                            .m_noEqualizer = 1,
                                            .m_roughFrames = 0,
                                            .m_decayMode = 0};
    return state;
}

std::shared_ptr<VAudio::CAStroke> CEstimatePitchStroke::S_GetClone(const VAudio::CAStroke& stroke) {
    std::shared_ptr<VAudio::CAStroke> clone = stroke.Clone("CEstimatePitchStroke");
    clone->DisableCacheGrow();
    clone->SetRenderState(S_GetStrokeState());
    return clone;
}

CEstimatePitchStroke::CEstimatePitchStroke(const VAudio::CAStroke& stroke, double rate, int32_t begin,
                                           int32_t end) {
    const std::shared_ptr<VAudio::CAStroke> clone = S_GetClone(stroke);
    const double cloneRate = clone->GetSampleRate();
    // The clone may run at another rate than the one the caller counted in: frame 96000 at 48000
    // Hz becomes 88200 at 44100 Hz.
    if (cloneRate != rate && rate > 0.0) {
        begin = static_cast<int32_t>(begin * cloneRate / rate);
        end = static_cast<int32_t>(end * cloneRate / rate);
    }
    const VAudio::SFrmRange block = S_GetEstimateRange(cloneRate, begin, end);
    if (block.IsEmpty())
        return;
    std::vector<float> samples(static_cast<size_t>(block.Length()));
    clone->InitBufferRead(VAudio::kReadCh0, block.m_first);
    clone->GetNextBuffer(block.Length(), samples.data());
    clone->EndBufferRead();
    PitchEstimate(cloneRate, samples.data(), block.Length());
}

CEstimatePitchStrokeUtil::CEstimatePitchStrokeUtil(const VAudio::CAStroke& stroke) {
    const double rate = stroke.GetSampleRate();
    const auto twoSeconds = static_cast<int32_t>(2.0 * rate);
    int32_t begin = 0;
    int32_t end = 0;
    if (!stroke.GetLoopEnable()) {
        end = stroke.GetStop();
        begin = end > twoSeconds ? end - twoSeconds : 0;
    } else {
        // The region opens half a second before the loop and keeps only its last two seconds when
        // longer. At 48000 Hz a loop of 20000 frames from 30000 gives 6000 to 50000; one of 200000
        // frames gives 134000 to 230000.
        const auto halfSecond = static_cast<int32_t>(rate / 2.0);
        const int32_t loopBegin = stroke.GetLoopBegin();
        const int32_t from = loopBegin > halfSecond ? loopBegin - halfSecond : 0;
        end = loopBegin + stroke.GetLoopLength();
        begin = end - from > twoSeconds ? end - twoSeconds : from;
    }
    // This block serves only as the cache key; the estimate is given begin and end and works out
    // its block again at the clone's rate.
    const VAudio::SFrmRange block = CEstimatePitchBase::S_GetEstimateRange(rate, begin, end);
    if (!CheckCache(stroke, block.m_first, block.m_end))
        EstimatePitch(stroke, rate, begin, end);
}

bool CEstimatePitchStrokeUtil::CheckCache(const VAudio::CAStroke& stroke, int32_t blockStart,
                                          int32_t blockEnd) {
    m_mediaRange = {static_cast<int32_t>(stroke.Virtual2MediaPos(blockStart)),
                    static_cast<int32_t>(stroke.Virtual2MediaPos(blockEnd))};
    SPitchEstimate kept;
    if (!CPitchEstimateCache::S_Get().Get(static_cast<int>(stroke.GetId()), m_mediaRange, kept))
        return false;
    m_pitch = kept.pitch;
    m_quality = kept.quality;
    return true;
}

void CEstimatePitchStrokeUtil::EstimatePitch(const VAudio::CAStroke& stroke, double rate, int32_t begin,
                                             int32_t end) {
    const CEstimatePitchStroke estimate(stroke, rate, begin, end);
    m_pitch = estimate.GetPitch();
    m_quality = estimate.GetQuality();
    // A weaker result still reaches the caller but is not stored, so the next request for it
    // analyses the audio again.
    if (m_pitch > 0.0 && m_quality > kKeepQuality)
        CPitchEstimateCache::S_Get().Add(static_cast<int>(stroke.GetId()),
                                         {m_pitch, m_quality, m_mediaRange});
}

} // namespace Algorithm
