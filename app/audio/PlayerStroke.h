#pragma once

#include "app/audio/Player.h"

#include <memory>

namespace VAudio {

class CAudioElement;
class CStrokeFader;

// Plays the focused stroke of the current project through a stroke fader and
// keeps one element prepared, so that a change of stroke or of its sound
// parameters is cross-faded in at once.
class CPlayerStroke : public CPlayerBase {
public:
    CPlayerStroke(Quarn::Audio::CStreamDuplex& stream, IPlayClient& client);
    ~CPlayerStroke() override;

    void Synchronize(const Project::CProject& project, const Project::CSync& sync, ESyncPlay syncPlay,
                     IRealTimeNotify* notify) override;
    void Reset() override;

    static int GetDetune(const Project::CProject& project);
    static double GetGain(const Project::CProject& project);
    static bool IsChangeDetune(const Project::CSync& sync);
    static bool IsChangeGain(const Project::CSync& sync);

protected:
    int GenerateAudio(int frames, float* buffer) override;
    bool PrePlay(EPlayMode mode, int start, int length, int transpose) override;
    void PostStop() override { Reset(); }

private:
    void Audio_CreateEdit();
    void Audio_DestroyEdit();
    void Audio_FadeIn();
    bool IsValidAudio() const;
    void OnSyncFocus(bool carryOver);
    void OnSyncParams(const Project::CProject& project, const Project::CSync& sync);

    std::unique_ptr<CStrokeFader> m_fader;
    std::unique_ptr<CAudioElement> m_pending;
};

} // namespace VAudio
