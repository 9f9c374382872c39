// Entry point of the Vesk Sample Editor: hands the arguments to the toolkit, which
// creates the application object and runs its start-up.
#include "Src/Main/MainShell.h"
#include "app/controls/WidgetDialogs.h"
#include "app/core/App.h"
#include "app/core/AppShell.h"
#include "app/core/LogBoxes.h"
#include "app/core/ToolkitAssertions.h"

namespace {
wxAppConsole* CreateApp() {
    return new CApp;
}
} // namespace

int main(int argc, char** argv) {
    Quarn::SendToolkitAssertionsToTheLog();
    // Message boxes and file choosers are the in-house dialogs.
    static CWidgetDialogs s_dialogs;
    Quarn::SetDialogService(&s_dialogs);
    // The toolkit's log boxes follow the nested loop rule like every other box.
    wxLog::SetActiveTarget(new CLogBoxes);
    CApp::S_SetShell(&MainShell());
    wxApp::SetInitializerFunction(CreateApp);
    return wxEntry(argc, argv);
}
