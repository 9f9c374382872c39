#include "lib/codec/util/CodecJob.h"

namespace Quarn::Codec::Util {

namespace {

// Each entry as a percentage of all entries; not numbers when nothing was counted.
void Shares(unsigned count, const unsigned* entries, double* shares) {
    double sum = 0.0;
    for (unsigned i = 0; i < count; ++i)
        sum += entries[i];
    for (unsigned i = 0; i < count; ++i)
        shares[i] = entries[i] * 100.0 / sum;
}

} // namespace

void CProgressEx::OnLog(const wxString& text) {
    std::lock_guard lock(m_logLock);
    if (m_progress)
        m_progress->OnLog(text);
}

void CProgressEx::Detach() {
    std::lock_guard lock(m_logLock);
    m_progress = nullptr;
}

SDetails CProgressEx::GetDetails() const {
    SDetails details;
    details.m_consumedBytes = GetConsumedBytes();
    details.m_producedBytes = GetProducedBytes();
    details.m_compression = GetCompression();
    GetCodingDensity(&details.m_lowestDensity, &details.m_highestDensity);
    unsigned entries[16] = {};
    GetHistFltOrder(&details.m_fltOrderCnt, entries);
    Shares(details.m_fltOrderCnt, entries, details.m_fltOrder);
    GetHistBitWidth(&details.m_bitWidthCnt, entries);
    Shares(details.m_bitWidthCnt, entries, details.m_bitWidth);
    return details;
}

} // namespace Quarn::Codec::Util
