#include "lib/codec/CodecProgress.h"

#include <algorithm>

namespace Quarn::Codec {

namespace {

template <size_t N>
void CopyHistogram(const std::array<unsigned, N>& histogram, unsigned* count, unsigned* entries) {
    if (count)
        *count = N;
    if (entries)
        std::copy(histogram.begin(), histogram.end(), entries);
}

} // namespace

void CProgress::Reset() {
    m_consumedBytes = 0;
    m_producedBytes = 0;
    std::lock_guard lock(m_statsLock);
    m_lowestDensity = 4294967295.0;
    m_highestDensity = 0.0;
    m_histBitWidth.fill(0);
    m_histFltOrder.fill(0);
}

double CProgress::GetCompression() const {
    const int32_t consumed = m_consumedBytes;
    return consumed == 0 ? 0.0 : static_cast<double>(m_producedBytes) / consumed * 100.0;
}

void CProgress::GetCodingDensity(double* lowest, double* highest) const {
    std::lock_guard lock(m_statsLock);
    if (lowest)
        *lowest = m_lowestDensity;
    if (highest)
        *highest = m_highestDensity;
}

void CProgress::GetHistBitWidth(unsigned* count, unsigned* entries) const {
    std::lock_guard lock(m_statsLock);
    CopyHistogram(m_histBitWidth, count, entries);
}

void CProgress::GetHistFltOrder(unsigned* count, unsigned* entries) const {
    std::lock_guard lock(m_statsLock);
    CopyHistogram(m_histFltOrder, count, entries);
}

void CProgress::AddBlockStats(const SBlockStats& stats) {
    std::lock_guard lock(m_statsLock);
    if (stats.m_codingDensity < m_lowestDensity)
        m_lowestDensity = stats.m_codingDensity;
    if (stats.m_codingDensity > m_highestDensity)
        m_highestDensity = stats.m_codingDensity;
    if (stats.m_bitWidth >= 1 && stats.m_bitWidth <= static_cast<int32_t>(kHistBitWidthCnt))
        ++m_histBitWidth[stats.m_bitWidth - 1];
    if (stats.m_fltOrder >= 0 && stats.m_fltOrder < static_cast<int32_t>(kHistFltOrderCnt))
        ++m_histFltOrder[stats.m_fltOrder];
}

} // namespace Quarn::Codec
