// The loop rule in a test program without a display, whose toolkit the test support starts: a
// box or a nested loop entered without the dialog service's grant fails the test that entered
// it, and the program goes on; the same through a grant passes. A breach names its callers
// without a shell, also for a program whose path holds a quote.
#include "app/core/LoopRule.h"
#include "app/core/DialogService.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LoopRuleApp.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Set in the copy of this program that the test below runs from a folder whose name holds quotes.
constexpr const char* kCopyRun = "VESK_TEST_BREACH_FROM_COPY";

// The breach a nested loop entered without the grant, from this file, reports.
std::string BreachOfANestedLoop() {
    std::string breach;
    Quarn::LoopRule::SetBreachHandler([&breach](const std::string& text) { breach = text; });
    bool entered = false;
    TestSupport::RunEventLoopUntil([&] {
        if (!std::exchange(entered, true))
            RunNestedLoop();
        return true;
    });
    Quarn::LoopRule::SetBreachHandler(&TestSupport::FailTheRunningTest);
    return breach;
}

// Runs the breach with VESK_LOOP_RULE as given (unset for nothing) and puts it back afterwards.
std::string BreachWithTheRule(const std::optional<std::string>& rule) {
    const char* was = std::getenv("VESK_LOOP_RULE");
    const std::optional<std::string> before = was ? std::optional<std::string>(was) : std::nullopt;
    const auto set = [](const std::optional<std::string>& value) {
        if (value)
            setenv("VESK_LOOP_RULE", value->c_str(), 1);
        else
            unsetenv("VESK_LOOP_RULE");
    };
    set(rule);
    const std::string breach = BreachOfANestedLoop();
    set(before);
    return breach;
}

// Runs this test in the program at path, started from its folder by the name given (by default a
// name relative to it), with the environment's kCopyRun set; answers what it wrote.
std::string RunCopy(const std::filesystem::path& path, const std::filesystem::path& output,
                    std::string name = {}) {
    const std::string program = "./" + path.filename().string();
    if (name.empty())
        name = program;
    std::string filter = "--gtest_filter=HeadlessLoopRule.ABreachNamesItsCallersWithoutAShell";
    char* argv[] = {name.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, path.parent_path().c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    setenv(kCopyRun, "1", 1);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    unsetenv(kCopyRun);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return "not started";
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return TestSupport::ReadFileBytes(output);
}

// A breach the toolkit reports names who entered the loop: raw addresses in the program's module
// by default, which starts no process; their source lines where the rule is being checked, from
// addr2line started with an argument vector, so that a program whose path holds a quote, that was
// started by a relative name from a folder it has since left, or that is known by a name under the
// system's folders, is named as well as any other.
TEST(HeadlessLoopRule, ABreachNamesItsCallersWithoutAShell) {
    if (std::getenv(kCopyRun)) {
        ASSERT_EQ(chdir("/"), 0);
        std::printf("copy's breach: %s\n", BreachWithTheRule("check").c_str());
        return;
    }
    const std::string raw = BreachWithTheRule(std::nullopt);
    EXPECT_NE(raw.find("a nested event loop was entered outside the dialog service's grant"),
              std::string::npos)
        << raw;
    EXPECT_NE(raw.find(": 0x"), std::string::npos) << raw;
    EXPECT_EQ(raw.find("LoopRuleTest.cpp"), std::string::npos) << raw;

    const std::string named = BreachWithTheRule("check");
    EXPECT_NE(named.find("LoopRuleTest.cpp"), std::string::npos) << named;

    TestSupport::CScratchDir scratch;
    const std::filesystem::path folder = scratch.Path() / "the 'editor's' folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / "headless_loop_rule_tests";
    std::filesystem::copy_file("/proc/self/exe", copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    const std::string copied = RunCopy(copy, scratch.Path() / "output");
    const size_t at = copied.find("copy's breach: ");
    ASSERT_NE(at, std::string::npos) << copied;
    EXPECT_NE(copied.find("LoopRuleTest.cpp", at), std::string::npos) << copied;

    // As an editor installed under /usr/bin and started from the desktop's menu by that path.
    const std::string installed = RunCopy(copy, scratch.Path() / "output", "/usr/bin/vesk-sample-editor");
    const size_t from = installed.find("copy's breach: ");
    ASSERT_NE(from, std::string::npos) << installed;
    EXPECT_NE(installed.find("LoopRuleTest.cpp", from), std::string::npos) << installed;
}

// A yield or a drag is the test's own only where its first caller is named by a source line of the
// tests: raw addresses in the test program, whose path holds "/tests/" too, say nothing of who
// entered it (a test program run by hand names its callers as ctest's runs do).
TEST(HeadlessLoopRule, OnlyTheTestsOwnYieldsAndDragsAreExcused) {
    const char kYield[] = "loop rule: a yield was entered outside the dialog service's grant, from ";
    const char kDrag[] = "loop rule: the drag and drop was entered outside the dialog service's grant, from ";
    const struct {
        std::string breach;
        bool excused;
    } cases[] = {
        {std::string(kYield) + "\n    TestSupport::Click(int, int) at /src/tests/support/Click.cpp:40", true},
        {std::string(kDrag) + "\n    TestSupport::DragFile() at /src/tests/support/FileDrag.cpp:88", true},
        {std::string(kYield) + "\n    /src/build/dev/tests/app/core/appcore_tests: 0x1f2e3 0x4d5c6", false},
        {std::string(kDrag) + "\n    /src/build/dev/tests/app/core/appcore_tests: 0x1f2e3", false},
        {std::string(kYield) + "\n    CPane::Wait() at /src/lib/filemanager/gui/Pane.cpp:12"
                               "\n    PaneTest_Waits::TestBody() at /src/tests/lib/PaneTest.cpp:30",
         false},
        {std::string(kYield) + "an unknown caller", false},
        {"loop rule: a nested event loop was entered outside the dialog service's grant, from "
         "\n    Enter() at /src/tests/support/EventLoop.cpp:20",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.breach);
        if (c.excused)
            TestSupport::FailTheRunningTest(c.breach);
        else
            EXPECT_NONFATAL_FAILURE(TestSupport::FailTheRunningTest(c.breach), "loop rule: ");
    }
}

} // namespace
