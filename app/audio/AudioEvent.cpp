/*
 * Carries a block of input samples to event handlers: construction borrows the samples and records
 * the stream's layout, while copying, which Clone relies on, gives the new event its own buffer.
 */
#include "app/audio/AudioEvent.h"

#include "app/audio/PortAudioStream.h"

#include <algorithm>
#include <cstring>

namespace Quarn::Audio {

wxDEFINE_EVENT(wxEVT_AUDIO, CEvent);

CEvent::CEvent() : wxEvent(-1, wxEVT_AUDIO) {}

CEvent::CEvent(CStreamBase* stream, const void* samples, int frames)
    : wxEvent(-1, wxEVT_AUDIO), m_stream(stream), m_frames(frames),
      m_channels(stream ? stream->GetChannelCnt(kInput) : 0), m_samples(samples),
      m_sampleSize(stream ? stream->GetSampleSize(kInput) : 0) {}

// Sizes come from the other event, so copying does not touch the stream.
CEvent::CEvent(const CEvent& other)
    : wxEvent(other), m_stream(other.m_stream), m_frames(other.m_frames), m_channels(other.m_channels),
      m_samples(nullptr), m_sampleSize(other.m_sampleSize) {
    CopyAudio(other.m_samples);
}

void CEvent::CopyAudio(const void* samples) {
    m_owned.reset();
    m_samples = nullptr;
    if (!samples || m_frames <= 0)
        return;
    // For example, 256 frames of 2 channels at 2 bytes take 1,024 bytes.
    const size_t bytes = size_t(m_sampleSize) * size_t(m_frames) * size_t(std::max(0, m_channels));
    m_owned = std::make_unique<uint8_t[]>(bytes);
    std::memcpy(m_owned.get(), samples, bytes);
    m_samples = m_owned.get();
}

} // namespace Quarn::Audio
