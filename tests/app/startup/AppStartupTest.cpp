#include "app/core/App.h"

#include "app/core/AppShell.h"
#include "app/core/MainFrameBase.h"
#include "app/core/Registry.h"
#include "lib/foundation/AppExit.h"
#include "tests/app/startup/ChildProcess.h"
#include "tests/app/startup/X11Window.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/NullDevice.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <unistd.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using TestSupport::RunEventsUntil;

namespace {

// Initialising this constant is what hands over the factory, ahead of any test body; its value is
// not read here.
const bool s_app = TestSupport::SetGuiApp([] { return new CApp; });

// Filled by the test frame and the test shell in the order they are called, and emptied in SetUp.
std::vector<std::string> s_log;

// Under the sanitizers on a loaded machine the program's window takes a minute or more.
constexpr std::chrono::minutes kProgramStart{5};

// Stands where the main frame will be: records what the application object asks of it.
class CTestFrame : public CMainFrameBase {
public:
    CTestFrame() : CMainFrameBase(nullptr, wxID_ANY, "test main frame") {
        panel = new wxPanel(this);
        button = new wxButton(panel, wxID_ANY, "Play");
        // The id comes from the resource name, so it is the same number that any other lookup of
        // that name gives. The busy tests expect clicks on this button, and not on the other one,
        // to get through.
        cancel = new wxButton(panel, wxXmlResource::GetXRCID("ID_BUTTON_GLOBALPROGRESS_CANCEL"), "Cancel");
        label = new wxStaticText(panel, wxID_ANY, "Label");
        // The placement is saved first, while the frame can still answer for it. Destroy only
        // schedules the deletion of a top-level window, which is why the tests run events until
        // the frame is gone.
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
            CApp::S_Get()->SaveWindowState(GetPosition(), GetSize(), IsMaximized());
            Destroy();
        });
    }
    // Whether the frame is visible at this moment is logged too, which tells a path opened during
    // the start from one opened later.
    void OnCommandLineArgument(const wxString& path) override {
        s_log.push_back("open " + path.ToStdString() + (IsShown() ? " shown" : " hidden"));
    }
    // The limits are read at this point, so the expectations on them also prove that they were set
    // before this call.
    void PostCreateInit() override {
        s_log.push_back("post-create" + std::string(IsShown() ? " shown" : " hidden"));
        minSize = GetMinSize();
        maxSize = GetMaxSize();
    }
    void StealFocus() override { ++focusTaken; }
    void EnableUserInput(bool enable) override { inputEnabled = enable; }
    bool IsUserInputEnabled() const override { return inputEnabled; }
    void EnableRecModeInput(bool enable) override { recModeEnabled = enable; }
    bool IsRecModeInputEnabled() const override { return recModeEnabled; }
    bool EnableMenuItem(const wxString&, const wxString&, bool) override { return true; }
    bool CheckMenuItem(const wxString&, const wxString&, bool) override { return true; }
    CView* GetMainView() const override { return nullptr; }

    // Sizes asked for, in order, not the sizes the window manager granted.
    std::vector<wxSize> requestedSizes;
    wxPanel* panel;
    wxButton* button;
    wxButton* cancel;
    wxStaticText* label;
    wxSize minSize, maxSize;
    int focusTaken = 0;
    bool inputEnabled = true;
    bool recModeEnabled = false;

protected:
    // Size changes pass through here in wxWidgets. A pure move leaves width and height at -1 and
    // is passed on without being recorded.
    void DoSetSize(int x, int y, int width, int height, int flags) override {
        if (width > 0 && height > 0) {
            requestedSizes.emplace_back(width, height);
        }
        CMainFrameBase::DoSetSize(x, y, width, height, flags);
    }
};

// Supplies the three things the application object asks for at start and logs each request with
// what was ready by then.
class CTestShell : public IAppShell {
public:
    void RegisterLayouts() override {
        // The start test expects the entry without the suffix, so the registry must not exist yet
        // when the layouts are registered.
        s_log.push_back(std::string("layouts") + (CApp::S_Get()->GetRegistry() ? " after settings" : ""));
    }
    void CreateSkin() override {
        CApp* app = CApp::S_Get();
        const bool ready = app->GetRegistry() && wxDirExists(app->GetTempFolderPath());
        s_log.push_back(std::string("skin") + (ready ? " with settings and temporary folder" : ""));
    }
    CMainFrameBase* CreateMainFrame() override {
        s_log.push_back("frame");
        frame = new CTestFrame;
        return frame;
    }
    // Not owned: the frame deletes itself after closing, so this may be used only until
    // CloseMainFrame.
    CTestFrame* frame = nullptr;
};

// No test registers the hook by hand; constructing it before OnExit is enough for it to be called.
class CCountingHook : public Quarn::CAppExit {
public:
    void OnAppExit() override { ++calls; }
    int calls = 0;
};

// Each test runs the application object with its own home, configuration and temporary folders.
class AppStartupTest : public testing::Test {
protected:
    // Folders and sound settings have to be in place before OnInit, which the tests call
    // themselves.
    void SetUp() override {
        for (const char* folder : {"home", "config", "tmp"}) {
            fs::create_directories(scratch.Path() / folder);
        }
        // The program opens a sound device at start: the default one writes into a file.
        TestSupport::WriteFileBytes(
            scratch.Path() / "home" / ".asoundrc",
            TestSupport::NullDeviceType() +
                "pcm.!default { type asym; playback.pcm { type file; slave.pcm { type vesk_null }; file \"" +
                (scratch.Path() / "played.raw").string() +
                "\"; format \"raw\" } capture.pcm { type vesk_null } }\n");
        environment = {
            {"HOME", scratch / "home"}, {"XDG_CONFIG_HOME", scratch / "config"}, {"TMPDIR", scratch / "tmp"}};
        // Only variables that were set are remembered, so that TearDown can tell an empty value
        // from an absent one.
        for (const auto& [name, value] : environment) {
            wxString before;
            if (wxGetEnv(name, &before))
                previous[name] = before.ToStdString();
            wxSetEnv(name, value);
        }
        // The fixture neither creates nor destroys the application object. State changed on it,
        // such as blocked input, has to be put back by the test that changed it.
        app = CApp::S_Get();
        CApp::S_SetShell(&shell);
        s_log.clear();
    }
    void TearDown() override {
        // A test that stopped at a failed assertion may leave its frame behind. Destroy skips the
        // close handler, so no placement is saved on this path.
        if (app->GetMainFrame()) {
            app->GetMainFrame()->Destroy();
            RunEventsUntil([this] { return !app->GetMainFrame(); });
        }
        // The shell is a member of the fixture and is about to go, so the application must let go
        // of it first.
        CApp::S_SetShell(nullptr);
        // The scratch folders go with this test; later tests in this process use the old ones.
        for (const auto& [name, value] : environment) {
            const auto before = previous.find(name);
            if (before == previous.end())
                wxUnsetEnv(name);
            else
                wxSetEnv(name, before->second);
        }
    }

    std::string ConfigFile() const { return scratch / "config/Tolvane/Vesk Sample Editor.conf"; }
    // The user id is part of the name, and the home folder is the scratch one, so a program
    // started with the same environment meets the same lock.
    std::string LockFile() const {
        return scratch / ("home/Vesk Sample Editor-" + wxGetUserId().ToStdString());
    }
    // A default-constructed iterator marks the end, so the distance is the number of direct
    // entries, without those in subfolders.
    size_t TempFolderCount() const {
        return size_t(
            std::distance(fs::directory_iterator(scratch.Path() / "tmp"), fs::directory_iterator()));
    }
    // The assertion leaves only this helper. If the frame stays, the test is marked as failed but
    // the caller goes on.
    void CloseMainFrame() {
        app->GetMainFrame()->Close();
        ASSERT_TRUE(RunEventsUntil([this] { return !app->GetMainFrame(); }));
    }

    TestSupport::CScratchDir scratch;
    std::map<std::string, std::string> environment;
    std::map<std::string, std::string> previous;
    CApp* app = nullptr;
    CTestShell shell;
    TestSupport::CScriptedDialogs dialogs;
};

TEST_F(AppStartupTest, IdentityOfTheEditor) {
    EXPECT_EQ(app->GetName(), "Vesk Sample Editor");
    // The last two digits are the minor version: 436 is shown as v4.36.
    EXPECT_EQ(app->GetVersion(), 436u);
    EXPECT_EQ(app->GetBuild(), 1616u);
    EXPECT_EQ(app->GetPatchLevel(), 0u);
    EXPECT_FALSE(app->IsBranchBuild());
    EXPECT_EQ(app->GetAppVersionString(), "Vesk Sample Editor v4.36 build 1616");
    EXPECT_DOUBLE_EQ(app->GetScaleFactor(), 1.0);
    EXPECT_EQ(Quarn::CApplication::S_Get(), app);
}

TEST_F(AppStartupTest, StartsInOrderAndShutsDownCleanly) {
    // Before OnInit there is no frame to open anything, so the path is held back. One path is
    // kept: the second replaces the first, as the expected log shows.
    app->MacOpenFile("/projects/first.vsmpproj");
    app->MacOpenFile("/projects/second.vsmpproj");
    ASSERT_TRUE(app->OnInit());

    // The whole log is compared, so an extra, missing or swapped step fails. Settings and
    // temporary folder must exist by the time of the skin, and both the path and the post-create
    // call must reach the frame before it is shown.
    const std::vector<std::string> expected = {"layouts", "skin with settings and temporary folder", "frame",
                                               "open /projects/second.vsmpproj hidden", "post-create hidden"};
    EXPECT_EQ(s_log, expected);
    CTestFrame* frame = shell.frame;
    EXPECT_EQ(frame->minSize, wxSize(1024, 720));
    EXPECT_EQ(frame->maxSize, wxSize(1440, 900));
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(app->GetTopWindow(), frame);
    EXPECT_TRUE(app->IsMainWindowVisible());
    EXPECT_TRUE(fs::exists(LockFile()));

    // Kept as a copy because the folder is looked for again after OnExit.
    const wxString temp = app->GetTempFolderPath();
    EXPECT_TRUE(wxDirExists(temp));
    EXPECT_TRUE(app->IsTempFolderPath(temp + "/take.wav"));
    EXPECT_FALSE(app->IsTempFolderPath(scratch / "home/take.wav"));

    // Opened once the frame exists: straight to the frame.
    app->MacOpenFile("/projects/third.vsmpproj");
    EXPECT_EQ(s_log.back(), "open /projects/third.vsmpproj shown");

    // Seven differs from the 4 that an untouched configuration gets, and the read below falls back
    // to 0, so only a value really written can pass.
    app->GetRegistry()->SetRecordCountIn(7);
    // Within the limits of 1024 x 720 and 1440 x 900, so the size reaches the file unchanged by
    // way of the frame's close handler.
    frame->SetSize(wxRect(300, 200, 1100, 750));
    CloseMainFrame();
    EXPECT_FALSE(app->IsMainWindowVisible());
    CCountingHook hook;
    app->OnExit();

    EXPECT_EQ(hook.calls, 1);
    EXPECT_FALSE(wxDirExists(temp));
    EXPECT_FALSE(fs::exists(LockFile()));
    // Opened only after OnExit, and as a separate object, so the values come from the file and not
    // from the application's memory.
    wxFileConfig written("", "", ConfigFile(), "", wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(written.ReadLong("/Global/RecordCountIn", 0), 7);
    EXPECT_EQ(written.ReadLong("/Window/PosX", 0), 300);
    EXPECT_EQ(written.ReadLong("/Window/SizeX", 0), 1100);
}

TEST_F(AppStartupTest, LastPathOnTheCommandLineIsOpenedBeforeTheFrameShows) {
    // The relative argument is resolved against this folder, which gives home/songs/first.vsmpproj
    // below the scratch folder.
    wxSetWorkingDirectory(scratch / "home");
    char program[] = "vesk-sample-editor";
    char relative[] = "songs/first.vsmpproj";
    char absolute[] = "/projects/second.vsmpproj";
    // The relative path stands last and should win. The arrays are writable because argv takes
    // pointers to non-const characters.
    char* arguments[] = {program, absolute, relative, nullptr};
    app->argc = 3;
    app->argv.Init(3, arguments);
    // The result is kept and checked only after the arguments are put back, since a failing
    // assertion would leave the test and let later tests start with these paths.
    const bool started = app->OnInit();
    app->argc = 1;
    app->argv.Init(1, arguments);
    ASSERT_TRUE(started);
    std::string const opened = "open " + (scratch / "home/songs/first.vsmpproj") + " hidden";
    EXPECT_EQ(std::count(s_log.begin(), s_log.end(), opened), 1) << "made absolute, and only the last one";
    // Finding a prefix at position 0 means the entry starts with it. A total of one shows that the
    // absolute path was dropped and not opened as well.
    EXPECT_EQ(std::count_if(s_log.begin(), s_log.end(),
                            [](const std::string& entry) { return entry.rfind("open", 0) == 0; }),
              1);
    CloseMainFrame();
    app->OnExit();
}

TEST_F(AppStartupTest, StoredPlacementIsFittedToTheTestDisplay) {
    // The configuration folder is normally made by the program, but here the file has to exist
    // before the start.
    fs::create_directories(fs::path(ConfigFile()).parent_path());
    TestSupport::WriteFileBytes(ConfigFile(),
                                "[Window]\nIsMaximized=0\nPosX=100\nPosY=5\nSizeX=3000\nSizeY=800\n");
    ASSERT_TRUE(app->OnInit());
    wxPoint pos;
    wxSize size;
    // Starts as true, so that false can only come from the stored 0.
    bool maximized = true;
    app->LoadWindowState(pos, size, &maximized);
    // Each value is fitted by itself: x stays 100, y moves from 5 down to 22, the width of 3000 is
    // cut to the maximum of 1440, and the height of 800 already lies within 720 to 900.
    EXPECT_EQ(pos, wxPoint(100, 22));
    EXPECT_EQ(size, wxSize(1440, 800));
    EXPECT_FALSE(maximized);
    CloseMainFrame();
    app->OnExit();
}

// Sends mouse events straight into the handlers, without a real pointer, so it sees what is
// consumed but not what a native button does with the rest.
TEST_F(AppStartupTest, ClicksWhileBusyReachOnlyTheCancelButtons) {
    ASSERT_TRUE(app->OnInit());
    CTestFrame* frame = shell.frame;
    // Answers whether the click was consumed rather than passed on.
    auto consumed = [](wxWindow* target, wxEventType type) {
        // An event built by hand has no sender and no id, so both are set to those of the clicked
        // window.
        wxMouseEvent event(type);
        event.SetEventObject(target);
        event.SetId(target->GetId());
        return target->GetEventHandler()->ProcessEvent(event);
    };

    EXPECT_FALSE(consumed(frame->button, wxEVT_LEFT_DOWN));
    EXPECT_FALSE(consumed(frame->button, wxEVT_RIGHT_DOWN));
    EXPECT_EQ(frame->focusTaken, 0);
    EXPECT_TRUE(consumed(frame->panel, wxEVT_LEFT_DOWN)) << "a click on a panel is taken";
    EXPECT_TRUE(consumed(frame->label, wxEVT_LEFT_DOWN));
    EXPECT_EQ(frame->focusTaken, 2) << "and the frame takes the keyboard focus back";

    app->EnableUserInput(false);
    EXPECT_FALSE(frame->inputEnabled);
    EXPECT_FALSE(app->IsUserInputEnabled());
    // Double clicks arrive as events of their own and must be stopped too, or a fast second click
    // would get through.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK}) {
        EXPECT_TRUE(consumed(frame->button, type)) << type;
    }
    EXPECT_FALSE(consumed(frame->cancel, wxEVT_LEFT_DOWN)) << "the cancel button stays usable";
    // Still the two from the panel and the label: clicks swallowed while busy do not pull the
    // focus.
    EXPECT_EQ(frame->focusTaken, 2);

    app->EnableUserInput(true);
    EXPECT_FALSE(consumed(frame->button, wxEVT_LEFT_DOWN));
    CloseMainFrame();
    app->OnExit();
}

// Real pointer clicks through the display server: a consumed press never reaches the
// native button. The frame sits in a corner of the shared test display where the
// other tests' windows do not go.
TEST_F(AppStartupTest, NativeClicksWhileBusyReachOnlyTheCancelButton) {
    ASSERT_TRUE(app->OnInit());
    CTestFrame* frame = shell.frame;
    // Puts the frame at 896, 360, so that its 1024 x 720 pixels end in the lower right corner of a
    // 1920 x 1080 display.
    frame->SetPosition(wxPoint(1920 - 1024, 1080 - 720));
    frame->button->SetPosition(wxPoint(1024 - 250, 720 - 60));
    frame->cancel->SetPosition(wxPoint(1024 - 120, 720 - 60));
    frame->Raise();
    ASSERT_TRUE(RunEventsUntil([&] { return frame->IsShownOnScreen(); }));
    // Button events travel up from child to parent, so one handler on the frame collects the ids
    // of both buttons in the order they were pressed.
    std::vector<wxWindowID> clicked;
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { clicked.push_back(event.GetId()); });

    wxUIActionSimulator simulator;
    TestSupport::CX11Window x11;
    // The pointer acts on what the server shows, so the window must be found there first; its own
    // process id keeps out windows of other tests with the same title.
    ASSERT_TRUE(RunEventsUntil([&] { return x11.Find(getpid(), "test main frame"); }));
    auto click = [&](wxWindow* target) {
        // Ten pixels in from the corner lies on the button itself and not on its edge.
        wxPoint const at = target->GetScreenRect().GetPosition() + wxPoint(10, 10);
        // Nothing else may lie over the point, or the click would go to another test.
        ASSERT_TRUE(x11.IsTopmostAt(at.x, at.y)) << "the corner of the display is covered";
        simulator.MouseMove(at);
        simulator.MouseClick();
    };
    auto waitForClicks = [&](size_t count) {
        return RunEventsUntil([&] { return clicked.size() >= count; });
    };

    // This click shows that simulated clicks arrive at all; without it, the silence of the blocked
    // button would prove nothing.
    click(frame->button);
    ASSERT_TRUE(waitForClicks(1)) << "clicks go through while input is enabled";

    app->EnableUserInput(false);
    // The order matters: once the later click on the cancel button has arrived, the earlier one
    // has had its chance. The wait accepts two or more, and the exact count after it catches a
    // click that slipped through.
    click(frame->button);
    click(frame->cancel);
    ASSERT_TRUE(waitForClicks(2));
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked.back(), frame->cancel->GetId()) << "only the cancel button reacts";
    app->EnableUserInput(true);
    CloseMainFrame();
    app->OnExit();
}

TEST_F(AppStartupTest, RelayoutNudgeGoesOutAndBackOnce) {
    ASSERT_TRUE(app->OnInit());
    CTestFrame* frame = shell.frame;
    frame->SetSize(wxSize(1100, 800));
    // Forgets the request just made, so that only sizes asked for by the nudge are compared.
    frame->requestedSizes.clear();

    // The nudge runs later from the event loop. The second call finds the first one pending and
    // adds nothing, so the list holds just one step of two pixels out, 1102 x 802, and one back.
    app->MagicLayout();
    app->MagicLayout();
    ASSERT_TRUE(RunEventsUntil([this] { return !app->IsMagicLayoutPending(); }));
    const std::vector<wxSize> nudge = {wxSize(1102, 802), wxSize(1100, 800)};
    EXPECT_EQ(frame->requestedSizes, nudge) << "two calls within the delay give one nudge";

    frame->requestedSizes.clear();
    app->MagicLayout();
    ASSERT_TRUE(RunEventsUntil([this] { return !app->IsMagicLayoutPending(); }));
    EXPECT_TRUE(frame->requestedSizes.empty()) << "an unchanged size is not nudged again";

    // The width is at its limit of 1440, so it steps inwards to 1438, while the height still has
    // room below 900 and grows from 850 to 852.
    frame->SetSize(wxSize(1440, 850));
    frame->requestedSizes.clear();
    app->MagicLayout();
    ASSERT_TRUE(RunEventsUntil([this] { return !app->IsMagicLayoutPending(); }));
    const std::vector<wxSize> atMaximum = {wxSize(1438, 852), wxSize(1440, 850)};
    EXPECT_EQ(frame->requestedSizes, atMaximum) << "never wider than the maximum";
    CloseMainFrame();
    app->OnExit();
}

// Covers calls made before OnInit or after closing. The getters give null and the menu calls
// false, while the input flag is kept by the application itself and therefore still changes.
TEST_F(AppStartupTest, FrameAccessWithoutAFrameDoesNothing) {
    EXPECT_EQ(app->GetMainFrame(), nullptr);
    EXPECT_EQ(app->GetMainView(), nullptr);
    app->EnableUserInput(false);
    EXPECT_FALSE(app->IsUserInputEnabled());
    app->EnableUserInput(true);
    EXPECT_FALSE(app->EnableMenuItem("File", "Save", false));
    EXPECT_FALSE(app->CheckMenuItem("View", "Expert", true));
    app->StealFocus();
    app->BringToFront();
    EXPECT_FALSE(app->IsMainWindowVisible());
}

TEST_F(AppStartupTest, MissingFontsAreReportedOneByOne) {
    // A failure with the first font must not keep the second from being tried, so two boxes are
    // expected.
    app->AddFonts();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].message, "Unable to add normal font!");
    EXPECT_EQ(dialogs.boxes[1].message, "Unable to add medium font!");
    EXPECT_EQ(dialogs.boxes[1].caption, "Font Error");
}

// A second start under the same user: the box, once, and nothing else.
TEST_F(AppStartupTest, SecondInstanceSaysSoAndLeavesTheFirstAlone) {
    TestSupport::CChildProcess first(VESK_EDITOR_PROGRAM, environment);
    TestSupport::CX11Window window;
    // The wait also ends when the child exits early, so a program that fails at start does not use
    // up the whole time; the assertion after it tells the two outcomes apart.
    ASSERT_TRUE(RunEventsUntil(
        [&] { return window.Find(first.Pid(), "Vesk Sample Editor") || !first.IsRunning(); }, kProgramStart));
    ASSERT_TRUE(first.IsRunning());
    // Counted once the first instance shows its window, so its own folder is included and a rise
    // would come from the second start.
    const size_t tempFolders = TempFolderCount();

    EXPECT_FALSE(app->OnInit());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "Vesk Sample Editor is already running.");
    EXPECT_EQ(dialogs.boxes[0].caption, "Vesk Sample Editor");
    EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_INFORMATION);
    EXPECT_EQ(s_log, std::vector<std::string>{}) << "no layouts, skin or frame";
    EXPECT_EQ(app->GetRegistry(), nullptr);
    EXPECT_EQ(TempFolderCount(), tempFolders);

    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(fs::exists(LockFile())) << "the first instance still holds its lock";
    // The first instance is asked to close and not killed, so that it can end by itself with
    // status 0.
    window.RequestClose();
    EXPECT_EQ(first.Wait(), 0);
}

// The program itself: a window appears, and closing it writes the settings and removes the run's folder.
TEST_F(AppStartupTest, ProgramShowsItsWindowAndClosesCleanly) {
    TestSupport::CChildProcess editor(VESK_EDITOR_PROGRAM, environment);
    TestSupport::CX11Window window;
    ASSERT_TRUE(
        RunEventsUntil([&] { return window.Find(editor.Pid(), "Vesk Sample Editor") || !editor.IsRunning(); },
                       kProgramStart));
    EXPECT_EQ(TempFolderCount(), 1u);

    // The screenshot shows more than an empty rectangle once the window has painted.
    wxImage shot;
    // Counts distinct colours but stops at three, since the callers only need to know whether
    // there is more than one. A blank picture is read to its end.
    auto colours = [&] {
        std::set<unsigned long> seen;
        for (int i = 0; i < shot.GetWidth() * shot.GetHeight() && seen.size() < 3; ++i) {
            unsigned char const* rgb = shot.GetData() + 3 * i;
            // Packs the three channels into one number, so 255, 128, 0 becomes 0xFF8000.
            seen.insert((rgb[0] << 16) | (rgb[1] << 8) | rgb[2]);
        }
        return seen.size();
    };
    EXPECT_TRUE(RunEventsUntil(
        [&] {
            // Stored outside the lambda, so the picture that ended the wait is the one measured
            // and saved below.
            shot = window.Capture();
            return shot.IsOk() && colours() > 1;
        },
        kProgramStart));
    ASSERT_TRUE(shot.IsOk());
    EXPECT_EQ(shot.GetWidth(), 1024);
    EXPECT_EQ(shot.GetHeight(), 720);
    // PNG needs its handler registered before saving; wxImage takes ownership of it.
    wxImage::AddHandler(new wxPNGHandler);
    shot.SaveFile("editor-window.png", wxBITMAP_TYPE_PNG);

    window.RequestClose();
    EXPECT_EQ(editor.Wait(), 0);
    EXPECT_EQ(TempFolderCount(), 0u) << "the run's temporary folder is gone";
    EXPECT_FALSE(fs::exists(LockFile()));
    wxFileConfig written("", "", ConfigFile(), "", wxCONFIG_USE_LOCAL_FILE);
    // With no settings file to start from, these are the values the program writes for itself. The
    // vertical position of 180 is what centring 720 pixels on a height of 1080 gives.
    EXPECT_EQ(written.ReadLong("/Global/RecordCountIn", 0), 4);
    EXPECT_TRUE(written.HasEntry("/Global/DefaultProjectDir"));
    EXPECT_EQ(written.ReadLong("/Window/SizeX", 0), 1024);
    EXPECT_EQ(written.ReadLong("/Window/PosY", 0), 180);
}

// Started where no display can be opened (from a terminal without one, or with one that is not
// there): one line on the standard error names the display, or asks whether DISPLAY is set when it is
// not, and the program ends with status 1, without a crash and without its lock left.
TEST_F(AppStartupTest, WithoutADisplayTheProgramSaysSoInOneLineAndEnds) {
    const struct {
        const char* display;
        const char* line;
    } cases[] = {
        {"", "Vesk Sample Editor: the display could not be opened (is DISPLAY set?)"},
        {":977", "Vesk Sample Editor: the display \":977\" could not be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        std::map<std::string, std::string> noDisplay = environment;
        // The map can set variables but not remove them, so an empty DISPLAY stands for a missing
        // one. WAYLAND_DISPLAY is emptied too, or the toolkit could find a display that way.
        noDisplay["DISPLAY"] = c.display;
        noDisplay["WAYLAND_DISPLAY"] = "";
        const std::string errors = scratch / "errors.txt";
        TestSupport::CChildProcess editor(VESK_EDITOR_PROGRAM, noDisplay, errors);
        // Wait answers -1 for a program that is still running, so 1 also proves that it ended.
        EXPECT_EQ(editor.Wait(), 1);
        std::ifstream output(errors);
        std::vector<std::string> lines;
        for (std::string line; std::getline(output, line);)
            lines.push_back(line);
        // Comparing the whole list also rejects warnings printed by the toolkit before or after
        // the line.
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        EXPECT_FALSE(fs::exists(LockFile()));
        EXPECT_EQ(TempFolderCount(), 0u);
    }
}

} // namespace
