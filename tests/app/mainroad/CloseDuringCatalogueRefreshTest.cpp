// Closing the real program while its sound library still waits for the catalogue: the
// catalogue's host lies behind an HTTPS proxy that takes the connection and never answers,
// so the refresh is still running when the window is closed. The program ends cleanly, also
// when the refresh gives up just after the close was accepted.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/app/mainroad/SilentProxy.h"
#include "tests/support/HttpsServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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
    ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();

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

// The refresh's download waits, before it connects, to open its file: a pipe in its place, which
// opens once the test reads it. The refresh then runs on the test's word, with all of its
// connection's time ahead of it however long the start took.
class CHeldDownload {
public:
    explicit CHeldDownload(const std::string& userDataFolder)
        : m_path(userDataFolder + "/tolvane.xml.download.tmp") {
        std::filesystem::create_directories(userDataFolder);
        m_made = mkfifo(m_path.c_str(), 0600) == 0;
    }
    // The download goes on also when a test ended before it let it go.
    ~CHeldDownload() {
        if (m_reader >= 0 || Release())
            close(m_reader);
        unlink(m_path.c_str());
    }
    CHeldDownload(const CHeldDownload&) = delete;
    CHeldDownload& operator=(const CHeldDownload&) = delete;

    bool IsMade() const { return m_made; }
    // The download opens its file and goes on.
    bool Release() {
        m_reader = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        return m_reader >= 0;
    }

private:
    std::string m_path;
    bool m_made = false;
    int m_reader = -1;
};

// How the user closes the window.
struct SCloseCase {
    std::string name;
    std::function<void(MainRoad::CEditorSession&)> close;
};

class CCloseAsTheRefreshGivesUpTest : public ::testing::TestWithParam<SCloseCase> {};

// The catalogue's host, behind the proxy, shows a certificate no authority the program trusts has
// issued: the refresh gives up at once with its warning. It does so once the close was accepted,
// while the end waits for the instrument: the warning is not shown but written to the error output,
// no box waits for the user, and the program ends from that one close with status 0.
TEST_P(CCloseAsTheRefreshGivesUpTest, TheWarningGoesToTheErrorOutputAndTheProgramEnds) {
    TestSupport::CHttpsServer catalogueHost(TestSupport::CHttpsServer::ECertificate::kUnknownCa);
    const std::string host = catalogueHost.Host();
    MainRoad::CSilentProxy proxy(static_cast<uint16_t>(std::stoi(host.substr(host.find(':') + 1))));
    MainRoad::CEditorSession editor;
    CHeldDownload download(editor.UserDataFolder());
    ASSERT_TRUE(download.IsMade());
    const auto environment = proxy.Environment();
    ASSERT_TRUE(editor.Start({environment.begin(), environment.end()}));
    ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();
    ASSERT_EQ(proxy.Connections(), 0) << "the refresh connected before its file was opened";

    editor.HoldInstrument();
    GetParam().close(editor);
    ASSERT_TRUE(editor.WaitForCloseAccepted()) << editor.StatusHistory();
    ASSERT_TRUE(download.Release());
    const std::string unshown =
        "Not shown, as the program is ending: the box \"Vesk Sample Editor Warning\": "
        "Sound Library not updated: the server's certificate could not be verified";
    const bool logged =
        editor.WaitFor([&] { return editor.ErrorOutput().find(unshown) != std::string::npos; });
    EXPECT_FALSE(editor.HasWindow(kWarningTitle)) << "the warning waits for the user";
    editor.ReleaseInstrument();
    EXPECT_TRUE(logged) << editor.ErrorOutput();
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
}

INSTANTIATE_TEST_SUITE_P(
    Closes, CCloseAsTheRefreshGivesUpTest,
    ::testing::Values(
        SCloseCase{"CtrlQ", [](MainRoad::CEditorSession& editor) { editor.KeyToEditor("ctrl+q"); }},
        SCloseCase{"WindowManagerClose", [](MainRoad::CEditorSession& editor) { editor.CloseWindow(); }}),
    [](const ::testing::TestParamInfo<SCloseCase>& info) { return info.param.name; });

} // namespace
