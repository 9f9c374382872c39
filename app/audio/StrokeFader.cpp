/*
 * Cross-fades between audio elements with a linear ramp. Play hands elements in on the main
 * thread, GeneratePiece mixes and swaps them on the audio thread, and the queued EVT_FADE_COMPLETE
 * returns control to the main thread, which deletes the old element and starts a fade that was
 * waiting.
 */
#include "app/audio/StrokeFader.h"

#include "app/audio/AData.h"
#include "app/audio/AudioElement.h"

#include <algorithm>

namespace VAudio {

wxDEFINE_EVENT(EVT_FADE_COMPLETE, wxThreadEvent);

CStrokeFader::CStrokeFader(double rate, int channels)
    : m_rate(rate), m_channels(channels), m_step(1.0f / static_cast<float>(0.1 * rate)) {
    Bind(EVT_FADE_COMPLETE, &CStrokeFader::OnFadeCompleted, this);
}

CStrokeFader::~CStrokeFader() {
    Reset();
    // Reset does not touch the queue, so elements still waiting for a fade are deleted here.
    for (CAudioElement* waiting : m_queue)
        delete waiting;
}

void CStrokeFader::Play(CAudioElement* element) {
    if (!m_playing.load()) {
        DeleteRetired();
        m_playing.store(element);
        return;
    }
    m_queue.push_back(element);
    FadeIn();
}

void CStrokeFader::FadeIn() {
    if (m_incoming.load() || m_queue.empty())
        return;
    // Only the newest waiting element is faded in; with three queued, the two older ones are
    // deleted unheard.
    CAudioElement* next = m_queue.back();
    m_queue.pop_back();
    for (CAudioElement* older : m_queue)
        delete older;
    m_queue.clear();
    DeleteRetired();
    // Position and ramp must be set before m_incoming is stored: from that store on, the audio
    // thread uses both.
    next->SetPos(m_playing.load()->GetPos());
    m_x = 0.0f;
    m_incoming.store(next);
}

void CStrokeFader::DeleteRetired() {
    delete m_retired.exchange(nullptr);
}

void CStrokeFader::OnFadeCompleted(wxThreadEvent&) {
    // A Play that came before this event may have started the next fade already; FadeIn then
    // deleted the retired element itself.
    if (m_incoming.load())
        return;
    DeleteRetired();
    FadeIn();
}

void CStrokeFader::Reset() {
    Dispose();
    m_x = 0.0f;
}

void CStrokeFader::Dispose() {
    delete m_playing.exchange(nullptr);
    delete m_incoming.exchange(nullptr);
    DeleteRetired();
}

bool CStrokeFader::GenerateAudio(int frames, float* out) {
    // Elements render stereo frames into buffers of fixed size.
    constexpr int kPiece = kBufferFloats / 2;
    bool ended = false;
    // Pieces hold 4096 stereo frames, so a request for 10000 runs as 4096, 4096 and 1808.
    for (int done = 0; done < frames; done += kPiece) {
        const int n = std::min(kPiece, frames - done);
        ended |= GeneratePiece(n, out + static_cast<size_t>(done) * m_channels);
    }
    return ended;
}

bool CStrokeFader::GeneratePiece(int frames, float* out) {
    CAudioElement* playing = m_playing.load();
    if (!playing) {
        std::fill_n(out, static_cast<size_t>(frames) * m_channels, 0.0f);
        return false;
    }
    CAudioElement* incoming = m_incoming.load();
    bool ended = playing->GetNextResampledBuffer(m_first, frames) == kReadPastEnd;
    if (incoming)
        ended |= incoming->GetNextResampledBuffer(m_second, frames) == kReadPastEnd;

    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < m_channels; ++c) {
            const float a = m_first[2 * i + c];
            out[i * m_channels + c] = incoming ? (1.0f - m_x) * a + m_x * m_second[2 * i + c] : a;
        }
        if (incoming)
            m_x = std::clamp(m_x + m_step, 0.0f, 1.0f);
    }
    if (incoming && m_x >= 1.0f) {
        // m_incoming is cleared last: once it reads null, the main thread may delete the retired
        // element, take the position of m_playing and reset m_x.
        m_retired.store(playing);
        m_playing.store(incoming);
        m_x = 0.0f;
        m_incoming.store(nullptr);
        QueueEvent(new wxThreadEvent(EVT_FADE_COMPLETE));
    }
    return ended;
}

} // namespace VAudio
