/*
 * Averages the transfer rate over successive transfers and estimates what share of the queued
 * work's time is downloading.
 */
#include "lib/soundlibrary/DownloadProgress.h"

namespace Quarn::SoundLibrary {

void TransferCounter::StartTransfer() {
    m_lastBytes = 0;
    m_lastTime = 0;
}

// Both arguments are running totals since StartTransfer, so only the growth is added: 1,000 then
// 1,500 bytes add 1,000 and 500.
void TransferCounter::TransferUpdate(int64_t bytes, int64_t elapsedMs) {
    m_totalBytes += bytes - m_lastBytes;
    m_totalTime += elapsedMs - m_lastTime;
    m_lastBytes = bytes;
    m_lastTime = elapsedMs;
}

int64_t TransferCounter::GetTransferRate() const {
    // Times are in milliseconds: 1,000 bytes in 500 ms give 2,000 bytes per second.
    return m_totalTime == 0 ? 0 : m_totalBytes * 1000 / m_totalTime;
}

void ProgressBarHelper::AddDownloadData(int64_t size, PostDownloadHint hint) {
    m_queuedBytes += size;
    if (hint == kPostDownloadHintTransfer)
        m_transferBytes += size;
}

void ProgressBarHelper::ProgressComplete() {
    m_queuedBytes = 0;
    m_transferBytes = 0;
    m_cachedShare = 0;
}

double ProgressBarHelper::CalculateDowloadProgressFraction() {
    const int64_t rate = m_counter.GetTransferRate();
    if (m_queuedBytes == 0 || rate == 0)
        return 0;
    // Whole seconds: 30 of downloading and 10 of transfer give 0.75.
    const int64_t downloadSeconds = m_queuedBytes / rate;
    const int64_t transferSeconds = m_transferBytes / kTransferBytesPerSecond;
    if (downloadSeconds + transferSeconds == 0)
        return 0;
    m_cachedShare =
        static_cast<double>(downloadSeconds) / static_cast<double>(downloadSeconds + transferSeconds);
    return m_cachedShare;
}

} // namespace Quarn::SoundLibrary
