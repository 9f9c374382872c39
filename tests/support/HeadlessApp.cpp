// Linked into the test programs that start the toolkit without a display and hold the loop
// rule: whatever starts the toolkit there (EnsureToolkit, a fixture's wxInitializer) makes
// an application object that checks the rule as the program's does, and a breach fails the
// running test instead of ending the program.
#include "tests/support/LoopRuleApp.h"

#include <wx/app.h>

namespace {

wxAppConsole* CreateApp() {
    return new TestSupport::CLoopRuleApp<wxAppConsole>;
}

[[maybe_unused]] const bool s_installed = [] {
    wxAppConsole::SetInitializerFunction(&CreateApp);
    Quarn::LoopRule::SetBreachHandler(&TestSupport::FailTheRunningTest);
    return true;
}();

} // namespace
