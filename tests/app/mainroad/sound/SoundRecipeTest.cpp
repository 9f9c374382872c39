// The README's recipe for sound without sound hardware, run as the README prints it in a fresh
// home, with the editor started on it as its user starts it: a take recorded for some seconds
// holds the recipe's 440 Hz tone, as long as the time it was recorded, and lands on A4; and what
// the editor plays goes out at the pace of real time.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/app/startup/ChildProcess.h"
#include "tests/support/LoadScaledClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using MainRoad::CEditorSession;
using Clock = std::chrono::steady_clock;

// What the editor opens: 48 kHz, packed 24-bit stereo in, 16-bit stereo out.
constexpr double kSampleRate = 48000.0;
constexpr double kTakeBytesPerSecond = kSampleRate * 2 * 3;
constexpr double kPlayedBytesPerSecond = kSampleRate * 2 * 2;
// Long enough that the moments the test sees the take start and end, on a loaded machine, are a
// small part of it.
constexpr double kRecordSeconds = 8.0;
constexpr double kPlaySeconds = 6.0;
// The MIDI number of A4.
constexpr int kA4 = 69;

// The first shell block after the README's heading of the recipe.
std::string RecipeFromReadme() {
    std::ifstream readme(VESK_README);
    std::string recipe;
    bool inSection = false, inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## Sound without sound hardware";
        else if (inSection && !inBlock && line == "```sh")
            inBlock = true;
        else if (inBlock && line == "```")
            return recipe;
        else if (inBlock)
            recipe += line + "\n";
    }
    return {};
}

// The processes the recipe left running, in the session it was started in: ended with the test.
struct SRecipeSession {
    explicit SRecipeSession(pid_t id) : session(id) {}
    ~SRecipeSession() { kill(-session, SIGTERM); }
    pid_t session;
};

// The process of the group that holds the file open, or -1.
pid_t HolderOf(pid_t group, const fs::path& file) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The fields after the command's name, which ends with the last parenthesis; a process that
        // has ended meanwhile has none.
        const size_t command = text.rfind(')');
        if (command == std::string::npos)
            continue;
        std::istringstream fields(text.substr(command + 1));
        std::string state;
        pid_t parent = 0, processGroup = 0;
        if (!(fields >> state >> parent >> processGroup) || processGroup != group)
            continue;
        for (const auto& fd : fs::directory_iterator(entry.path() / "fd", error))
            if (fs::read_symlink(fd.path(), error) == file)
                return pid_t(std::stol(name));
    }
    return -1;
}

// The bytes the process has read so far.
long long BytesRead(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    for (std::string line; std::getline(io, line);)
        if (line.rfind("rchar: ", 0) == 0)
            return std::stoll(line.substr(7));
    return -1;
}

double Elapsed(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Waits, looking often so that the moment it is done is close, until done answers true.
bool WaitClosely(CEditorSession& editor, const std::function<bool()>& done) {
    TestSupport::CLoadScaledClock guard;
    while (!done()) {
        if (guard.Seconds() > 120 || !editor.IsRunning())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The file and the frames written into the take the recorder ended, once it has traced them.
bool TakeEnded(const CEditorSession& editor, std::string& path, long long& frames) {
    const std::regex ended("take (.*): \\d+ input frames delivered, (\\d+) written, \\d+ lost");
    for (const std::string& text : editor.Traced("record")) {
        std::smatch match;
        if (std::regex_match(text, match, ended)) {
            path = match[1];
            frames = std::stoll(match[2]);
            return true;
        }
    }
    return false;
}

// The samples of the first channel of a take, packed 24-bit stereo, scaled to plus or minus one.
std::vector<double> FirstChannel(const std::string& path) {
    const std::string bytes = TestSupport::ReadFileBytes(path);
    const size_t data = bytes.find("data");
    std::vector<double> samples;
    for (size_t at = data == std::string::npos ? bytes.size() : data + 8; at + 6 <= bytes.size(); at += 6) {
        const auto byte = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
        const auto value = int32_t((byte(0) << 8) | (byte(1) << 16) | (byte(2) << 24)) >> 8;
        samples.push_back(value / 8388608.0);
    }
    return samples;
}

// How many samples do not go on with the tone of the two before them: a break in the sound, where
// the recording lost or repeated some of it.
size_t BreaksInTheTone(const std::vector<double>& samples, double frequency) {
    const double twiceCosine = 2.0 * std::cos(2.0 * M_PI * frequency / kSampleRate);
    size_t breaks = 0;
    for (size_t i = 2; i < samples.size(); ++i)
        breaks += std::fabs(samples[i] - (twiceCosine * samples[i - 1] - samples[i - 2])) > 0.01 ? 1 : 0;
    return breaks;
}

bool TakeStarted(const CEditorSession& editor) {
    for (const std::string& text : editor.Traced("record"))
        if (text.size() > 8 && text.compare(text.size() - 8, 8, " started") == 0)
            return true;
    return false;
}

TEST(SoundRecipeTest, TheReadmesRecipeRecordsTheToneAndPlaysAtThePaceOfRealTime) {
    // The session's own device file is replaced by the recipe's.
    CEditorSession editor{0, 2, CEditorSession::ESound::kPlainNull};
    const std::string recipe = RecipeFromReadme();
    ASSERT_FALSE(recipe.empty()) << "no shell block under \"## Sound without sound hardware\" in "
                                 << VESK_README;
    const fs::path home = editor.HomeFolder();
    const std::string recipeErrors = (home.parent_path() / "recipe-errors.txt").string();
    // In a session of its own, whose pacers the test finds and ends by its id.
    TestSupport::CChildProcess shell("/usr/bin/setsid", {{"HOME", home.string()}}, recipeErrors,
                                     {"sh", "-c", recipe});
    const SRecipeSession pacers(shell.Pid());
    ASSERT_EQ(shell.Wait(), 0) << TestSupport::ReadFileBytes(recipeErrors);
    ASSERT_TRUE(editor.Start()) << editor.StatusHistory() << TestSupport::ReadFileBytes(recipeErrors);

    // The take: from the moment the recorder says it started until it has traced its end.
    editor.KeyToEditor("ctrl+r");
    ASSERT_TRUE(WaitClosely(editor, [&] { return TakeStarted(editor); })) << editor.StatusHistory();
    const Clock::time_point started = Clock::now();
    // The editor writes what it records as it came, packed 24-bit stereo.
    ASSERT_TRUE(editor.WaitFor([&] {
        return double(editor.LargestTake()) >= kRecordSeconds * kTakeBytesPerSecond || !editor.IsRunning();
    })) << editor.StatusHistory();
    // The stop imports the take.
    editor.KeyToEditor("ctrl+r");
    std::string take;
    long long frames = 0;
    ASSERT_TRUE(WaitClosely(editor, [&] { return TakeEnded(editor, take, frames); }))
        << editor.StatusHistory();
    const double recorded = Elapsed(started);
    EXPECT_NEAR(double(frames) / kSampleRate / recorded, 1.0, 0.05)
        << frames << " frames in a take recorded for " << recorded << " s";
    const std::vector<double> tone = FirstChannel(take);
    EXPECT_EQ(tone.size(), size_t(frames));
    EXPECT_EQ(BreaksInTheTone(tone, 440.0), 0u) << "the take holds the 440 Hz tone unbroken";
    // The take's import has ended; the project holds the take, which leaving would ask about.
    ASSERT_TRUE(editor.WaitFor([&] {
        const std::vector<std::string> texts = editor.Traced("record");
        return std::find(texts.begin(), texts.end(), "take " + take + " imported") != texts.end() ||
               !editor.IsRunning();
    })) << editor.StatusHistory();
    EXPECT_EQ(editor.Status(), "Unsaved Changes") << editor.StatusHistory();
    editor.Screenshot("sound-recipe-take");

    // The take lands on the key of its pitch.
    ASSERT_TRUE(editor.Save()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Sample Instrument Not Transferred") && editor.WaitForSaveEnd())
        << editor.StatusHistory();
    EXPECT_EQ(editor.SavedRootKeys(), std::set<int>{kA4});

    // The take played: the pace at which the playback's pacer takes what the editor plays.
    editor.ClickAt({215, 197}); // the play button of the focused stroke
    const pid_t player = HolderOf(pacers.session, home / "played.fifo");
    ASSERT_GT(player, 0) << "no process of the recipe holds " << home / "played.fifo";
    const long long before = BytesRead(player);
    const Clock::time_point playing = Clock::now();
    ASSERT_TRUE(WaitClosely(editor, [&] {
        return double(BytesRead(player) - before) >= kPlaySeconds * kPlayedBytesPerSecond;
    })) << editor.StatusHistory();
    const double seconds = Elapsed(playing);
    EXPECT_NEAR(double(BytesRead(player) - before) / kPlayedBytesPerSecond / seconds, 1.0, 0.05)
        << "played " << BytesRead(player) - before << " bytes in " << seconds << " s";

    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();
}

} // namespace
