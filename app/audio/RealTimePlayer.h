#pragma once

#include <cstdint>

namespace VAudio {

// The waveform graph's side of the play-position link.
class IRealTimeNotify {
public:
    virtual ~IRealTimeNotify() = default;
    virtual bool PlayPosition_IsEnabled() const = 0;
    virtual void PlayPosition_Enable(bool enable) = 0;
    virtual void PlayPosition_Draw(int32_t mediaFrame) = 0;
};

// The play-position link of a read: tells the notifier where the sound being
// rendered lies in the media file, on the thread that renders.
class CRealTimePlayer {
public:
    void Enable(IRealTimeNotify* notifier, double rate, int32_t position, int32_t length) {
        m_notifier = notifier;
        m_hasEnd = length != -1;
        m_endPos = m_hasEnd ? position + length : 0;
        m_rate = rate;
    }
    void Disable() { *this = CRealTimePlayer(); }
    bool IsEnabled() const { return m_notifier != nullptr; }
    void EnablePlayPosition(bool enable) const {
        if (m_notifier)
            m_notifier->PlayPosition_Enable(enable);
    }
    void DrawPlayPosition(int32_t mediaFrame) const {
        if (m_notifier)
            m_notifier->PlayPosition_Draw(mediaFrame);
    }
    bool HasEnd() const { return m_hasEnd; }
    int32_t GetEndPos() const { return m_endPos; }
    double GetRate() const { return m_rate; }

private:
    IRealTimeNotify* m_notifier = nullptr;
    bool m_hasEnd = false;
    int32_t m_endPos = 0;
    double m_rate = 0.0;
};

} // namespace VAudio
