/*
 * Converts media frames to the output rate by placing each output frame at a media position, start
 * + ratio * frame, and filtering the media around it. OnSynchronize and OnStateChange take over
 * the parameters or the state, and ResolveSampleRate derives the ratio and the filter table from
 * them. Begin turns the missing output range into a media range, has the source load it, and then
 * copies the nearest frames or interpolates. The position and length conversions use the same
 * ratio, so points and audio stay aligned.
 */
#include "app/audio/VectorResample.h"

#include "app/audio/FIR.h"
#include "app/project/Project.h"

#include <algorithm>
#include <cmath>

namespace VAudio {

using Project::EParamStroke;

// The filter tables are shared and not owned. This one stands in until ResolveSampleRate picks by
// the media's rate, so the pointer is never null.
CVectorResample::CVectorResample(CVectorBase& source, const char* owner)
    : CVectorBase(CFrameCache::kGrow, owner, "CResampleVector"), m_source(&source), m_fir(&s_newFir44) {}

CVectorResample::CVectorResample(const CVectorResample& other, CVectorBase& source)
    : CVectorBase(other), m_source(&source), m_param(other.m_param), m_state(other.m_state),
      m_fir(other.m_fir) {}

bool CVectorResample::IsSync(const Project::CSync& sync) const {
    // Only a short loop can change the ratio, so the long loop's length is not needed here.
    return sync[EParamStroke::m_loopEnabled] || sync[EParamStroke::m_shortLoopEnabled] ||
           sync[EParamStroke::m_loopLengthShort] || sync[EParamStroke::m_start];
}

bool CVectorResample::IsChange(const SRenderState& state) const {
    return state.m_roughFrames != m_state.m_roughFrames || state.m_rateMode != m_state.m_rateMode ||
           state.m_noLoopTuning != m_state.m_noLoopTuning;
}

void CVectorResample::ResolveSampleRate() {
    const double r = m_source->GetSampleRate();
    const auto rate = static_cast<int32_t>(r);
    m_fir = rate == 96000 ? &s_newFir96 : rate == 48000 ? &s_newFir48 : &s_newFir44;
    if (r <= 0.0) {
        // Media that could not be read: positions map one to one.
        m_param.m_ratio = 1.0;
        return;
    }
    // Mode 0 gives the normal output rate, mode 1 the media's own rate and so a ratio of 1 unless
    // a loop is tuned, and other modes 32 times the media's rate.
    double target = m_state.m_rateMode == 0 ? s_kSampleRateTarget : m_state.m_rateMode == 1 ? r : 32.0 * r;
    const double shortLoop = m_param.m_loopLengthShort;
    if (m_param.m_loopEnabled && m_param.m_shortLoopEnabled && m_state.m_noLoopTuning == 0 &&
        shortLoop > 0.0) {
        // A loop of 100 media frames at 44100 would last 79.37 output frames at 35002. It is
        // rounded to 79, the target drops to about 34839 and the ratio becomes 100 / 79, so the
        // loop repeats on a whole frame. The changed ratio holds for the entire stroke. A loop
        // that rounds to 0 frames stays untuned, which also avoids dividing by 0.
        const double length = shortLoop * target / r;
        const auto frames = static_cast<int32_t>(length + 0.5);
        if (frames > 0)
            target /= length / frames;
    }
    m_param.m_ratio = r / target;
}

bool CVectorResample::GranularInvalidate(const SParam& old, const SParam& now) {
    // Start and ratio alone decide where output frames fall, so a loop edit that leaves both equal
    // keeps the cache.
    if (old.m_start == now.m_start && old.m_ratio == now.m_ratio)
        return false;
    InvalidateFrmCache();
    return true;
}

int CVectorResample::OnSynchronize(const Project::CProject& project, const Project::CSync& sync,
                                   int32_t strokeId) {
    // The source goes first because ResolveSampleRate reads its sample rate, which is 0 until the
    // media is loaded.
    const int sourceResult = m_source->OnSynchronize(project, sync, strokeId);
    if (sourceResult == 0 && !IsSync(sync))
        return sourceResult;
    const Project::CStroke* stroke = project.Stroke_Get(strokeId);
    if (!stroke)
        return sourceResult;
    const SParam old = m_param;
    m_param.m_loopEnabled = stroke->Get(EParamStroke::m_loopEnabled).ToBool();
    m_param.m_shortLoopEnabled = stroke->Get(EParamStroke::m_shortLoopEnabled).ToBool();
    m_param.m_loopLengthShort = stroke->Get(EParamStroke::m_loopLengthShort).GetNumber();
    m_param.m_start = stroke->Get(EParamStroke::m_start).GetNumber();
    ResolveSampleRate();
    if (sourceResult != 0) {
        InvalidateFrmCache();
        return 1;
    }
    return GranularInvalidate(old, m_param) ? 1 : 0;
}

int CVectorResample::OnStateChange(const SRenderState& state) {
    const int sourceResult = m_source->OnStateChange(state);
    if (!IsChange(state))
        return sourceResult;
    const SParam old = m_param;
    m_state = state;
    ResolveSampleRate();
    return GranularInvalidate(old, m_param) ? 1 : 0;
}

double CVectorResample::Virtual2MediaPos(int32_t frame) const {
    if (m_param.m_ratio == 1.0)
        return m_param.m_start + frame;
    return m_param.m_start + m_param.m_ratio * frame;
}

int32_t CVectorResample::Media2VirtualPos(double position) const {
    const double q = (position - m_param.m_start) / m_param.m_ratio;
    // The cast cuts towards zero, so the half is added away from zero. With start 1000 and ratio
    // 1.25, position 997 gives -2.4 and then -2; adding 0.5 there would give -1.
    return static_cast<int32_t>(q < 0.0 ? q - 0.5 : q + 0.5);
}

int32_t CVectorResample::Media2VirtualLength(double length) const {
    // A length does not involve the start point, and a negative one counts as 0.
    return static_cast<int32_t>(std::max(0.0, length) / m_param.m_ratio + 0.5);
}

void CVectorResample::Convert2Media(const SFrmRange& range, SFrmRange& media) const {
    // The margin covers the filter's reach on both sides. With 30 taps it is 16: output 0 to 100
    // at start 1000 and ratio 1.25 needs media 984 to 1141, while the filter reads frames 986 to
    // 1138.
    const double margin = m_fir->GetTaps() / 2 + 1;
    media = {static_cast<int32_t>(Virtual2MediaPos(range.m_first) - margin),
             static_cast<int32_t>(Virtual2MediaPos(range.m_end) + margin)};
}

void CVectorResample::Prepare(const SFrmRange& range) {
    SFrmRange media;
    Convert2Media(range, media);
    m_source->Prepare(media);
    m_primary->IncreaseCapacity(range);
}

void CVectorResample::Begin(const SFrmRange& range) {
    if (m_primary->Holds(range))
        return;
    SFrmRange populate;
    m_primary->GetPopulateRange(m_mode, range, populate);
    SFrmRange media;
    Convert2Media(populate, media);
    // The source must hold the whole media range before the loops below, which read its cache
    // directly.
    m_source->Begin(media);
    // At a ratio of 1 no rate conversion is needed, and the nearest media frame is taken even when
    // the start point is fractional.
    if (m_state.m_roughFrames == 1 || m_param.m_ratio == 1.0) {
        for (int32_t v = populate.m_first; v < populate.m_end; ++v)
            m_primary->At(v) = GetRoughFrame(v);
        return;
    }
    if (m_fir->GetTaps() == 0) {
        for (int32_t v = populate.m_first; v < populate.m_end; ++v)
            m_primary->At(v) = SFrameValue{};
    } else if (m_source->GetChannelCnt() == 1) {
        // The second channel of mono media is silence, and stays so.
        Interpolate<1>(populate);
    } else {
        Interpolate<2>(populate);
    }
}

SFrameValue CVectorResample::GetRoughFrame(int32_t frame) const {
    // floor rounds negative positions to the nearest frame as well: -1.6 becomes -2, where a plain
    // cast after adding 0.5 would give -1.
    return m_source->GetPrimary().At(static_cast<int32_t>(std::floor(Virtual2MediaPos(frame) + 0.5)));
}

SFrameValue CVectorResample::GetInterpolatedFrame(int32_t frame) const {
    SFrameValue out;
    if (m_fir->GetTaps() == 0)
        return out;
    const SFrameValue* in = nullptr;
    const float* row = Locate(frame, in);
    for (uint32_t t = 0; t < m_fir->GetTaps(); ++t) {
        out.m_ch[0] += row[t] * in[t].m_ch[0];
        out.m_ch[1] += row[t] * in[t].m_ch[1];
    }
    return out;
}

// The caller reads as many consecutive frames from in as the filter has taps, so the source's
// primary cache must already hold them and must not change while the pointer is in use.
const float* CVectorResample::Locate(int32_t frame, const SFrameValue*& in) const {
    // Virtual2MediaPos without its call: a ratio of 1 gives the same sum.
    const double x = m_param.m_start + m_param.m_ratio * frame;
    // The phase is measured from the frame below x, also for positions before the media's start.
    const double below = std::floor(x);
    // Position 1126.25 gives phase 128 and a first tap at frame 1112. The minimum keeps the index
    // within the table's last row.
    const auto phase = std::min(m_fir->GetPhases() - 1, static_cast<uint32_t>(512.0 * (x - below)));
    in = &m_source->GetPrimary().At(static_cast<int32_t>(below) - 14);
    return m_fir->GetRow(phase);
}

template <int Channels> void CVectorResample::Interpolate(const SFrmRange& range) {
    // Frames filtered at once: each is summed tap after tap exactly as a lone frame is, while the
    // sums of different frames overlap instead of waiting on each other.
    constexpr int32_t kLanes = 8;
    const uint32_t taps = m_fir->GetTaps();
    int32_t v = range.m_first;
    // A range of 20 frames runs as two groups of 8, and the last 4 go through
    // GetInterpolatedFrame.
    for (; v + kLanes <= range.m_end; v += kLanes) {
        const float* rows[kLanes];
        const SFrameValue* ins[kLanes];
        for (int32_t k = 0; k < kLanes; ++k)
            rows[k] = Locate(v + k, ins[k]);
        float sums[Channels][kLanes] = {};
        // Taps stay in the outer loop so that each sum adds them in the same order as
        // GetInterpolatedFrame. Float sums depend on order, and a frame's value must not depend on
        // whether it fell into a group.
        for (uint32_t t = 0; t < taps; ++t)
            for (int32_t k = 0; k < kLanes; ++k)
                for (int c = 0; c < Channels; ++c)
                    sums[c][k] += rows[k][t] * ins[k][t].m_ch[c];
        for (int32_t k = 0; k < kLanes; ++k) {
            SFrameValue& out = m_primary->At(v + k);
            // The reset clears the second channel, which the loop below does not write for mono.
            out = SFrameValue{};
            for (int c = 0; c < Channels; ++c)
                out.m_ch[c] = sums[c][k];
        }
    }
    for (; v < range.m_end; ++v)
        m_primary->At(v) = GetInterpolatedFrame(v);
}

} // namespace VAudio
