// Transfers the service refuses: a redirect away from HTTPS or one that never ends, a
// certificate that cannot be verified, a body over its bound, a document the catalogue's
// bounds refuse. Each ends at once, keeps what was there and says why, in status field 1
// and in the log. A large catalogue is parsed without holding the main thread, and the
// largest the panel can show is taken.
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/HttpDownload.h"
#include "tests/lib/soundlibrary/ServiceFixture.h"
#include "tests/support/LogRecorder.h"

#include <wx/filefn.h>

#include <chrono>
#include <filesystem>

namespace SoundLibraryTest {
namespace {

using TestSupport::CHttpsServer;
using SReply = CHttpsServer::SReply;

const std::string kRefusedPath = kCataloguePath;
const std::string kOldCopy =
    Document(R"(<sound_libraries><lib name="Old" type="sample"/></sound_libraries>)", "old");
const std::string kNotVerified = "the server's certificate could not be verified for 127.0.0.1";

class RefusedTransfersTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Made once the toolkit is set up, which replaces the log target it finds.
        m_log = std::make_unique<TestSupport::CLogRecorder>();
    }
    void TearDown() override {
        m_library.reset();
        m_log.reset();
        ServiceTest::TearDown();
        SetCatalogueByteLimit(kDefaultCatalogueByteLimit);
    }

    // Whether the log (written on the main thread, after the fact) holds the text, after
    // the time and level the log puts first.
    bool Logged(const std::string& text) {
        return TestSupport::RunEventLoopUntil([&] {
            for (const wxString& message : m_log->Messages())
                if (message.EndsWith(" " + wxString::FromUTF8(text)))
                    return true;
            return false;
        });
    }
    // Whether the refusal was said in status field 1 and in the log.
    void ExpectSaid(const std::string& text, const std::string& what) {
        EXPECT_TRUE(m_status.Heard("1 " + text)) << what << testing::PrintToString(m_status.Lines());
        EXPECT_TRUE(Logged(text)) << what;
    }
    // Nothing of a transfer is left beside the copy.
    void ExpectNoLeftovers(const std::string& what) {
        EXPECT_FALSE(wxFileExists(CataloguePath() + ".download")) << what;
        EXPECT_FALSE(wxFileExists(CataloguePath() + ".download.tmp")) << what;
    }
    // Starts the service and runs the main loop, which asks the service a question on each
    // turn, until the catalogue was refreshed; answers whether the loop turned while the
    // job thread read the catalogue, as it cannot when the read holds the main thread.
    bool RefreshWithTheMainLoopTurning() {
        Start();
        bool turnedWhileReading = false;
        EXPECT_TRUE(TestSupport::RunEventLoopUntil([&] {
            m_library->XmlDateString();
            turnedWhileReading = turnedWhileReading || m_library->IsReadingCatalogue();
            return m_listener.Heard("updated");
        }));
        return turnedWhileReading;
    }

    std::unique_ptr<TestSupport::CLogRecorder> m_log;
    TestSupport::CScriptedDialogs m_dialogs;
};

TEST_F(RefusedTransfersTest, ACatalogueRedirectedAwayFromHttpsOrInALoopEndsAtOnceAndKeepsTheCopy) {
    CHttpsServer plain(CHttpsServer::ECertificate::kNone);
    plain.Serve(kRefusedPath, kCatalogue);
    struct SCase {
        const char* what;
        std::function<std::string(CHttpsServer&)> location;
        std::string said;
    };
    const std::vector<SCase> cases = {
        {"to plain HTTP", [&](CHttpsServer&) { return plain.Url(kRefusedPath); },
         "the server redirected to an address that is not HTTPS: " + plain.Url(kRefusedPath)},
        {"in a loop", [](CHttpsServer& server) { return server.Url(kRefusedPath); },
         "the server redirected more than 5 times"},
    };
    for (const SCase& test : cases) {
        CHttpsServer server;
        server.Set(kRefusedPath, {302, "", test.location(server)});
        SetCatalogueHost(server.Host());
        WriteCopy(kOldCopy, -3600);
        m_status.Clear();
        m_listener.Clear();
        Start();
        ASSERT_TRUE(m_listener.WaitFor("updated")) << test.what;
        EXPECT_EQ(Copy(), kOldCopy) << test.what;
        EXPECT_EQ(m_library->XmlDateString(), "old") << test.what;
        EXPECT_EQ(m_status.Lines().back(), "0 Using Cached Sound Library") << test.what;
        ExpectSaid("Sound Library not updated: " + test.said, test.what);
        EXPECT_LE(server.Requests(kRefusedPath), kMaxRedirects + 1) << test.what;
        ExpectNoLeftovers(test.what);
        m_library.reset();
    }
    EXPECT_EQ(plain.Requests(kRefusedPath), 0);
}

TEST_F(RefusedTransfersTest, ACatalogueWhoseCertificateCannotBeVerifiedSaysWhy) {
    for (const auto certificate :
         {CHttpsServer::ECertificate::kUnknownCa, CHttpsServer::ECertificate::kOtherHost}) {
        CHttpsServer server(certificate);
        server.Serve(kRefusedPath, kCatalogue);
        SetCatalogueHost(server.Host());
        WriteCopy(kOldCopy, -3600);
        m_status.Clear();
        m_listener.Clear();
        Start();
        ASSERT_TRUE(m_listener.WaitFor("updated"));
        EXPECT_EQ(Copy(), kOldCopy);
        EXPECT_EQ(m_status.Lines().back(), "0 Using Cached Sound Library");
        ExpectSaid("Sound Library not updated: " + kNotVerified,
                   std::to_string(static_cast<int>(certificate)));
        m_library.reset();
    }
}

TEST_F(RefusedTransfersTest, ALargeCatalogueIsReadWhileTheMainLoopTurnsAndOneOverItsBoundIsRefused) {
    constexpr int64_t kLimit = 1 << 20;
    const std::string overBound = LargeCatalogue(2 * kLimit, "over");
    const std::string large = LargeCatalogue(4 * kLimit, "large");
    struct SCase {
        const char* what;
        std::string served; // empty: no server, the copy is current
        SReply::EMode mode;
        std::string copy;
        int64_t limit;
        std::string date;        // the model's after the refresh
        const std::string& kept; // the copy after the refresh
    };
    const std::vector<SCase> cases = {
        {"over the bound, announced", overBound, SReply::kWhole, kOldCopy, kLimit, "old", kOldCopy},
        {"over the bound, not announced", overBound, SReply::kUnsized, kOldCopy, kLimit, "old", kOldCopy},
        {"large, within the bound", large, SReply::kWhole, kOldCopy, kDefaultCatalogueByteLimit, "large",
         large},
        {"large copy kept from before", "", SReply::kWhole, large, kDefaultCatalogueByteLimit, "large",
         large},
    };
    for (const SCase& test : cases) {
        CHttpsServer server;
        server.Set(kRefusedPath, {200, test.served, {}, test.mode});
        SetCatalogueHost(test.served.empty() ? wxString(kNowhere) : wxString(server.Host()));
        SetCatalogueByteLimit(test.limit);
        WriteCopy(test.copy, test.served.empty() ? 3600 : -3600);
        m_status.Clear();
        m_listener.Clear();
        const bool turnedWhileReading = RefreshWithTheMainLoopTurning();
        if (test.limit != kLimit) {
            EXPECT_TRUE(turnedWhileReading) << test.what;
        }
        EXPECT_EQ(m_library->XmlDateString(), test.date) << test.what;
        EXPECT_TRUE(Copy() == test.kept) << test.what;
        if (test.limit == kLimit)
            ExpectSaid("Sound Library not updated: the download is larger than 1048576 bytes", test.what);
        ExpectNoLeftovers(test.what);
        m_library.reset();
    }
}

// Some 20 MB: under the sanitizers its parse and the names it records take most of a
// minute on a loaded machine, and ThreadSanitizer would take many; the threads it uses are
// those of every refresh, which the other tests run there.
TEST_F(RefusedTransfersTest, TheLargestCatalogueThePanelCanShowIsTaken) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "too slow under ThreadSanitizer";
#endif
    constexpr size_t kSounds = 65535;
    CHttpsServer server;
    server.Serve(kRefusedPath, RealisticCatalogue(kSounds, "largest"));
    SetCatalogueHost(server.Host());
    WriteCopy(kOldCopy, -3600);
    Start();
    ASSERT_TRUE(
        TestSupport::WaitWithoutEvents([&] { return m_listener.Heard("updated"); }, std::chrono::minutes(5)));
    EXPECT_EQ(m_status.Lines().back(), "0 Sound Library Updated") << testing::PrintToString(m_status.Lines());
    EXPECT_EQ(m_library->XmlDateString(), "largest");
    std::vector<SoundItem> sounds;
    m_library->GetSounds(-2, "sample", MakeCategoryID(-1, 0), sounds);
    EXPECT_EQ(sounds.size(), kSounds);
    ExpectNoLeftovers("largest");
}

// Within the bound on its bytes, a catalogue has one node for every 32 of them at most.
TEST_F(RefusedTransfersTest, ACatalogueTheParseRefusesSaysWhyAndKeepsTheCopy) {
    constexpr int64_t kLimit = 1 << 20;
    // Elements of 12 bytes, as dense as a catalogue may be, and of 4.
    std::string flood, dense;
    for (int i = 0; i < 40000; ++i) {
        flood += "<abcdefghi/>";
        dense += "<a/>";
    }
    std::string nested;
    for (int i = 0; i < 20; ++i)
        nested = "<a>" + nested + "</a>";
    struct SCase {
        const char* what;
        std::string served; // empty: no server, the copy is current
        std::string copy;
        std::string said;
    };
    const std::vector<SCase> cases = {
        {"more nodes than the bound", Document(flood), kOldCopy,
         "Sound Library not updated: the document has more than 32768 nodes"},
        {"denser than the bound", Document(dense), kOldCopy,
         "Sound Library not updated: the document has more than one node for every 12 bytes"},
        {"nested past the bound", Document(nested), kOldCopy,
         "Sound Library not updated: the document nests elements more than 16 deep"},
        {"not a catalogue", "<other/>", kOldCopy, "Sound Library not updated: Bad XML format"},
        {"not XML", "<tolvane>", kOldCopy,
         "Sound Library not updated: the document is not well-formed XML (no element found at line 1)"},
        {"copy over the bound", "", Document(std::string(kLimit, ' ')),
         "Cached Sound Library not read: the document is larger than 1048576 bytes"},
        {"copy of more nodes than the bound", "", Document(flood),
         "Cached Sound Library not read: the document has more than 32768 nodes"},
    };
    SetCatalogueByteLimit(kLimit);
    for (const SCase& test : cases) {
        CHttpsServer server;
        server.Serve(kRefusedPath, test.served);
        SetCatalogueHost(test.served.empty() ? wxString(kNowhere) : wxString(server.Host()));
        WriteCopy(test.copy, test.served.empty() ? 3600 : -3600);
        m_status.Clear();
        m_listener.Clear();
        Start();
        ASSERT_TRUE(m_listener.WaitFor("updated")) << test.what;
        EXPECT_EQ(m_status.Lines().back(), "0 Using Cached Sound Library") << test.what;
        EXPECT_EQ(m_library->XmlDateString(), test.copy == kOldCopy ? "old" : "") << test.what;
        EXPECT_TRUE(Copy() == test.copy) << test.what;
        ExpectSaid(test.said, test.what);
        ExpectNoLeftovers(test.what);
        m_library.reset();
    }
}

// Sound files, downloaded to the download folder.
class RefusedDownloadTest : public RefusedTransfersTest {
protected:
    void SetUp() override {
        RefusedTransfersTest::SetUp();
        // The catalogue states the size of one file on the test server, 1 kB, and gives
        // none for another.
        WriteCopy(Document(R"(<sound_libraries><lib name="L" type="sample"><bank name="B" category="1,2">)"
                           R"(<instrument name="I"><item version="3.00"><file url=")" +
                           m_server.Url("/s/Stated.vsmp") +
                           R"(" size_kb="1"/></item></instrument>)"
                           R"(<instrument name="U"><item version="3.00"><file url=")" +
                           m_server.Url("/s/Unsized.vsmp") +
                           R"("/></item></instrument></bank></lib></sound_libraries>)"),
                  3600);
        Start();
        ASSERT_TRUE(m_listener.WaitFor("updated"));
        m_status.Clear();
    }
    wxString Destination(const std::string& url) {
        wxString path;
        EXPECT_TRUE(LocalPathFromUrl(m_library->GetTempFolder(), url, path));
        return path;
    }
    // Downloads the URL over an older file; answers whether the job succeeded.
    bool Download(const std::string& url) {
        TestSupport::WriteFileBytes(Destination(url).ToStdString(), "old");
        m_status.Clear();
        m_job.Clear();
        m_library->EnqueueDownloadJob(Destination(url), url, &m_job, kPostDownloadActionNone,
                                      kPostDownloadHintNone);
        EXPECT_TRUE(TestSupport::WaitWithoutEvents([&] { return m_job.Lines().size() == 2; }));
        return m_job.Heard("result " + url + " 0");
    }
    std::string Content(const std::string& url) {
        return TestSupport::ReadFileBytes(Destination(url).ToStdString());
    }
    bool NoTemporaryFiles() {
        for (const auto& entry :
             std::filesystem::directory_iterator(m_library->GetTempFolder().ToStdString()))
            if (entry.path().extension() == ".tmp")
                return false;
        return true;
    }
    void ExpectRefused(const std::string& url, int code, const std::string& why) {
        EXPECT_FALSE(Download(url)) << why;
        EXPECT_EQ(Content(url), "old") << why;
        EXPECT_TRUE(NoTemporaryFiles()) << why;
        ExpectSaid("Failed to download file " + fileNameFromUrl(url).ToStdString() +
                       ". Error = " + std::to_string(code) + ": " + why,
                   url);
    }

    CHttpsServer m_server;
    CListenerRecorder m_job;
};

TEST_F(RefusedDownloadTest, ASoundFileLargerThanTheCatalogueSaysBeyondTheMarginIsRefused) {
    const std::string url = m_server.Url("/s/Stated.vsmp");
    // Within the margin: the stated size is rounded to whole kilobytes and may lag.
    const std::string near(1500, 'n');
    m_server.Serve("/s/Stated.vsmp", near);
    EXPECT_TRUE(Download(url));
    EXPECT_EQ(Content(url), near);

    const std::string limit = std::to_string(1024 + (1 << 20));
    for (const SReply::EMode mode : {SReply::kWhole, SReply::kUnsized}) {
        m_server.Set("/s/Stated.vsmp", {200, std::string(2 << 20, 'x'), {}, mode});
        ExpectRefused(url, 63, "the download is larger than " + limit + " bytes");
    }
}

// A sound file of no stated size, in the catalogue or not in it, is bounded as the largest
// sound the instrument can hold; the test takes a smaller one than the instrument's.
TEST_F(RefusedDownloadTest, ASoundFileOfNoStatedSizeLargerThanTheLargestSoundBeyondTheMarginIsRefused) {
    SetUnsizedSoundBytes(64 << 10);
    const std::string limit = std::to_string((64 << 10) + (1 << 20));
    for (const std::string path : {"/s/Unsized.vsmp", "/s/Unlisted.vsmp"}) {
        const std::string url = m_server.Url(path);
        const std::string within(1 << 20, 'w');
        m_server.Serve(path, within);
        EXPECT_TRUE(Download(url)) << path;
        EXPECT_TRUE(Content(url) == within) << path;
        for (const SReply::EMode mode : {SReply::kWhole, SReply::kUnsized}) {
            m_server.Set(path, {200, std::string(2 << 20, 'x'), {}, mode});
            ExpectRefused(url, 63, "the download is larger than " + limit + " bytes");
        }
    }
}

TEST_F(RefusedDownloadTest, ASoundFileRedirectedAwayFromHttpsOrInALoopIsRefusedAtOnce) {
    CHttpsServer plain(CHttpsServer::ECertificate::kNone);
    plain.Serve("/s/Pad.vsmp", "plain");
    m_server.Set("/s/Pad.vsmp", {302, "", plain.Url("/s/Pad.vsmp")});
    ExpectRefused(m_server.Url("/s/Pad.vsmp"), 1,
                  "the server redirected to an address that is not HTTPS: " + plain.Url("/s/Pad.vsmp"));
    EXPECT_EQ(plain.Requests("/s/Pad.vsmp"), 0);

    m_server.Set("/s/Loop.vsmp", {302, "", m_server.Url("/s/Loop.vsmp")});
    ExpectRefused(m_server.Url("/s/Loop.vsmp"), 47, "the server redirected more than 5 times");
    EXPECT_EQ(m_server.Requests("/s/Loop.vsmp"), kMaxRedirects + 1);
}

TEST_F(RefusedDownloadTest, ASoundFileWhoseCertificateCannotBeVerifiedSaysWhy) {
    for (const auto certificate :
         {CHttpsServer::ECertificate::kUnknownCa, CHttpsServer::ECertificate::kOtherHost}) {
        CHttpsServer server(certificate);
        server.Serve("/s/Pad.vsmp", "payload");
        ExpectRefused(server.Url("/s/Pad.vsmp"), 60, kNotVerified);
        EXPECT_EQ(server.Requests("/s/Pad.vsmp"), 0);
    }
}

} // namespace
} // namespace SoundLibraryTest
