/*
 * Applies gain ramps to a stroke's frames and blends the end of its loop with the frames one loop
 * earlier. The stroke's points are kept in media frames, and Resolve turns them, together with the
 * render state, into the output frames of m_resolved. A synchronize or a state change asks the
 * source first, then takes over the new values, calls Resolve and drops cached frames. Begin has
 * the source fill its primary cache, and its secondary cache where the cross-fade needs it, before
 * _GetFrame computes the missing frames from them.
 */
#include "app/audio/VectorFade.h"

#include "app/project/Project.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace VAudio {

using Project::EParamStroke;

namespace {

// An edit of one of these parameters makes OnSynchronize read the stroke again, even when the
// source reports no change. A parameter that OnSynchronize starts to read belongs here too, or its
// edits go unnoticed.
constexpr std::array kFadeParams = {
    EParamStroke::m_loopEnabled,
    EParamStroke::m_shortLoopEnabled,
    EParamStroke::m_begin,
    EParamStroke::m_startSecondary,
    EParamStroke::m_loopStart,
    EParamStroke::m_stop,
    EParamStroke::m_end,
    EParamStroke::m_loopLengthShort,
    EParamStroke::m_loopLengthLong,
    EParamStroke::m_fadeInEnable,
    EParamStroke::m_fadeInLength,
    EParamStroke::m_fadeOutEnable,
    EParamStroke::m_fadeOutLength,
    EParamStroke::m_loopXFadeShort,
    EParamStroke::m_loopXFModeLong,
    EParamStroke::m_loopXFadeLengthLong,
};

// Incoming and outgoing weights of the loop cross-fade at h (0 to 1).
void XFadeWeights(int32_t mode, double h, double& wi, double& wo) {
    // Modes other than 1 and 2 stay linear, so the two weights add up to 1.
    wi = h;
    wo = 1.0 - h;
    if (mode != 1 && mode != 2)
        return;
    const double a = mode == 2 ? 0.51 : 2.57;
    const double b = mode == 2 ? 1.51 : 3.57;
    // b is a + 1, which makes the ends exact: h = 0 gives wi = 0 and wo = 1, h = 1 the reverse. In
    // between the weights add up to more than 1. At h = 0.5 both are about 0.67 in mode 2 and
    // about 0.57 in mode 1.
    wi = (a * h + 1.0 - (1.0 - h) * (1.0 - h)) / b;
    wo = (a * (1.0 - h) + 1.0 - h * h) / b;
}

} // namespace

CVectorFade::CVectorFade(CVectorBase& source, const char* owner)
    : CVectorChained(source, CFrameCache::kGrow, owner, "CFadeVector") {}

CVectorFade::CVectorFade(const CVectorFade& other, CVectorBase& source)
    : CVectorChained(other, source), m_begin(other.m_begin), m_startSecondary(other.m_startSecondary),
      m_end(other.m_end), m_stop(other.m_stop), m_loopStart(other.m_loopStart),
      m_loopLength(other.m_loopLength), m_xfadeMode(other.m_xfadeMode), m_xfadeLength(other.m_xfadeLength),
      m_fadeInLength(other.m_fadeInLength), m_fadeOutLength(other.m_fadeOutLength),
      m_msLength(other.m_msLength), m_loopEnabled(other.m_loopEnabled), m_shortLoop(other.m_shortLoop),
      m_resolved(other.m_resolved), m_state(other.m_state) {}

int CVectorFade::OnSynchronize(const Project::CProject& project, const Project::CSync& sync,
                               int32_t strokeId) {
    // The source is synchronized before the conversions below run, and its result 1 forces a full
    // read of the parameters.
    const int sourceResult = m_source->OnSynchronize(project, sync, strokeId);
    const bool edited =
        std::any_of(kFadeParams.begin(), kFadeParams.end(), [&](EParamStroke p) { return sync[p]; });
    const Project::CStroke* stroke = project.Stroke_Get(strokeId);
    // Without a stroke the earlier parameters and resolved frames stay as they were.
    if ((sourceResult != 1 && !edited) || !stroke)
        return sourceResult;
    const auto get = [stroke](EParamStroke p) { return stroke->Get(p).GetNumber(); };
    m_begin = get(EParamStroke::m_begin);
    m_startSecondary = get(EParamStroke::m_startSecondary);
    m_end = get(EParamStroke::m_end);
    m_stop = get(EParamStroke::m_stop);
    m_loopStart = get(EParamStroke::m_loopStart);
    m_loopEnabled = get(EParamStroke::m_loopEnabled) != 0.0;
    m_shortLoop = get(EParamStroke::m_shortLoopEnabled) != 0.0;
    // A disabled fade is stored as length 0. Resolve then leaves the fade-in off, while a fade-out
    // of length 0 becomes a hard cut at the stop.
    m_fadeInLength = get(EParamStroke::m_fadeInEnable) == 1.0 ? get(EParamStroke::m_fadeInLength) : 0.0;
    m_fadeOutLength = get(EParamStroke::m_fadeOutEnable) == 1.0 ? get(EParamStroke::m_fadeOutLength) : 0.0;
    // The millisecond is cut to whole output frames, 35 at a rate of 35002, and stored in media
    // frames like the other lengths, so that Resolve converts them all the same way.
    m_msLength = Virtual2MediaLength(static_cast<int32_t>(0.001 * GetSampleRate()));
    if (m_shortLoop) {
        m_loopLength = get(EParamStroke::m_loopLengthShort);
        m_xfadeMode = 0;
        const auto percent = static_cast<int32_t>(get(EParamStroke::m_loopXFadeShort));
        // A short loop's cross-fade is a share of the loop, with the percentage cut to a whole
        // number, and it is always linear. A long loop brings its own length and mode.
        m_xfadeLength = (percent * m_loopLength + 0.5) / 100.0;
    } else {
        m_loopLength = get(EParamStroke::m_loopLengthLong);
        m_xfadeMode = static_cast<int32_t>(get(EParamStroke::m_loopXFModeLong));
        m_xfadeLength = get(EParamStroke::m_loopXFadeLengthLong);
    }
    const SParam old = m_resolved;
    Resolve();
    // New source frames make every cached frame stale. With an unchanged source, comparing the old
    // and new points can spare the front of the cache.
    if (sourceResult == 1)
        InvalidateFrmCache();
    else
        GranularInvalidate(old, m_resolved);
    return 1;
}

int CVectorFade::OnStateChange(const SRenderState& state) {
    const int sourceResult = m_source->OnStateChange(state);
    if (sourceResult != 1 && state.m_noLoop == m_state.m_noLoop && state.m_xfadeMode == m_state.m_xfadeMode &&
        state.m_noFadeIn == m_state.m_noFadeIn && state.m_noFadeOut == m_state.m_noFadeOut)
        return sourceResult;
    // The state is stored before Resolve, which reads it for the switches.
    m_state = state;
    Resolve();
    InvalidateFrmCache();
    return 1;
}

void CVectorFade::Resolve() {
    SParam& r = m_resolved;
    r.m_begin = Media2VirtualPos(m_begin);
    r.m_startSecondary = Media2VirtualPos(m_startSecondary);
    r.m_end = Media2VirtualPos(m_end);
    r.m_stop = Media2VirtualPos(m_stop);
    r.m_loopStart = Media2VirtualPos(m_loopStart);
    r.m_loopLengthUnlimited = Media2VirtualLength(m_loopLength);
    r.m_loopLength = m_loopEnabled ? r.m_loopLengthUnlimited : 127;
    r.m_loopEndUnlimited = r.m_loopStart + r.m_loopLengthUnlimited;
    r.m_xfadeLength = Media2VirtualLength(m_xfadeLength);
    r.m_fadeInLength = Media2VirtualLength(m_fadeInLength);
    r.m_msLength = Media2VirtualLength(m_msLength);
    r.m_fadeOutStart = r.m_stop - Media2VirtualLength(m_fadeOutLength);
    r.m_lengthActive = m_loopEnabled ? r.m_loopStart + r.m_loopLength : r.m_stop + 127;
    // The stroke's end can shorten the loop. With loop start 1000, length 500 and end 1400, the
    // length becomes 400 and m_loopEnd 1400, while m_loopEndUnlimited stays 1500. An end before
    // the loop start gives a negative length, which the test for m_loopActive then turns into no
    // loop.
    if (r.m_end < r.m_loopStart + r.m_loopLength)
        r.m_loopLength = r.m_end - r.m_loopStart;
    // The loop ends where the rendering folds it, also when the stroke's end shortened it.
    r.m_loopEnd = r.m_loopStart + r.m_loopLength;
    r.m_loopActive = m_state.m_noLoop == 0 && m_loopEnabled && r.m_loopLength > 0;
    r.m_fadeInOn = m_state.m_noFadeIn == 0 && r.m_fadeInLength > 0;
    // This depends on the stroke's own loop switch, so a looped stroke rendered with m_noLoop set
    // gets no fade-out.
    r.m_fadeOutActive = m_state.m_noFadeOut == 0 && !m_loopEnabled;
    r.m_xfadePositive = m_state.m_xfadeMode == 0 && r.m_xfadeLength > 0;
    r.m_silenceBefore = m_state.m_xfadeMode == 1;
    r.m_silenceAfter = m_state.m_xfadeMode == 2;
    r.m_startFadeOn = true;
}

void CVectorFade::GranularInvalidate(const SParam& old, const SParam& now) {
    // These fades shape the first frames, so there is no unchanged front to keep.
    if (old.m_fadeInOn != now.m_fadeInOn || (now.m_fadeInOn && old.m_fadeInLength != now.m_fadeInLength) ||
        old.m_startFadeOn != now.m_startFadeOn || old.m_msLength != now.m_msLength) {
        InvalidateFrmCache();
        return;
    }
    // The loop is one group; the stop and the fade-out start (which follows the
    // stop) are the other: their frames are kept up to the lowest point that moved.
    const bool loop = old.m_loopActive != now.m_loopActive || old.m_xfadePositive != now.m_xfadePositive ||
                      old.m_loopEnd != now.m_loopEnd || old.m_xfadeLength != now.m_xfadeLength;
    const bool fadeOut =
        old.m_fadeOutActive != now.m_fadeOutActive || old.m_fadeOutStart != now.m_fadeOutStart;
    const bool stop = old.m_stop != now.m_stop;
    int32_t limit = INT32_MAX;
    if (loop)
        limit =
            std::min(old.m_loopEndUnlimited - old.m_xfadeLength, now.m_loopEndUnlimited - now.m_xfadeLength) -
            1;
    // With a fade of 200 frames, moving the stop from 5000 to 4800 moves the fade-out start from
    // 4800 to 4600, and the limit becomes 4599. A start at or below 1 gives 0, which empties the
    // cache below.
    if (fadeOut)
        limit = std::min(limit, std::max(1, std::min(old.m_fadeOutStart, now.m_fadeOutStart)) - 1);
    if (stop)
        limit = std::min(limit, std::min(old.m_stop, now.m_stop) - 1);
    // No group changed is also a reason to drop everything: moving the loop start from 1000 to
    // 1100 while the length goes from 500 to 400 leaves the end at 1500, yet the cross-fade now
    // reads other frames.
    if (!(loop || fadeOut || stop) || (loop && (fadeOut || stop)) || limit <= 0) {
        InvalidateFrmCache();
        return;
    }
    InvalidateKeepRange({0, limit});
}

SFrmRange CVectorFade::LoopEarlier(const SFrmRange& range) const {
    const int32_t length = m_resolved.m_loopLength;
    // Clamping at 0 makes a range that lies wholly within the first loop length empty, which Begin
    // tests for.
    return {std::max(0, range.m_first - length), std::max(0, range.m_end - length)};
}

void CVectorFade::InvalidateKeepRange(const SFrmRange& range) {
    m_source->InvalidateKeepRangeB(LoopEarlier(range));
    m_primary->InvalidateKeepRange(range);
}

void CVectorFade::Prepare(const SFrmRange& range) {
    m_source->Prepare(range);
    m_primary->IncreaseCapacity(range);
}

void CVectorFade::Begin(const SFrmRange& range) {
    if (m_primary->Holds(range))
        return;
    SFrmRange populate;
    m_primary->GetPopulateRange(m_mode, range, populate);
    const SParam& r = m_resolved;
    // The secondary frames cover every frame the cross-fade below reads.
    if (r.m_loopActive && r.m_xfadePositive && populate.m_end >= r.m_loopEnd - r.m_xfadeLength) {
        const SFrmRange earlier = LoopEarlier(populate);
        if (!earlier.IsEmpty())
            m_source->BeginB(earlier);
    }
    // Both source caches must be filled before the loop, because _GetFrame only reads them.
    m_source->Begin(populate);
    for (int32_t p = populate.m_first; p < populate.m_end; ++p)
        m_primary->At(p) = _GetFrame(p);
}

SFrameValue CVectorFade::_GetFrame(int32_t p) const {
    const SParam& r = m_resolved;
    const SFrameValue& s = m_source->GetPrimary().At(p);
    double g = 1.0;
    if (r.m_startFadeOn && r.m_msLength > 0 && p >= 0 && p <= r.m_msLength) {
        const double x = static_cast<double>(p) / r.m_msLength;
        // The cube keeps the first frames very quiet: with 35 frames, frame 7 gets 0.2 cubed, or
        // 0.008, and frame 35 gets 1.
        g = x * x * x;
    }
    if (r.m_fadeInOn)
        g *= p < 0 ? 0.0 : p <= r.m_fadeInLength ? static_cast<double>(p) / r.m_fadeInLength : 1.0;
    SFrameValue out;
    const auto scaled = [&](double gain) {
        return SFrameValue{{static_cast<float>(gain * s.m_ch[0]), static_cast<float>(gain * s.m_ch[1])}};
    };
    if (!r.m_loopActive) {
        if (r.m_silenceAfter && p >= r.m_loopEnd)
            return out;
        if (r.m_silenceBefore && p < r.m_loopStart - r.m_xfadeLength)
            return out;
        // Either silence switch replaces the fade-out. The division is reached only for frames
        // between the fade's start and the stop, so its divisor is positive. With start 4800 and
        // stop 5000, frame 4900 is halved.
        if (!r.m_silenceAfter && !r.m_silenceBefore && r.m_fadeOutActive) {
            if (p >= r.m_stop)
                g = 0.0;
            else if (p > r.m_fadeOutStart)
                g *= static_cast<double>(r.m_stop - p) / (r.m_stop - r.m_fadeOutStart);
        }
        return scaled(g);
    }
    const int32_t xs = r.m_loopEnd - r.m_xfadeLength;
    // At xs itself the outgoing weight would be 1 and the incoming 0, so the blend joins the plain
    // frames without a step.
    if (!r.m_xfadePositive || p <= xs)
        return scaled(g);
    double wi = 0.0;
    double wo = 0.0;
    XFadeWeights(m_xfadeMode, static_cast<double>(p - xs) / r.m_xfadeLength, wi, wo);
    // With loop end 1500, loop length 500 and a cross-fade of 100, frame 1450 has h = 0.5 and
    // blends with frame 950. Towards the loop end the blend approaches the frames that lead into
    // the loop start, so the jump back is smooth.
    const int32_t q = p - r.m_loopLength;
    const CFrameCache& earlier = m_source->GetSecondary();
    // Where there is no earlier frame to blend in, the outgoing part still fades out alone.
    if (q < 0 || q >= r.m_end || !earlier.Holds({q, q + 1}))
        return scaled(g * wo);
    const SFrameValue& b = earlier.At(q);
    for (int ch = 0; ch < 2; ++ch)
        out.m_ch[ch] = static_cast<float>(g * (wi * b.m_ch[ch] + wo * s.m_ch[ch]));
    return out;
}

} // namespace VAudio
