#pragma once

// Turns the progress of the current phase of a job into one overall percentage, from fixed
// weights per phase. Call order: Reset, one AddStage per phase, IncStage at the start of
// every phase after the first, GetTotalProgress with the phase's own percentage.

#include <array>
#include <cstdint>

namespace Quarn::FileManager::Feature {

class CProgCalc {
public:
    enum EWeight : uint32_t { kWeightSmall = 2, kWeightMedium = 10, kWeightLarge = 100 };
    static constexpr uint32_t kMaxStages = 128;

    void Reset() { *this = CProgCalc(); }
    // Stages are added after Reset and before the first GetTotalProgress: adding does not
    // make the shares be computed again.
    void AddStage(EWeight weight) { m_weights[m_stageCnt++] = weight; }
    void IncStage() { ++m_current; }
    double GetTotalProgress(double stagePercent);
    // The shares and starts, without marking them computed.
    void CalculateWeights();

    uint32_t GetStageCnt() const { return m_stageCnt; }
    uint32_t GetCurrentStage() const { return m_current; }

private:
    uint32_t m_stageCnt = 0;
    uint32_t m_current = 0;
    std::array<uint32_t, kMaxStages> m_weights{};
    std::array<double, kMaxStages> m_starts{};
    std::array<double, kMaxStages> m_shares{};
    bool m_computed = false;
};

} // namespace Quarn::FileManager::Feature
