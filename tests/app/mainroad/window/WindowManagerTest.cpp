// The editor under a window manager: the page a maximise, an unmaximise, a resize by another
// program in one step and one through the medium layout give is the page a fresh start at that
// size gives, every maximise gives one window within the window's maximum and every unmaximise the
// window before it, and a box the import shows lies above the editor's window with the keyboard's
// focus; a box that comes while the user types in another program leaves that program the focus.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/app/mainroad/HangReport.h"
#include "tests/app/mainroad/SilentProxy.h"
#include "tests/app/mainroad/XDoTool.h"
#include "tests/app/startup/ChildProcess.h"
#include "tests/app/startup/X11Window.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using MainRoad::CEditorSession;
using TestSupport::CX11Window;

const std::string kEditorTitle = " - Vesk Sample Editor";
// The toolkit's title for a warning the program logs.
const std::string kWarning = "Vesk Sample Editor Warning";
// The layouts the page traces, and the free space it shows once the instrument answered.
const std::map<std::string, std::string> kTraces{{"WXTRACE", "status,end,close,layout,space,tlwsize"}};
// Sizes of the window's inside a fresh start can have (the largest window a start restores is
// smaller than a maximised one): the medium layout's and the large layout's.
const wxSize kMedium{1300, 800};
const wxSize kLarge{1400, 850};
// The largest the window may be, its frame's borders and title bar included.
const wxSize kMaximum{1440, 900};
// The smallest, which is the window a first start gives.
const wxSize kSmallest{1024, 720};
// Where the pointer rests while the pictures are taken: off every window, so that no control
// shows its hover or its help.
const wxPoint kRest{1919, 1079};

bool SamePicture(const wxImage& one, const wxImage& other) {
    return one.IsOk() && other.IsOk() && one.GetSize() == other.GetSize() &&
           std::equal(one.GetData(), one.GetData() + size_t(one.GetWidth()) * one.GetHeight() * 3,
                      other.GetData());
}

std::string Describe(const wxImage& shown, const wxImage& expected) {
    std::ostringstream text;
    if (shown.GetSize() != expected.GetSize()) {
        text << "the window's inside is " << shown.GetWidth() << "x" << shown.GetHeight()
             << ", a fresh start's " << expected.GetWidth() << "x" << expected.GetHeight();
        return text.str();
    }
    size_t pixels = 0;
    wxRect area;
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x)
            if (shown.GetRed(x, y) != expected.GetRed(x, y) ||
                shown.GetGreen(x, y) != expected.GetGreen(x, y) ||
                shown.GetBlue(x, y) != expected.GetBlue(x, y)) {
                ++pixels;
                area.Union(wxRect(x, y, 1, 1));
            }
    text << pixels << " pixels differ from a fresh start's, within (" << area.x << "," << area.y << " "
         << area.width << "x" << area.height << ")";
    return text.str();
}

// A place on the screen as a failure shows it.
std::string Text(const wxRect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height);
}

bool Wmctrl(const CX11Window& window, const std::string& action) {
    return std::system(("wmctrl -i -r " + std::to_string(window.Id()) + " " + action).c_str()) == 0;
}

bool ToggleMaximised(const CX11Window& window) {
    return Wmctrl(window, "-b toggle,maximized_vert,maximized_horz");
}

// The window's inside given the size by another program, in one step.
bool ResizeTo(const CX11Window& window, const wxSize& size) {
    return Wmctrl(window, "-e 0,-1,-1," + std::to_string(size.x) + "," + std::to_string(size.y));
}

// The window's properties as xprop shows them, a line each.
std::vector<std::string> Properties(const CX11Window& window, const std::string& names) {
    const std::string command = "xprop -id " + std::to_string(window.Id()) + " " + names;
    std::vector<std::string> lines;
    if (FILE* output = popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, output))
            lines.push_back(line);
        pclose(output);
    }
    return lines;
}

// The limits for the window's inside the window manager holds.
std::string SizeLimits(const CX11Window& window) {
    std::string limits;
    for (const std::string& line : Properties(window, "WM_NORMAL_HINTS"))
        if (line.find("minimum size") != std::string::npos || line.find("maximum size") != std::string::npos)
            limits += line;
    return limits;
}

// What the window asks of the manager and the frame the manager gave it, with where the window and
// its inside lie: what a window of a size other than the one expected is read by.
std::string SizeHintsAndFrame(const CX11Window& window) {
    std::string text =
        "the window " + Text(window.FrameRect()) + ", its inside " + Text(window.ScreenRect()) + "\n";
    for (const std::string& line : Properties(window, "WM_NORMAL_HINTS _NET_FRAME_EXTENTS"))
        text += line;
    return text;
}

// Waits until the window, its frame included, has the size the program gave it: the window manager's
// frame has come, and the program has taken it into the window's size.
bool WaitForFramedSize(CEditorSession& editor, const CX11Window& window, const wxSize& size) {
    return editor.WaitFor([&] { return window.FrameRect().GetSize() == size; });
}

bool SameColour(const wxImage& image, int x, int y, int otherX, int otherY) {
    return image.GetRed(x, y) == image.GetRed(otherX, otherY) &&
           image.GetGreen(x, y) == image.GetGreen(otherX, otherY) &&
           image.GetBlue(x, y) == image.GetBlue(otherX, otherY);
}

// Whether the picture shows the status's progress bar, which holds its last progress a while and
// then fades: a bar four pixels tall, a hundred or more wide, of one colour, between rows of
// another above and below.
bool ShowsProgressBar(const wxImage& image) {
    constexpr int kWidest = 100;
    for (int y = 1; y + 4 < std::min(image.GetHeight(), 250); ++y)
        for (int x = 0; x + kWidest < image.GetWidth(); x += kWidest / 2) {
            bool bar = !SameColour(image, x, y, x, y - 1) && !SameColour(image, x, y, x, y + 4);
            for (int row = y; bar && row < y + 4; ++row)
                for (int along = x; bar && along < x + kWidest; ++along)
                    bar = SameColour(image, along, row, x, y);
            if (bar)
                return true;
        }
    return false;
}

// Waits until the editor's page is still, once its instrument answered and the progress of its
// first synchronisation has gone, the pointer off the page.
bool WaitForSettledPage(CEditorSession& editor, const CX11Window& window) {
    MainRoad::MoveTo(kRest.x, kRest.y);
    return editor.WaitFor([&] { return !editor.Traced("space").empty(); }) && editor.WaitFor([&] {
        const wxImage now = window.Capture();
        return now.IsOk() && !ShowsProgressBar(now);
    }) && editor.WaitForStillPicture(window);
}

// Starts the editor and waits until its window has the size the program gives it (its frame
// included) and shows the settled page.
bool StartSettled(CEditorSession& editor, CX11Window& window, const wxSize& size) {
    if (!editor.Start(kTraces) || !window.Find(editor.Pid(), kEditorTitle))
        return false;
    if (!WaitForFramedSize(editor, window, size)) {
        ADD_FAILURE() << "the window started at " << size.x << "x" << size.y << " with its frame is "
                      << SizeHintsAndFrame(window) << "the program's sizes:\n"
                      << testing::PrintToString(editor.Traced("tlwsize"));
        return false;
    }
    return WaitForSettledPage(editor, window);
}

// The labels the page traced as narrower than their texts.
std::vector<std::string> CutLabels(const CEditorSession& editor) {
    std::vector<std::string> cut;
    for (const std::string& line : editor.Traced("layout"))
        if (line.rfind("cut ", 0) == 0)
            cut.push_back(line);
    return cut;
}

// The page of a fresh start with the window's inside of the size, the window manager's frame
// around it as big as the one given.
wxImage FreshPage(const wxSize& inside, const wxSize& frame) {
    CEditorSession fresh;
    std::ofstream(fresh.SettingsFile(), std::ios::app)
        << "[Window]\nIsMaximized=0\nPosX=40\nPosY=40\nSizeX=" << inside.x + frame.x
        << "\nSizeY=" << inside.y + frame.y << "\n";
    CX11Window window;
    if (!StartSettled(fresh, window, inside + frame)) {
        ADD_FAILURE() << "no fresh start at " << inside.x << "x" << inside.y << ": " << fresh.StatusHistory();
        return wxImage();
    }
    const wxImage page = window.Capture();
    std::cout << "the fresh start at " << inside.x << "x" << inside.y << ": " << SizeHintsAndFrame(window);
    EXPECT_EQ(page.GetSize(), inside) << "the fresh start's window";
    TestSupport::SaveScreenshotImage(page,
                                     wxString::Format("window-manager-fresh-%dx%d", inside.x, inside.y));
    EXPECT_EQ(fresh.Quit(), 0);
    return page;
}

// Waits until the editor's page shows the picture (a guard against a hang, not a measurement),
// keeps what it shows, and fails the step if it never did. The pointer stays where it is.
void ExpectPage(CEditorSession& editor, const CX11Window& window, const std::string& step,
                const wxImage& expected) {
    wxImage shown;
    const bool same = editor.WaitFor(
        [&] {
            shown = window.Capture();
            return SamePicture(shown, expected);
        },
        60);
    TestSupport::SaveScreenshotImage(shown, "window-manager-" + step);
    EXPECT_TRUE(same) << step << ": " << Describe(shown, expected) << "; " << SizeHintsAndFrame(window);
}

// Waits until the page traced the layout after the ones counted, and shows it still.
bool WaitForLayout(CEditorSession& editor, const CX11Window& window, size_t before, const std::string& name) {
    return editor.WaitFor([&] {
        const std::vector<std::string> layouts = editor.Traced("layout");
        return std::find(layouts.begin() + std::min(before, layouts.size()), layouts.end(), name) !=
               layouts.end();
    }) && WaitForSettledPage(editor, window);
}

// Maximised by the window manager: the page takes the large layout with every label whole. A fresh
// start has no window that large (the largest window a start restores keeps its frame's borders).
void ExpectMaximisedPage(CEditorSession& editor, const CX11Window& window, const std::string& step) {
    const size_t layouts = editor.Traced("layout").size();
    ASSERT_TRUE(ToggleMaximised(window));
    EXPECT_TRUE(WaitForLayout(editor, window, layouts, "large")) << step;
    TestSupport::SaveScreenshotImage(window.Capture(), "window-manager-" + step);
    EXPECT_EQ(CutLabels(editor), std::vector<std::string>()) << step;
}

TEST(WindowManagerTest, EveryWayToASizeGivesThePageOfAFreshStartThere) {
    CEditorSession editor;
    CX11Window window;
    ASSERT_TRUE(StartSettled(editor, window, kSmallest)) << editor.StatusHistory();
    // The program opens in its smallest window.
    const wxImage small = window.Capture();
    const wxSize frame = window.FrameRect().GetSize() - small.GetSize();
    TestSupport::SaveScreenshotImage(small, "window-manager-fresh-small");
    const wxImage medium = FreshPage(kMedium, frame);
    const wxImage large = FreshPage(kLarge, frame);
    ASSERT_TRUE(medium.IsOk() && large.IsOk());
    // The editor's window shows again once the others have gone.
    ExpectPage(editor, window, "start", small);

    ExpectMaximisedPage(editor, window, "maximised-from-small");
    ASSERT_TRUE(ToggleMaximised(window));
    ExpectPage(editor, window, "unmaximised-to-small", small);

    ASSERT_TRUE(ResizeTo(window, kLarge));
    ExpectPage(editor, window, "resized-small-to-large", large);
    ASSERT_TRUE(ResizeTo(window, small.GetSize()));
    ExpectPage(editor, window, "resized-large-to-small", small);

    // The way of a drag of the corner, through the medium layout to the large one: the window
    // resized by another client to the medium size, and from there to the large one. (A press on
    // openbox's own corner grip, the pointer moved on from there, never resized the window on a
    // machine of two cores.)
    ASSERT_TRUE(ResizeTo(window, kMedium));
    ExpectPage(editor, window, "resized-small-to-medium", medium);
    ASSERT_TRUE(ResizeTo(window, kLarge));
    ExpectPage(editor, window, "resized-medium-to-large", large);

    ASSERT_TRUE(ResizeTo(window, kMedium));
    ExpectPage(editor, window, "resized-large-to-medium", medium);
    ExpectMaximisedPage(editor, window, "maximised-from-medium");
    ASSERT_TRUE(ToggleMaximised(window));
    ExpectPage(editor, window, "unmaximised-to-medium", medium);
    EXPECT_EQ(CutLabels(editor), std::vector<std::string>());
    EXPECT_EQ(editor.Quit(), 0);
}

// The window manager takes its frame's side borders and lower edge from a maximised window and
// gives them back as it unmaximises it; the window's limits stay what the program gave, however
// often the frame changes, from the smallest window and from a larger one.
TEST(WindowManagerTest, EveryMaximiseGivesTheSameWindowAndEveryUnmaximiseTheOneBefore) {
    CEditorSession editor;
    CX11Window window;
    ASSERT_TRUE(StartSettled(editor, window, kSmallest)) << editor.StatusHistory();
    const std::string limits = SizeLimits(window);
    ASSERT_NE(limits, "");
    std::string maximisedInside;
    for (const std::string layout : {"small", "medium"}) {
        if (layout == "medium") {
            const size_t layouts = editor.Traced("layout").size();
            ASSERT_TRUE(ResizeTo(window, kMedium));
            ASSERT_TRUE(WaitForLayout(editor, window, layouts, layout));
        }
        // Where the window and its inside lie before each maximise.
        const std::string unmaximised = Text(window.FrameRect());
        const std::string unmaximisedInside = Text(window.ScreenRect());
        for (int time = 1; time <= 3; ++time) {
            const std::string step = "maximise " + std::to_string(time) + " from " + layout;
            ExpectMaximisedPage(editor, window, "maximised-from-" + layout + "-" + std::to_string(time));
            const wxRect frame = window.FrameRect();
            if (maximisedInside.empty())
                maximisedInside = Text(window.ScreenRect());
            EXPECT_EQ(Text(window.ScreenRect()), maximisedInside) << step << ": the window's inside";
            EXPECT_LE(frame.width, kMaximum.x) << step << ": the window's width with its frame";
            EXPECT_LE(frame.height, kMaximum.y) << step << ": the window's height with its frame";

            const size_t layouts = editor.Traced("layout").size();
            ASSERT_TRUE(ToggleMaximised(window));
            EXPECT_TRUE(WaitForLayout(editor, window, layouts, layout)) << "un" << step;
            EXPECT_EQ(Text(window.FrameRect()), unmaximised) << "un" << step << ": the window with its frame";
            EXPECT_EQ(Text(window.ScreenRect()), unmaximisedInside)
                << "un" << step << ": the window's inside";
            EXPECT_EQ(SizeLimits(window), limits) << "un" << step;
        }
        TestSupport::SaveScreenshotImage(window.Capture(), "window-manager-unmaximised-to-" + layout + "-3");
    }
    EXPECT_EQ(editor.Quit(), 0);
}

TEST(WindowManagerTest, TheImportsBoxLiesAboveTheEditorWithTheFocus) {
    CEditorSession editor;
    // The chooser opens in a folder whose one folder holds an empty audio file and a good tone.
    const std::filesystem::path folder = std::filesystem::path(editor.HomeFolder()) / "imports" / "mixed";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "broken.wav").close();
    ASSERT_EQ(
        std::system(("sox -n -r 44100 -b 16 -c 1 '" + (folder / "C4.wav").string() + "' synth 1 sine 261.63")
                        .c_str()),
        0);
    std::ofstream(editor.SettingsFile())
        << "[Global]\nMediaFilesDir=" << folder.parent_path().string() << "\n";
    ASSERT_TRUE(editor.Start(kTraces)) << editor.StatusHistory();
    ASSERT_TRUE(editor.ImportFiles(2)) << editor.StatusHistory();

    const std::string title = "Unable to open audio file";
    ASSERT_TRUE(editor.WaitForWindow(title)) << editor.StatusHistory();
    CX11Window box;
    ASSERT_TRUE(box.Find(editor.Pid(), title));
    CX11Window window;
    ASSERT_TRUE(window.Find(editor.Pid(), kEditorTitle));
    const auto expectBoxOnTop = [&](const std::string& when) {
        editor.WaitFor([&] { return box.IsTopOfStacking() && box.HasFocus(); }, 60);
        EXPECT_TRUE(box.IsTopOfStacking()) << "another window is stacked above the box " << when;
        EXPECT_TRUE(box.HasFocus()) << "the box does not hold the focus " << when;
    };
    expectBoxOnTop("as it opens");
    TestSupport::SaveScreenshotImage(window.Capture(), "window-manager-import-box-editor");
    editor.ScreenshotWindow(title, "window-manager-import-box");
    // The editor's window activated, as a click on it or on the desktop's list of windows does: the
    // window manager keeps the editor's box above it and gives the box the focus.
    ASSERT_EQ(std::system(("wmctrl -i -a " + std::to_string(window.Id())).c_str()), 0);
    expectBoxOnTop("once the editor's window was activated");
    // The box takes its key, and the good tone is imported.
    ASSERT_TRUE(editor.DismissWindow(title));
    EXPECT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
    // The end of the desktop session ends the editor without asking about the unsaved tone.
    editor.Signal(SIGTERM);
    EXPECT_EQ(editor.WaitForEnd(), 0);
}

// The user types in another program (xev, which prints every key it gets) while the catalogue's
// refresh, which the editor starts on its own, gives up on a silent host and says so in a box. The
// box does not take the focus or raise the editor: it demands attention, and the keys typed, a
// Return among them, stay the other program's. Once the user comes back to the editor, the box is
// on top with the focus.
TEST(WindowManagerTest, ABoxThatComesWhileTheUserTypesInAnotherProgramLeavesItTheFocus) {
    const MainRoad::CSilentProxy host;
    CEditorSession editor;
    const auto proxy = host.Environment();
    std::map<std::string, std::string> environment(proxy.begin(), proxy.end());
    environment.insert(kTraces.begin(), kTraces.end());
    // The refresh gives up 30 s after the start: the user is in the other program well before.
    ASSERT_TRUE(editor.Start(environment)) << editor.StatusHistory();
    CX11Window window;
    ASSERT_TRUE(window.Find(editor.Pid(), kEditorTitle));

    const std::string keys = editor.HomeFolder() + "/../other-program-keys.txt";
    TestSupport::CChildProcess other("/bin/sh", {}, "",
                                     {"-c", "exec xev -geometry 400x300+100+100 > '" + keys + "'"});
    CX11Window otherWindow;
    // xev names no process on its window: the test gives it its own, as a toolkit's window carries it.
    ASSERT_TRUE(editor.WaitFor([&] {
        const std::string id =
            MainRoad::Output("xdotool search --name '^Event Tester$' 2>/dev/null | head -n 1");
        if (id.empty())
            return false;
        std::system(("xprop -id " + id.substr(0, id.find('\n')) + " -f _NET_WM_PID 32c -set _NET_WM_PID " +
                     std::to_string(other.Pid()))
                        .c_str());
        return otherWindow.Find(other.Pid(), "Event Tester");
    }));
    ASSERT_EQ(std::system(("wmctrl -i -a " + std::to_string(otherWindow.Id())).c_str()), 0);
    ASSERT_TRUE(editor.WaitFor([&] { return otherWindow.HasFocus() && otherWindow.IsTopOfStacking(); }));
    MainRoad::Type("typing");

    ASSERT_FALSE(editor.HasWindow(kWarning)) << "the box came before the user was in the other program";
    ASSERT_TRUE(editor.WaitForWindow(kWarning)) << editor.StatusHistory();
    CX11Window box;
    ASSERT_TRUE(box.Find(editor.Pid(), kWarning));
    ASSERT_TRUE(editor.WaitFor([&] {
        return MainRoad::Output("xprop -id " + std::to_string(box.Id()) + " _NET_WM_STATE")
                   .find("DEMANDS_ATTENTION") != std::string::npos;
    })) << "the box does not demand attention";
    EXPECT_TRUE(otherWindow.HasFocus()) << "the box took the focus from the other program";
    // Where the two programs' windows overlap, the other program's lies above.
    const wxRect overlap = otherWindow.FrameRect().Intersect(window.FrameRect());
    ASSERT_FALSE(overlap.IsEmpty());
    EXPECT_TRUE(otherWindow.IsTopmostAt(overlap.x + overlap.width / 2, overlap.y + overlap.height / 2))
        << "the box raised the editor over the other program: the stacking "
        << MainRoad::Output("xprop -root _NET_CLIENT_LIST_STACKING") << ", the editor " << window.Id()
        << " at " << Text(window.FrameRect()) << ", the other program " << otherWindow.Id() << " at "
        << Text(otherWindow.FrameRect()) << ", the box " << box.Id() << " at " << Text(box.FrameRect());
    // A Return for the other program: it gets the key, and the box stays.
    MainRoad::Key("Return");
    ASSERT_TRUE(editor.WaitFor([&] {
        std::ifstream printed(keys);
        const std::string text{std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>()};
        return text.find("(keysym 0xff0d, Return)") != std::string::npos;
    })) << "the other program did not get the Return";
    EXPECT_TRUE(editor.HasWindow(kWarning)) << "the Return typed in the other program answered the box";
    TestSupport::SaveScreenshotImage(MainRoad::ScreenPicture(), "window-manager-box-while-typing-elsewhere");

    // Back in the editor: the box is on top with the focus.
    ASSERT_EQ(std::system(("wmctrl -i -a " + std::to_string(window.Id())).c_str()), 0);
    EXPECT_TRUE(editor.WaitFor([&] { return box.IsTopOfStacking() && box.HasFocus(); }))
        << "the box is not on top with the focus once the user came back";
    ASSERT_TRUE(editor.DismissWindow(kWarning));
    editor.Signal(SIGTERM);
    EXPECT_EQ(editor.WaitForEnd(), 0);
}

} // namespace
