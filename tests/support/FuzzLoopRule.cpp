// Linked into the fuzz targets whose code holds the loop rule (they link appcore): the toolkit a
// target starts makes an application object that checks the rule as the program's does, and a
// breach ends the target with a crash of the input that reached it, as a failed assertion does.
#include "tests/support/LoopRuleApp.h"

#include <wx/app.h>

#include <cstdio>
#include <cstdlib>

namespace {

wxAppConsole* CreateFuzzTargetApp() {
    return new TestSupport::CLoopRuleApp<wxAppConsole>;
}

[[maybe_unused]] const bool s_fuzzTargetRuleInstalled = [] {
    wxAppConsole::SetInitializerFunction(&CreateFuzzTargetApp);
    Quarn::LoopRule::SetBreachHandler([](const std::string& breach) {
        std::fprintf(stderr, "%s\n", breach.c_str());
        std::abort();
    });
    return true;
}();

} // namespace
