#include "tests/lib/filemanager/gui/PointerScript.h"

#include "tests/support/GuiEnvironment.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>

namespace FileManagerGuiTest {

namespace {
constexpr auto kStepPause = std::chrono::milliseconds(40);
constexpr int kDragSteps = 12;

// Waits on the script's thread for the main thread; gives up after a while so that a main
// thread that stopped turning fails its test instead of hanging it.
void WaitUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}
} // namespace

CPointerScript::CPointerScript() {
    // Inside a drag the toolkit still runs timers: the pause point's check runs from here.
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        ++m_turns;
        if (!m_paused.exchange(false))
            return;
        if (m_during)
            m_during();
        m_resume = true;
    });
}

CPointerScript::~CPointerScript() {
    if (m_thread.joinable())
        m_thread.join();
}

void CPointerScript::Drag(const wxPoint& from, const wxPoint& to, std::function<void()> during) {
    m_steps.push_back({SStep::kMove, from});
    m_steps.push_back({SStep::kPress, from});
    for (int step = 1; step <= kDragSteps; ++step)
        m_steps.push_back({SStep::kMove, from + (to - from) * step / kDragSteps});
    m_steps.push_back({SStep::kMove, to + wxPoint(1, 0)});
    if (during) {
        m_during = std::move(during);
        m_steps.push_back({SStep::kPause, to});
    }
    m_steps.push_back({SStep::kRelease, to});
}

void CPointerScript::Play(std::vector<SStep> steps) {
    Display* display = XOpenDisplay(std::getenv("DISPLAY"));
    if (!display) {
        m_done = true;
        return;
    }
    for (const SStep& step : steps) {
        switch (step.kind) {
        case SStep::kMove:
            XTestFakeMotionEvent(display, -1, step.at.x, step.at.y, CurrentTime);
            break;
        case SStep::kPress:
        case SStep::kRelease:
            XTestFakeButtonEvent(display, 1, step.kind == SStep::kPress, CurrentTime);
            break;
        case SStep::kPause:
            m_paused = true;
            WaitUntil([&] { return m_resume.load(); });
            m_resume = false;
            break;
        }
        // Once the server answers, it has sent the event on. The toolkit reads it on the next
        // turn of the main loop and hands pointer moves on at its next frame; by the third
        // turn the program has seen it.
        XSync(display, False);
        std::this_thread::sleep_for(kStepPause);
        const unsigned turns = m_turns;
        WaitUntil([&] { return m_turns - turns >= 3; });
    }
    XCloseDisplay(display);
    m_done = true;
}

bool CPointerScript::Run() {
    if (m_thread.joinable())
        m_thread.join();
    m_done = false;
    m_timer.Start(20);
    m_thread = std::thread(&CPointerScript::Play, this, std::move(m_steps));
    m_steps.clear();
    const bool done = TestSupport::RunEventsUntil([&] { return m_done.load(); });
    m_timer.Stop();
    m_thread.join();
    m_during = nullptr;
    return done;
}

} // namespace FileManagerGuiTest
