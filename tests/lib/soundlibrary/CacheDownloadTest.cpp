// Downloads into the file cache and the transfer helper that waits for them, with files
// served by the test's HTTPS server: the cache takes whole files only, and a download it
// refused is a failed one.
#include "lib/soundlibrary/TransferHelper.h"
#include "tests/lib/soundlibrary/CacheFixture.h"

#include <wx/filefn.h>

namespace SoundLibraryTest {
namespace {

using Quarn::FileManager::Util::CTransferHelper;
using Quarn::FileManager::Util::ITransferHelper;

// Writes one line for each call, in the form "told URL result", so a test can compare the whole
// list of notices, their order and number included.
class CHelperClient : public ITransferHelper, public CRecorder {
public:
    void TransferHelper_OnDownloadResult(const wxString& url,
                                         ISoundLibraryListener::DownloadResult result) override {
        Add("told " + url.ToStdString() + " " + std::to_string(result));
    }
};

class CacheDownloadTest : public CacheServiceTest {
protected:
    // The base set-up has to run first: HandOverManager passes the manager to m_library, which
    // must be running by then. Missing.vsmp, which a test below asks for, is left out here so that
    // its download fails.
    void SetUp() override {
        CacheServiceTest::SetUp();
        HandOverManager();
        m_server.Serve("/s/Whole.vsmp", SoundFileBytes());
        m_server.Serve("/s/Other.vsmp", SoundFileBytes());
        // The same sound file with one byte near its end changed after it was written, so the
        // server delivers all of it but the content no longer fits the checksum.
        m_server.Serve("/s/Broken.vsmp", SoundFileBytes(true));
    }
    std::string Url(const std::string& name) const { return m_server.Url("/s/" + name); }
    // Searches the service's download log and takes the first record with this URL. Without one it
    // returns -1 cast to the status type.
    SoundTaskStatus Status(const std::string& url) {
        std::vector<SoundTaskData> log;
        m_library->GetDownloadLog(log);
        for (const SoundTaskData& record : log)
            if (record.url == url)
                return record.status;
        return static_cast<SoundTaskStatus>(-1);
    }
    static std::string Told(const std::string& url) { return "told " + url + " 0"; }

    // TearDown ends the service before these members are destroyed, so the server and the client
    // still exist while it shuts down.
    TestSupport::CHttpsServer m_server;
    CHelperClient m_client;
};

TEST_F(CacheDownloadTest, ADownloadGoesThroughTheTemporaryFolderIntoTheCache) {
    EXPECT_EQ(m_library->GetCacheDir(), wxString::FromUTF8(m_dir / "cache/Data/"));
    const std::string url = Url("Whole.vsmp");
    m_library->RequestDownload(url, &m_listener, kPostDownloadHintNone);
    // Read before any wait: the log must hold the record as soon as RequestDownload returns.
    EXPECT_EQ(Status(url), kSoundTaskWaitingForDownload);
    ASSERT_TRUE(m_listener.WaitFor("result " + url + " 0"));
    EXPECT_EQ(TestSupport::ReadFileBytes(CachedFile("Whole.vsmp")), SoundFileBytes());
    EXPECT_FALSE(wxFileExists(m_library->GetTempFolder() + "Whole.vsmp"));
    EXPECT_TRUE(m_library->FileExistsInCache(url));
    EXPECT_EQ(Status(url), kSoundTaskDownloadDone);
    EXPECT_TRUE(m_status.Heard("0 Downloading file Whole.vsmp complete"));
    // Without an instrument nothing is transferred.
    EXPECT_FALSE(m_library->RequestTransferToKeyboard(url, {}));
    EXPECT_EQ(Status(url), kSoundTaskDownloadDone);
}

TEST_F(CacheDownloadTest, AFileTheCacheRefusesIsAFailedDownload) {
    const std::string url = Url("Broken.vsmp");
    m_library->RequestDownload(url, &m_listener, kPostDownloadHintNone);
    // The transfer over HTTPS succeeds here; it is the cache's refusal that turns the result into
    // 1. The file must then be in neither folder.
    ASSERT_TRUE(m_listener.WaitFor("result " + url + " 1"));
    EXPECT_TRUE(m_status.Heard("1 Error: Broken.vsmp is corrupt"));
    EXPECT_EQ(Status(url), kSoundTaskDownloadFailed);
    EXPECT_FALSE(wxFileExists(CachedFile("Broken.vsmp")));
    EXPECT_FALSE(wxFileExists(m_library->GetTempFolder() + "Broken.vsmp"));
}

TEST_F(CacheDownloadTest, TheHelperCountsBatchesAndFinishesWaitingTransfers) {
    CTransferHelper helper(m_client, m_library.get());
    const std::string whole = Url("Whole.vsmp");
    const std::string broken = Url("Broken.vsmp");
    const std::string missing = Url("Missing.vsmp");
    helper.AddPendingTransferJob({whole, false, {}, "Samp Lib", 100});
    helper.AddPendingTransferJob({broken, false, {}, "Samp Lib", 20});
    helper.AddPendingTransferJob({whole, true, {0, 1, 2}, "Samp Lib", 100});
    helper.AddPendingTransferJob({missing, false, {}, "Zezud", 7});
    // 100 + 20 + 100 for the three Samp Lib jobs; the 7 of the Zezud job is left out.
    EXPECT_EQ(helper.GetTotalPendingTransferSize("Samp Lib"), 220);
    EXPECT_EQ(helper.GetTotalPendingTransferSize("Other"), 0);
    // Jobs are counted, not URLs: the whole file stands in the list twice.
    EXPECT_EQ(helper.GetDownloadPendingCount(), 4u);
    EXPECT_TRUE(helper.GetFinishedTransfers().empty());

    helper.RequestDownload(whole, kPostDownloadHintTransfer);
    helper.RequestDownload(whole, kPostDownloadHintTransfer);
    helper.RequestDownload(broken, kPostDownloadHintTransfer);
    helper.RequestDownload(missing, kPostDownloadHintTransfer);
    // The checks below have no wait of their own, so they rely on the download requested last also
    // being the last to end.
    ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return helper.isDownloadFail(missing); }));
    EXPECT_TRUE(helper.isDownloadSuccess(whole));
    EXPECT_TRUE(helper.isDownloadFail(broken));
    EXPECT_FALSE(helper.isDownloadSuccess(broken));
    // Two requests for one URL give two notices, while the failures of the other two files give
    // the client none.
    EXPECT_EQ(m_client.Lines(), (std::vector<std::string>{Told(whole), Told(whole)}));

    // The failed ones dropped their transfers; both of the cached file finish, in order.
    const auto finished = helper.GetFinishedTransfers();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_FALSE(finished[0].substitute);
    EXPECT_TRUE(finished[1].substitute);
    // The 2 is the third number of the target given with the second job, so a finished transfer
    // brings its own target back.
    EXPECT_EQ(finished[1].target.location, 2u);
    EXPECT_EQ(helper.GetDownloadPendingCount(), 0u);

    // A new batch forgets the last one's results.
    helper.RequestDownload(Url("Other.vsmp"), kPostDownloadHintNone);
    // Checked before the new download is waited for, as the old results must go with the request
    // itself.
    EXPECT_FALSE(helper.isDownloadFail(missing));
    EXPECT_FALSE(helper.isDownloadSuccess(whole));
    ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return helper.isDownloadSuccess(Url("Other.vsmp")); }));
}

TEST_F(CacheDownloadTest, TheHelperKeepsItsListsWhilePendingAndRemovesOnRequest) {
    CTransferHelper helper(m_client, m_library.get());
    helper.AddPendingTransferJob({"u1", false, {}, "Samp Lib", 1});
    helper.AddPendingTransferJob({"u2", false, {}, "Samp Lib", 2});
    helper.AddPendingTransferJob({"u1", false, {}, "Samp Lib", 3});
    // Removal goes by URL and takes both u1 jobs, of sizes 1 and 3, which leaves the 2 of u2.
    helper.RemovePendingTransferJob("u1");
    EXPECT_EQ(helper.GetTotalPendingTransferSize("Samp Lib"), 2);
    helper.RemoveAllPendingTransferJobs();
    EXPECT_EQ(helper.GetDownloadPendingCount(), 0u);
    // The start notice of a job carries no URL and changes nothing.
    helper.OnDownloadResult(wxString(), ISoundLibraryListener::kDownloadOk);
    EXPECT_TRUE(m_client.Lines().empty());
}

} // namespace
} // namespace SoundLibraryTest
