#include "lib/foundation/filesystem/TempFolder.h"
#include "lib/foundation/AppExit.h"
#include "lib/foundation/filesystem/StdPaths.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>

using namespace Quarn::FileSystem;
using TestSupport::WriteFileBytes;

namespace fs = std::filesystem;

namespace {

fs::path StdPath(const wxString& path) {
    return fs::path(path.utf8_string());
}

// Made before any folder of the program, as a store of the program's own is: what it holds
// goes after everything made later.
std::unique_ptr<CTempFolder> s_heldToTheEnd;

} // namespace

TEST(TempFolders, AreMadePrivatelyInTheUserTemporaryFolder) {
    CTempFolder one(CTempFolder::ELifeSpan_Object);
    CTempFolder two(CTempFolder::ELifeSpan_Object);
    EXPECT_NE(one.GetDir(), two.GetDir());
    const fs::path path = StdPath(one.GetDir());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(fs::canonical(path.parent_path()),
              fs::canonical(StdPath(CStdPaths::S_Get().GetFolder_Temp().GetFullPath())));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(TempFolders, ObjectLifeSpanEndsWithTheObject) {
    fs::path path;
    {
        CTempFolder folder(CTempFolder::ELifeSpan_Object);
        path = StdPath(folder.GetDir());
        WriteFileBytes(path / "sub/take.wav", "x");
    }
    EXPECT_FALSE(fs::exists(path));
}

// A folder held by such a store is removed at the program's end.
TEST(TempFolders, AFolderHeldToTheProgramsEndGoesThen) {
    // The child is the program started afresh, as it ends in use: a fork would end with the state
    // the tests before it left in the toolkit, which hid a call into the toolkit after its end in
    // some orders of the tests and not in others. The child runs this body again; where it
    // records its folder reaches it through the environment it inherits.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr const char* kRecord = "VESK_TEST_HELD_FOLDER_RECORD";
    std::optional<TestSupport::CScratchDir> scratch;
    if (!std::getenv(kRecord)) {
        scratch.emplace();
        setenv(kRecord, (*scratch / "held").c_str(), 1);
    }
    const std::string record = std::getenv(kRecord);
    EXPECT_EXIT(
        {
            // Folders made and removed as the program goes, before the one held to its end.
            for (int i = 0; i < 2; ++i)
                CTempFolder(CTempFolder::ELifeSpan_Object);
            s_heldToTheEnd = std::make_unique<CTempFolder>(CTempFolder::ELifeSpan_Object);
            WriteFileBytes(record, s_heldToTheEnd->GetDir().utf8_string());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    unsetenv(kRecord);
    const std::string held = TestSupport::ReadFileBytes(record);
    ASSERT_FALSE(held.empty());
    EXPECT_FALSE(fs::exists(held));
}

TEST(TempFolders, ApplicationLifeSpanEndsWithTheExitHooks) {
    fs::path path;
    {
        CTempFolder folder(CTempFolder::ELifeSpan_App);
        path = StdPath(folder.GetDir());
        WriteFileBytes(path / "report.html", "x");
    }
    EXPECT_TRUE(fs::exists(path / "report.html"));
    Quarn::CAppExit::S_OnAppExit();
    EXPECT_FALSE(fs::exists(path));
}

TEST(TempFolders, ClearEmptiesAndRemoveTakesTheFolder) {
    CTempFolder folder(CTempFolder::ELifeSpan_Object);
    const fs::path path = StdPath(folder.GetDir());
    WriteFileBytes(path / "a/b", "x");
    EXPECT_EQ(folder.Clear(), 0);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path));

    EXPECT_EQ(folder.Remove(), 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(folder.Remove(), 0);
    EXPECT_EQ(folder.Create(), 0);
    EXPECT_TRUE(fs::is_directory(StdPath(folder.GetDir())));
}

TEST(TempFolders, ClearReportsContentsThatCannotBeRemoved) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    CTempFolder folder(CTempFolder::ELifeSpan_Object);
    const fs::path locked = StdPath(folder.GetDir()) / "locked";
    WriteFileBytes(locked / "file", "x");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(folder.Clear(), 1);
    fs::permissions(locked, fs::perms::owner_all);
}

TEST(TempFolders, APathPlantedUnderTheNameIsNeverTaken) {
    TestSupport::CScratchDir elsewhere;
    WriteFileBytes(elsewhere / "precious", "x");
    CTempFolder folder(CTempFolder::ELifeSpan_Object);
    const wxString original = folder.GetDir();
    ASSERT_EQ(folder.Remove(), 0);
    fs::create_directory_symlink(elsewhere.Path(), StdPath(original));

    EXPECT_EQ(folder.Clear(), 0);
    EXPECT_NE(folder.GetDir(), original); // a new name was taken
    EXPECT_TRUE(fs::exists(elsewhere.Path() / "precious"));
    EXPECT_EQ(folder.Remove(), 0);
    EXPECT_TRUE(fs::exists(elsewhere.Path() / "precious"));
    fs::remove(StdPath(original));
}

TEST(TempFolders, OnlyPathsInsideTheRunsFoldersCountAsTemporary) {
    CTempFolder folder(CTempFolder::ELifeSpan_Object);
    const wxString dir = folder.GetDir();
    EXPECT_TRUE(CTempFolder::S_IsTempFolder(dir));
    EXPECT_TRUE(CTempFolder::S_IsTempFolder(dir + "/"));
    EXPECT_TRUE(CTempFolder::S_IsTempFolder(dir + "/Project.vsmpproj"));
    EXPECT_TRUE(CTempFolder::S_IsTempFolder(dir + "/sub/../Project.vsmpproj"));
    EXPECT_FALSE(CTempFolder::S_IsTempFolder(dir + "x/Project.vsmpproj")); // shares only a prefix
    EXPECT_FALSE(CTempFolder::S_IsTempFolder(dir + "/../Project.vsmpproj"));
    EXPECT_FALSE(CTempFolder::S_IsTempFolder("/home/user/tmp/Project.vsmpproj"));
    EXPECT_FALSE(
        CTempFolder::S_IsTempFolder(CStdPaths::S_Get().GetFolder_Temp().GetFullPath() + "/x.vsmpproj"));

    const wxString gone = [] {
        CTempFolder shortLived(CTempFolder::ELifeSpan_Object);
        return shortLived.GetDir();
    }();
    EXPECT_FALSE(CTempFolder::S_IsTempFolder(gone + "/x"));
}

namespace {

std::vector<int> g_calls;

class CRecordingHook : public Quarn::CAppExit {
public:
    explicit CRecordingHook(int id) : m_id(id) {}
    void OnAppExit() override { g_calls.push_back(m_id); }

private:
    int m_id;
};

} // namespace

TEST(ExitHooks, RunOnceInRegistrationOrder) {
    g_calls.clear();
    CRecordingHook first(1);
    auto dropped = std::make_unique<CRecordingHook>(2);
    CRecordingHook third(3);
    dropped.reset(); // a hook that is gone is not called
    Quarn::CAppExit::S_OnAppExit();
    EXPECT_EQ(g_calls, (std::vector<int>{1, 3}));
    Quarn::CAppExit::S_OnAppExit();
    EXPECT_EQ(g_calls.size(), 2u);
}
