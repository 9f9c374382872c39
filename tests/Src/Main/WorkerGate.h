#pragma once
// Holds back the ends of a generation's encoder workers, so that a test keeps the generation in
// its encoding until it lets them through; a worker waits until its end is heard.
#include "lib/foundation/thread/ThreadBase.h"

#include <wx/event.h>

#include <utility>
#include <vector>

class CWorkerGate {
public:
    // Whether the event is a worker's end that the closed gate keeps back.
    bool Hold(const wxEvent& event) {
        if (!m_closed || event.GetEventType() != Quarn::Thread::EVT_WORKER ||
            event.GetId() != Quarn::Thread::eEventCompleted)
            return false;
        const auto& done = static_cast<const Quarn::Thread::CWorkerEvent&>(event);
        m_held.emplace_back(&done.GetWorker(), Quarn::Thread::EResult(done.GetInt()));
        return true;
    }

    // Lets the held ends through, in their order, and every later one at once.
    void Open() {
        m_closed = false;
        for (const auto& [worker, result] : m_held)
            worker->Post_Completed(result);
        m_held.clear();
    }

private:
    bool m_closed = true;
    std::vector<std::pair<Quarn::Thread::CThreadBase*, Quarn::Thread::EResult>> m_held;
};
