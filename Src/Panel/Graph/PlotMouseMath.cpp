/*
 * Turns raw pointer and wheel input into values for the plot: pixels snapped to frames, drag steps
 * with a dead zone, and clamped frame ranges and region positions. The functions keep no state;
 * only the scroll hold-off remembers a direction and the time it was started.
 */
#include "Src/Panel/Graph/PlotMouseMath.h"

#include "Src/Panel/Graph/PlotHost.h"

#include <algorithm>
#include <cmath>

namespace Plot {

namespace {

constexpr int kDeadZone = 40;

} // namespace

int S_SnapX(int x, double framesPerPixel) {
    if (!(framesPerPixel < 1.0) || framesPerPixel <= 0.0)
        return x;
    // With 0.25 frames per pixel, x 5 is 1.25 frames, which rounds to frame 1 and gives pixel 4.
    return S_ToPixel(std::trunc(x * framesPerPixel + 0.5) / framesPerPixel);
}

int S_VerticalStep(int dy, bool engaged) {
    if (engaged)
        return dy;
    if (dy > kDeadZone)
        return dy - kDeadZone;
    if (dy < -kDeadZone)
        return dy + kDeadZone;
    return 0;
}

VAudio::SFrmRange S_DataRange(const VAudio::SFrmRange& range, int32_t dataLength) {
    const int32_t hi = std::max(range.m_first, range.m_end);
    const int32_t lo = std::min(range.m_first, range.m_end);
    int32_t cap = hi;
    if (dataLength >= 0 && dataLength < cap)
        cap = dataLength;
    // Two negative ends would leave the cap negative, and std::clamp needs its low bound not above
    // its high one.
    cap = std::max(cap, int32_t{0});
    return {std::clamp(lo, int32_t{0}, cap), std::clamp(hi, int32_t{0}, cap)};
}

int S_LimitX(int x, int left, int width, int poleWidth, int k) {
    const int low = left + k + poleWidth;
    const int high = left + k + width - poleWidth - 1;
    if (x < low)
        return low;
    if (x > high)
        return high;
    return x;
}

CScrollHoldOff::CScrollHoldOff()
    : m_clock([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
              std::chrono::steady_clock::now().time_since_epoch());
      }) {}

bool CScrollHoldOff::IsHoldOff(EDirection direction) const {
    return direction != m_direction && m_direction != kNone && m_clock() - m_time < kHoldOff;
}

void CScrollHoldOff::Start(EDirection direction) {
    m_direction = direction;
    m_time = m_clock();
}

} // namespace Plot
