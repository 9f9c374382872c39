#pragma once

// Pointer moves and button presses sent to the X server from a thread of their own, at a
// user's pace: a drag started by them runs the toolkit's own nested loop, which the test
// cannot step, so the rest of the gesture has to come from outside that loop. A pause
// point runs a check on the main thread from a timer while the drag is still going on.
// Each step waits until the main thread's loop has turned after the server took it: the
// toolkit merges pointer moves that queue up unread, and a list starts a drag only after
// it has seen several of them.

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace FileManagerGuiTest {

class CPointerScript {
public:
    CPointerScript();
    ~CPointerScript();
    CPointerScript(const CPointerScript&) = delete;
    CPointerScript& operator=(const CPointerScript&) = delete;

    // Presses at from, moves to to in steps and releases there; during() runs on the main
    // thread, while the button is still held over to.
    void Drag(const wxPoint& from, const wxPoint& to, std::function<void()> during = {});
    // Plays the steps given since the last run; answers once all are sent.
    bool Run();

private:
    struct SStep {
        enum EKind { kMove, kPress, kRelease, kPause } kind;
        wxPoint at;
    };
    void Play(std::vector<SStep> steps);

    std::vector<SStep> m_steps;
    std::function<void()> m_during;
    std::thread m_thread;
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_resume{false};
    std::atomic<bool> m_done{false};
    // The turns of the main thread's loop, counted by the timer.
    std::atomic<unsigned> m_turns{0};
    wxTimer m_timer;
};

} // namespace FileManagerGuiTest
