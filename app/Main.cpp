// Entry point of the Vesk Sample Editor: hands the arguments to the toolkit, which
// creates the application object and runs its start-up.
#include "Src/Main/MainShell.h"
#include "app/controls/WidgetDialogs.h"
#include "app/core/App.h"
#include "app/core/AppShell.h"
#include "app/core/ToolkitAssertions.h"
#include "app/core/ToolkitSettingsBackend.h"

#include <cstdlib>

namespace {
wxAppConsole* CreateApp() {
    return new CApp;
}
} // namespace

int main(int argc, char** argv) {
    Quarn::SendToolkitAssertionsToTheLog();
    Quarn::KeepToolkitSettingsInMemoryWithoutASessionBus();
    // Message boxes and file choosers are the in-house dialogs.
    static CWidgetDialogs s_dialogs;
    Quarn::SetDialogService(&s_dialogs);
    CApp::S_SetShell(&MainShell());
    wxApp::SetInitializerFunction(CreateApp);
    const int status = wxEntry(argc, argv);
    return CApp::S_DisplayFailed() ? EXIT_FAILURE : status;
}
