// The service at program exit: a refresh still running stops without its remaining steps,
// a parse of the catalogue ends within a second, and its job thread never asks the toolkit
// for a folder, even when the instrument name list was already written and let go by the
// exit hook.
#include "lib/filemanager/InstrumentList.h"
#include "tests/lib/soundlibrary/ServiceFixture.h"

#include <wx/filefn.h>

#include <unistd.h>

#include <chrono>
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

// The bytes of memory this process holds.
size_t ResidentBytes() {
    size_t pages = 0, resident = 0;
    std::istringstream(TestSupport::ReadFileBytes("/proc/self/statm")) >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

using ServiceStopDuringParseTest = ServiceTest;

// Some 7 MB of 360,000 nodes, whose parse takes seconds under the sanitizers. The stop comes
// once the parse has built part of the tree.
TEST_F(ServiceStopDuringParseTest, AParseOfALargeCatalogueEndsWithinASecondOfTheStop) {
    WriteCopy(LargeCatalogue(7 << 20, "kept"), 3600);
    const size_t before = ResidentBytes();
    Start();
    ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return ResidentBytes() > before + (32 << 20); }));
    const auto start = std::chrono::steady_clock::now();
    m_library.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(m_status.Lines().empty()) << testing::PrintToString(m_status.Lines());
}

} // namespace
} // namespace SoundLibraryTest
