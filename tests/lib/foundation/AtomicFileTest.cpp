#include "lib/foundation/filesystem/AtomicFile.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using Quarn::FileSystem::CAtomicFile;
using TestSupport::CScratchDir;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

CAtomicFile::EResult Store(const std::string& path, const std::string& bytes, bool replace = true) {
    CAtomicFile file(wxString::FromUTF8(path));
    CAtomicFile::EResult result = file.Open(replace);
    if (result == CAtomicFile::kOk)
        result = file.Write(bytes.data(), bytes.size());
    return result == CAtomicFile::kOk ? file.Commit() : result;
}

} // namespace

TEST(AtomicFile, TargetChangesOnlyAtCommit) {
    CScratchDir dir;
    const std::string path = dir / "target.txt";
    WriteFileBytes(path, "old");
    {
        CAtomicFile file(wxString::FromUTF8(path));
        ASSERT_EQ(file.Open(true), CAtomicFile::kOk);
        ASSERT_EQ(file.Write("new", 3), CAtomicFile::kOk);
        EXPECT_EQ(ReadFileBytes(path), "old");
        EXPECT_EQ(EntriesIn(dir.Path()), 2u);
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    EXPECT_EQ(Store(path, "new"), CAtomicFile::kOk);
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFile, ReplacingKeepsPermissionsAndLinks) {
    CScratchDir dir;
    const std::string real = dir / "real.txt";
    const std::string link = dir / "link.txt";
    WriteFileBytes(real, "old");
    chmod(real.c_str(), 0640);
    std::filesystem::create_symlink("real.txt", link);

    EXPECT_EQ(Store(link, "through the link"), CAtomicFile::kOk);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), "through the link");
    struct stat st;
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(AtomicFile, WithoutReplaceAnExistingOrNewlyAppearedTargetStays) {
    CScratchDir dir;
    const std::string path = dir / "target.txt";
    WriteFileBytes(path, "first");
    EXPECT_EQ(Store(path, "second", false), CAtomicFile::kExists);

    const std::string later = dir / "later.txt";
    CAtomicFile file(wxString::FromUTF8(later));
    ASSERT_EQ(file.Open(false), CAtomicFile::kOk);
    ASSERT_EQ(file.Write("mine", 4), CAtomicFile::kOk);
    WriteFileBytes(later, "someone else's");
    EXPECT_EQ(file.Commit(), CAtomicFile::kExists);
    EXPECT_EQ(ReadFileBytes(later), "someone else's");
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(AtomicFile, UnusableTargetsAreRefusedAtOpen) {
    CScratchDir dir;
    EXPECT_EQ(Store(dir / "no/such/folder.txt", "x"), CAtomicFile::kOpenFailed);
    EXPECT_EQ(Store(dir.Path().string(), "x"), CAtomicFile::kOpenFailed);
    CAtomicFile unopened(wxString::FromUTF8(dir / "never.txt"));
    EXPECT_EQ(unopened.Write("x", 1), CAtomicFile::kWriteFailed);
    EXPECT_EQ(unopened.Commit(), CAtomicFile::kWriteFailed);
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}
