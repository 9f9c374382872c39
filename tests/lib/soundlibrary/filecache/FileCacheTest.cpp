// The file cache on real folders: adding, checking and copying files out, the size limit
// and trimming oldest first, the database it keeps, moving it, and the copy on a worker.
#include "lib/soundlibrary/filecache/FileCache.h"
#include "lib/soundlibrary/filecache/FileCacheCopy.h"
#include "tests/lib/soundlibrary/filecache/CacheFiles.h"
#include "tests/support/EventLoop.h"

#include <wx/thread.h>

#include <atomic>
#include <thread>

using namespace FileCacheTest;
using Quarn::FileManager::CFileCache;
using Quarn::FileSystem::CFolder;
using TestSupport::CScratchDir;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

// Each test gets its own scratch folder, with the cache under "cache" and the files to be added
// under "in". Files put at Data() before Open() stand for what an earlier run left behind: the
// cache takes them into account when it opens.
class FileCache : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::EnsureToolkit(); }

    std::string Base() const { return m_dir / "cache"; }
    std::string Data(const std::string& name) const { return Base() + "/Data/" + name; }
    std::string Source(const std::string& name) const { return m_dir / ("in/" + name); }
    // Looks at the disk and not at the cache's own records, so a test can tell whether a file is
    // really gone.
    bool InData(const std::string& name) const { return std::filesystem::exists(Data(name)); }

    // The maximum is in MiB, and the default of 1024 is the lowest the cache accepts. Files of
    // about 1 GiB are therefore enough to reach the limit, and sparse ones cost no disk space.
    std::unique_ptr<CFileCache> Open(uint32_t max = 1024) const {
        return std::make_unique<CFileCache>(CFolder(Wx(Base())), max);
    }

    CScratchDir m_dir;
};

// Keeps every answer in a list, not just the last, so that a second call for the same copy would
// show. The client is passed by reference and has to outlive the copy it waits for.
class CRecordingClient : public Quarn::FileManager::ICacheCopy {
public:
    void CacheCopy_OnCompleted(bool success) override {
        answers.push_back(success);
        onMainThread = wxThread::IsMain();
    }
    std::vector<bool> answers;
    bool onMainThread = false;
};

// A cache whose copy worker cannot get a thread.
class CThreadlessCache : public CFileCache {
public:
    using CFileCache::CFileCache;

private:
    class CNoThread : public Quarn::FileManager::CCopyThread {
    public:
        using CCopyThread::CCopyThread;

    protected:
        // Fails without calling the base class, so no system thread is ever made.
        wxThreadError CreateOSThread() override { return wxTHREAD_NO_RESOURCE; }
    };
    // The hook through which CopyAsync gets its worker; the paths are passed on unchanged, so the
    // thread's creation is the one thing that differs from a real cache.
    Quarn::FileManager::CCopyThread* NewCopyThread(const wxString& source,
                                                   const wxString& destination) const override {
        return new CNoThread(source, destination);
    }
};

// The constructor and SetMaxSize treat a bad value differently. The constructor moves it to the
// nearest bound, 0 to 1024 and 200000 to 102400; SetMaxSize answers 2 and keeps the old maximum.
// 1023 and 102401 are each one step outside the range.
TEST_F(FileCache, MaximumSizeStaysWithinItsRange) {
    EXPECT_EQ(Open(0)->GetMaxSize(), 1024u);
    EXPECT_EQ(Open(200000)->GetMaxSize(), 102400u);
    EXPECT_EQ(CFileCache::S_GetDefaultMaxSize(), 51200u);
    auto cache = Open(2048);
    EXPECT_EQ(cache->SetMaxSize(1023), 2);
    EXPECT_EQ(cache->SetMaxSize(102401), 2);
    EXPECT_EQ(cache->GetMaxSize(), 2048u);
    EXPECT_EQ(cache->SetMaxSize(102400), 0);
    EXPECT_EQ(cache->GetMaxSize(), 102400u);
}

TEST_F(FileCache, FolderFallsBackToTheDefault) {
    const CFolder fallback = CFileCache::S_GetDefaultCacheBaseFolder();
    EXPECT_TRUE(fallback.GetFullPath().EndsWith("/Cache"));
    WriteFileBytes(m_dir / "plain", "a file, not a folder");
    // The two proposals that cannot be met are an empty path and a folder below a plain file,
    // which cannot be created. Both are answered with true and the default folder, so a caller has
    // to look at the folder reached and not just at the result.
    for (const std::string& wanted : {std::string(), m_dir / "plain/sub"}) {
        CFolder reached;
        EXPECT_TRUE(Open()->ProposeBaseFolder(CFolder(Wx(wanted)), reached)) << wanted;
        EXPECT_EQ(reached.GetFullPath(), fallback.GetFullPath()) << wanted;
    }
    const auto cache = Open();
    EXPECT_EQ(cache->GetLocation().GetFullPath(), Wx(Base()));
    // Opening the cache is enough to create its Data folder.
    EXPECT_TRUE(std::filesystem::is_directory(Base() + "/Data"));
}

TEST_F(FileCache, AddsOnlyWholeSoundFiles) {
    auto cache = Open();
    WriteSound(Source("Piano.vsmp"));
    WriteFileBytes(Source("Program.vprg"), "not a sound");
    // Starts as a whole sound and then has one byte flipped, so it passes as a sound file and is
    // refused for its checksum, with 4. A wrong type and a missing file both give 1.
    WriteSound(Source("Broken.vsmp4"));
    Corrupt(Source("Broken.vsmp4"));

    EXPECT_EQ(cache->Add(Local(Source("Program.vprg"))), 1);
    EXPECT_EQ(cache->Add(Local(Source("Missing.vsmp"))), 1);
    EXPECT_EQ(cache->Add(Local(Source("Broken.vsmp4"))), 4);
    EXPECT_EQ(cache->Add(Local(Source("Piano.vsmp"))), 0);
    EXPECT_EQ(ReadFileBytes(Data("Piano.vsmp")), ReadFileBytes(Source("Piano.vsmp")));
    EXPECT_FALSE(InData("Broken.vsmp4") || InData("Program.vprg"));

    // The same name and checksum again copies nothing.
    const auto written = std::filesystem::last_write_time(Data("Piano.vsmp"));
    // Sets the time back by an hour so that a second copy would be noticed even if it ran within
    // the same tick of the file system's clock.
    std::filesystem::last_write_time(Data("Piano.vsmp"), written - std::chrono::hours(1));
    EXPECT_EQ(cache->Add(Local(Source("Piano.vsmp"))), 0);
    EXPECT_EQ(std::filesystem::last_write_time(Data("Piano.vsmp")), written - std::chrono::hours(1));
    // The directory iterator lists hidden files too, so a count of one also shows that no
    // temporary file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Base() + "/Data"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FileCache, AnswersByNameAndChecksum) {
    auto cache = Open();
    WriteSound(Source("Strings.vpno"));
    ASSERT_EQ(cache->Add(Local(Source("Strings.vpno"))), 0);
    CFileCache::SFileRef ref;
    ASSERT_TRUE(CFileCache::S_GetRef(Local(Source("Strings.vpno")), ref));
    EXPECT_EQ(ref.name, "Strings.vpno");
    bool exists = false;
    // The return value says only whether the question could be answered; whether the file is there
    // comes back in exists. A file that is not found therefore still gives 0.
    EXPECT_EQ(cache->DoesExist(ref, exists), 0);
    EXPECT_TRUE(exists);
    CFileCache::SFileRef other = ref;
    // Flipping the lowest bit gives a checksum that is sure to differ from the real one while the
    // name stays the same.
    other.crc ^= 1;
    EXPECT_EQ(cache->DoesExist(other, exists), 0);
    EXPECT_FALSE(exists);
    other = ref;
    other.name = "../in/Strings.vpno";
    EXPECT_EQ(cache->DoesExist(other, exists), 0);
    EXPECT_FALSE(exists);

    EXPECT_EQ(cache->Copy(ref, Local(m_dir / "out.vpno")), 0);
    EXPECT_EQ(ReadFileBytes(m_dir / "out.vpno"), ReadFileBytes(Source("Strings.vpno")));
}

TEST_F(FileCache, CopyRemovesACorruptFileButNotAnotherVersion) {
    auto cache = Open();
    WriteSound(Source("Pad.vsmp"));
    ASSERT_EQ(cache->Add(Local(Source("Pad.vsmp"))), 0);
    CFileCache::SFileRef ref;
    ASSERT_TRUE(CFileCache::S_GetRef(Local(Source("Pad.vsmp")), ref));

    CFileCache::SFileRef other = ref;
    other.crc ^= 1;
    // A different checksum means the caller wants another version, not that the cached file is
    // bad, so the copy answers 1 and the file stays.
    EXPECT_EQ(cache->Copy(other, Local(m_dir / "out.vsmp")), 1);
    EXPECT_TRUE(InData("Pad.vsmp"));

    Corrupt(Data("Pad.vsmp"));
    // The file was changed behind the cache's back, so this has to come after the change and
    // before the copy that must notice it.
    cache->ResetFilePtr();
    EXPECT_EQ(cache->Copy(ref, Local(m_dir / "out.vsmp")), 4);
    EXPECT_FALSE(InData("Pad.vsmp"));
    // The failed copy leaves nothing at the destination, so a caller never finds a corrupt sound
    // there.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out.vsmp"));
}

TEST_F(FileCache, TrimsOldestFirstWithTiesByName) {
    // 1060 MiB against 1024: 36 MiB too many. The entry without a file goes without
    // counting, then the older two of the same second, "a" before "c".
    WriteSparse(Data("a.vsmp"), 30);
    WriteSparse(Data("b.vsmp"), 1000);
    WriteSparse(Data("c.vsmp"), 30);
    // Written before the cache opens, because that is when the database is read. "c" is listed
    // before "a" so that the order in the file cannot pass for the order by name.
    WriteFileBytes(Base() + "/cache_db.xml",
                   "<root version=\"1\">"
                   "<entry date=\"2019-01-01\" time=\"00:00:00\" name=\"gone.vsmp\"/>"
                   "<entry date=\"2021-01-01\" time=\"10:00:00\" name=\"c.vsmp\"/>"
                   "<entry date=\"2021-01-01\" time=\"10:00:00\" name=\"a.vsmp\"/>"
                   "<entry date=\"2022-01-01\" time=\"10:00:00\" name=\"b.vsmp\"/>"
                   "</root>");
    // Opened with room to spare, so that nothing is trimmed before the limit is lowered below.
    auto cache = Open(2048);
    EXPECT_EQ(cache->GetCurrentSize(), 1060u);
    // Removing "a" brings 1060 down to 1030, still 6 over; removing "c" brings it to 1000, which
    // fits, so "b" stays.
    EXPECT_EQ(cache->SetMaxSize(1024), 0);
    EXPECT_FALSE(InData("a.vsmp"));
    EXPECT_FALSE(InData("c.vsmp"));
    EXPECT_TRUE(InData("b.vsmp"));
    EXPECT_EQ(cache->GetCurrentSize(), 1000u);

    // With trimming off nothing goes; turned on again it trims at once.
    cache->SetTrimEnabled(false);
    // Clear reports success even when trimming is off and it removes nothing, so 0 does not mean
    // that the cache is empty.
    EXPECT_EQ(cache->Clear(), 0);
    EXPECT_TRUE(InData("b.vsmp"));
    cache->SetTrimEnabled(true);
    EXPECT_EQ(cache->Clear(), 0);
    EXPECT_EQ(cache->GetCurrentSize(), 0u);
}

TEST_F(FileCache, AddingAtTheLimitMakesRoomFirst) {
    // 1023 MiB fits under the limit of 1024, but with the 2 MiB of the new sound it would be 1025,
    // so the old file has to go.
    WriteSparse(Data("old.vsmp"), 1023);
    WriteSound(Source("New.vsmp"), std::string(2 << 20, 'n'));
    auto cache = Open();
    EXPECT_EQ(cache->Add(Local(Source("New.vsmp"))), 0);
    EXPECT_FALSE(InData("old.vsmp"));
    EXPECT_TRUE(InData("New.vsmp"));
}

TEST_F(FileCache, TamperedNamesNeverReachOutsideTheDataFolder) {
    // Seen from the Data folder, "../../victim.vsmp" is exactly this file. Its entry has the
    // oldest date, so it would be the first to go if such a name were followed, and the 1100 MiB
    // of "own.vsmp" make sure that there is something to trim.
    WriteSparse(m_dir / "victim.vsmp", 2000);
    WriteSparse(Data("own.vsmp"), 1100);
    WriteFileBytes(Base() + "/cache_db.xml",
                   "<root version=\"1\">"
                   "<entry date=\"2000-01-01\" time=\"00:00:00\" name=\"../../victim.vsmp\"/>"
                   "</root>");
    auto cache = Open();
    EXPECT_EQ(cache->SetMaxSize(1024), 0);
    EXPECT_FALSE(InData("own.vsmp"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "victim.vsmp"));
    // Remove goes by what the cache holds and not by the path given: a sound it does not hold
    // gives 1, although the file exists. An extension that the cache does not keep gives 2.
    EXPECT_EQ(cache->Remove(Local(m_dir / "victim.vsmp")), 1);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "victim.vsmp"));
    EXPECT_EQ(cache->Remove(Local(m_dir / "victim.vprg")), 2);
}

TEST_F(FileCache, DatabaseIsWrittenOnlyWhenSomethingChanged) {
    // Opens a cache and closes it at once. With nothing found, no database file is created.
    Open().reset();
    EXPECT_FALSE(std::filesystem::exists(Base() + "/cache_db.xml"));
    // Placed straight into the Data folder without Add, so the entry can only come from the cache
    // finding the file on opening.
    WriteSound(Data("Found.vsmp"));
    Open().reset();
    const std::string db = ReadFileBytes(Base() + "/cache_db.xml");
    EXPECT_NE(db.find("name=\"Found.vsmp\""), std::string::npos);

    WriteFileBytes(Data("notes.txt"), "any kind");
    // The temporary cache is destroyed at the end of this statement, so the database is read after
    // it has closed. The scan records any kind of file, while Add takes only sounds.
    EXPECT_EQ(Open()->ReScanCacheDirectory(), 0);
    EXPECT_NE(ReadFileBytes(Base() + "/cache_db.xml").find("name=\"notes.txt\""), std::string::npos);
}

TEST_F(FileCache, SetLocationMovesDatabaseAndData) {
    auto cache = Open();
    WriteSound(Source("Move.vsmp"));
    ASSERT_EQ(cache->Add(Local(Source("Move.vsmp"))), 0);
    // Moving to the present location is a success that changes nothing; the real move below still
    // finds the file.
    EXPECT_EQ(cache->SetLocation(CFolder(Wx(Base()))), 0);

    const std::string moved = m_dir / "moved";
    EXPECT_EQ(cache->SetLocation(CFolder(Wx(moved))), 0);
    EXPECT_EQ(cache->GetLocation().GetFullPath(), Wx(moved));
    EXPECT_TRUE(std::filesystem::exists(moved + "/Data/Move.vsmp"));
    EXPECT_NE(ReadFileBytes(moved + "/cache_db.xml").find("Move.vsmp"), std::string::npos);
    // The old base folder itself is removed, not just emptied.
    EXPECT_FALSE(std::filesystem::exists(Base()));
    CFileCache::SFileRef ref;
    ASSERT_TRUE(CFileCache::S_GetRef(Local(Source("Move.vsmp")), ref));
    bool exists = false;
    EXPECT_EQ(cache->DoesExist(ref, exists), 0);
    EXPECT_TRUE(exists);
}

TEST_F(FileCache, AsyncCopyAnswersOnceOnTheMainThread) {
    auto cache = Open();
    WriteSound(Source("Async.vsmp"));
    ASSERT_EQ(cache->Add(Local(Source("Async.vsmp"))), 0);
    CFileCache::SFileRef ref;
    ASSERT_TRUE(CFileCache::S_GetRef(Local(Source("Async.vsmp")), ref));

    const struct {
        std::string target;
        bool success;
    } cases[] = {{m_dir / "out/one.vsmp", true}, {m_dir / "missing/folder/two.vsmp", false}};
    // Only "out" is created. The second target's folder is missing, so that copy starts with 0 and
    // fails later, which the client hears as false.
    std::filesystem::create_directories(m_dir / "out");
    for (const auto& c : cases) {
        CRecordingClient client;
        ASSERT_EQ(cache->CopyAsync(ref, Local(c.target), client), 0);
        // The answer is delivered through the main thread's event loop, so even a copy that has
        // already finished cannot answer before the loop runs.
        EXPECT_TRUE(client.answers.empty());
        ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !client.answers.empty(); }));
        // Runs the loop a little longer so that a second answer, if there were one, would be
        // recorded before the comparison.
        TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(50));
        ASSERT_EQ(client.answers, std::vector<bool>{c.success}) << c.target;
        EXPECT_TRUE(client.onMainThread);
        EXPECT_EQ(std::filesystem::exists(c.target), c.success);
    }

    CRecordingClient never;
    CFileCache::SFileRef unknown = ref;
    unknown.crc ^= 1;
    // A file the cache does not hold is refused at once with 1, and the client is never called.
    EXPECT_EQ(cache->CopyAsync(unknown, Local(m_dir / "out/x.vsmp"), never), 1);
    TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(never.answers.empty());
}

TEST_F(FileCache, AsyncCopyWithoutAWorkerFailsAtOnce) {
    CThreadlessCache cache(CFolder(Wx(Base())), 1024);
    WriteSound(Source("NoThread.vsmp"));
    ASSERT_EQ(cache.Add(Local(Source("NoThread.vsmp"))), 0);
    CFileCache::SFileRef ref;
    ASSERT_TRUE(CFileCache::S_GetRef(Local(Source("NoThread.vsmp")), ref));
    CRecordingClient client;
    // The failure is told by the return value alone. A caller hears of it either here or through
    // the client, not both ways, and must not wait for an answer after a result other than 0.
    EXPECT_EQ(cache.CopyAsync(ref, Local(m_dir / "out.vsmp"), client), 6);
    TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(client.answers.empty());
}

TEST_F(FileCache, AddsFromAnotherThreadWhileInUse) {
    auto cache = Open();
    WriteSound(Source("Main.vsmp"));
    ASSERT_EQ(cache->Add(Local(Source("Main.vsmp"))), 0);
    CFileCache::SFileRef ref;
    ASSERT_TRUE(CFileCache::S_GetRef(Local(Source("Main.vsmp")), ref));
    constexpr int kFiles = 12;
    // The sources are written before the thread starts, so the thread does nothing but add them.
    // Each payload is one byte longer than the last, which keeps the contents different.
    for (int i = 0; i < kFiles; ++i)
        WriteSound(Source("Job" + std::to_string(i) + ".vsmp"), std::string(1000 + i, 'j'));

    // Filled by the job thread without a lock, so this thread may read it only after the join.
    std::vector<int> results;
    std::atomic<bool> finished{false};
    std::thread job([&] {
        for (int i = 0; i < kFiles; ++i)
            results.push_back(cache->Add(Local(Source("Job" + std::to_string(i) + ".vsmp"))));
        finished = true;
    });
    int checks = 0;
    bool exists = true;
    // Asks about a file that is never removed while the other thread adds, so each answer has to
    // be yes. The cap on the checks keeps the loop finite.
    while (!finished && checks < 100000) {
        EXPECT_EQ(cache->DoesExist(ref, exists), 0);
        EXPECT_TRUE(exists);
        // The result is of no interest; the call is there to run alongside Add.
        cache->GetCurrentSize();
        ++checks;
    }
    job.join();
    EXPECT_EQ(results, std::vector<int>(kFiles, 0));
    EXPECT_EQ(cache->Copy(ref, Local(m_dir / "copy.vsmp")), 0);
    for (int i = 0; i < kFiles; ++i)
        EXPECT_TRUE(InData("Job" + std::to_string(i) + ".vsmp")) << i;
}

} // namespace
