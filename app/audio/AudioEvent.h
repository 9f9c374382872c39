#pragma once

#include <wx/event.h>

#include <cstdint>
#include <memory>

namespace Quarn::Audio {

class CStreamBase;

wxDECLARE_EVENT(wxEVT_AUDIO, class CEvent);

// A block of input samples of a stream, posted from the audio thread. The
// event built there only refers to the samples; its clone, which the main
// thread receives, owns a copy.
class CEvent : public wxEvent {
public:
    CEvent();
    CEvent(CStreamBase* stream, const void* samples, int frames);
    CEvent(const CEvent& other);
    CEvent& operator=(const CEvent&) = delete;

    wxEvent* Clone() const override { return new CEvent(*this); }
    // Drops owned samples, then copies the given ones (if any) from the stream's input.
    void CopyAudio(const void* samples);

    CStreamBase* GetStream() const { return m_stream; }
    int GetFrameCnt() const { return m_frames; }
    const void* GetSamples() const { return m_samples; }
    // The stream's input channel count, kept so that a late event outlives its stream.
    int GetChannelCnt() const { return m_channels; }

private:
    CStreamBase* m_stream = nullptr;
    int m_frames = 0;
    int m_channels = 0;
    const void* m_samples = nullptr;
    int m_sampleSize = 0;
    std::unique_ptr<uint8_t[]> m_owned;
};

} // namespace Quarn::Audio
