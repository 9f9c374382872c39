#pragma once

#include "app/audio/Player.h"

#include <atomic>
#include <memory>

namespace VAudio {

class CAData;

// Plays the focused media file of the project, a whole audio file, from a
// given frame. The rendering is replaced only while nothing plays, so the
// audio thread never reads one that is going.
class CPlayerFile : public CPlayerBase {
public:
    CPlayerFile(Quarn::Audio::CStreamDuplex& stream, IPlayClient& client);
    ~CPlayerFile() override;

    void Synchronize(const Project::CProject& project, const Project::CSync& sync, ESyncPlay syncPlay,
                     IRealTimeNotify* notify) override;
    void Reset() override;

protected:
    int GenerateAudio(int frames, float* buffer) override;
    bool PrePlay(EPlayMode mode, int start, int length, int transpose) override;
    void PostStop() override;

private:
    static constexpr int kPieceFrames = kBufferFloats / 2;

    int GeneratePiece(int frames, float* buffer);

    std::shared_ptr<CAData> m_rendering;
    std::atomic<int> m_position{0};
    std::atomic<int> m_end{-1};
    int m_mediaId = -1;
    // Stereo frames as read, before they are fitted to the output's channels.
    float m_stereo[kBufferFloats] = {};
};

} // namespace VAudio
