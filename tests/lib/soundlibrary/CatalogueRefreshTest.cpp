#include "tests/lib/soundlibrary/ServiceFixture.h"

#include <wx/filefn.h>

namespace SoundLibraryTest {
namespace {

using TestSupport::CHttpsServer;

const std::string kPath = "/tolvane_sound_libraries.xml";
const std::string kOld =
    Document(R"(<sound_libraries><lib name="Old" type="sample"/></sound_libraries>)", "old");

class CatalogueRefreshTest : public ServiceTest {
protected:
    std::vector<std::string> LibraryNames() {
        std::vector<Category> banks;
        std::vector<std::string> names;
        std::vector<SoundItem> items;
        m_library->GetSounds(-2, "sample", MakeCategoryID(-1, 0), items);
        names.push_back(m_library->XmlDateString().ToStdString());
        m_library->GetCategories("sample", banks);
        for (const Category& bank : banks)
            names.push_back(bank.name.ToStdString());
        return names;
    }
    // Nothing of a transfer is left beside the copy.
    void ExpectNoLeftovers() {
        EXPECT_FALSE(wxFileExists(CataloguePath() + ".download"));
        EXPECT_FALSE(wxFileExists(CataloguePath() + ".download.tmp"));
    }
    std::vector<std::string> Statuses() { return m_status.Lines(); }

    TestSupport::CScriptedDialogs m_dialogs;
};

TEST_F(CatalogueRefreshTest, StartUpFetchesTheCatalogueAndTellsTheListeners) {
    CHttpsServer server;
    server.Set(kPath, {200, kCatalogue, {}, CHttpsServer::SReply::kHeld});
    SetCatalogueHost(server.Host());
    Start();
    server.OpenGate();
    ASSERT_TRUE(m_listener.WaitFor("updated"));
    EXPECT_EQ(m_listener.Lines(), std::vector<std::string>{"updated"});
    EXPECT_EQ(Statuses().back(), "0 Sound Library Updated");
    EXPECT_EQ(Copy(), kCatalogue);
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"2024-05-01 10:00", "Ensembles", "Solo", "Air"}));
    EXPECT_TRUE(wxDirExists(UserData() + "/DownloadTemp"));
    ExpectNoLeftovers();
}

TEST_F(CatalogueRefreshTest, ARefreshSaysWhatItDidAndFetchesOnlyACopyFromThePast) {
    CHttpsServer server;
    server.Serve(kPath, kCatalogue);
    SetCatalogueHost(server.Host());
    WriteCopy(kOld, 3600);
    Start();
    ASSERT_TRUE(m_listener.WaitFor("updated"));
    EXPECT_EQ(server.Requests(kPath), 0);
    EXPECT_EQ(Statuses().back(), "0 Using Cached Sound Library");
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"old"}));

    ASSERT_TRUE(WaitIdle());
    m_status.Clear();
    m_listener.Clear();
    m_library->Refresh(false);
    ASSERT_TRUE(m_listener.WaitFor("updated"));
    EXPECT_EQ(Statuses(),
              (std::vector<std::string>{"0 Updating Sound Library...", "0 Using Cached Sound Library"}));
    EXPECT_EQ(server.Requests(kPath), 0);

    ASSERT_TRUE(WaitIdle());
    m_status.Clear();
    m_listener.Clear();
    m_library->Refresh(true);
    ASSERT_TRUE(m_listener.WaitFor("updated"));
    EXPECT_EQ(Statuses(),
              (std::vector<std::string>{"0 Updating Sound Library...", "0 Sound Library Updated"}));
    EXPECT_EQ(server.Requests(kPath), 1);
    EXPECT_EQ(Copy(), kCatalogue);
}

TEST_F(CatalogueRefreshTest, AnUnreachableHostEndsInTheCachedCopyWithoutABox) {
    WriteCopy(kOld, -3600);
    Start();
    ASSERT_TRUE(m_listener.WaitFor("updated"));
    EXPECT_EQ(Statuses().back(), "0 Using Cached Sound Library");
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"old"}));
    TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(m_dialogs.boxes.empty());
    ExpectNoLeftovers();
}

TEST_F(CatalogueRefreshTest, WithoutACopyOrANetworkTheCatalogueStaysEmpty) {
    Start();
    ASSERT_TRUE(m_listener.WaitFor("updated"));
    EXPECT_EQ(Statuses().back(), "0 Using Cached Sound Library");
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{""}));
    EXPECT_FALSE(wxFileExists(CataloguePath()));
}

TEST_F(CatalogueRefreshTest, AFailedCutOrUnreadableDownloadKeepsTheCopyAndTheModel) {
    using SReply = CHttpsServer::SReply;
    struct SCase {
        const char* what;
        CHttpsServer::ECertificate certificate;
        SReply reply;
    };
    const std::vector<SCase> cases = {
        {"404", CHttpsServer::ECertificate::kTrusted, {404, "gone"}},
        {"500", CHttpsServer::ECertificate::kTrusted, {500, kCatalogue}},
        {"body cut short",
         CHttpsServer::ECertificate::kTrusted,
         {200, kCatalogue.substr(0, 100), {}, SReply::kTruncated}},
        {"stall", CHttpsServer::ECertificate::kTrusted, {200, kCatalogue.substr(0, 100), {}, SReply::kStall}},
        {"not XML",
         CHttpsServer::ECertificate::kTrusted,
         {200, kCatalogue.substr(0, kCatalogue.size() - 20)}},
        {"not a catalogue", CHttpsServer::ECertificate::kTrusted, {200, "<html><body>Sign in</body></html>"}},
        {"unknown authority", CHttpsServer::ECertificate::kUnknownCa, {200, kCatalogue}},
        {"another host's certificate", CHttpsServer::ECertificate::kOtherHost, {200, kCatalogue}},
    };
    for (const SCase& test : cases) {
        CHttpsServer server(test.certificate);
        server.Set(kPath, test.reply);
        SetCatalogueHost(server.Host());
        WriteCopy(kOld, -3600);
        m_status.Clear();
        m_listener.Clear();
        Start();
        if (test.reply.mode == SReply::kStall) {
            ASSERT_TRUE(PassAStall(server, kPath)) << test.what;
        }
        ASSERT_TRUE(m_listener.WaitFor("updated")) << test.what;
        EXPECT_EQ(Statuses().back(), "0 Using Cached Sound Library") << test.what;
        EXPECT_EQ(Copy(), kOld) << test.what;
        EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"old"})) << test.what;
        ExpectNoLeftovers();
        m_library.reset();
    }
    TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(m_dialogs.boxes.empty());
}

TEST_F(CatalogueRefreshTest, ParseErrorsAreShownAfterwardsOnTheMainThread) {
    const std::string damaged = Document(
        R"(<sound_libraries><lib name="L" type="sample"><bank category="1"/></lib></sound_libraries>)");
    CHttpsServer server;
    server.Serve(kPath, damaged);
    SetCatalogueHost(server.Host());
    WriteCopy(Document("<tools/>"), -3600);
    Start();
    ASSERT_TRUE(m_listener.WaitFor("updated"));
    // Nothing was shown while the parses ran: the boxes wait for the main loop.
    EXPECT_TRUE(m_dialogs.boxes.empty());
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return m_dialogs.boxes.size() == 2; }));
    EXPECT_EQ(m_dialogs.boxes[0].message, "Bad XML format expected 'sound_libraries' tag");
    EXPECT_EQ(m_dialogs.boxes[1].message,
              "Bad XML format. bank attribute 'category' malformed. Expected format \"x,y\"");
    for (const auto& box : m_dialogs.boxes) {
        EXPECT_EQ(box.caption, "XML parsing error");
        EXPECT_EQ(box.style, wxOK | wxICON_INFORMATION);
    }
    EXPECT_EQ(Copy(), damaged);
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"2024-05-01 10:00"}));
}

TEST_F(CatalogueRefreshTest, ADownloadFolderThatCannotBeMadeIsShownAndTheServiceRuns) {
    TestSupport::WriteFileBytes(m_dir.Path() / "DownloadTemp", "a file in the way");
    WriteCopy(kOld, 3600);
    Start();
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !m_dialogs.boxes.empty(); }));
    EXPECT_EQ(m_dialogs.boxes[0].message,
              "Error initializing Sound Library. Can not create directory " + UserData() + "/DownloadTemp/");
    EXPECT_EQ(m_dialogs.boxes[0].caption, "Error Initializing Sound Library");
    ASSERT_TRUE(m_listener.WaitFor("updated"));
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"old"}));
}

} // namespace
} // namespace SoundLibraryTest
