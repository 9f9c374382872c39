#pragma once

#include <wx/timer.h>

namespace Quarn::Port {

// How long a client waits for the instrument to answer a request.
constexpr unsigned int kReplyTimeoutMs = 60000;

// The wait every client arms its reply timer with: kReplyTimeoutMs unless a test shortened
// it. Read and changed on the main thread only.
inline unsigned int& ReplyTimeoutMs() {
    static unsigned int milliseconds = kReplyTimeoutMs;
    return milliseconds;
}

// The reply timer a protocol client arms for every request it sends.
class CTimeoutHandler : public wxTimer {
public:
    CTimeoutHandler() { SetOwner(this); }

    // Restarts a running timer with the new duration.
    bool StartTimer(unsigned int milliseconds) { return StartOnce(static_cast<int>(milliseconds)); }
    void StopTimerIfRunning() {
        if (IsRunning())
            Stop();
    }
    void StopTimer() { StopTimerIfRunning(); }
    void Notify() override { OnTimeout(); }
    virtual void OnTimeout() = 0;
};

// Adds a second one-shot timer, used to poll the progress of long operations; arming it
// while it runs is refused, so a pending poll is never pushed back.
class CTimeoutHandlerEx : public CTimeoutHandler {
public:
    CTimeoutHandlerEx() : m_second(this) { Bind(wxEVT_TIMER, &CTimeoutHandlerEx::OnSecondTimerEvent, this); }

    bool StartTimerSecond(unsigned int milliseconds) {
        if (m_second.IsRunning())
            return false;
        return m_second.StartOnce(static_cast<int>(milliseconds));
    }
    void StopTimerSecondIfRunning() {
        if (m_second.IsRunning())
            m_second.Stop();
    }
    void StopTimerSecond() { StopTimerSecondIfRunning(); }
    void OnSecondTimerEvent(wxTimerEvent&) { OnTimeoutSecond(); }
    virtual void OnTimeoutSecond() = 0;

private:
    wxTimer m_second;
};

} // namespace Quarn::Port
