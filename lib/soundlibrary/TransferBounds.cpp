#include "lib/soundlibrary/TransferBounds.h"

#include <algorithm>
#include <climits>

namespace Quarn::SoundLibrary {

long TransferSecondsBound(int64_t byteLimit) {
    const STimings& timings = Timings();
    const int64_t bodySeconds = std::max<int64_t>(0, byteLimit) / std::max(1L, timings.slowestBytesPerSecond);
    return static_cast<long>(
        std::min<int64_t>(timings.connectSeconds + timings.stallSeconds + bodySeconds, LONG_MAX / 1000));
}

CTransferBounds::CTransferBounds(int64_t byteLimit)
    : m_start(Timings().now()), m_boundSeconds(TransferSecondsBound(byteLimit)), m_windowStart(m_start) {}

wxString CTransferBounds::Check(int64_t bytes) {
    const STimings& timings = Timings();
    const auto now = timings.now();
    if (now - m_start >= std::chrono::seconds(m_boundSeconds))
        return wxString::Format("the download took longer than %ld seconds", m_boundSeconds);
    const auto window = std::chrono::seconds(timings.stallSeconds);
    if (now - m_windowStart < window)
        return wxString();
    if (bytes - m_windowStartBytes < int64_t{timings.stallBytesPerSecond} * timings.stallSeconds)
        return wxString::Format("the server sent less than %ld bytes a second for %ld seconds",
                                timings.stallBytesPerSecond, timings.stallSeconds);
    m_windowStart = now;
    m_windowStartBytes = bytes;
    return wxString();
}

} // namespace Quarn::SoundLibrary
