#pragma once

#include <cstdint>

namespace VAudio {
class CAStroke;
}

namespace Algorithm {

// A quiet secondary start point near a requested rendered frame, before the
// loop begin (or the stop) and never before frame 72: for mono the closest
// zero crossing, otherwise the quietest frame within five root-key periods
// either side.
class CFindBestStartSecondary {
public:
    static constexpr int32_t kFirstFrame = 72;

    CFindBestStartSecondary(VAudio::CAStroke& rendering, int32_t requested);

    int32_t GetResult() const { return m_result; }

private:
    int32_t m_result = 0;
};

} // namespace Algorithm
