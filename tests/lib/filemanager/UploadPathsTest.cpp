#include "lib/filemanager/UploadPaths.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quarn::FileManager;
namespace fs = std::filesystem;

namespace {

wxString Name(const wxString& path) {
    return wxString(fs::path(path.ToStdString()).filename().string());
}

wxString Parent(const wxString& path) {
    return wxString(fs::path(path.ToStdString()).parent_path().string());
}

} // namespace

TEST(UploadPaths, InstrumentNamesStayInsideTheChosenFolder) {
    TestSupport::CScratchDir scratch;
    const wxString folder = scratch / "chosen";
    fs::create_directories(folder.ToStdString());
    const struct {
        const char* record;
        const char* file;
    } cases[] = {
        {"../../escape", "___.._escape.wav"},
        {"..", "___wav"},
        {"/etc/passwd", "_etc_passwd.wav"},
        {"a\\b/c", "a_b_c.wav"},
        {"", "Unnamed.wav"},
        {"Tab\tName", "Tab_Name.wav"},
        {"Pad", "Pad.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        for (const bool unique : {true, false}) {
            wxString target;
            ASSERT_TRUE(Util::GetUploadTarget(folder, c.record, "wav", unique, target));
            EXPECT_EQ(Parent(target), folder);
            EXPECT_EQ(Name(target), c.file);
        }
    }
}

TEST(UploadPaths, RepeatedNamesGetASuffixUniqueNamesReplace) {
    TestSupport::CScratchDir scratch;
    TestSupport::WriteFileBytes(scratch / "Pad.wav", "first");
    wxString target;
    ASSERT_TRUE(Util::GetUploadTarget(scratch.Path().string(), "Pad", "wav", true, target));
    EXPECT_EQ(Name(target), "Pad.wav");
    ASSERT_TRUE(Util::GetUploadTarget(scratch.Path().string(), "Pad", "wav", false, target));
    EXPECT_EQ(Name(target), "Pad#1.wav");
}

TEST(UploadPaths, NeverThroughASymbolicLink) {
    TestSupport::CScratchDir scratch;
    const fs::path outside = scratch.Path() / "outside";
    const fs::path chosen = scratch.Path() / "chosen";
    fs::create_directories(outside);
    fs::create_directories(chosen);
    fs::create_symlink(outside / "victim.wav", chosen / "Pad.wav");
    wxString target;
    EXPECT_FALSE(Util::GetUploadTarget(chosen.string(), "Pad", "wav", true, target));
    // Where names may repeat, the link is left alone and the file takes another name.
    ASSERT_TRUE(Util::GetUploadTarget(chosen.string(), "Pad", "wav", false, target));
    EXPECT_EQ(Name(target), "Pad#1.wav");

    fs::create_directory_symlink(outside, chosen / "Samp Lib");
    wxString path;
    EXPECT_FALSE(Util::CreateSubFolder(chosen.string(), Util::MakeSubFolderName("Samp Lib", "Bank A"), path));
    EXPECT_FALSE(fs::exists(outside / "Bank A"));
}

TEST(UploadPaths, SubFoldersAreTwoSafeNamesBelowTheFolder) {
    TestSupport::CScratchDir scratch;
    const struct {
        const char* partition;
        const char* bank;
        const char* made;
    } cases[] = {
        {"Samp Lib", "Bank A", "Samp Lib/Bank A"},
        {"..", "../up", "__/___up"},
        {"a/b", "", "a_b/_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        const wxString sub = Util::MakeSubFolderName(c.partition, c.bank);
        EXPECT_EQ(sub, c.made);
        wxString path;
        ASSERT_TRUE(Util::CreateSubFolder(scratch.Path().string(), sub, path));
        EXPECT_EQ(path, wxString((scratch.Path() / c.made).string()));
        EXPECT_TRUE(fs::is_directory(path.ToStdString()));
    }
}

TEST(UploadPaths, BankUploadAsksWheneverTheFolderHoldsAnything) {
    TestSupport::CScratchDir scratch;
    const wxString target = scratch / "Samp Lib";
    std::vector<wxString> asked;
    bool answer = false;
    const Util::FConfirm confirm = [&](const wxString& title, const wxString& text) {
        asked.push_back(title + "|" + text);
        return answer;
    };
    EXPECT_EQ(Util::PrepareBankUploadFolder(target, confirm), Util::kFolderReady);
    fs::create_directories(target.ToStdString());
    EXPECT_EQ(Util::PrepareBankUploadFolder(target, confirm), Util::kFolderReady);
    EXPECT_TRUE(asked.empty());

    TestSupport::WriteFileBytes(scratch / "Samp Lib/.hidden", "keep me");
    EXPECT_EQ(Util::PrepareBankUploadFolder(target, confirm), Util::kFolderKept);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Bank Upload|All files and subfolders in folder \"" + target +
                            "\" will be overwritten.\n\nDo you wish to continue?");
    EXPECT_TRUE(fs::exists(scratch / "Samp Lib/.hidden"));

    answer = true;
    TestSupport::WriteFileBytes(scratch / "beside.txt", "outside");
    EXPECT_EQ(Util::PrepareBankUploadFolder(target, confirm), Util::kFolderReady);
    EXPECT_FALSE(fs::exists(target.ToStdString()));
    EXPECT_TRUE(fs::exists(scratch / "beside.txt"));
}
