/*
 * Plays a whole audio file by reading its rendering in order on the audio thread, from the frame
 * that PrePlay sets up. Synchronize opens the newly focused file and, if something was playing,
 * goes on in it from the same frame. m_rendering belongs to the audio thread while playing, so
 * each place that replaces or drops it calls Stop first.
 */
#include "app/audio/PlayerFile.h"

#include "app/audio/AFile.h"
#include "app/audio/RealTimePlayer.h"
#include "app/project/Project.h"
#include "app/project/Sync.h"

#include <algorithm>

namespace VAudio {

CPlayerFile::CPlayerFile(Quarn::Audio::CStreamDuplex& stream, IPlayClient& client)
    : CPlayerBase(stream, client) {
    Connect();
}

CPlayerFile::~CPlayerFile() {
    // Has to run here, while PostStop and m_rendering still exist; the base destructor could no
    // longer reach them.
    Stop();
    Disconnect();
}

bool CPlayerFile::PrePlay(EPlayMode, int start, int length, int) {
    if (!m_rendering)
        return false;
    m_position.store(start);
    m_end.store(length == -1 ? m_rendering->GetLength() : start + length);
    m_rendering->InitBufferRead(m_rendering->GetChannelCount() == 1 ? kReadCh0 : kReadAll, start);
    return true;
}

void CPlayerFile::PostStop() {
    if (m_rendering)
        m_rendering->EndBufferRead();
}

void CPlayerFile::Reset() {
    Stop();
    m_rendering.reset();
    // Forgetting the id lets a later focus change load the same file again.
    m_mediaId = -1;
}

int CPlayerFile::GenerateAudio(int frames, float* buffer) {
    if (IRealTimeNotify* notify = GetNotify())
        notify->PlayPosition_Draw(m_position.load());
    if (m_position.load() > m_end.load()) {
        // The block is still written: silence, not what the last block left.
        std::fill_n(buffer, static_cast<size_t>(frames) * GetChannels(), 0.0f);
        return 1;
    }
    // Read in stereo pieces that fit the scratch buffer, whatever the output's channel count.
    for (int done = 0; done < frames; done += kPieceFrames) {
        // m_stereo holds 4096 stereo frames, but a mono output may ask for 8192 frames at once,
        // which takes two reads.
        const int n = std::min(kPieceFrames, frames - done);
        if (GeneratePiece(n, buffer + static_cast<size_t>(done) * GetChannels()) == 1) {
            std::fill(buffer + static_cast<size_t>(done + n) * GetChannels(),
                      buffer + static_cast<size_t>(frames) * GetChannels(), 0.0f);
            return 1;
        }
    }
    return 0;
}

int CPlayerFile::GeneratePiece(int frames, float* buffer) {
    const bool ended = m_rendering->GetNextBuffer(frames, m_stereo) == kReadPastEnd;
    // Mono frames lie packed at the front and are spread in place, last frame first: of three,
    // frame 2 goes to slots 4 and 5, then frame 1 to 2 and 3. Going forwards would overwrite
    // frames not yet read.
    if (m_rendering->GetChannelCount() == 1)
        for (int k = frames - 1; k >= 0; --k)
            m_stereo[2 * k] = m_stereo[2 * k + 1] = m_stereo[k];
    const int channels = GetChannels();
    for (int k = 0; k < frames; ++k)
        for (int c = 0; c < channels; ++c)
            buffer[k * channels + c] = m_stereo[2 * k + c];
    if (ended)
        return 1;
    m_position.fetch_add(frames);
    return 0;
}

void CPlayerFile::Synchronize(const Project::CProject& project, const Project::CSync& sync,
                              ESyncPlay syncPlay, IRealTimeNotify* notify) {
    CPlayerBase::Synchronize(project, sync, syncPlay, notify);
    if (!sync[Project::EParamFocus::m_mediaID] || !project.Focus_IsMediaValid() ||
        project.Focus_GetMediaId() == m_mediaId)
        return;
    m_mediaId = project.Focus_GetMediaId();
    // The audio thread reads the rendering only while playing: stop before replacing it.
    const bool playing = IsPlaying();
    // Taken before Stop, because the fade-out still reads frames and moves the position on.
    const int position = m_position.load();
    Stop();
    m_rendering = std::make_shared<CAFile>(*project.Focus_GetMedia());
    if (playing)
        Play(kPlayNoLoop, position, m_rendering->GetLength(), 0);
}

} // namespace VAudio
