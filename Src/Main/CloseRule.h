#pragma once

// What a close of the main window does while an operation (a generation or a transfer) runs, or
// while nothing does. A close the user may take back is refused twice during an operation; the
// third cancels that operation, and the window is closed again once it has ended. The refusals
// and the cancel belong to the operation under way: once it is over they are forgotten, and a
// close then is an ordinary one, whatever came before. The end of the session (a close that
// cannot be refused, or a signal) cancels what runs and ends once it has ended; a second one, or
// one while nothing runs, ends at once. Knows no window; main thread only.
class CCloseRule {
public:
    enum class EAction {
        // The ordinary close: the project's question, then the connection's end.
        kClose,
        // Refused, with a word to the user.
        kRefuse,
        // The operation is cancelled; the close is asked again once it has ended.
        kCancel,
        // Cancelled already: the close waits for the same operation's end.
        kWait,
        // The end of the session with nothing to wait for: no question, no refusal.
        kEnd,
    };

    // What runs when a close comes. The one meaning of busy: a generation, a transfer or a run
    // of the connection (synchronising, invalidating) is under way.
    struct SBusy {
        bool generating = false;
        bool running = false;
    };

    // A close of the window; canVeto when the user may take it back; again for the close asked
    // again once a cancelled operation has ended, which waits only for a generation.
    EAction OnClose(SBusy busy, bool canVeto, bool again = false);
    // A signal that ends the session: kCancel or kEnd.
    EAction OnSessionEnd(SBusy busy);
    // The connection refused to end, which counts as a refusal of the close.
    void OnRefused() { ++m_refused; }
    // Between events: once nothing runs, the refusals belonged to an operation that is over. A
    // cancel asked by a close stays until OnCancelEnded.
    void OnIdle(SBusy busy);
    // The cancelled operation has ended; answers whether the close asked again cannot be refused.
    bool OnCancelEnded();

    bool IsCancelling() const { return m_cancelling; }
    bool IsSessionEnding() const { return m_sessionEnding; }
    int Refusals() const { return m_refused; }

private:
    static constexpr int kRefusals = 2;

    int m_refused = 0;
    bool m_cancelling = false;
    // The close that waits for the cancelled operation cannot be refused.
    bool m_forced = false;
    bool m_sessionEnding = false;
};
