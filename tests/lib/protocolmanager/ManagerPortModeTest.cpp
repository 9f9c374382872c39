// The protocol manager with the port manager of each mode.
#include "lib/product/Generic.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/Manager.h"
#include "lib/protocolmanager/PortManagerMulti.h"
#include "tests/lib/filemanager/FileManagerPeer.h"
#include "tests/lib/protocolmanager/RecordingProgress.h"
#include "tests/lib/protocolmanager/ScriptedProbeList.h"
#include "tests/lib/protocolmanager/SimBus.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Quarn::ProtocolManager;
using ProtocolManagerTest::CRecordingProgress;
using ProtocolManagerTest::CScriptedProbeList;
using ProtocolManagerTest::CSimBus;

// Writes down the connection's opening and closing; listens to every partition.
class CRecordingApp : public Quarn::ProtocolManager::ICallback {
public:
    // Goes through the manager pointer, which Start sets only after the constructor has returned,
    // so this notice has to arrive later, from the event loop.
    void OnPartitionRegistration() override {
        for (uint32_t i = 0; i < manager->GetFileManager()->GetPartitionCnt(); ++i)
            manager->RegisterCallback(i, &listener);
    }
    // The result is logged as its number, so a successful opening reads "opened 0" in the exact
    // comparisons below.
    void OnUSBOpened(EResult result) override { calls.push_back("opened " + std::to_string(result)); }
    void OnUSBClosed() override { calls.push_back("closed"); }
    void OnProtocolNotSupported(const wxString&) override {}
    void OnReady(EResult) override {}
    void OnBusy() override {}
    // Counted apart from calls, so that a shutdown notice would not disturb the sequence of
    // openings and closings the tests compare.
    void OnShutdown() override { ++shutdowns; }
    void SetStatusLabel(const wxString&, int) override {}
    void OnProtocolEvent(wxEvent&) override {}
    // The dialog text lands in the same list as the connection events, so an unexpected error
    // makes the comparison of calls fail and shows its message.
    void OnErrorDialog(const wxString& text, const wxString&) override {
        calls.push_back(text.ToStdString());
    }
    void OnPartitionCheck(unsigned, ECheckResult, const wxString&) override {}

    // Not owned. It stays null until Start has made the manager.
    CManager* manager = nullptr;
    FileManagerTest::CRecordingListener listener;
    std::vector<std::string> calls;
    int shutdowns = 0;
};

class ManagerPortModeTest : public testing::Test {
protected:
    // Registered once for the suite, under the product id of the simulated instrument, so that the
    // connection finds a model for it.
    static void SetUpTestSuite() {
        Quarn::Product::g_product.RegisterFamily(
            CSimBus::SupportedModel().productId,
            {[](const Quarn::Product::SCaps& caps, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<Quarn::Product::CGeneric>(caps);
                 return Quarn::Product::kResultOk;
             },
             nullptr});
    }
    // The manager goes first, while the application, the progress and the bus it was given still
    // exist. The dialog maker is global, so it is cleared for the next test; one test's maker also
    // captures a local variable by reference.
    void TearDown() override {
        m_manager.reset();
        SetProbeListDialogMaker(nullptr);
    }

    // Plugs the instrument in before the manager exists, so it is already on the bus when the
    // manager starts looking. If the constructor throws, m_manager stays empty and the
    // application's pointer stays null.
    void Start(EPortMode mode) {
        m_sim.Instrument().Plug();
        auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& config,
                                  Quarn::FileManager::IFileCache* cache) {
            return std::unique_ptr<Quarn::FileManager::CFileManager>(
                std::make_unique<FileManagerTest::CFileManagerPeer>(port, config, cache));
        };
        m_manager = std::make_unique<CManager>(
            Quarn::USB::CDeviceSpec(CSimBus::SupportedModel().productId, Dufa::USB::kInterfaceMain),
            kSpecFileTransfer | kSpecDisplay, 0, m_app, m_progress, Quarn::FileManager::SConfig(),
            makeFileManager, m_sim.MakeBackend(), mode);
        m_app.manager = m_manager.get();
    }

    CSimBus m_sim{CSimBus::SupportedModel()};
    CRecordingApp m_app;
    CRecordingProgress m_progress;
    std::unique_ptr<CManager> m_manager;
};

TEST_F(ManagerPortModeTest, ModeZeroHoldsTheSinglePortManager) {
    Start(kPortModeSingle);
    EXPECT_EQ(m_manager->GetPortMode(), kPortModeSingle);
    // A pointer cast gives null on the wrong type instead of throwing, so this checks which port
    // manager the mode selected.
    EXPECT_NE(dynamic_cast<const CPortManager*>(&m_manager->GetPortManager()), nullptr);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !m_app.calls.empty(); }));
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"opened 0"}));
}

TEST_F(ManagerPortModeTest, ModeOneConnectsThroughTheSelector) {
    // The maker has to be installed before Start, because constructing the manager in this mode
    // throws without one.
    SetProbeListDialogMaker([] { return std::make_unique<CScriptedProbeList>(); });
    Start(kPortModeMulti);
    EXPECT_EQ(m_manager->GetPortMode(), kPortModeMulti);
    ASSERT_NE(dynamic_cast<const CPortManagerMulti*>(&m_manager->GetPortManager()), nullptr);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !m_app.calls.empty(); }));
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"opened 0"}));
    EXPECT_TRUE(m_manager->IsConnected());

    m_sim.Instrument().Unplug();
    // "opened 0" is already in the list, so the wait is for a second entry.
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return m_app.calls.size() > 1; }));
    EXPECT_EQ(m_app.calls.back(), "closed");
    EXPECT_FALSE(m_manager->IsConnected());
}

TEST_F(ManagerPortModeTest, ChoosingAnotherInstrumentShutsTheConnectionDownBeforeOpeningIt) {
    // Only observes the dialog, which the maker hands over as a unique_ptr. It is filled in when
    // the maker runs.
    CScriptedProbeList* list = nullptr;
    SetProbeListDialogMaker([&list] {
        auto made = std::make_unique<CScriptedProbeList>();
        list = made.get();
        return made;
    });
    Start(kPortModeMulti);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !m_app.calls.empty(); }));
    // Differs from the first instrument only in its serial number, and is plugged in once the
    // first is connected, so the first connection can't have gone to it.
    auto second = CSimBus::SupportedModel();
    second.serialNumber = "SIM-0002";
    m_sim.AddInstrument(second).Plug();

    ASSERT_NE(list, nullptr);
    // Waits until both instruments are listed, then confirms the row that is not selected, which
    // is the one not connected. A failed ASSERT here leaves only the lambda, and the test body
    // carries on.
    list->answer = [](CScriptedProbeList& shown) {
        ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return shown.rows.size() == 2; }));
        const auto other =
            std::find_if(shown.rows.begin(), shown.rows.end(), [](const auto& row) { return !row.selected; });
        ASSERT_NE(other, shown.rows.end());
        shown.listener->OnOK(other->id);
    };
    m_manager->Select_OpenDialog();
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return m_app.calls.size() >= 3; }));
    // The shutdown run ends the first connection; the application hears no shutdown of its own.
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"opened 0", "closed", "opened 0"}));
    EXPECT_EQ(m_app.shutdowns, 0);
    // Both openings are logged alike, so the serial number is what tells that the second
    // instrument is now the connected one.
    EXPECT_EQ(m_manager->GetPortManager().GetDeviceCapExt().GetSerialNumber(), "SIM-0002");
    EXPECT_TRUE(m_manager->IsConnected());
}

TEST_F(ManagerPortModeTest, ModeOneNeedsTheDialogInstalled) {
    // No maker is installed here, since TearDown clears it after each test. The exception comes
    // out of the manager's constructor, inside Start.
    EXPECT_THROW(Start(kPortModeMulti), std::logic_error);
}

} // namespace
