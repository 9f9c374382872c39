#include "lib/protocol/filetransfer/TransferRecords.h"

#include <chrono>

namespace Quarn::Protocol::FileTransfer {

namespace {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void CFileTransfer::CRateBase::Start() {
    m_startMs = NowMs();
}

void CFileTransfer::CRateBase::UpdateRate() {
    const int64_t elapsed = NowMs() - m_startMs;
    if (m_startMs != 0 && elapsed > kMeasureAfterMs)
        m_rate = double(GetBytesCompleted()) / 1024.0 / (double(elapsed) / 1000.0);
}

double CFileTransfer::CTransfer::Percent() const {
    // An empty file is complete.
    return totalSize == 0 ? 100.0 : double(bytesCompleted) / double(totalSize) * 100.0;
}

} // namespace Quarn::Protocol::FileTransfer
