// The download log: its statuses and texts, how records are added, updated and cleared,
// what the instrument's transfer flags turn into, and cancelling; and what the operations
// that need the instrument answer while no protocol manager was handed over.
#include "lib/filemanager/LocalFileCollection.h"
#include "tests/lib/soundlibrary/CacheFixture.h"

namespace SoundLibraryTest {
namespace {

class DownloadLogTest : public CacheServiceTest {
protected:
    std::vector<std::string> Log() {
        std::vector<SoundTaskData> log;
        m_library->GetDownloadLog(log);
        std::vector<std::string> lines;
        for (const SoundTaskData& record : log)
            lines.push_back(record.name.ToStdString() + "|" + record.type.ToStdString() + "|" +
                            record.bank.ToStdString() + "|" + std::to_string(record.status) + "|" +
                            std::to_string(record.size) + "|" + std::to_string(record.done));
        return lines;
    }
    static constexpr const char* kWarm = "https://h/s/Warm_Strings_lrg_3.00.vsmp";
    static constexpr const char* kCello = "https://h/s/Cello.vsmp4";
};

TEST(DownloadLogTexts, StatusTextsAndTransferFlags) {
    const std::vector<std::string> texts = {"Waiting For Download",
                                            "Downloading",
                                            "Download Failed",
                                            "Download Done",
                                            "Queued",
                                            "Erasing...",
                                            "Transfer To Instrument",
                                            "Transfer Complete",
                                            "Transfer Error",
                                            "Aborted"};
    for (int status = 0; status < 10; ++status)
        EXPECT_EQ(SoundTaskStatusToString(static_cast<SoundTaskStatus>(status)), texts[status]);
    EXPECT_EQ(SoundTaskStatusToString(static_cast<SoundTaskStatus>(10)), "Unknown Status");
    EXPECT_EQ(SoundTaskStatusToString(static_cast<SoundTaskStatus>(-1)), "Unknown Status");
    const std::vector<SoundTaskStatus> flags = {kSoundTaskTransferComplete, kSoundTaskQueued,
                                                kSoundTaskErasing,          kSoundTaskTransferToInstrument,
                                                kSoundTaskTransferComplete, kSoundTaskTransferError};
    for (uint32_t flag = 0; flag < flags.size(); ++flag)
        EXPECT_EQ(FileFlagToTaskStatus(flag), flags[flag]) << flag;
}

TEST_F(DownloadLogTest, RecordsAreAddedByNameAndUpdatedByUrl) {
    m_library->AddToDownloadLog(kWarm, kSoundTaskWaitingForDownload, 100);
    m_library->AddToDownloadLog(kCello, kSoundTaskWaitingForDownload, 5);
    m_library->AddToDownloadLog(kWarm, kSoundTaskDownloadDone, 200);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Cello|sample|Solo|0|5|0",
                                               "Warm Strings lrg|sample|Ensembles|3|200|0"}));

    m_library->UpdateDownloadLog(kCello, kSoundTaskDownloading, 3);
    m_library->UpdateDownloadLog(kCello, kSoundTaskDownloading, 0);
    m_library->UpdateDownloadLog(kCello, kSoundTaskDownloadDone, -1);
    // A URL without a record gets one, also when its name is taken; the next addition of
    // that name replaces only the first record of it.
    const wxString other = "https://elsewhere/x/Cello.vsmp4";
    m_library->UpdateDownloadLog(other, kSoundTaskQueued, -1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Cello|sample|Solo|3|5|3",
                                               "Warm Strings lrg|sample|Ensembles|3|200|0",
                                               "Cello|sample|Solo|8|-1|-1"}));
    m_library->AddToDownloadLog(kCello, kSoundTaskDownloadFailed, 5);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Warm Strings lrg|sample|Ensembles|3|200|0",
                                               "Cello|sample|Solo|8|-1|-1", "Cello|sample|Solo|2|5|0"}));
}

TEST_F(DownloadLogTest, ClearingKeepsWhatIsStillInProgress) {
    int n = 0;
    // (A queued transfer would be read back as the instrument reports it.)
    for (SoundTaskStatus status :
         {kSoundTaskWaitingForDownload, kSoundTaskDownloadFailed, kSoundTaskDownloading,
          kSoundTaskTransferComplete, kSoundTaskAborted, static_cast<SoundTaskStatus>(12)})
        m_library->AddToDownloadLog(
            {wxString::Format("u%d", n), wxString::Format("n%d", n++), "", "", status, 1, 0});
    m_library->ClearDownloadLog(static_cast<ClearOperation>(5));
    std::vector<SoundTaskData> log;
    m_library->GetDownloadLog(log);
    EXPECT_EQ(log.size(), 6u);
    m_library->ClearDownloadLog(kClearFinished);
    m_library->GetDownloadLog(log);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].name, "n0");
    EXPECT_EQ(log[1].name, "n2");
    EXPECT_EQ(log[2].name, "n5");
    m_library->ClearDownloadLog(kClearAll);
    m_library->GetDownloadLog(log);
    EXPECT_TRUE(log.empty());
}

TEST_F(DownloadLogTest, WithoutAProtocolManagerNothingReachesTheInstrument) {
    EXPECT_EQ(m_library->GetFileOnKeyboard(kWarm), nullptr);
    EXPECT_FALSE(m_library->FileExistsOnKeyboard(kWarm));
    EXPECT_FALSE(m_library->FileOlderVersionExistsOnKeyboard(kWarm));
    EXPECT_FALSE(m_library->FileExistsInCache(kWarm));
    EXPECT_FALSE(m_library->RequestTransferToKeyboard(kWarm, {}));
    EXPECT_FALSE(m_library->RequestSubstituteFileOnKeyboard({0, 0, 0}, kWarm));
    EXPECT_EQ(m_library->AddFileToFileCache(wxString::FromUTF8(m_dir / "none.vsmp")), 1);
    EXPECT_EQ(m_library->AddBundleFilesToDownloadLog(), 0);
    Quarn::FileManager::CLocalFileCollection dropped;
    dropped.Add(wxString::FromUTF8(m_dir / "Dropped.vsmp"));
    m_library->AddDroppedFilesToDownloadLog(dropped);
    EXPECT_TRUE(Log().empty());

    // A transfer in progress whose file the instrument does not list is a transfer error.
    m_library->AddToDownloadLog({kWarm, "Warm", "", "", kSoundTaskErasing, 1000, 0});
    EXPECT_EQ(Log(), std::vector<std::string>{"Warm|||8|1000|0"});
}

TEST_F(DownloadLogTest, CancellingAbortsTheQueuedJobs) {
    m_library->CancelPendingJobs();
    EXPECT_TRUE(m_status.Heard("0 Downloads Cancelled"));
    using SReply = TestSupport::CHttpsServer::SReply;
    TestSupport::CHttpsServer server;
    server.Set("/slow/Slow.vsmp4", SReply(200, std::string(1000, 'x'), {}, SReply::kEndless));
    // It announces more than any sound may have: the bound is lifted for the transfer to run.
    SetUnsizedSoundBytes(int64_t{1} << 41);
    const std::string slow = server.Url("/slow/Slow.vsmp4");
    const std::string queued = server.Url("/s/Queued.vsmp4");
    m_library->RequestDownloadToDestination(wxString::FromUTF8(m_dir / "a.vsmp4"), slow, &m_listener);
    m_library->RequestDownloadToDestination(wxString::FromUTF8(m_dir / "b.vsmp4"), queued, &m_listener);
    ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return m_library->FileIsDownloading(slow); }));
    EXPECT_FALSE(m_library->FileIsDownloading(wxString()));
    int32_t received = -1;
    ASSERT_TRUE(TestSupport::WaitWithoutEvents(
        [&] { return m_library->FileIsDownloading(slow, &received) && received > 0; }));
    EXPECT_TRUE(m_library->FileIsInDownloadQueue(queued));
    EXPECT_FALSE(m_library->FileIsInDownloadQueue(slow));
    m_status.Clear();
    m_library->CancelPendingJobs();
    EXPECT_TRUE(m_status.Heard("0 Downloads Cancelled"));
    EXPECT_FALSE(m_library->FileIsInDownloadQueue(queued));
    ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return !m_library->FileIsDownloading(slow); }));
    std::vector<SoundTaskData> log;
    m_library->GetDownloadLog(log);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].status, kSoundTaskDownloadFailed);
    EXPECT_EQ(log[1].status, kSoundTaskAborted);
}

TEST_F(DownloadLogTest, TheWholeLibraryIsQueuedAndCounted) {
    EXPECT_EQ(m_library->CalculateTotalSize(), (10 + 20 + 30 + 5 + 7 + 1) * 1024);
    m_library->RequestDownloadCompleteLibrary();
    std::vector<SoundTaskData> log;
    m_library->GetDownloadLog(log);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log.front().url, "https://h/s/Warm_Strings_lrg_3.00.vsmp");
    EXPECT_EQ(log.back().url, "https://h/g/Concert_Grand_2.00.vpno");
    m_library->CancelPendingJobs();
}

} // namespace
} // namespace SoundLibraryTest
