/*
 * Scales the weights to shares of 100 at the first progress query and reuses them until Reset.
 */
#include "lib/filemanager/feature/ProgCalc.h"

#include <algorithm>

namespace Quarn::FileManager::Feature {

void CProgCalc::CalculateWeights() {
    if (m_stageCnt == 0)
        return;
    const uint32_t count = std::min(m_stageCnt, kMaxStages);
    double sum = 0.0;
    for (uint32_t i = 0; i < count; ++i)
        sum += m_weights[i];
    const double factor = 100.0 / sum;
    for (uint32_t i = 0; i < count; ++i) {
        m_shares[i] = m_weights[i] * factor;
        m_starts[i] = i == 0 ? 0.0 : m_starts[i - 1] + m_shares[i - 1];
    }
}

double CProgCalc::GetTotalProgress(double stagePercent) {
    if (!m_computed) {
        m_computed = true;
        CalculateWeights();
    }
    // Two phases of weight 10 get shares of 50 and starts of 0 and 50: the second at 40 percent
    // gives 20 + 50 = 70.
    return stagePercent / 100.0 * m_shares[m_current] + m_starts[m_current];
}

} // namespace Quarn::FileManager::Feature
