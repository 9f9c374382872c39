// A process killed while it adds a file to the cache or writes the cache's database:
// afterwards the cache opens, lists only whole files, and stays within its maximum.
#include "lib/soundlibrary/filecache/FileCache.h"
#include "tests/lib/soundlibrary/filecache/CacheFiles.h"
#include "tests/support/EventLoop.h"

#include <csignal>
#include <functional>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace FileCacheTest;
using Quarn::FileManager::CCacheDatabase;
using Quarn::FileManager::CFileCache;
using Quarn::FileSystem::CFolder;
using TestSupport::CScratchDir;

namespace {

bool IsHidden(const std::filesystem::path& path) {
    return path.filename().string().front() == '.';
}

// Runs work in a child process and kills it as soon as a hidden file (the temporary file
// of a replacement) appears in the folder. Answers whether the kill landed while that file
// was still there, i.e. before the replacement was complete.
bool KillWhenHiddenFileAppears(const std::string& folder, const std::function<void()>& work) {
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    alignas(inotify_event) char buffer[4096];
    bool killed = false;
    while (!killed) {
        const ssize_t got = read(watch, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got && !killed;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && event->name[0] == '.') {
                kill(child, SIGKILL);
                killed = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    int status = 0;
    waitpid(child, &status, 0);
    bool leftover = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        leftover = leftover || IsHidden(entry.path());
    return killed && leftover;
}

class FileCacheCrash : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::EnsureToolkit(); }

    std::string Base() const { return m_dir / "cache"; }
    std::string DataFolder() const { return Base() + "/Data"; }

    CScratchDir m_dir;
};

TEST_F(FileCacheCrash, KilledWhileAddingLeavesOnlyWholeFiles) {
    const std::string big = m_dir / "in/Big.vsmp";
    WriteSound(big, std::string(48 << 20, 'b'));
    bool landed = false;
    for (int attempt = 0; attempt < 5 && !landed; ++attempt) {
        WriteSparse(DataFolder() + "/old.vsmp", 1000);
        landed = KillWhenHiddenFileAppears(DataFolder(), [&] {
            CFileCache cache(CFolder(Wx(Base())), 1024);
            cache.Add(Local(big));
        });
    }
    ASSERT_TRUE(landed) << "no kill landed while the copy ran";

    CFileCache cache(CFolder(Wx(Base())), 1024);
    EXPECT_LE(cache.GetCurrentSize(), cache.GetMaxSize());
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
        EXPECT_FALSE(IsHidden(entry.path())) << entry.path();
        EXPECT_EQ(cache.IsFileVerifiedOk(Local(entry.path().string())), 0) << entry.path();
    }
    EXPECT_EQ(cache.Add(Local(big)), 0);
    EXPECT_EQ(cache.IsFileVerifiedOk(Local(DataFolder() + "/Big.vsmp")), 0);
}

TEST_F(FileCacheCrash, KilledWhileWritingTheDatabaseKeepsTheLastWholeOne) {
    const wxString path = Wx(Base() + "/cache_db.xml");
    std::filesystem::create_directories(DataFolder());
    {
        CCacheDatabase db(path);
        db.Touch("kept.vsmp");
        ASSERT_EQ(db.Write(), CCacheDatabase::kOk);
    }
    bool landed = false;
    for (int attempt = 0; attempt < 5 && !landed; ++attempt)
        landed = KillWhenHiddenFileAppears(Base(), [&] {
            CCacheDatabase db(path);
            for (int i = 0; i < 20000; ++i)
                db.Touch(wxString::Format("f%06d.vsmp", i));
            db.Write();
        });
    ASSERT_TRUE(landed) << "no kill landed while the database was written";

    CCacheDatabase db(path);
    EXPECT_EQ(db.Read(), CCacheDatabase::kOk);
    EXPECT_EQ(db.GetCnt(), 1u);
    EXPECT_TRUE(db.DoesExist("kept.vsmp"));
    // The cache opens over what the killed writer left.
    CFileCache cache(CFolder(Wx(Base())), 1024);
    EXPECT_EQ(cache.GetCurrentSize(), 0u);
}

} // namespace
