#pragma once

#include "app/audio/Resampler.h"

#include <cstdint>
#include <memory>

namespace Project {
class CProject;
class CSync;
} // namespace Project

namespace VAudio {

class CAStroke;
class IRealTimeNotify;

// One stroke rendering as the player hears it: its own resampler, gain,
// detune and transposition. Set up on the main thread, read on the audio thread.
class CAudioElement {
public:
    CAudioElement(std::shared_ptr<CAStroke> stroke, IRealTimeNotify* notify, double outputRate);
    CAudioElement(const CAudioElement&) = delete;
    CAudioElement& operator=(const CAudioElement&) = delete;

    // Mode 0 plays the stroke's loop, any other mode plays without it.
    void SetPlaybackParams(int mode, int32_t position, int32_t end, int semitones);
    void SetGain(double gain) { m_gain = gain; }
    void SetDetune(double cents);

    // Stereo frames; the resampler's result (kReadPastEnd at the stroke's end).
    int GetNextResampledBuffer(float* buffer, int32_t frames);
    int32_t GetPos() const { return m_resampler.GetPos(); }
    void SetPos(int32_t position);

    bool IsValid() const { return m_stroke != nullptr; }
    double GetSampleRate() const;
    bool OnSyncParams(const Project::CProject& project, const Project::CSync& sync);

private:
    int32_t ReadFormat() const;

    std::shared_ptr<CAStroke> m_stroke;
    CResampler m_resampler;
    IRealTimeNotify* m_notify;
    int32_t m_channels;
    double m_outputRate;
    double m_gain = 1.0;
    double m_rateRatio = 1.0;
    double m_transpose = 1.0;
};

} // namespace VAudio
