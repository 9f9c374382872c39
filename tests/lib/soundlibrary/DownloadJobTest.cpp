#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/HttpDownload.h"
#include "tests/lib/soundlibrary/ServiceFixture.h"

#include <wx/filefn.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace SoundLibraryTest {
namespace {

using TestSupport::CHttpsServer;
using SReply = CHttpsServer::SReply;

class CProgressRecorder : public ISoundLibraryProgress, public CRecorder {
public:
    void OnDownloadProgress(double percent, double share) override {
        Add(std::to_string(static_cast<int>(percent)) + " " + std::to_string(share));
    }
};

class DownloadJobTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        WriteCopy(kCatalogue, 3600);
        Start();
        ASSERT_TRUE(m_listener.WaitFor("updated"));
        m_status.Clear();
    }
    // Where a download of the URL goes in the download folder.
    wxString Destination(const std::string& url) {
        wxString path;
        EXPECT_TRUE(LocalPathFromUrl(m_library->GetTempFolder(), url, path));
        return path;
    }
    void Download(const std::string& url, ISoundLibraryListener* listener) {
        m_library->EnqueueDownloadJob(Destination(url), url, listener, kPostDownloadActionNone,
                                      kPostDownloadHintNone);
    }
    std::string Result(const std::string& url, int result) {
        return "result " + url + " " + std::to_string(result);
    }
    std::string Content(const std::string& url) {
        return TestSupport::ReadFileBytes(Destination(url).ToStdString());
    }
    // No ".tmp" file anywhere in the download folder.
    bool NoTemporaryFiles() {
        for (const auto& entry :
             std::filesystem::directory_iterator(m_library->GetTempFolder().ToStdString()))
            if (entry.path().extension() == ".tmp")
                return false;
        return true;
    }

    CHttpsServer m_server;
    CListenerRecorder m_job;
};

TEST_F(DownloadJobTest, ADownloadLandsAtItsDestinationAndTellsItsListenerTwice) {
    CProgressRecorder progress;
    m_library->SetProgressCallback(&progress);
    const std::string body(100000, 'v');
    m_server.Serve("/s/Soft_Pad_1.00.vsmp", body);
    const std::string url = m_server.Url("/s/Soft_Pad_1.00.vsmp");
    Download(url, &m_job);
    ASSERT_TRUE(m_job.WaitFor(Result(url, 0)));
    EXPECT_EQ(m_job.Lines(), (std::vector<std::string>{Result("", 0), Result(url, 0)}));
    EXPECT_EQ(Content(url), body);
    EXPECT_TRUE(NoTemporaryFiles());
    EXPECT_EQ(m_status.Lines(),
              (std::vector<std::string>{"1 ", "0 Downloading file Soft_Pad_1.00.vsmp. 1/1 left in queue.",
                                        "0 Downloading file Soft_Pad_1.00.vsmp complete"}));
    const auto reports = progress.Lines();
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front(), "0 0.000000");
    EXPECT_EQ(reports.back().substr(0, 4), "100 ");
    m_library->SetProgressCallback(nullptr);
}

TEST_F(DownloadJobTest, AFailedDownloadKeepsTheFileThatWasThere) {
    struct SCase {
        const char* what;
        SReply reply;
        std::string result;
    };
    const std::vector<SCase> cases = {
        {"404", {404, "missing"}, "404"},
        {"500", {500, "broken"}, "500"},
        {"cut", {200, "part", {}, SReply::kTruncated}, "18"},
        {"stall",
         {200, "part", {}, SReply::kStall},
         "28: the server sent less than 1000 bytes a second for 60 seconds"},
    };
    for (const SCase& test : cases) {
        const std::string path = std::string("/s/") + test.what + ".vsmp";
        const std::string url = m_server.Url(path);
        m_server.Set(path, test.reply);
        TestSupport::WriteFileBytes(Destination(url).ToStdString(), "old");
        m_status.Clear();
        Download(url, &m_job);
        if (test.reply.mode == SReply::kStall) {
            ASSERT_TRUE(PassAStall(m_server, path)) << test.what;
        }
        ASSERT_TRUE(m_job.WaitFor(Result(url, 1))) << test.what;
        EXPECT_EQ(Content(url), "old") << test.what;
        EXPECT_TRUE(NoTemporaryFiles()) << test.what;
        EXPECT_TRUE(m_status.Heard("1 Failed to download file " + fileNameFromUrl(url).ToStdString() +
                                   ". Error = " + test.result))
            << test.what << testing::PrintToString(m_status.Lines());
        EXPECT_EQ(m_status.Lines().back(), "0 ") << test.what << testing::PrintToString(m_status.Lines());
    }
}

// A server that trickles below the stall rate, or above it for longer than the body's bound
// allows, ends its download as the bounds count its bytes on the test's clock, with the
// reason, and the queue goes on.
TEST_F(DownloadJobTest, ATricklingServerEndsItsDownloadAndTheQueueGoesOn) {
    struct SCase {
        const char* what;
        long stallBytesPerSecond;
        const char* refusal;
    };
    // A sound file of no stated size is bounded by a megabyte and a half here: 3 s at the
    // slowest rate, 35 s with the connection and the stall. The clock moves a second each
    // time the server has sent a few more bytes.
    SetUnsizedSoundBytes(1 << 19);
    Timings().slowestBytesPerSecond = 1 << 19;
    Timings().stallSeconds = 2;
    const SCase cases[] = {
        {"below", 1000, "the server sent less than 1000 bytes a second for 2 seconds"},
        {"above", 1, "the download took longer than 35 seconds"},
    };
    m_server.Serve("/s/Next.vsmp", "next");
    const std::string next = m_server.Url("/s/Next.vsmp");
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.what);
        Timings().stallBytesPerSecond = test.stallBytesPerSecond;
        const std::string path = std::string("/s/") + test.what + ".vsmp";
        m_server.Set(path, {200, "part", {}, SReply::kTrickle});
        const std::string url = m_server.Url(path);
        m_job.Clear();
        Download(url, &m_job);
        Download(next, &m_job);
        const auto received = [&] {
            int32_t bytes = 0;
            return m_library->FileIsDownloading(url, &bytes) ? bytes : 0;
        };
        for (int32_t seen = 0; !m_job.Heard(Result(url, 1)); seen = received()) {
            ASSERT_TRUE(TestSupport::WaitWithoutEvents(
                [&] { return m_job.Heard(Result(url, 1)) || received() >= seen + 4; }));
            m_clock.Advance(std::chrono::seconds(1));
        }
        ASSERT_TRUE(m_job.WaitFor(Result(next, 0)));
        EXPECT_TRUE(m_status.Heard("1 Failed to download file " + fileNameFromUrl(url).ToStdString() +
                                   ". Error = 28: " + test.refusal))
            << testing::PrintToString(m_status.Lines());
        EXPECT_FALSE(wxFileExists(Destination(url)));
        EXPECT_TRUE(NoTemporaryFiles());
    }
}

// Stopping the service ends a trickling download, which nothing else ends while the clock
// of its bounds stands still.
TEST_F(DownloadJobTest, AStopEndsATricklingDownload) {
    m_server.Set("/s/Slow.vsmp", {200, "part", {}, SReply::kTrickle});
    const std::string url = m_server.Url("/s/Slow.vsmp");
    Download(url, &m_job);
    // Until the trickle runs.
    ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] {
        int32_t bytes = 0;
        return m_library->FileIsDownloading(url, &bytes) && bytes > 4;
    }));
    // Should the stop not end it, the bounds end it once the clock has moved past them, so
    // that the test fails instead of waiting for ever.
    std::atomic<bool> stopped{false}, boundsMoved{false};
    std::thread rescue([&] {
        if (!TestSupport::WaitWithoutEvents([&] { return stopped.load(); })) {
            boundsMoved = true;
            m_clock.Advance(std::chrono::hours(24));
        }
    });
    m_library.reset();
    stopped = true;
    rescue.join();
    EXPECT_FALSE(boundsMoved) << "the stop did not end the download";
}

TEST_F(DownloadJobTest, ServersThatCannotBeTrustedAreRefused) {
    for (const auto certificate :
         {CHttpsServer::ECertificate::kUnknownCa, CHttpsServer::ECertificate::kOtherHost}) {
        CHttpsServer server(certificate);
        server.Serve("/s/Pad.vsmp", "payload");
        const std::string url = server.Url("/s/Pad.vsmp");
        m_status.Clear();
        Download(url, &m_job);
        ASSERT_TRUE(m_job.WaitFor(Result(url, 1)));
        EXPECT_TRUE(m_status.Heard("1 Failed to download file Pad.vsmp. Error = 60: the server's certificate "
                                   "could not be verified for 127.0.0.1"));
        EXPECT_FALSE(wxFileExists(Destination(url)));
        EXPECT_EQ(server.Requests("/s/Pad.vsmp"), 0);
        m_job.Clear();
    }
}

TEST_F(DownloadJobTest, ARedirectIsFollowed) {
    m_server.Serve("/files/Pad.vsmp", "moved here");
    m_server.Set("/old/Pad.vsmp", {302, "", m_server.Url("/files/Pad.vsmp")});
    const std::string url = m_server.Url("/old/Pad.vsmp");
    Download(url, &m_job);
    ASSERT_TRUE(m_job.WaitFor(Result(url, 0)));
    EXPECT_EQ(Content(url), "moved here");
}

TEST_F(DownloadJobTest, SpacesAreSentEscapedAndKeptInTheName) {
    m_server.Serve("/p/Air%20Pad.vsmp", "air");
    const std::string url = m_server.Url("/p/Air Pad.vsmp");
    Download(url, &m_job);
    ASSERT_TRUE(m_job.WaitFor(Result(url, 0)));
    EXPECT_EQ(Content(url), "air");
    EXPECT_TRUE(m_status.Heard("0 Downloading file Air Pad.vsmp complete"));
}

TEST_F(DownloadJobTest, ThreeJobsEnqueuedTogetherCountDownTheirBatch) {
    for (const char* name : {"/a.vsmp", "/b.vsmp", "/c.vsmp"})
        m_server.Serve(name, name);
    ASSERT_TRUE(WaitIdle());
    for (const char* name : {"/a.vsmp", "/b.vsmp", "/c.vsmp"})
        Download(m_server.Url(name), nullptr);
    ASSERT_TRUE(m_status.WaitFor("0 Downloading file c.vsmp complete"));
    std::vector<std::string> starts;
    for (const std::string& line : m_status.Lines())
        if (line.find("left in queue") != std::string::npos)
            starts.push_back(line);
    EXPECT_EQ(starts, (std::vector<std::string>{"0 Downloading file a.vsmp. 3/3 left in queue.",
                                                "0 Downloading file b.vsmp. 2/3 left in queue.",
                                                "0 Downloading file c.vsmp. 1/3 left in queue."}));
}

TEST_F(DownloadJobTest, AFileThatCannotBeWrittenOrRenamedFailsTheDownload) {
    m_server.Serve("/s/Pad.vsmp", "payload");
    const std::string url = m_server.Url("/s/Pad.vsmp");
    const wxString missingFolder = m_library->GetTempFolder() + "missing/Pad.vsmp";
    m_library->EnqueueDownloadJob(missingFolder, url, &m_job, kPostDownloadActionNone, kPostDownloadHintNone);
    ASSERT_TRUE(m_job.WaitFor(Result(url, 1)));
    EXPECT_TRUE(m_status.Heard("1 Failed to download file Pad.vsmp. Error = 23"));

    // A folder in the way of the rename.
    const wxString folder = Destination(url);
    ASSERT_TRUE(wxMkdir(folder));
    TestSupport::WriteFileBytes((folder + "/inside").ToStdString(), "kept");
    m_job.Clear();
    Download(url, &m_job);
    ASSERT_TRUE(m_job.WaitFor(Result(url, 1)));
    EXPECT_EQ(TestSupport::ReadFileBytes((folder + "/inside").ToStdString()), "kept");
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(DownloadJobTest, DestroyingTheServiceAbortsARunningTransferAtItsNextBlock) {
    m_server.Set("/endless.vsmp", {200, "", {}, SReply::kEndless});
    // It announces more than any sound may have: the bound is lifted for the transfer to run.
    SetUnsizedSoundBytes(int64_t{1} << 41);
    const std::string url = m_server.Url("/endless.vsmp");
    const wxString destination = Destination(url);
    const wxString temporary = destination + ".tmp";
    Download(url, &m_job);
    ASSERT_TRUE(TestSupport::WaitWithoutEvents(
        [&] { return wxFileExists(temporary) && wxFileName::GetSize(temporary) > 0; }));
    m_library.reset();
    EXPECT_EQ(m_job.Lines(), std::vector<std::string>{Result("", 0)});
    EXPECT_FALSE(wxFileExists(temporary));
    EXPECT_FALSE(wxFileExists(destination));
    EXPECT_TRUE(TestSupport::WaitWithoutEvents([&] { return m_server.ClientsLeft() == 1; }));
}

TEST_F(DownloadJobTest, AWithdrawnListenerHearsNothingMore) {
    CListenerRecorder queued;
    m_server.Set("/first.vsmp", {200, "first", {}, SReply::kHeld});
    m_server.Serve("/second.vsmp", "second");
    Download(m_server.Url("/first.vsmp"), &m_job);
    Download(m_server.Url("/second.vsmp"), &queued);
    ASSERT_TRUE(m_job.WaitFor(Result("", 0)));
    m_library->RemoveListener(&m_job);
    m_library->RemoveListener(&queued);
    m_server.OpenGate();
    ASSERT_TRUE(m_status.WaitFor("0 Downloading file second.vsmp complete"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(m_job.Lines(), std::vector<std::string>{Result("", 0)});
    EXPECT_TRUE(queued.Lines().empty());
    EXPECT_EQ(Content(m_server.Url("/second.vsmp")), "second");
}

TEST_F(DownloadJobTest, ListenersComeAndGoWhileJobsRun) {
    for (int i = 0; i < 4; ++i)
        m_server.Serve("/f" + std::to_string(i) + ".vsmp", std::string(20000, 'f'));
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        while (!stop) {
            CListenerRecorder passing;
            m_library->AddListener(&passing);
            m_library->RemoveListener(&passing);
        }
    });
    for (int i = 0; i < 4; ++i) {
        const std::string url = m_server.Url("/f" + std::to_string(i) + ".vsmp");
        Download(url, &m_job);
        m_library->Refresh(false);
    }
    ASSERT_TRUE(m_job.WaitFor(Result(m_server.Url("/f3.vsmp"), 0)));
    ASSERT_TRUE(m_listener.WaitFor("updated"));
    stop = true;
    churn.join();
}

TEST(ReceiveSpeedLimitTest, TheEnvironmentCapsTheReceiveSpeed) {
    EXPECT_EQ(ReceiveSpeedLimit("500"), 500000);
    for (const char* value : {"", "abc", "500kb", "0", "-5", "99999999999999999999"})
        EXPECT_EQ(ReceiveSpeedLimit(value), std::nullopt) << value;
    wxSetEnv("SOUND_LIBRARY_DOWNLOAD_LIMIT_KB", "2");
    EXPECT_EQ(ReceiveSpeedLimitFromEnvironment(), 2000);
    wxUnsetEnv("SOUND_LIBRARY_DOWNLOAD_LIMIT_KB");
    EXPECT_EQ(ReceiveSpeedLimitFromEnvironment(), std::nullopt);
}

TEST(DownloadProgressTest, TheDownloadShareWeighsDownloadTimeAgainstTransferTime) {
    ProgressBarHelper helper;
    EXPECT_EQ(helper.CalculateDowloadProgressFraction(), 0);
    helper.AddDownloadData(3000000, kPostDownloadHintTransfer);
    EXPECT_EQ(helper.CalculateDowloadProgressFraction(), 0);
    helper.Counter().StartTransfer();
    helper.Counter().TransferUpdate(1000000, 1000);
    EXPECT_EQ(helper.Counter().GetTransferRate(), 1000000);
    // 3 s of downloading against 10 s of transfer.
    EXPECT_DOUBLE_EQ(helper.CalculateDowloadProgressFraction(), 3.0 / 13.0);
    EXPECT_DOUBLE_EQ(helper.CachedDowloadProgressFraction(), 3.0 / 13.0);
    helper.ProgressComplete();
    EXPECT_EQ(helper.CachedDowloadProgressFraction(), 0);
    EXPECT_EQ(helper.Counter().GetTransferRate(), 1000000);
}

} // namespace
} // namespace SoundLibraryTest
