// The editor with ALSA's plain null device as its playback and capture device: the device has no
// clock, so its callbacks come as fast as the program takes its buffers. Idle, playing a stroke on a
// loop or recording, the editor's resident memory stays bounded, and a window-manager close or the
// end of the desktop session ends it with status 0 and its settings written.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/app/mainroad/XDoTool.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using MainRoad::CEditorSession;

// The bound the editor keeps to, in megabytes of resident memory: the program's 300 and what the
// sanitizers hold beside it (a sanitized editor settles near 400 MB with the quarantine of freed
// memory kept small); the flood this guards against passed gigabytes.
constexpr long kResidentLimitMb = 600;
// How long each state lasts, counted in the editor's own processor time, which grows with the
// callbacks it serves whatever the load of the machine.
constexpr double kStateCpuSeconds = 4.0;

long ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return 0;
}

double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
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

// The size of the largest take under the editor's temporary folder.
uintmax_t LargestTake(const std::string& folder) {
    uintmax_t largest = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == ".wav")
            largest = std::max(largest, it->file_size(error));
    return largest;
}

// Answers No to the question whether to save the changed project: the button left of Yes.
bool AnswerNoToSaving(CEditorSession& editor) {
    const std::string title = "Save Project";
    TestSupport::CX11Window box;
    if (!editor.WaitFor([&] { return box.Find(editor.Pid(), title); }) || !editor.WaitForStillPicture(box))
        return false;
    const wxRect area = box.ScreenRect();
    MainRoad::Click(area.GetRight() - 160, area.GetBottom() - 28);
    return editor.WaitFor([&] { return !editor.HasWindow(title); });
}

enum class EState { kIdle, kPlaying, kRecording };
enum class EEnd { kClose, kSignal };

struct SCase {
    EState state;
    EEnd end;
};

std::string Name(const testing::TestParamInfo<SCase>& info) {
    const char* const states[] = {"Idle", "Playing", "Recording"};
    return std::string(states[int(info.param.state)]) +
           (info.param.end == EEnd::kClose ? "ThenClosed" : "ThenSignalled");
}

class NullDeviceTest : public testing::TestWithParam<SCase> {
protected:
    std::string TempFolder() const { return editor.HomeFolder() + "/../tmp"; }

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
            editor.KeyToEditor("ctrl+r");
            return editor.WaitFor([&] { return LargestTake(TempFolder()) > 48000 || !editor.IsRunning(); });
        }
        return false;
    }

    // Lets the editor serve its device while watching its memory; answers the largest resident size.
    long Watch() {
        const double from = CpuSeconds(editor.Pid());
        long largest = 0;
        editor.WaitFor([&] {
            largest = std::max(largest, ResidentMb(editor.Pid()));
            return largest > kResidentLimitMb || !editor.IsRunning() ||
                   CpuSeconds(editor.Pid()) - from >= kStateCpuSeconds;
        });
        return largest;
    }

    CEditorSession editor{0, 2, CEditorSession::ESound::kPlainNull};
};

TEST_P(NullDeviceTest, MemoryStaysBoundedAndTheEditorEndsCleanly) {
    const SCase c = GetParam();
    // The sanitizer's quarantine of freed memory, 256 MB by default, would hide the program's own.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    ASSERT_TRUE(
        editor.Start({{"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":quarantine_size_mb=16"}}))
        << editor.StatusHistory();
    ASSERT_TRUE(Enter(c.state)) << editor.StatusHistory();
    const uintmax_t takeBefore = LargestTake(TempFolder());
    EXPECT_LE(Watch(), kResidentLimitMb) << "resident megabytes";
    ASSERT_TRUE(editor.IsRunning()) << editor.StatusHistory();
    if (c.state == EState::kRecording) {
        EXPECT_GT(LargestTake(TempFolder()), takeBefore) << "the take grows while it records";
    }

    if (c.end == EEnd::kSignal) {
        editor.Signal(SIGTERM);
    } else {
        editor.CloseWindow();
        // An import or a take changed the project: the close asks whether to save it, and No ends.
        if (c.state != EState::kIdle) {
            ASSERT_TRUE(AnswerNoToSaving(editor)) << editor.StatusHistory();
        }
    }
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
    // The settings hold the window's place, which the end writes.
    const wxFileConfig settings("", "", editor.SettingsFile(), "", wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(settings.ReadLong("/Window/SizeX", 0), 1024);
}

INSTANTIATE_TEST_SUITE_P(
    States, NullDeviceTest,
    testing::Values(SCase{EState::kIdle, EEnd::kClose}, SCase{EState::kIdle, EEnd::kSignal},
                    SCase{EState::kPlaying, EEnd::kClose}, SCase{EState::kPlaying, EEnd::kSignal},
                    SCase{EState::kRecording, EEnd::kClose}, SCase{EState::kRecording, EEnd::kSignal}),
    Name);

} // namespace
