#pragma once

#include <wx/event.h>

#include <atomic>
#include <cstdint>
#include <deque>

namespace VAudio {

class CAudioElement;

wxDECLARE_EVENT(EVT_FADE_COMPLETE, wxThreadEvent);

// Plays one audio element and cross-fades into a newly handed one over 100 ms.
// GenerateAudio runs on the audio thread, everything else on the main thread.
// The two share no lock: the main thread sets the incoming element only while
// none is set, the audio thread retires the old element when the fade ends
// and never deletes one; the main thread deletes retired elements only while
// no fade runs.
class CStrokeFader : public wxEvtHandler {
public:
    static constexpr int kBufferFloats = 8192;

    CStrokeFader(double rate, int channels);
    ~CStrokeFader() override;
    CStrokeFader(const CStrokeFader&) = delete;
    CStrokeFader& operator=(const CStrokeFader&) = delete;

    // Takes ownership.
    void Play(CAudioElement* element);
    // frames interleaved frames of the output channel count; true when an
    // element reached its end.
    bool GenerateAudio(int frames, float* out);
    void Reset();
    void Dispose();
    bool IsFading() const { return m_incoming.load() != nullptr; }

private:
    void FadeIn();
    void DeleteRetired();
    void OnFadeCompleted(wxThreadEvent& event);
    bool GeneratePiece(int frames, float* out);

    double m_rate;
    int m_channels;
    float m_x = 0.0f;
    float m_step;
    std::atomic<CAudioElement*> m_playing{nullptr};
    std::atomic<CAudioElement*> m_incoming{nullptr};
    std::deque<CAudioElement*> m_queue;
    // The element a finished fade left behind; at most one, since a new fade
    // starts only after the main thread has deleted it.
    std::atomic<CAudioElement*> m_retired{nullptr};
    float m_first[kBufferFloats] = {};
    float m_second[kBufferFloats] = {};
};

} // namespace VAudio
