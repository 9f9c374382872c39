// The editor with ALSA's plain null device as its playback and capture device: the device has no
// clock, so its callbacks come as fast as the program takes its buffers. Idle, playing a stroke on a
// loop or recording, the editor's resident memory stays bounded, and a window-manager close, Ctrl+Q
// or the end of the desktop session ends it promptly with status 0 and its settings written. A take
// recorded there holds what the input ring handed over, and its loss report the rest. A close or a
// signal while the long take is imported cancels the import and ends as promptly.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/app/mainroad/XDoTool.h"
#include "tests/support/LoadScaledClock.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using MainRoad::CEditorSession;

// A state lasts its time by the clock, and as long again in the editor's own processor time, which
// grows with the callbacks it serves: on a loaded machine the state lasts longer, never shorter.
// The end is timed from the last request to the exit twice: in the main thread's processor time,
// the main loop's own work, which a flood of events fills, and not the readers that draw a long
// take in parallel beside it; and by the clock, which an end that waits blocked (a join, a lock,
// an idle modal loop) fills while the main thread uses no processor time, its seconds passing
// slower by the machine's load. Today's ends take well under a second by the clock.
#if VESK_SANITIZED_EDITOR
// A sanitized editor settles near 400 MB with the quarantine of freed memory kept small, and its
// exit checks for leaks: every state is short, under bounds of its own. The flood this guards
// against passed gigabytes.
constexpr long kResidentLimitMb = 600;
constexpr double kIdleSeconds = 4.0;
constexpr double kPlayingSeconds = 4.0;
constexpr double kRecordingSeconds = 4.0;
constexpr double kEndSeconds = 60.0;
constexpr double kEndClockSeconds = 90.0;
#else
// The program's own promises.
constexpr long kResidentLimitMb = 300;
constexpr double kIdleSeconds = 60.0;
constexpr double kPlayingSeconds = 60.0;
constexpr double kRecordingSeconds = 30.0;
constexpr double kEndSeconds = 2.0;
constexpr double kEndClockSeconds = 30.0;
#endif
// A state that is not the one run at full length: long enough for a flood to start.
constexpr double kShortSeconds = 4.0;
// An editor past this while it ends is killed, so that a flood cannot take the machine's memory.
constexpr long kEndingCapMb = 2048;

long ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return 0;
}

// The processor time in a /proc stat file: of a process, also once it has ended and is not yet
// waited for, or of one of its threads.
double StatCpuSeconds(const std::string& path) {
    std::ifstream stat(path);
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    if (text.empty())
        return std::nan("");
    // The fields after the command's name, which ends with the last parenthesis.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stoull(field);
        if (i == 15)
            system = std::stoull(field);
    }
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

double CpuSeconds(pid_t pid) {
    return StatCpuSeconds("/proc/" + std::to_string(pid) + "/stat");
}

// The processor time of the main thread, whose id is the process's.
double MainThreadCpuSeconds(pid_t pid) {
    return StatCpuSeconds("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// A moment of the end: the main thread's processor time and the clock.
struct SMoment {
    double mainThreadCpu = 0.0;
    // The clock, its seconds passing slower by the machine's load.
    TestSupport::CLoadScaledClock clock;
};

SMoment Now(pid_t pid) {
    return {MainThreadCpuSeconds(pid), {}};
}

// Whether the child has ended, leaving it to be waited for.
bool HasEnded(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// A take's channels, and its frames by its header and by the bytes its data chunk holds in the file.
struct STakeFile {
    int channels = 0;
    uint32_t rate = 0;
    int64_t headerFrames = -1;
    int64_t dataFrames = -1;
};

STakeFile ReadTake(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const auto u32 = [&](std::streamoff at) {
        unsigned char b[4] = {};
        in.seekg(at);
        in.read(reinterpret_cast<char*>(b), 4);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    };
    STakeFile take;
    const auto size = std::streamoff(std::filesystem::file_size(path));
    int frameBytes = 0;
    for (std::streamoff at = 12; at + 8 <= size;) {
        char id[4] = {};
        in.seekg(at);
        in.read(id, 4);
        const uint32_t length = u32(at + 4);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            take.channels = int(u32(at + 8) >> 16);
            take.rate = u32(at + 8 + 4);
            frameBytes = int(u32(at + 8 + 12) & 0xffff);
        } else if (std::memcmp(id, "data", 4) == 0 && frameBytes > 0) {
            take.headerFrames = int64_t(length) / frameBytes;
            take.dataFrames = int64_t(size - (at + 8)) / frameBytes;
            break;
        }
        at += 8 + std::streamoff(length) + (length & 1);
    }
    return take;
}

// The recorder's account of its take, from its trace: what the input delivered while it recorded,
// what the take's file took, what the ring could not take, and the input samples the recorder
// reported lost meanwhile.
struct SAccount {
    std::string path;
    int64_t delivered = -1, written = -1, lost = -1, reportedLostSamples = 0;
};

bool ReadAccount(const std::vector<std::string>& traced, SAccount& account) {
    const std::regex started("take (.*) started");
    const std::regex ended("take (.*): (\\d+) input frames delivered, (\\d+) written, (\\d+) lost");
    const std::regex loss("lost (\\d+) input samples, \\d+ writes failed");
    bool recording = false;
    for (const std::string& text : traced) {
        std::smatch m;
        if (std::regex_match(text, m, started)) {
            recording = true;
            account = SAccount{m[1]};
        } else if (recording && std::regex_match(text, m, loss)) {
            account.reportedLostSamples += std::stoll(m[1]);
        } else if (recording && std::regex_match(text, m, ended) && m[1] == account.path) {
            account.delivered = std::stoll(m[2]);
            account.written = std::stoll(m[3]);
            account.lost = std::stoll(m[4]);
            return true;
        }
    }
    return false;
}

// The status of an import that was cancelled.
const std::string kCancelledImportStatus = "Import Failed: Cancelled";

// The toolkit's box for a warning the program logs, such as a take that lost input.
const std::string kLossWarning = "Vesk Sample Editor Warning";

// The close's question whether to save the changed project.
const std::string kQuestion = "Save Project";

// Adds what an attempt met, and when, to the steps kept for a failure.
class CSteps {
public:
    explicit CSteps(std::string& steps) : m_steps(steps) {}
    void operator()(const std::string& what) {
        std::ostringstream text;
        text.precision(1);
        text << std::fixed << what << " at " << SecondsSince(m_began) << " s; ";
        m_steps += text.str();
    }
    // The same the first time only, for what a wait meets at each look.
    void Once(const std::string& what) {
        if (m_steps.find(what) == std::string::npos)
            (*this)(what);
    }

private:
    std::string& m_steps;
    const Clock::time_point m_began = Clock::now();
};

// Whether the editor's window with the title is there with no other lying over its middle.
bool OnTop(CEditorSession& editor, TestSupport::CX11Window& window, const std::string& title) {
    if (!window.Find(editor.Pid(), title))
        return false;
    const wxRect area = window.ScreenRect();
    return window.IsTopmostAt(area.x + area.width / 2, area.y + area.height / 2);
}

// A window manager keeps a box above the window it belongs to. The test's display has none, and on a
// loaded machine the editor's main window came over its open boxes: the question and the take's
// warning shown in the question's loop, under it. With none of them on top, they are raised as a
// manager stacks them, the warning last, so that the user's view, the boxes over the window, is
// the test's too. Answers whether one was raised.
bool RaiseCoveredBoxes(CEditorSession& editor) {
    bool raised = false;
    for (const std::string& title : {kQuestion, kLossWarning}) {
        TestSupport::CX11Window box;
        if (box.Find(editor.Pid(), title))
            raised = MainRoad::Raise(box.Id()) || raised;
    }
    return raised;
}

// Whether the question or the warning is on top, raising them when both lie under another window.
bool ABoxOnTop(CEditorSession& editor, TestSupport::CX11Window& question, TestSupport::CX11Window& warning,
               CSteps& step) {
    if (OnTop(editor, question, kQuestion) || OnTop(editor, warning, kLossWarning))
        return true;
    if (RaiseCoveredBoxes(editor))
        step.Once("the boxes raised from under another window");
    return false;
}

// OK on the warning on top, as its user answers it; false if it stayed on top.
bool AnswerWarning(CEditorSession& editor, TestSupport::CX11Window& warning, CSteps& step) {
    step("the warning on top");
    if (!editor.WaitForStillPicture(warning) || !OnTop(editor, warning, kLossWarning)) {
        step("the warning not still or not on top");
        return true;
    }
    const wxRect box = warning.ScreenRect();
    // OK is the one button, at the right.
    MainRoad::Click(box.GetRight() - 50, box.GetBottom() - 28);
    if (editor.WaitFor([&] { return !OnTop(editor, warning, kLossWarning); }))
        return true;
    step("the warning still on top after its OK");
    return false;
}

// Answers No to the question whether to save the changed project, as its user does. A warning that
// the take lost input shows at the idle of whichever loop runs, under the question or over it: the
// box on top is answered first, as its user would; once the question is answered the program ends,
// and ends a warning still open. Calls `answering` just before the click on No. Adds to `steps` what
// each attempt met, and when, for a failure. False when no question came or No did not take it away.
bool AnswerNoToSaving(CEditorSession& editor, const std::function<void()>& answering, std::string& steps) {
    const std::string& title = kQuestion;
    CSteps step(steps);
    constexpr int kAttempts = 4;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        TestSupport::CX11Window question, warning;
        if (!editor.WaitFor([&] { return ABoxOnTop(editor, question, warning, step); })) {
            ADD_FAILURE() << "after " << steps << ": question " << editor.HasWindow(title) << " on top "
                          << OnTop(editor, question, title) << ", warning " << editor.HasWindow(kLossWarning)
                          << " on top " << OnTop(editor, warning, kLossWarning);
            editor.ReportHang("no box on top to answer", "nulldevice-no-box-on-top");
            return false;
        }
        // A click, not a key: should the question come over the warning meanwhile, the click is the
        // warning's or nobody's, where a key would go to the question.
        if (OnTop(editor, warning, kLossWarning)) {
            AnswerWarning(editor, warning, step);
            continue;
        }
        step("the question on top");
        if (!editor.WaitForStillPicture(question) || !OnTop(editor, question, title)) {
            step("the question not still or not on top");
            continue;
        }
        const wxRect area = question.ScreenRect();
        answering();
        // No is left of Yes.
        MainRoad::Click(area.GetRight() - 160, area.GetBottom() - 28);
        // Gone, or another window over it: the warning, or the main window that the next round raises
        // the boxes from under.
        if (editor.WaitFor([&] { return !editor.HasWindow(title) || !OnTop(editor, question, title); }) &&
            !editor.HasWindow(title))
            return true;
        step(OnTop(editor, question, title) ? "the question still there after its No"
                                            : "another window over the question after the No");
    }
    ADD_FAILURE() << "the question stayed after " << steps;
    return false;
}

// Importing: a recording stopped as its user stops it, which imports the take; the end is asked
// while the import runs.
enum class EState { kIdle, kPlaying, kRecording, kImporting };
enum class EEnd { kClose, kQuit, kSignal };

struct SCase {
    EState state;
    EEnd end;
    // The state lasts as long as the program promises, not just long enough for a flood to start.
    bool full;
};

std::string Name(const testing::TestParamInfo<SCase>& info) {
    const char* const states[] = {"Idle", "Playing", "Recording", "Importing"};
    const char* const ends[] = {"ThenClosed", "ThenQuit", "ThenSignalled"};
    return std::string(states[int(info.param.state)]) + ends[int(info.param.end)];
}

class NullDeviceTest : public testing::TestWithParam<SCase> {
protected:
    // Brings the started editor into the state of the case.
    bool Enter(EState state) {
        switch (state) {
        case EState::kIdle:
            return true;
        case EState::kPlaying:
            if (!editor.ImportTones() || !editor.WaitForStatus("Unsaved Changes"))
                return false;
            editor.ClickAt({368, 569}); // the loop switch of the focused stroke
            editor.ClickAt({215, 197}); // its play button
            return true;
        case EState::kRecording:
        case EState::kImporting:
            editor.KeyToEditor("ctrl+r");
            return editor.WaitFor([&] { return editor.LargestTake() > 48000 || !editor.IsRunning(); });
        }
        return false;
    }

    static double Duration(const SCase& c) {
        if (!c.full)
            return kShortSeconds;
        const double seconds[] = {kIdleSeconds, kPlayingSeconds, kRecordingSeconds, kRecordingSeconds};
        return seconds[int(c.state)];
    }

    // Lets the editor serve its device for the seconds by the clock, and for as many of its own
    // processor seconds, while watching its memory; answers the largest resident size.
    long Watch(double seconds) {
        const double from = CpuSeconds(editor.Pid());
        const Clock::time_point start = Clock::now();
        long largest = 0;
        editor.WaitFor(
            [&] {
                largest = std::max(largest, ResidentMb(editor.Pid()));
                return largest > kResidentLimitMb || !editor.IsRunning() ||
                       (SecondsSince(start) >= seconds && CpuSeconds(editor.Pid()) - from >= seconds);
            },
            1800);
        return largest;
    }

    // Stops the recording as its user does, which keeps the take, and checks its account against
    // the take's file; waits until the take is imported.
    void StopAndCheckTake() {
        const size_t importsBefore = TakesImported();
        editor.KeyToEditor("ctrl+r");
        SAccount account;
        ASSERT_TRUE(editor.WaitFor([&] { return ReadAccount(editor.Traced("record"), account); }))
            << editor.StatusHistory();
        const STakeFile take = ReadTake(account.path);
        EXPECT_GT(account.written, 0);
        EXPECT_EQ(take.headerFrames, account.written) << "the take's header counts every frame written";
        EXPECT_EQ(take.dataFrames, account.written) << "the take's file holds every frame written";
        EXPECT_EQ(account.delivered, account.written + account.lost)
            << "every frame delivered is in the take or counted lost";
        EXPECT_EQ(account.reportedLostSamples, account.lost * take.channels)
            << "the loss report names every lost frame";
        // The end is timed once the take is imported (an end during the import is a state of its own).
        // A take past the instrument's 60 s is cut as it is imported, which the import's summary says
        // in a box the user answers before the import ends.
        const std::string summary = "Import summary";
        const bool cut = take.dataFrames > 61 * int64_t(take.rate);
        ASSERT_TRUE(editor.WaitFor(
            [&] {
                return TakesImported() > importsBefore || editor.HasWindow(summary) || !editor.IsRunning();
            },
            600))
            << editor.StatusHistory();
        if (cut || editor.HasWindow(summary)) {
            EXPECT_TRUE(editor.WaitForWindow(summary) && editor.DismissWindow(summary))
                << "no summary of the cut take: " << editor.StatusHistory();
        }
        ASSERT_TRUE(
            editor.WaitFor([&] { return TakesImported() > importsBefore || !editor.IsRunning(); }, 600))
            << editor.StatusHistory();
        // A take that lost input says so once its import has ended, in a warning the user answers.
        if (account.lost > 0) {
            EXPECT_TRUE(editor.WaitForWindow(kLossWarning) && editor.DismissWindow(kLossWarning, "Return"))
                << "no warning that the take lost input: " << editor.StatusHistory();
        }
        // The window then draws the long take, reading all of it: the end is timed once the main
        // thread has settled, using less than a fifth of a core for a second.
        std::vector<double> recent;
        ASSERT_TRUE(editor.WaitFor([&] {
            recent.push_back(MainThreadCpuSeconds(editor.Pid()));
            return (recent.size() > 10 && recent.back() - recent[recent.size() - 11] < 0.2) ||
                   !editor.IsRunning();
        })) << editor.StatusHistory();
        ASSERT_TRUE(editor.WaitForStillPicture()) << editor.StatusHistory();
    }

    // The takes whose import has ended, as the program traces them.
    size_t TakesImported() const {
        const std::vector<std::string> lines = editor.Traced("record");
        return size_t(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("take ") != std::string::npos && line.find(" imported") != std::string::npos;
        }));
    }

    // Stops the recording as its user does, which imports the take, and waits until the recorder has
    // traced the take's end, after which the stop goes straight on to the import; answers how many
    // statuses came before the stop.
    size_t StopAndWaitForImport() {
        const size_t statuses = editor.Traced("status").size();
        editor.KeyToEditor("ctrl+r");
        SAccount account;
        EXPECT_TRUE(editor.WaitFor([&] {
            return ReadAccount(editor.Traced("record"), account) || !editor.IsRunning();
        })) << editor.StatusHistory();
        return statuses;
    }

    // Asks the editor to end; answers No to saving a changed project. During an import a close or a
    // quit comes right behind the stop that starts the import, as from a user who presses the one
    // after the other: the display hands the editor the end after the stop's key, in the import's
    // first turn. A box the import showed first (the take's warning that it lost input) takes the
    // end instead, as the window under a box takes no close and no key: its user answers the box and
    // asks again. The end is asked again, too, as a user does whom nothing seems to answer, as soon as
    // the import reports its cancel, before the first is asked again. Answers the moment of the first
    // request during an import, else of the last; `m_endSteps` says what the end met, and when.
    SMoment RequestEnd(EEnd end, bool changed, bool duringImport = false) {
        m_endSteps.clear();
        if (end == EEnd::kSignal) {
            const SMoment first = Now(editor.Pid());
            editor.Signal(SIGTERM);
            return first;
        }
        const auto request = [&] {
            if (end == EEnd::kClose)
                editor.CloseWindow();
            else
                editor.KeyToEditor("ctrl+q");
        };
        const SMoment first = Now(editor.Pid());
        if (duringImport)
            editor.KeyToEditorBefore("ctrl+r", request);
        else
            request();
        if (duringImport) {
            EXPECT_TRUE(AwaitImportCancel(request))
                << editor.StatusHistory() << "; the end met: " << m_endSteps;
            request();
        }
        SMoment at = Now(editor.Pid());
        if (changed && !AnswerNoToSaving(
                           editor, [&] { at = Now(editor.Pid()); }, m_endSteps)) {
            ADD_FAILURE() << "no question whether to save the project: " << editor.StatusHistory();
            return Now(editor.Pid());
        }
        return duringImport ? first : at;
    }

    // Waits until the import reports the cancel an end asked for, answering a box that came first and
    // asking the end again after it.
    bool AwaitImportCancel(const std::function<void()>& request) {
        CSteps step(m_endSteps);
        const auto cancelled = [&] {
            const std::vector<std::string> texts = editor.Traced("status");
            return std::find(texts.begin(), texts.end(), kCancelledImportStatus) != texts.end();
        };
        constexpr int kAttempts = 4;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            TestSupport::CX11Window question, warning;
            if (!editor.WaitFor([&] {
                    return cancelled() || !editor.IsRunning() || ABoxOnTop(editor, question, warning, step);
                })) {
                editor.ReportHang("no cancel of the import", "nulldevice-no-cancel");
                return false;
            }
            if (cancelled()) {
                step("the import's cancel");
                return true;
            }
            if (!editor.IsRunning())
                return false;
            if (AnswerWarning(editor, warning, step))
                request();
        }
        return false;
    }

    // Waits for the end, killing an editor whose memory runs away meanwhile; answers the main
    // thread's processor seconds and the clock's seconds from the request to the exit, and the exit
    // status.
    int WaitForEnd(const SMoment& requestedAt, double& cpuSeconds, double& clockSeconds) {
        const pid_t pid = editor.Pid();
        long largest = 0;
        // Polled more often than the session's own waits, so that the clock's count is close.
        TestSupport::CLoadScaledClock clock = requestedAt.clock;
        while (!HasEnded(pid) && largest <= kEndingCapMb && clock.Seconds() < 120) {
            largest = std::max(largest, ResidentMb(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        clockSeconds = clock.Seconds();
        if (!HasEnded(pid)) {
            ADD_FAILURE() << "still running while it ended, at " << largest << " MB resident: killed";
            editor.ReportHang("still running while it ended", "nulldevice-no-end");
            kill(pid, SIGKILL);
        }
        cpuSeconds = MainThreadCpuSeconds(pid) - requestedAt.mainThreadCpu;
        return editor.WaitForEnd();
    }

    CEditorSession editor{0, 2, CEditorSession::ESound::kPlainNull};
    std::string m_endSteps;
};

TEST_P(NullDeviceTest, MemoryStaysBoundedAndTheEditorEndsPromptly) {
    const SCase c = GetParam();
    // The sanitizer's quarantine of freed memory, 256 MB by default, would hide the program's own.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    ASSERT_TRUE(
        editor.Start({{"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":quarantine_size_mb=16"}}))
        << editor.StatusHistory();
    // The instrument connected and the page synchronised with it: on a loaded machine that comes late,
    // and a close during it cancels it, which its failure box says over the close.
    ASSERT_TRUE(editor.WaitForStatus("Synchronizing...") && editor.WaitFor([&] {
        return editor.Status() == "No Audio Files Imported";
    })) << editor.StatusHistory();
    ASSERT_TRUE(Enter(c.state)) << editor.StatusHistory();
    const uintmax_t takeBefore = editor.LargestTake();
    const long largest = Watch(Duration(c));
    if (largest > kResidentLimitMb) {
        kill(editor.Pid(), SIGKILL);
        FAIL() << "resident " << largest << " MB, past " << kResidentLimitMb << " MB: killed";
    }
    ASSERT_TRUE(editor.IsRunning()) << editor.StatusHistory();
    if (c.state == EState::kRecording || c.state == EState::kImporting) {
        EXPECT_GT(editor.LargestTake(), takeBefore) << "the take grows while it records";
    }
    if (c.state == EState::kRecording && c.full)
        StopAndCheckTake();
    // A close or a quit comes right behind the stop that starts the import, a signal once it runs.
    size_t beforeImport = 0;
    if (c.state == EState::kImporting)
        beforeImport = c.end == EEnd::kSignal ? StopAndWaitForImport() : editor.Traced("status").size();

    // An import or a take changed the project: the close asks whether to save it, and No ends. The
    // question to a close during an import comes once the import has been cancelled: the end is timed
    // from the close.
    const SMoment requestedAt =
        RequestEnd(c.end, c.end != EEnd::kSignal && c.state != EState::kIdle, c.state == EState::kImporting);
    double cpuSeconds = 0.0, clockSeconds = 0.0;
    EXPECT_EQ(WaitForEnd(requestedAt, cpuSeconds, clockSeconds), 0) << editor.StatusHistory();
    EXPECT_LE(cpuSeconds, kEndSeconds) << "the main thread's processor seconds from the request to the exit";
    EXPECT_LE(clockSeconds, kEndClockSeconds)
        << "the clock's seconds (at the machine's load) from the request to the exit; the end met: "
        << m_endSteps;
    if (c.state == EState::kImporting) {
        const std::vector<std::string> texts = editor.Traced("status");
        EXPECT_NE(std::find(texts.begin() + std::ptrdiff_t(std::min(beforeImport, texts.size())), texts.end(),
                            kCancelledImportStatus),
                  texts.end())
            << "the end cancels the import it came during: " << editor.StatusHistory();
    }
    // The settings hold the window's place, which the end writes.
    const wxFileConfig settings("", "", editor.SettingsFile(), "", wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(settings.ReadLong("/Window/SizeX", 0), 1024);
}

// Each state runs once as long as the program promises, ended one way; the other ends follow a short
// run of the state.
INSTANTIATE_TEST_SUITE_P(
    States, NullDeviceTest,
    testing::Values(
        SCase{EState::kIdle, EEnd::kClose, true}, SCase{EState::kIdle, EEnd::kQuit, false},
        SCase{EState::kIdle, EEnd::kSignal, false}, SCase{EState::kPlaying, EEnd::kClose, false},
        SCase{EState::kPlaying, EEnd::kQuit, false}, SCase{EState::kPlaying, EEnd::kSignal, true},
        SCase{EState::kRecording, EEnd::kClose, false}, SCase{EState::kRecording, EEnd::kQuit, true},
        SCase{EState::kRecording, EEnd::kSignal, false}, SCase{EState::kImporting, EEnd::kSignal, false},
        SCase{EState::kImporting, EEnd::kClose, false}, SCase{EState::kImporting, EEnd::kQuit, false}),
    Name);

} // namespace
