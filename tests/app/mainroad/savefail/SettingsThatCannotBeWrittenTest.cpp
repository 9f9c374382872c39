// Settings whose folder is read-only or on a full disk (a small file system in a mount namespace of
// the test's own): the start says so in a box once the window is up, and the quit, whose write of
// the settings fails, says so in a box before the window goes; then the editor ends as it should.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/support/OwnMounts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using MainRoad::CEditorSession;

// The box of an error the program logs, under the program's name.
const std::string kErrorBox = "Vesk Sample Editor Error";
// The box of the close whose write of the settings failed.
const std::string kSettingsBox = "Settings";

TEST(SettingsThatCannotBeWrittenTest, TheStartAndTheQuitSayItWhileTheWindowIsUp) {
    if (TestSupport::RanInOwnMountNamespace())
        return;
    const struct {
        const char* name;
        TestSupport::EDiskFailure failure;
    } cases[] = {
        {"read-only", TestSupport::EDiskFailure::kReadOnly},
        {"full", TestSupport::EDiskFailure::kFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEditorSession editor;
        // The settings' folder, the vendor's in the configuration folder.
        const fs::path folder = fs::path(editor.Environment().at("XDG_CONFIG_HOME")) / "Tolvane";
        TestSupport::CSmallFileSystem disk(folder, 64 << 10);
        ASSERT_TRUE(disk.IsMounted());
        ASSERT_TRUE(disk.Fail(c.failure, folder / "settings"));

        ASSERT_TRUE(editor.Launch());
        ASSERT_TRUE(editor.WaitForWindow(kErrorBox)) << "said at the start";
        editor.ScreenshotWindow(kErrorBox, std::string("mainroad-settings-start-") + c.name);
        ASSERT_TRUE(editor.DismissWindow(kErrorBox));
        ASSERT_TRUE(editor.WaitForPage()) << editor.StatusHistory();
        EXPECT_FALSE(editor.HasWindow(kErrorBox)) << "one box";
        ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();

        editor.KeyToEditor("ctrl+q");
        ASSERT_TRUE(editor.WaitForWindow(kSettingsBox)) << "said at the quit" << editor.StatusHistory();
        editor.ScreenshotWindow(kSettingsBox, std::string("mainroad-settings-quit-") + c.name);
        ASSERT_TRUE(editor.IsRunning());
        ASSERT_TRUE(editor.DismissWindow(kSettingsBox));
        EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
    }
}

} // namespace
