// The service at program exit: a refresh still running stops without its remaining steps,
// a parse of the catalogue ends within a second, and its job thread never asks the toolkit
// for a folder, even when the instrument name list was already written and let go by the
// exit hook.
#include "lib/filemanager/InstrumentList.h"
#include "tests/lib/soundlibrary/ServiceFixture.h"

#include <wx/filefn.h>

#include <chrono>
#include <filesystem>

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

// Whether this process holds the file open and has read from it.
bool BeingRead(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error)) {
        if (fs::read_symlink(entry.path(), error) != path)
            continue;
        const std::string info =
            TestSupport::ReadFileBytes("/proc/self/fdinfo/" + entry.path().filename().string());
        if (info.rfind("pos:\t0\n", 0) != 0)
            return true;
    }
    return false;
}

using ServiceStopDuringParseTest = ServiceTest;

// Some 8 MB, whose parse takes seconds under the sanitizers.
TEST_F(ServiceStopDuringParseTest, AParseOfALargeCatalogueEndsWithinASecondOfTheStop) {
    WriteCopy(RealisticCatalogue(25000, "kept"), 3600);
    Start();
    ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return BeingRead(CataloguePath().ToStdString()); }));
    const auto start = std::chrono::steady_clock::now();
    m_library.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(m_status.Lines().empty()) << testing::PrintToString(m_status.Lines());
}

} // namespace
} // namespace SoundLibraryTest
