#include "app/core/Application.h"

#include "tests/support/LogRecorder.h"
#include "tests/support/OwnMounts.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SmallStack.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <filesystem>
#include <string>
#include <vector>

using Quarn::CApplication;

namespace {

TEST(ApplicationIdentity, ConstructorsFillNameVersionBuildAndBranch) {
    {
        const CApplication plain;
        EXPECT_EQ(plain.GetName(), "Application");
        EXPECT_EQ(plain.GetVersion(), 0u);
        EXPECT_EQ(plain.GetAppVersionString(), "Application v0.00 build 0");
        EXPECT_EQ(CApplication::S_Get(), &plain);
    }
    {
        const CApplication release("Vesk Sample Editor", 436, 1616, 0);
        EXPECT_FALSE(release.IsBranchBuild());
        EXPECT_EQ(release.GetBuildFull(), "1616");
        EXPECT_EQ(release.GetAppVersionString(), "Vesk Sample Editor v4.36 build 1616");
    }
    {
        const CApplication branch("Editor", 101, "beta,3");
        EXPECT_TRUE(branch.IsBranchBuild());
        EXPECT_EQ(branch.GetBranchName(), "beta");
        EXPECT_EQ(branch.GetPatchLevel(), 3u);
        EXPECT_EQ(branch.GetBuild(), 0u);
        EXPECT_EQ(branch.GetBuildFull(), "3") << "a branch build shows its patch level";
        EXPECT_EQ(branch.GetAppVersionString(), "Editor v1.01 build beta_3");
    }
    {
        const CApplication lastComma("Editor", 100, "a,b,7");
        EXPECT_EQ(lastComma.GetBranchName(), "a,b");
        EXPECT_EQ(lastComma.GetPatchLevel(), 7u);
        const CApplication build("Editor", 100, "42");
        EXPECT_FALSE(build.IsBranchBuild());
        EXPECT_EQ(build.GetBuild(), 42u);
    }
    {
        const CApplication full("Editor", 250, 9, "9-rc2", "");
        EXPECT_EQ(full.GetBuildFull(), "9-rc2");
        EXPECT_EQ(full.GetAppVersionString(), "Editor v2.50 build 9-rc2");
    }
}

// The start and exit of the application on a settings file beyond the bounds of the
// settings reader: the file is moved aside with one warning that says why, the start
// goes on with the defaults and the exit writes a fresh file. The exit runs on a small
// stack, where the store freed a deep heading's groups by recursion and overflowed it.
TEST(ApplicationSettings, AFileBeyondTheBoundsIsMovedAsideAndTheExitWritesAFreshOne) {
    const std::string deep = "[Global]\nWorkingDir=/old\n[" + [] {
        std::string steps;
        for (int i = 0; i < 8000; ++i)
            steps += "a/";
        return steps;
    }() + "]\n";
    const std::string entries = [] {
        std::string text = "[Global]\nWorkingDir=/old\n";
        for (int i = 0; i < 10000; ++i)
            text += "k" + std::to_string(i) + "=1\n";
        return text;
    }();
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"a deep heading", deep, "the group heading on line 3 is nested more than 16 deep"},
        {"too many entries", entries, "the file has more than 10000 lines"},
    };
    wxInitializer toolkit;
    for (const auto& c : cases) {
        TestSupport::CScratchDir scratch;
        wxSetEnv("XDG_CONFIG_HOME", scratch / "config");
        const std::string path = CApplication::S_GetConfigFilePath("SettingsTest").ToStdString();
        TestSupport::WriteFileBytes(path, c.text);
        CApplication app("SettingsTest");
        {
            TestSupport::CLogRecorder log;
            ASSERT_TRUE(app.OnInit()) << c.what;
            wxConfigBase* config = wxConfigBase::Get(false);
            ASSERT_NE(config, nullptr) << c.what;
            EXPECT_EQ(config->Read("/Global/WorkingDir", "default"), "default") << c.what;
            config->Write("/Global/WorkingDir", "/new");
            std::vector<wxString> told;
            for (const wxString& message : log.Messages())
                if (message.Contains("settings"))
                    told.push_back(message);
            const std::string expected = "The settings file \"" + path + "\" was not read: " + c.reason +
                                         ". It was kept as \"" + path +
                                         ".damaged\"; the settings start from their defaults.";
            EXPECT_EQ(told.size(), 1u) << c.what;
            EXPECT_TRUE(!told.empty() && told[0].EndsWith(expected))
                << c.what << (told.empty() ? "" : told[0]);
        }
        TestSupport::RunOnSmallStack(256 << 10, [&app] { app.OnExit(); });
        EXPECT_EQ(TestSupport::ReadFileBytes(path + ".damaged"), c.text) << c.what;
        EXPECT_EQ(TestSupport::ReadFileBytes(path), "[Global]\nWorkingDir=/new\n") << c.what;
        wxUnsetEnv("XDG_CONFIG_HOME");
    }
}

// A settings folder that is read-only or on a full disk is said at the start, in one message that
// the user sees as a box once the window is up; the write at the close, which the window says
// before it goes, fails with the system's reason too, and the file stays as it was.
TEST(ApplicationSettings, APlaceThatCannotTakeTheSettingsIsSaidAtTheStartAndAtTheClose) {
    if (TestSupport::RanInOwnMountNamespace())
        return;
    const struct {
        const char* what;
        TestSupport::EDiskFailure failure;
        // The settings' folder is to be made in a read-only configuration folder.
        bool folderMade;
        const char* reason;
    } cases[] = {
        {"a read-only folder", TestSupport::EDiskFailure::kReadOnly, false, "Read-only file system"},
        {"a full disk", TestSupport::EDiskFailure::kFull, false, "No space left on device"},
        {"a folder that cannot be made", TestSupport::EDiskFailure::kReadOnly, true,
         "No such file or directory"},
    };
    wxInitializer toolkit;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::CScratchDir scratch;
        wxSetEnv("XDG_CONFIG_HOME", scratch / "config");
        const std::string path = CApplication::S_GetConfigFilePath("SettingsTest").ToStdString();
        const std::string before = "[Global]\nWorkingDir=/old\n";
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        TestSupport::CSmallFileSystem disk(c.folderMade ? folder.parent_path() : folder, 64 << 10);
        if (!c.folderMade)
            TestSupport::WriteFileBytes(path, before);
        ASSERT_TRUE(disk.Fail(c.failure, path));
        const wxString failure =
            wxString::Format("The settings could not be written to \"%s\": %s.", path, c.reason);
        CApplication app("SettingsTest");
        {
            TestSupport::CLogRecorder log;
            ASSERT_TRUE(app.OnInit());
            // One message the user sees, and none of the toolkit's.
            std::vector<wxString> told;
            for (const wxString& message : log.Messages())
                if (!message.Contains(": Debug: "))
                    told.push_back(message.AfterFirst(' ').AfterFirst(' '));
            EXPECT_EQ(told,
                      (std::vector<wxString>{failure + " The settings of this run are kept only if that "
                                                       "place can be written when the program ends."}));
        }
        wxConfigBase* config = wxConfigBase::Get(false);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->Read("/Global/WorkingDir", "default"), c.folderMade ? "default" : "/old");
        config->Write("/Global/WorkingDir", "/new");
        EXPECT_EQ(app.WriteSettings(), failure);
        {
            const TestSupport::CLogRecorder quiet;
            app.OnExit();
        }
        if (c.folderMade) {
            EXPECT_FALSE(std::filesystem::exists(folder));
        } else {
            EXPECT_EQ(TestSupport::ReadFileBytes(path), before);
        }
        wxUnsetEnv("XDG_CONFIG_HOME");
    }
}

} // namespace
