#pragma once

// The accounting behind a combined download-and-transfer progress bar: the speed
// measured over all transfers so far, and the bytes still to be downloaded and then
// transferred to the instrument.

#include "lib/soundlibrary/Listeners.h"

#include <cstdint>

namespace Quarn::SoundLibrary {

class TransferCounter {
public:
    void StartTransfer();
    // The bytes received so far by the running transfer and the milliseconds it has run.
    void TransferUpdate(int64_t bytes, int64_t elapsedMs);
    // Bytes per second over all transfers; 0 before any time was measured.
    int64_t GetTransferRate() const;

private:
    int64_t m_totalBytes = 0;
    int64_t m_totalTime = 0;
    int64_t m_lastBytes = 0;
    int64_t m_lastTime = 0;
};

class ProgressBarHelper {
public:
    // The instrument is taken to accept this many bytes per second.
    static constexpr int64_t kTransferBytesPerSecond = 300000;

    TransferCounter& Counter() { return m_counter; }
    void AddDownloadData(int64_t size, PostDownloadHint hint);
    void ProgressComplete();
    // The share of the bar that belongs to downloading, from 0 to 1; 0 (and the cached
    // share unchanged) while it cannot be told yet.
    double CalculateDowloadProgressFraction();
    double CachedDowloadProgressFraction() const { return m_cachedShare; }

private:
    TransferCounter m_counter;
    int64_t m_queuedBytes = 0;
    int64_t m_transferBytes = 0;
    double m_cachedShare = 0;
};

} // namespace Quarn::SoundLibrary
