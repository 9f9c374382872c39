/*
 * Starts the toolkit once for a GUI test program, through a global googletest environment, and
 * gives tests ways to drive its events by hand. The event loop made at the start is only marked
 * active and never run here; the waiting functions dispatch its events in passes on the calling
 * thread until a condition holds or the scaled clock passes the limit. Dialogs and nested loops go
 * through the application's dialog service, since a loop entered elsewhere is reported as a
 * failure of the running test.
 */
#include "tests/support/GuiEnvironment.h"

#include "app/core/DialogService.h"
#include "tests/support/LoadScaledClock.h"
#include "tests/support/LoopRuleApp.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace TestSupport {

namespace {

// The function-local static exists as soon as it is first asked for, so SetGuiApp can store a
// factory from another file's static initialiser, whatever the order of initialisation.
std::function<wxApp*()>& AppFactory() {
    static std::function<wxApp*()> s_factory;
    return s_factory;
}

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    // The failure is not fatal: the toolkit call that asserted goes on, and so does the test.
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion " << cond.utf8_str() << " in " << func.utf8_str() << ": " << msg.utf8_str();
}

// A desktop font that VESK_TEST_DESKTOP_FONT names ("Sans 13") is set as a user sets it, in the
// settings.ini of a configuration folder of the program's own, before the toolkit reads it.
class CDesktopFont {
public:
    CDesktopFont() {
        const char* font = std::getenv("VESK_TEST_DESKTOP_FONT");
        if (!font) {
            return;
        }
        m_config.emplace();
        WriteFileBytes(m_config->Path() / "gtk-3.0" / "settings.ini",
                       std::string("[Settings]\ngtk-font-name=") + font + "\n");
        setenv("XDG_CONFIG_HOME", m_config->Path().c_str(), 1);
    }

private:
    std::optional<CScratchDir> m_config;
};

class CGuiEnvironment : public testing::Environment {
public:
    void SetUp() override {
        m_desktopFont.emplace();
        Quarn::LoopRule::SetBreachHandler(&FailTheRunningTest);
        // The instance has to be set before wxEntryStart, which otherwise makes an application
        // object itself.
        wxApp::SetInstance(AppFactory() ? AppFactory()() : new CLoopRuleApp<wxApp>);
        static char name[] = "gui-tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "the toolkit did not start; is DISPLAY set?";
        // As the program: the C library's multibyte texts in the environment's encoding.
        setlocale(LC_CTYPE, "");
        wxSetAssertHandler(FailOnAssert);
        // SetActiveTarget hands back the previous target, which then belongs to the caller, hence
        // the delete.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        m_loop = new wxEventLoop;
        wxEventLoopBase::SetActive(m_loop);
    }

    void TearDown() override {
        // Undoes SetUp in reverse: the loop is made inactive before it is deleted, and deleted
        // while the toolkit still runs.
        wxEventLoopBase::SetActive(nullptr);
        delete m_loop;
        wxEntryCleanup();
        m_desktopFont.reset();
    }

private:
    std::optional<CDesktopFont> m_desktopFont;
    wxEventLoop* m_loop = nullptr;
};

testing::Environment* const s_environment = testing::AddGlobalTestEnvironment(new CGuiEnvironment);

} // namespace

int ShowModalAsTheProgram(wxDialog& dialog) {
    return Quarn::AppLoops().Dialogs(nullptr).ShowModal(dialog).value_or(wxID_NONE);
}

void RunLoopsAsTheProgram(const std::function<void()>& loops) {
    Quarn::AppLoops().Dialogs(nullptr).Run(loops);
}

bool SetGuiApp(std::function<wxApp*()> factory) {
    AppFactory() = std::move(factory);
    return true;
}

namespace {

// One pass of the event loop: what the display and the timers have pending, then the queued and
// idle events.
void RunPass() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop && loop->Pending()) {
        loop->Dispatch();
    }
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    // The short sleep keeps a waiting test from spinning and gives worker threads time to get on.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    CLoadScaledClock clock;
    const double seconds = std::chrono::duration<double>(limit).count();
    while (!done()) {
        // The limit is looked at only between passes, so one long pass can overrun it. A condition
        // that holds at the start returns without handling any event.
        if (clock.Seconds() > seconds) {
            return false;
        }
        RunPass();
    }
    return true;
}

bool RunEventsUntilSeen(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    CLoadScaledClock clock;
    const double seconds = std::chrono::duration<double>(limit).count();
    while (!done()) {
        if (clock.Seconds() > seconds) {
            return false;
        }
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        // Events are taken one by one here so done() can be asked after each; RunPass below then
        // serves the queued and idle ones.
        while (loop && loop->Pending()) {
            loop->Dispatch();
            if (done())
                return true;
        }
        RunPass();
    }
    return true;
}

void RunEventPasses(int passes) {
    for (int i = 0; i < passes; ++i)
        RunPass();
}

} // namespace TestSupport
