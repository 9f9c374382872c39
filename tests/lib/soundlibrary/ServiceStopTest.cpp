// The service at program exit: a refresh still running stops without its remaining steps,
// and its job thread never asks the toolkit for a folder, even when the instrument name
// list was already written and let go by the exit hook.
#include "lib/filemanager/InstrumentList.h"
#include "tests/lib/soundlibrary/ServiceFixture.h"

#include <wx/filefn.h>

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

} // namespace
} // namespace SoundLibraryTest
