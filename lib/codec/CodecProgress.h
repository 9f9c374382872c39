#pragma once

#include <wx/string.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace Quarn::Codec {

// What the encoder reports of one planned block.
struct SBlockStats {
    double m_codingDensity = 0.0; // samples per coded word, header word included
    int32_t m_fltOrder = 0;
    int32_t m_bitWidth = 0;
};

// The statistics of a run of planned blocks: the range of their coding densities and how many blocks had
// each bit width and filter order. A worker sums its blocks here and hands the sum over at once.
class CBlockStatsSum {
public:
    static constexpr unsigned kHistBitWidthCnt = 15; // entry i counts blocks of width i + 1
    static constexpr unsigned kHistFltOrderCnt = 8;  // orders 0 to 7

    void Add(const SBlockStats& stats);
    void Merge(const CBlockStatsSum& sum);

    double m_lowestDensity = 4294967295.0;
    double m_highestDensity = 0.0;
    std::array<unsigned, kHistBitWidthCnt> m_histBitWidth{};
    std::array<unsigned, kHistFltOrderCnt> m_histFltOrder{};
};

// The encoder's progress, log and statistics sink, shared by every worker of one encode:
// the byte counters and the quit flag are atomic, the statistics are updated under a lock.
// Derived classes receive progress and log lines, possibly from several workers at once.
class CProgress {
public:
    static constexpr unsigned kHistBitWidthCnt = CBlockStatsSum::kHistBitWidthCnt;
    static constexpr unsigned kHistFltOrderCnt = CBlockStatsSum::kHistFltOrderCnt;

    CProgress() { Reset(); }
    virtual ~CProgress() = default;

    virtual void OnProgress(double percent) {}
    virtual void OnLog(const wxString& text) {}

    // Clears counters and statistics for a new file; a quit request stays.
    void Reset();
    void Quit() { m_quit = true; }
    bool IsQuit() const { return m_quit; }

    void SetProducedBytes(int32_t bytes) { m_producedBytes = bytes; }
    void AddProducedBytes(int32_t bytes) { m_producedBytes += bytes; }
    void AddConsumedBytes(int32_t bytes) { m_consumedBytes += bytes; }
    int32_t GetProducedBytes() const { return m_producedBytes; }
    int32_t GetConsumedBytes() const { return m_consumedBytes; }
    // Produced bytes as a percentage of consumed bytes; 0 before anything was consumed.
    double GetCompression() const;

    void GetCodingDensity(double* lowest, double* highest) const;
    // Each sets count to the number of entries and, when entries is given, copies them there.
    void GetHistBitWidth(unsigned* count, unsigned* entries) const;
    void GetHistFltOrder(unsigned* count, unsigned* entries) const;
    void AddBlockStats(const SBlockStats& stats);
    void MergeBlockStats(const CBlockStatsSum& sum);

private:
    std::atomic<int32_t> m_consumedBytes{0};
    std::atomic<int32_t> m_producedBytes{0};
    CBlockStatsSum m_stats;
    std::atomic<bool> m_quit{false};
    mutable std::mutex m_statsLock;
};

} // namespace Quarn::Codec
