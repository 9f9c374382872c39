/*
 * Converts between dB and pixels on a scale of three linear zones, and keeps the bar and hold line
 * of two channels. Blocks gather in a queue through AddMeterData until Update reduces them to one
 * peak per channel, empties the queue and then moves the hold line. Time is counted in calls of
 * Update, so the speeds hold only if it is called once per timer interval.
 */
#include "app/controls/VUMeterLevels.h"

#include <algorithm>
#include <cmath>

namespace VUMeter {

namespace {

constexpr double kScaleLow = -60.0;
constexpr double kScaleMid = -48.0;
constexpr double kScaleHigh = -12.0;
constexpr double kFractionLow = 0.1;
constexpr double kFractionMid = 0.4;
constexpr double kFractionHigh = 0.5;
// 700 / 50 = 14 updates.
constexpr int kHoldTicks = kHoldTimeMs / kHoldStepMs;
constexpr int kNoDataTicks = kNoDataLimitMs / kTimerIntervalMs;
constexpr double kReleaseGrowth = kHoldStepMs * 0.01;

// Minus infinity is caught by the first test, so only plus infinity reaches the second and becomes
// 0 dB. Finite levels above 0 pass unchanged.
float Level(float dB) {
    if (std::isnan(dB) || dB < kResetLevel) {
        return float(kResetLevel);
    }
    return std::isinf(dB) ? float(kClipLevel) : dB;
}

} // namespace

int GetPixelPosFromDB(double dB, int height) {
    // The mapping is made for levels at or below full scale.
    if (std::isnan(dB)) {
        return 0;
    }
    // Without this limit the absolute value below would place +6 dB where -6 dB belongs.
    dB = std::min(dB, kClipLevel);
    const double a = std::fabs(dB);
    const double h = height;
    double pos = 0.0;
    // Each zone the level reaches adds its pixels, and max() stops a zone's share at its upper
    // end. For -6 dB at height 240: 24 + 96 + 60 = 180.
    if (dB > kScaleLow) {
        pos = std::trunc(kFractionLow * h / 12.0 * (60.0 - std::max(a, 48.0)));
    }
    if (dB > kScaleMid) {
        pos = std::trunc(pos + kFractionMid * h / 36.0 * (48.0 - std::max(a, 12.0)));
    }
    if (dB > kScaleHigh) {
        pos = std::trunc(pos + kFractionHigh * h / 12.0 * (12.0 - a));
    }
    return int(pos);
}

// Inverse of GetPixelPosFromDB, using its rounded zone borders. Position 180 at height 240 has
// borders 0, 24 and 120: -60 + 12 + 36 + 6 = -6 dB.
double GetDBFromPixelPos(int pos, int height) {
    const int p12 = GetPixelPosFromDB(kScaleHigh, height);
    const int p48 = GetPixelPosFromDB(kScaleMid, height);
    const int p60 = GetPixelPosFromDB(kScaleLow, height);
    const double h = height;
    double dB = kScaleLow;
    if (height <= 0) {
        return dB;
    }
    if (pos > p60) {
        dB += (std::min(pos, p48) - p60) * 12.0 / (kFractionLow * h);
    }
    if (pos > p48) {
        dB += (std::min(pos, p12) - p48) * 36.0 / (kFractionMid * h);
    }
    if (pos > p12) {
        dB += (pos - p12) * 12.0 / (kFractionHigh * h);
    }
    return dB;
}

EMeterSegmentZone GetSegment(double dB) {
    if (dB >= 0.0) {
        return kZoneClip;
    }
    if (dB >= -1.0) {
        return kZoneRed;
    }
    if (dB >= -6.0) {
        return kZoneOrange;
    }
    return dB > -60.0 ? kZoneGreen : kZoneFloor;
}

void CLevels::AddMeterData(float rmsLeft, float rmsRight, float peakLeft, float peakRight) {
    // A full queue loses its oldest block, which is at the back.
    if (m_queue.size() >= kQueueLimit) {
        m_queue.pop_back();
    }
    m_queue.push_front({Level(peakLeft), Level(peakRight), Level(rmsLeft), Level(rmsRight)});
}

void CLevels::Reset() {
    m_queue.clear();
    ResetChannels();
    m_noDataTicks = 0;
}

void CLevels::ResetChannels() {
    m_channels.fill(SChannel{});
}

void CLevels::Update() {
    UpdateMeter();
    UpdatePeakHold();
}

void CLevels::UpdateMeter() {
    if (m_queue.empty()) {
        // The bar stands still during the first 61 empty updates; the next one resets both
        // channels.
        if (m_noDataTicks > kNoDataTicks) {
            ResetChannels();
        } else {
            ++m_noDataTicks;
        }
        return;
    }
    m_noDataTicks = 0;
    double largest[2] = {kResetLevel, kResetLevel};
    for (const CVUMonitorDataMsg& block : m_queue) {
        largest[0] = std::max(largest[0], double(block.m_peakLeft));
        largest[1] = std::max(largest[1], double(block.m_peakRight));
    }
    m_queue.clear();
    for (int c = 0; c < 2; ++c) {
        // A louder block lifts the bar at once, a quieter one lets it fall by 2 dB at most: from
        // -10 with a new peak of -30 it goes to -12.
        m_channels[c].m_peak = std::max(m_channels[c].m_peak - kFallPerUpdate, largest[c]);
    }
}

void CLevels::UpdatePeakHold() {
    for (SChannel& channel : m_channels) {
        if (channel.m_peak > channel.m_hold) {
            channel.m_hold = channel.m_peak;
            channel.m_holdTicks = kHoldTicks;
            channel.m_releaseFactor = 1.0;
        } else if (channel.m_hold - kHoldReleaseStep > channel.m_peak && channel.m_holdTicks == 0) {
            channel.m_hold -= kHoldReleaseStep * channel.m_releaseFactor;
            channel.m_releaseFactor += kReleaseGrowth;
        } else {
            channel.m_holdTicks = std::max(channel.m_holdTicks - 1, 0);
            if (channel.m_peak > channel.m_hold - kHoldReleaseStep) {
                channel.m_hold = channel.m_peak;
            }
        }
    }
}

} // namespace VUMeter
