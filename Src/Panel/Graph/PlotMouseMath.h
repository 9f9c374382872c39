#pragma once

#include "app/audio/Types.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace Plot {

// The pointer x snapped to the pixel of the nearest whole frame while a pixel holds
// less than one frame; unchanged otherwise.
int S_SnapX(int x, double framesPerPixel);

// The vertical step of a waveform drag for the movement dy since the anchor: nothing
// inside the 40-pixel dead zone until it has been left once, then the movement itself.
int S_VerticalStep(int dy, bool engaged);

// The range with its ends ordered and clamped to [0, cap], cap being its upper end
// lowered to the data length when there is data (length >= 0) shorter than that.
VAudio::SFrmRange S_DataRange(const VAudio::SFrmRange& range, int32_t dataLength);

// The x of a region drag kept inside the strips that start at left and are width wide.
int S_LimitX(int x, int left, int width, int poleWidth, int k);

// Keeps phased (trackpad or momentum) horizontal and vertical wheel scrolling apart:
// a phased event of one direction is held off for 100 ms after one of the other
// direction was accepted. The clock is the program's steady clock unless a test gives one.
class CScrollHoldOff {
public:
    enum EDirection : int { kHorizontal = 0, kVertical = 1, kNone = 2 };
    using Clock = std::function<std::chrono::milliseconds()>;
    static constexpr std::chrono::milliseconds kHoldOff{100};

    CScrollHoldOff();
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    bool IsHoldOff(EDirection direction) const;
    void Start(EDirection direction);

private:
    Clock m_clock;
    EDirection m_direction = kNone;
    std::chrono::milliseconds m_time{0};
};

} // namespace Plot
