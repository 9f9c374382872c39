/*
 * Gathers byte counts and block statistics for one encode. Blocks arrive singly through
 * AddBlockStats, or summed in a worker's own CBlockStatsSum through MergeBlockStats, which takes
 * the lock once for the whole run. The getters copy out under the same lock, so none of them sees
 * a half-merged sum.
 */
#include "lib/codec/CodecProgress.h"

#include <algorithm>

namespace Quarn::Codec {

namespace {

template <size_t N>
void CopyHistogram(const std::array<unsigned, N>& histogram, unsigned* count, unsigned* entries) {
    // Either pointer may be null. A given entries buffer must have room for N values.
    if (count)
        *count = N;
    if (entries)
        std::copy(histogram.begin(), histogram.end(), entries);
}

} // namespace

void CBlockStatsSum::Add(const SBlockStats& stats) {
    m_lowestDensity = std::min(m_lowestDensity, stats.m_codingDensity);
    m_highestDensity = std::max(m_highestDensity, stats.m_codingDensity);
    // Width w goes to entry w - 1, so 15 lands in entry 14. A width outside 1 to 15 is not
    // counted, though the block's density still is.
    if (stats.m_bitWidth >= 1 && stats.m_bitWidth <= static_cast<int32_t>(kHistBitWidthCnt))
        ++m_histBitWidth[stats.m_bitWidth - 1];
    if (stats.m_fltOrder >= 0 && stats.m_fltOrder < static_cast<int32_t>(kHistFltOrderCnt))
        ++m_histFltOrder[stats.m_fltOrder];
}

void CBlockStatsSum::Merge(const CBlockStatsSum& sum) {
    // Merging an empty sum changes nothing, as its range starts inverted: lowest at 4294967295,
    // highest at 0.
    m_lowestDensity = std::min(m_lowestDensity, sum.m_lowestDensity);
    m_highestDensity = std::max(m_highestDensity, sum.m_highestDensity);
    for (unsigned i = 0; i < kHistBitWidthCnt; ++i)
        m_histBitWidth[i] += sum.m_histBitWidth[i];
    for (unsigned i = 0; i < kHistFltOrderCnt; ++i)
        m_histFltOrder[i] += sum.m_histFltOrder[i];
}

void CProgress::Reset() {
    m_consumedBytes = 0;
    m_producedBytes = 0;
    std::lock_guard lock(m_statsLock);
    m_stats = CBlockStatsSum();
}

double CProgress::GetCompression() const {
    // One read of the atomic, so the zero test and the division use the same value. 250 bytes
    // produced from 1000 consumed give 25.0.
    const int32_t consumed = m_consumedBytes;
    return consumed == 0 ? 0.0 : static_cast<double>(m_producedBytes) / consumed * 100.0;
}

void CProgress::GetCodingDensity(double* lowest, double* highest) const {
    std::lock_guard lock(m_statsLock);
    if (lowest)
        *lowest = m_stats.m_lowestDensity;
    if (highest)
        *highest = m_stats.m_highestDensity;
}

void CProgress::GetHistBitWidth(unsigned* count, unsigned* entries) const {
    std::lock_guard lock(m_statsLock);
    CopyHistogram(m_stats.m_histBitWidth, count, entries);
}

void CProgress::GetHistFltOrder(unsigned* count, unsigned* entries) const {
    std::lock_guard lock(m_statsLock);
    CopyHistogram(m_stats.m_histFltOrder, count, entries);
}

void CProgress::AddBlockStats(const SBlockStats& stats) {
    std::lock_guard lock(m_statsLock);
    m_stats.Add(stats);
}

void CProgress::MergeBlockStats(const CBlockStatsSum& sum) {
    std::lock_guard lock(m_statsLock);
    m_stats.Merge(sum);
}

} // namespace Quarn::Codec
