// The service at program exit: a refresh still running stops without its remaining steps,
// a parse of the catalogue ends within blocks of the stop, and its job thread never asks the toolkit
// for a folder, even when the instrument name list was already written and let go by the
// exit hook.
#include "lib/filemanager/InstrumentList.h"
#include "tests/lib/soundlibrary/ServiceFixture.h"

#include <wx/filefn.h>

#include <sstream>

namespace SoundLibraryTest {
namespace {

using TestSupport::CHttpsServer;

const std::string kHeldPath = kCataloguePath;

class ServiceStopTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        m_server.Set(kHeldPath, {200, kCatalogue, {}, CHttpsServer::SReply::kHeld});
        SetCatalogueHost(m_server.Host());
        Start();
        ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return m_server.Requests(kHeldPath) == 1; }));
    }
    void TearDown() override {
        m_server.OpenGate();
        ServiceTest::TearDown();
    }

    CHttpsServer m_server;
};

TEST_F(ServiceStopTest, ARefreshStoppedWhileItDownloadsDoesNothingMore) {
    m_library.reset();
    EXPECT_EQ(m_status.Lines(), std::vector<std::string>{"0 Updating Sound Library..."});
    EXPECT_TRUE(m_listener.Lines().empty());
    EXPECT_FALSE(wxFileExists(CataloguePath()));
}

TEST_F(ServiceStopTest, AListMadeAgainOnTheJobThreadKeepsNoFile) {
    const wxString names = Quarn::GetFileName();
    // What the exit hook does while the refresh still waits.
    Quarn::CInstrumentList::S_Destroy();
    if (wxFileExists(names)) {
        ASSERT_TRUE(wxRemoveFile(names));
    }
    m_server.OpenGate();
    ASSERT_TRUE(m_listener.WaitFor("updated"));
    // The refresh recorded the catalogue's names in a list it made again; letting that go
    // writes no file.
    Quarn::CInstrumentList::S_Destroy();
    EXPECT_FALSE(wxFileExists(names)) << "the job thread found the names file's folder";
}

// The bytes this process has read from files so far.
size_t BytesRead() {
    std::istringstream io(TestSupport::ReadFileBytes("/proc/self/io"));
    std::string key;
    size_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

using ServiceStopDuringParseTest = ServiceTest;

// Some 7 MB of 360,000 nodes, whose parse takes seconds under the sanitizers and a good part of
// one in an optimised build. The stop comes once the parse has read its first megabyte, with
// megabytes of the file still unread. The
// parse reads the file in blocks of 64 KiB and hears a stop before each (a stop within one
// block is counted in the reader's own test); here the stop has to reach it, so that what is
// read after it is a few blocks at most, whatever the time the sanitizers take.
TEST_F(ServiceStopDuringParseTest, AParseOfALargeCatalogueEndsWithinBlocksOfTheStop) {
    const std::string catalogue = LargeCatalogue(7 << 20, "kept");
    WriteCopy(catalogue, 3600);
    const size_t readBefore = BytesRead();
    Start();
    ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return BytesRead() > readBefore + (1 << 20); }));
    const size_t readAtStop = BytesRead();
    ASSERT_LT(readAtStop - readBefore + (2 << 20), catalogue.size()) << "the parse had read almost all";
    m_library.reset();
    EXPECT_LT(BytesRead() - readAtStop, size_t{8} << 16) << "read after the stop";
    EXPECT_TRUE(m_status.Lines().empty()) << testing::PrintToString(m_status.Lines());
}

} // namespace
} // namespace SoundLibraryTest
