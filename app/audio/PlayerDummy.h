#pragma once

#include "app/audio/Player.h"

namespace VAudio {

// The player of a source that has nothing to play, or of any source while no
// stream is open.
class CPlayerDummy : public IPlayer {
public:
    void Play(EPlayMode, int, int, int) override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    void Synchronize(const Project::CProject&, const Project::CSync&, ESyncPlay, IRealTimeNotify*) override {}
    void Reset() override {}
    void MonitorEnable(bool) override {}
};

} // namespace VAudio
