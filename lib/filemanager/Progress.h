#pragma once

// The progress of the live queue as a whole. While the queue holds steps that move
// partition blocks, the share done is counted in bytes over all partitions and the
// time left is estimated from rates measured per partition and kind of transfer;
// otherwise it is the share of steps done. Readings allocate nothing.

#include "lib/filemanager/Queue.h"
#include "lib/filemanager/base/Command.h"

#include <array>
#include <cstdint>

namespace Quarn::FileManager::Queue {

class CProgress : public IProgress {
public:
    enum ERate : uint32_t {
        kRateUpload = 0,
        kRateDownload = 1,
        kRateErase = 2,
        kRateFormat = 3,
        kNoRate = 4
    };
    enum EBlock : uint32_t {
        kBlockUpload = 0,
        kBlockDownload = 1,
        kBlockErase = 2,
        kBlockFormat = 3,
        kBlockTotal = 4
    };

    static constexpr double kUnknownRate = 1.7976931348623157e308;

    // A rate per kind, kUnknownRate where none is known.
    struct SRate {
        std::array<double, 4> rates{kUnknownRate, kUnknownRate, kUnknownRate, kUnknownRate};
    };

    CProgress();

    // A new connection: block sizes unknown, rates back to their defaults.
    void OnConnect();
    void OnConnect_SetBlockSize(uint32_t partition, uint32_t blockSize);
    void RateCache_Reset();

    void OnCreate() override;
    void OnAdd(const CEntry& entry) override;
    void OnRemove(const CEntry& entry, bool unexecuted) override;
    // An erase freed more blocks than its own step asked for.
    void Hack_DecreaseEraseBlockCnt(uint32_t partition, uint32_t blocks);

    bool IsBlockBased() const { return m_blockBased; }
    uint32_t GetCnt(EBlock block, uint32_t partition) const;
    static wxString GetRateName(ERate rate);
    static ERate GetRate(EType type);

    // Fills the rates for a partition from a measured rate (kUnknownRate for none):
    // the measured kind takes it, the others their cached value or the measured rate
    // scaled by the ratio of the defaults.
    void RateCache_Get(ERate rate, uint32_t partition, double measured, SRate& out);
    // The reading during a transfer of the entry.
    void Get(const CEntry& entry, double percentFile, double measuredRate, ICallback::SInfo& info);
    // The reading between the steps of a queue: only the queue's share and no time.
    void Get(uint32_t partition, ICallback::SInfo& info);

private:
    void Read(const CEntry& entry, double percentFile, const SRate& rates, ICallback::SInfo& info) const;
    bool IsSizeKnown(uint32_t partition) const { return m_blockSize[partition] != kUnknownSize; }
    // A partition's block size times a count, formed in 32 bits as the instrument does.
    double Bytes(uint32_t partition, uint32_t blocks) const {
        return static_cast<double>(static_cast<uint32_t>(m_blockSize[partition] * blocks));
    }

    static constexpr uint32_t kUnknownSize = 0xFFFFFFFF;
    static constexpr uint32_t kRows = 25;

    bool m_blockBased = false;
    std::array<std::array<uint32_t, kPartitionCnt>, kRows> m_remaining{};
    std::array<double, 4> m_defaultRates{};
    std::array<std::array<double, kPartitionCnt>, 4> m_rateCache{};
    std::array<uint32_t, kPartitionCnt> m_blockSize{};
    uint32_t m_queued = 0;
    uint32_t m_added = 0;
    uint32_t m_highestPartition = 0;
};

} // namespace Quarn::FileManager::Queue
