#pragma once

#include <array>
#include <deque>

// The arithmetic of the level meter, free of windows: the dB scale split into three
// zones of different resolution, the colour zones, and the ballistics that turn the
// level blocks queued between two display updates into a falling bar and a peak-hold
// line. Levels are in dB relative to full scale.
namespace VUMeter {

inline constexpr int kTimerIntervalMs = 50;
inline constexpr int kHoldStepMs = 50;
inline constexpr int kHoldTimeMs = 700;
inline constexpr double kFallPerUpdate = 2.0;
inline constexpr double kHoldReleaseStep = 0.3;
inline constexpr double kDisplayFloor = -60.0;
inline constexpr double kFloorMagnitude = 60.0;
inline constexpr double kClipLevel = 0.0;
inline constexpr double kResetLevel = -120.0;
inline constexpr std::size_t kQueueLimit = 100;
inline constexpr int kNoDataLimitMs = 3000;

enum EMeterSegmentZone { kZoneFloor = 0, kZoneGreen = 1, kZoneOrange = 2, kZoneRed = 3, kZoneClip = 4 };

// Pixels above the scale bottom for a level on a scale of the given height.
int GetPixelPosFromDB(double dB, int height);
// The level shown at a position above the scale bottom; -60 at the bottom, 0 at the top.
double GetDBFromPixelPos(int pos, int height);
EMeterSegmentZone GetSegment(double dB);

// One block of level data as the audio layer measures it.
struct CVUMonitorDataMsg {
    float m_peakLeft;
    float m_peakRight;
    float m_rmsLeft;
    float m_rmsRight;
};

struct SChannel {
    double m_peak = kResetLevel;
    double m_hold = kResetLevel;
    int m_holdTicks = 0;
    double m_releaseFactor = 1.0;
};

class CLevels {
public:
    // Silence measured as minus infinity (or anything not a number) counts as the
    // lowest level.
    void AddMeterData(float rmsLeft, float rmsRight, float peakLeft, float peakRight);
    // Empties the queue and resets both channels.
    void Reset();
    // One display update: the bar from the queued blocks, then the peak hold.
    void Update();

    const SChannel& GetChannel(int channel) const { return m_channels.at(channel); }
    std::size_t GetQueued() const { return m_queue.size(); }
    const std::deque<CVUMonitorDataMsg>& GetQueue() const { return m_queue; }

private:
    void UpdateMeter();
    void UpdatePeakHold();
    void ResetChannels();

    std::deque<CVUMonitorDataMsg> m_queue; // newest first
    std::array<SChannel, 2> m_channels;
    int m_noDataTicks = 0;
};

} // namespace VUMeter
