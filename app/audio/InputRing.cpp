#include "app/audio/InputRing.h"

#include <algorithm>

namespace Quarn::Audio {

CInputRing::CInputRing(int channels, size_t sampleSize, size_t frames)
    : m_ring(sampleSize, frames * size_t(channels > 0 ? channels : 0)), m_channels(channels) {}

void CInputRing::Push(const void* samples, int frames) {
    if (!samples || frames <= 0 || m_channels <= 0)
        return;
    const size_t count = size_t(frames) * size_t(m_channels);
    // Whole frames only: a frame split at a full ring would shift the channels of all that follows.
    const size_t room = m_ring.AvailForPut() / size_t(m_channels) * size_t(m_channels);
    const size_t taken = m_ring.Put(samples, std::min(count, room));
    if (taken < count)
        m_lost.fetch_add(int64_t(count - taken), std::memory_order_relaxed);
}

} // namespace Quarn::Audio
