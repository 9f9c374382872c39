/*
 * Plays one stroke rendering through a resampler built on it, at a speed that is the product of
 * two separate factors: rate conversion with detune, and transposition. Starting playback sets the
 * render state, restarts the realtime read and moves the resampler to the same position. Blocks
 * are then pulled and scaled by the gain.
 */
#include "app/audio/AudioElement.h"

#include "app/audio/AStroke.h"

#include <cmath>

namespace VAudio {

// m_stroke is declared before m_resampler and m_channels, so both can be initialised from it after
// the argument has been moved away.
CAudioElement::CAudioElement(std::shared_ptr<CAStroke> stroke, IRealTimeNotify* notify, double outputRate)
    : m_stroke(std::move(stroke)), m_resampler(m_stroke.get()), m_notify(notify),
      m_channels(m_stroke->GetChannelCount()), m_outputRate(outputRate) {
    SRenderState state;
    state.m_noDCRemover = 1;
    state.m_decayMode = 1;
    m_stroke->SetRenderState(state);
    m_stroke->InitBufferReadRealtime(ReadFormat(), 0, m_notify, -1);
}

int32_t CAudioElement::ReadFormat() const {
    return m_channels == 1 ? kReadCh0 : kReadAll;
}

void CAudioElement::SetPlaybackParams(int mode, int32_t position, int32_t end, int semitones) {
    // Semitones become cents, then a speed ratio: 12 gives 2^(1200/1200) = 2.
    m_transpose = std::pow(2.0, semitones * 100 / 1200.0);
    // Starting from the current state keeps the settings not changed here, such as m_noDCRemover
    // from the constructor.
    SRenderState state = m_stroke->GetState();
    state.m_noLoop = mode != 0 ? 1 : 0;
    state.m_decayMode = 1;
    m_stroke->SetRenderState(state);
    m_stroke->InitBufferReadRealtime(ReadFormat(), position, m_notify, end);
    m_resampler.SetPos(position);
}

void CAudioElement::SetDetune(double cents) {
    // A 96,000 Hz stroke on a 48,000 Hz output gives 2 at 0 cents and 4 at 1200 cents.
    m_rateRatio = m_stroke->GetSampleRate() * std::pow(2.0, cents / 1200.0) / m_outputRate;
}

int CAudioElement::GetNextResampledBuffer(float* buffer, int32_t frames) {
    const int result = m_resampler.GetNextResampledBuffer(buffer, frames, m_rateRatio * m_transpose);
    for (int32_t i = 0; i < 2 * frames; ++i)
        buffer[i] = static_cast<float>(buffer[i] * m_gain);
    return result;
}

void CAudioElement::SetPos(int32_t position) {
    m_resampler.SetPos(position);
    m_stroke->SeekReadPosition(position);
}

double CAudioElement::GetSampleRate() const {
    return m_stroke->GetSampleRate();
}

bool CAudioElement::OnSyncParams(const Project::CProject& project, const Project::CSync& sync) {
    return m_stroke->OnSynchronizeEx(project, sync);
}

} // namespace VAudio
