#include "tests/support/EventLoop.h"

#include "tests/support/LoadScaledClock.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace TestSupport {

void EnsureToolkit() {
    static wxInitializer initializer;
    if (!initializer.IsOk()) {
        throw std::runtime_error("the toolkit failed to initialise");
    }
}

namespace {

// One loop for the whole test program, active from its first use on and never destroyed: a worker that
// wakes the active loop must never find it freed under its hands, as a loop created per wait would be.
wxEventLoopBase& TestLoop() {
    static wxEventLoopBase* const loop = [] {
        EnsureToolkit();
        // The application's own kind of loop: a console loop here, without a display.
        wxEventLoopBase* created = wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop();
        wxEventLoopBase::SetActive(created);
        return created;
    }();
    return *loop;
}

} // namespace

bool RunEventLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    wxEventLoopBase& loop = TestLoop();
    CLoadScaledClock clock;
    const double seconds = std::chrono::duration<double>(limit).count();
    // The check that ends the wait is its answer: a state that held for a moment (a count
    // reached just before the job that counted ended) must not be asked for a second time.
    for (;;) {
        if (done())
            return true;
        if (clock.Seconds() >= seconds)
            return false;
        // Queued events and idle work (what the main loop does between events), then wait a little for a
        // wake-up from another thread or a timer, which fires here.
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        loop.ProcessIdle();
        if (done())
            return true;
        loop.DispatchTimeout(5);
    }
}

bool WaitWithoutEvents(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    CLoadScaledClock clock;
    const double seconds = std::chrono::duration<double>(limit).count();
    for (;;) {
        if (done())
            return true;
        if (clock.Seconds() >= seconds)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int CountThreads() {
    // ThreadSanitizer starts a helper thread of its own when the first thread is created; one thread started
    // and joined before the first count keeps that helper out of every difference between two counts.
    static const bool s_helperStarted = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)s_helperStarted;
    // The kernel's own count: listing /proc/self/task while threads end can skip entries and
    // answer too few for a moment.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    }
    throw std::runtime_error("no thread count in /proc/self/status");
}

} // namespace TestSupport
