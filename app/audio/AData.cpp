/*
 * Maps read formats to channel masks and supplies the helpers that readers share for silence,
 * channel counts and fractional steps. The counts decide how far an output buffer is filled, so
 * they must agree with what a reader writes per frame.
 */
#include "app/audio/AData.h"

#include <algorithm>
#include <cmath>

namespace VAudio {

EChannelMask S_GetMask(int32_t format) {
    switch (format) {
    case kReadAll:
        return kMaskAll;
    case kReadCh0:
        return kMaskCh0;
    case kReadCh1:
        return kMaskCh1;
    default:
        return kMaskNone;
    }
}

int32_t S_GetChCnt(int32_t mask) {
    switch (mask) {
    case kMaskCh0:
    case kMaskCh1:
        return 1;
    case kMaskAll:
        return 2;
    default:
        return 0;
    }
}

int CAData::GetSample(int32_t format, int32_t position, float* out) {
    InitBufferRead(format, position);
    const int result = GetNextBuffer(1, out);
    EndBufferRead();
    return result;
}

int32_t CAData::S_GetOutChCnt(int32_t mask, int32_t channels) {
    if (channels >= 2)
        return S_GetChCnt(mask);
    // A mono source has channel 0 alone, so kMaskAll gives 1 float per frame and kMaskCh1 none.
    return (mask & kMaskCh0) ? 1 : 0;
}

void CAData::WriteSilence(float* out, int32_t frames, int32_t mask, int32_t channels) {
    std::fill_n(out, static_cast<size_t>(std::max(0, frames)) * S_GetOutChCnt(mask, channels), 0.0f);
}

int32_t CAData::S_TakeFrames(CReadPos& pos, double frames) {
    // Carrying the remainder prevents drift: two requests for 2.5 frames give 2 and then 3.
    const double total = pos.m_fraction + frames;
    const auto k = static_cast<int32_t>(std::floor(total));
    pos.m_fraction = total - k;
    return k;
}

} // namespace VAudio
