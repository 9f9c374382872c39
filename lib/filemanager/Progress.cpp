#include "lib/filemanager/Progress.h"

#include <cmath>

namespace Quarn::FileManager::Queue {

namespace {

constexpr std::array<double, 4> kDefaultRates = {442.0, 480.0, 475.0, 530.0};

} // namespace

CProgress::CProgress() {
    OnConnect();
}

void CProgress::OnConnect() {
    m_blockSize.fill(kUnknownSize);
    RateCache_Reset();
}

void CProgress::OnConnect_SetBlockSize(uint32_t partition, uint32_t blockSize) {
    if (partition < kPartitionCnt)
        m_blockSize[partition] = blockSize;
}

void CProgress::RateCache_Reset() {
    m_defaultRates = kDefaultRates;
    for (auto& row : m_rateCache)
        row.fill(kUnknownRate);
}

void CProgress::OnCreate() {
    m_blockBased = false;
    m_queued = m_added = m_highestPartition = 0;
    for (auto& row : m_remaining)
        row.fill(0);
}

void CProgress::OnAdd(const CEntry& entry) {
    const uint32_t partition = entry.GetLocation().partition;
    if (IsBlockEntry(entry.GetType()) && partition < kPartitionCnt) {
        const uint32_t blocks = static_cast<const CBlockBase&>(entry).GetBlockCnt();
        m_blockBased = true;
        m_remaining[entry.GetType()][partition] += blocks;
        m_remaining[kQueueWide][partition] += blocks;
        m_highestPartition = std::max(m_highestPartition, partition);
    }
    ++m_queued;
    ++m_added;
}

void CProgress::OnRemove(const CEntry& entry, bool unexecuted) {
    const uint32_t partition = entry.GetLocation().partition;
    if (IsBlockEntry(entry.GetType()) && partition < kPartitionCnt) {
        const uint32_t blocks = static_cast<const CBlockBase&>(entry).GetBlockCnt();
        m_remaining[entry.GetType()][partition] -= blocks;
        if (unexecuted)
            m_remaining[kQueueWide][partition] -= blocks;
    }
    --m_queued;
}

void CProgress::Hack_DecreaseEraseBlockCnt(uint32_t partition, uint32_t blocks) {
    if (partition >= kPartitionCnt)
        return;
    m_remaining[kErase][partition] -= blocks;
    m_remaining[kQueueWide][partition] -= blocks;
}

uint32_t CProgress::GetCnt(EBlock block, uint32_t partition) const {
    if (partition >= kPartitionCnt)
        return 0;
    switch (block) {
    case kBlockUpload:
        return m_remaining[kUploadTempFile][partition] + m_remaining[kUploadStream][partition];
    case kBlockDownload:
        return m_remaining[kDownload][partition];
    case kBlockErase:
        return m_remaining[kErase][partition];
    case kBlockFormat:
        return m_remaining[kFormat][partition];
    case kBlockTotal:
        return m_remaining[kQueueWide][partition];
    default:
        return 0;
    }
}

wxString CProgress::GetRateName(ERate rate) {
    static const char* const names[] = {"Upload", "Download", "Erase", "Format"};
    return rate < std::size(names) ? names[rate] : "Unknown";
}

CProgress::ERate CProgress::GetRate(EType type) {
    switch (type) {
    case kDownload:
        return kRateDownload;
    case kUploadTempFile:
    case kUploadStream:
        return kRateUpload;
    case kErase:
        return kRateErase;
    case kFormat:
        return kRateFormat;
    default:
        return kNoRate;
    }
}

void CProgress::RateCache_Get(ERate rate, uint32_t partition, double measured, SRate& out) {
    if (partition >= kPartitionCnt || rate >= kNoRate)
        return;
    if (measured == kUnknownRate) {
        for (uint32_t r = 0; r < 4; ++r)
            out.rates[r] = m_rateCache[r][partition];
        return;
    }
    m_rateCache[rate][partition] = measured;
    for (uint32_t r = 0; r < 4; ++r) {
        if (r == rate)
            out.rates[r] = measured;
        else if (m_rateCache[r][partition] != kUnknownRate)
            out.rates[r] = m_rateCache[r][partition];
        else
            out.rates[r] = m_defaultRates[r] / m_defaultRates[rate] * measured;
    }
}

void CProgress::Get(const CEntry& entry, double percentFile, double measuredRate, ICallback::SInfo& info) {
    info.percentFile = percentFile;
    info.rateKBps = measuredRate;
    SRate rates;
    RateCache_Get(GetRate(entry.GetType()), entry.GetLocation().partition, measuredRate, rates);
    Read(entry, percentFile, rates, info);
}

void CProgress::Get(uint32_t partition, ICallback::SInfo& info) {
    Read(CEntry(kQueueWide, SFileSpec(partition)), 0.0, SRate(), info);
}

void CProgress::Read(const CEntry& entry, double percentFile, const SRate& rates,
                     ICallback::SInfo& info) const {
    if (!m_blockBased) {
        info.percentQueue = m_added == 0 ? 0.0 : std::trunc(double(m_added - m_queued) / m_added * 100.0);
        info.isTimeKnown = false;
        return;
    }
    const uint32_t partition = entry.GetLocation().partition;
    double current = 0.0;
    if (IsBlockEntry(entry.GetType()) && partition < kPartitionCnt && IsSizeKnown(partition)) {
        const uint32_t blocks = static_cast<const CBlockBase&>(entry).GetBlockCnt();
        current = m_blockSize[partition] * ((100.0 - percentFile) * blocks / 100.0);
    }
    const auto& r = rates.rates;
    const uint32_t last = std::min(m_highestPartition, kPartitionCnt - 1);
    const bool ratesKnown =
        std::none_of(r.begin(), r.end(), [](double rate) { return rate == kUnknownRate; });
    if (ratesKnown) {
        const ERate kind = GetRate(entry.GetType());
        double seconds = kind == kNoRate ? 0.0 : current / 1024.0 / r[kind];
        for (uint32_t i = 0; i <= last; ++i) {
            if (!IsSizeKnown(i))
                continue;
            seconds += Bytes(i, m_remaining[kDownload][i]) / 1024.0 / r[kRateDownload] +
                       Bytes(i, m_remaining[kErase][i]) / 1024.0 / r[kRateErase] +
                       Bytes(i, m_remaining[kFormat][i]) / 1024.0 / r[kRateFormat] +
                       Bytes(i, m_remaining[kUploadTempFile][i] + m_remaining[kUploadStream][i]) / 1024.0 /
                           r[kRateUpload];
        }
        info.isTimeKnown = true;
        info.remainingSeconds = seconds;
    } else {
        info.isTimeKnown = false;
    }
    double remaining = current;
    double total = 0.0;
    for (uint32_t i = 0; i <= last; ++i) {
        if (!IsSizeKnown(i))
            continue;
        remaining +=
            Bytes(i, m_remaining[kDownload][i] + m_remaining[kUploadTempFile][i] +
                         m_remaining[kUploadStream][i] + m_remaining[kErase][i] + m_remaining[kFormat][i]);
        total += Bytes(i, m_remaining[kQueueWide][i]);
    }
    // Steps only in partitions of unknown size leave nothing to measure against.
    info.percentQueue = total > 0.0 ? (total - remaining) / total * 100.0 : 0.0;
}

} // namespace Quarn::FileManager::Queue
