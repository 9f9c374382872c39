// The loop rule in a test program without a display, whose toolkit the test support starts: a
// box or a nested loop entered without the dialog service's grant fails the test that entered
// it, and the program goes on; the same through a grant passes.
#include "app/core/DialogService.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include <memory>

namespace {

// A loop of its own, run inside the test's main loop and ended from its first pass.
void RunNestedLoop() {
    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
    wxAppConsole::GetInstance()->CallAfter([&loop] { loop->Exit(); });
    loop->Run();
}

void ShowBox() {
    Quarn::GetDialogService().MessageBox("Text", "Asked", wxOK, nullptr);
}

TEST(HeadlessLoopRule, ALoopEnteredWithoutTheGrantFailsTheTestThatEnteredIt) {
    TestSupport::CScriptedDialogs dialogs;
    const struct {
        const char* what;
        void (*enter)();
        const char* breach;
    } cases[] = {
        {"a box", ShowBox, "the box \"Asked\" was entered outside the dialog service's grant"},
        {"a nested loop", RunNestedLoop,
         "a nested event loop was entered outside the dialog service's grant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Entered from the test's main loop, as the code under test enters its loops.
        bool entered = false;
        ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] {
            if (!entered) {
                Quarn::AppLoops().Dialogs(nullptr).Run(c.enter);
                EXPECT_NONFATAL_FAILURE(c.enter(), c.breach);
                entered = true;
            }
            return entered;
        }));
    }
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

} // namespace
