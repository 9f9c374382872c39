// A start of the editor as its user starts it, with the sound device of the main road and the
// instrument connected, writes nothing on its error output but the traces asked for: what the
// sound libraries print while the program probes its devices (a card that is not there, a JACK
// server that is not running) goes to the program's trace (WXTRACE=audio). Where no desktop
// session bus answers, as on a machine without a desktop, nor does a file chooser of GTK's own,
// which stores its settings as it closes.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using MainRoad::CEditorSession;

// The lines that are not the toolkit's trace lines ("hh:mm:ss: Trace: (mask) text").
std::vector<std::string> UntracedLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find(": Trace: (") == std::string::npos)
            lines.push_back(line);
    return lines;
}

bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& start) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.rfind(start, 0) == 0; });
}

TEST(QuietStartTest, TheSoundLibrariesMessagesGoToTheTraceAndNothingElseIsWritten) {
    CEditorSession editor;
    // Whatever the machine has, the probe meets a card that is not there and a JACK server that
    // is not running.
    std::ofstream(editor.HomeFolder() + "/.asoundrc", std::ios::app) << "pcm.absent { type hw; card 9 }\n";
    // No session bus: none named, and none in the runtime folder.
    ASSERT_TRUE(editor.Start({{"WXTRACE", editor.Environment().at("WXTRACE") + ",audio"},
                              {"JACK_DEFAULT_SERVER", "vesk-test-no-server"},
                              {"DBUS_SESSION_BUS_ADDRESS", ""},
                              {"XDG_RUNTIME_DIR", editor.HomeFolder()}}));
    // The instrument connected: the page has synchronised with it.
    ASSERT_TRUE(editor.WaitForStatus("Synchronizing...") && editor.WaitFor([&] {
        return editor.Status() == "No Audio Files Imported";
    })) << editor.StatusHistory();
    editor.Screenshot("quiet-start");
    EXPECT_EQ(UntracedLines(editor.ErrorOutput()), std::vector<std::string>{});
    const std::vector<std::string> audio = editor.Traced("audio");
    EXPECT_TRUE(AnyStartsWith(audio, "ALSA ")) << testing::PrintToString(audio);
    EXPECT_TRUE(AnyStartsWith(audio, "JACK ")) << testing::PrintToString(audio);
    const std::string chooser = "Open Project..";
    editor.KeyToEditor("ctrl+o");
    ASSERT_TRUE(editor.WaitForWindow(chooser)) << editor.StatusHistory();
    editor.ScreenshotWindow(chooser, "quiet-start-chooser");
    ASSERT_TRUE(editor.DismissWindow(chooser, "Escape")) << editor.StatusHistory();
    EXPECT_EQ(UntracedLines(editor.ErrorOutput()), std::vector<std::string>{}) << "nor does the chooser";
    EXPECT_EQ(editor.Quit(), 0);
    EXPECT_EQ(UntracedLines(editor.ErrorOutput()), std::vector<std::string>{}) << "nor does its end";
}

} // namespace
