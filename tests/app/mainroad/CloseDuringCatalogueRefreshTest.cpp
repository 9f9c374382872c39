// Closing the real program while its sound library still waits for the catalogue: the
// catalogue's host lies behind an HTTPS proxy that takes the connection and never answers,
// so the refresh is still running when the window is closed. The program ends cleanly.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/app/mainroad/SilentProxy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The toolkit's box for a warning the program logs, such as a refresh that gave up.
const std::string kWarningTitle = "Warning";

// The editor as a new user runs it (a sound device, the simulated instrument), with the catalogue's
// host behind the silent proxy. That the stop cuts the wait short, rather than waiting out the
// transfer's bounds, the service's own stop test shows with bounds no test outlasts.
TEST(CloseDuringCatalogueRefreshTest, TheProgramEndsCleanlyWhileTheCatalogueHostNeverAnswers) {
    MainRoad::CSilentProxy proxy;
    MainRoad::CEditorSession editor;
    const auto environment = proxy.Environment();
    ASSERT_TRUE(editor.Start({environment.begin(), environment.end()}));
    // The refresh is waiting for the proxy's answer.
    ASSERT_TRUE(editor.WaitFor([&] { return proxy.Requests() > 0; }, 60)) << proxy.Connections();
    ASSERT_TRUE(editor.IsRunning());
    // A quit while the instrument is still being synchronised is refused as an operation in
    // progress, and a loaded machine may start that later than the refresh: the quit comes once
    // only the refresh runs.
    ASSERT_TRUE(editor.WaitForStatus("Synchronizing...") && editor.WaitForStatus("No Audio Files Imported"))
        << editor.StatusHistory();

    editor.KeyToEditor("ctrl+q");
    // On a slow machine the refresh may give up on the connection before the close arrives; its
    // warning box then takes the key, and the user closes the box and quits again.
    ASSERT_TRUE(editor.WaitFor([&] { return !editor.IsRunning() || editor.HasWindow(kWarningTitle); }));
    if (editor.IsRunning()) {
        ASSERT_TRUE(editor.DismissWindow(kWarningTitle));
        editor.KeyToEditor("ctrl+q");
    }
    EXPECT_EQ(editor.WaitForEnd(), 0) << "the program crashed or failed at exit";
}

} // namespace
