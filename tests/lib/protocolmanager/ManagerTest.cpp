// The protocol manager connecting to the simulated instrument on the virtual bus.
#include "lib/protocolmanager/Manager.h"
#include "lib/product/Generic.h"
#include "lib/product/Product.h"
#include "lib/protocol/ctrl/CtrlMessages.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "tests/lib/filemanager/FileManagerPeer.h"
#include "tests/lib/protocolmanager/RecordingProgress.h"
#include "tests/lib/protocolmanager/SimBus.h"
#include "tests/support/EventLoop.h"
#include "tests/support/siminstrument/SimUI.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Quarn::ProtocolManager;
using ProtocolManagerTest::CRecordingProgress;
using ProtocolManagerTest::CSimBus;
using TestSupport::Sim::SFault;
using TestSupport::Sim::SModel;

// Instrument ids whose families the tests register.
constexpr uint16_t kSupportedId = 33;
constexpr uint16_t kOsRefusedId = 90;
constexpr uint16_t kVersionQueryRefusedId = 91;
constexpr uint16_t kUnknownId = 92;
constexpr uint16_t kNoLayoutId = 93;

// A model that reads only the first content layout, or none at all.
template <bool ReadsFirstLayout> class CTestModel : public Quarn::Product::CGeneric {
public:
    using CGeneric::CGeneric;
    bool ContentVersion_IsSupported(uint32_t version) const override {
        return ReadsFirstLayout && version == 0;
    }
};

template <typename TModel> Quarn::Product::SFamily Family() {
    return {[](const Quarn::Product::SCaps& caps, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                model = std::make_unique<TModel>(caps);
                return Quarn::Product::kResultOk;
            },
            nullptr};
}

void RegisterTestFamilies() {
    using namespace Quarn::Product;
    g_product.RegisterFamily(kSupportedId, Family<CTestModel<true>>());
    g_product.RegisterFamily(kNoLayoutId, Family<CTestModel<false>>());
    for (const auto& [id, result] : {std::pair{kOsRefusedId, kResultOSNotSupported},
                                     std::pair{kVersionQueryRefusedId, kResultVersionQueryRefused}})
        g_product.RegisterFamily(
            id, {[result](const SCaps&, std::unique_ptr<CProductBase>&) { return result; }, nullptr});
}

// The application: writes down what it hears, and registers a listener for every
// partition as soon as it may.
class CRecordingApp : public ICallback {
public:
    explicit CRecordingApp(std::unique_ptr<CManager>& manager) : m_manager(manager) {}

    void OnPartitionRegistration() override {
        Log("registration");
        for (uint32_t i = 0; i < m_manager->GetFileManager()->GetPartitionCnt(); ++i)
            m_manager->RegisterCallback(i, &listener);
    }
    void OnUSBOpened(EResult result) override { Log("opened " + std::to_string(result)); }
    void OnUSBClosed() override { Log("closed"); }
    void OnProtocolNotSupported(const wxString& text) override { Log("protocols: " + text.ToStdString()); }
    void OnReady(EResult result) override { Log("ready " + std::to_string(result)); }
    void OnBusy() override { Log("busy"); }
    void OnShutdown() override { Log("shutdown"); }
    void SetStatusLabel(const wxString& text, int kind) override {
        Log("label" + std::to_string(kind) + " " + text.ToStdString());
    }
    void OnProtocolEvent(wxEvent&) override {}
    void OnErrorDialog(const wxString& text, const wxString& title) override {
        Log("dialog " + title.ToStdString() + ": " + text.ToStdString());
    }
    void OnPartitionCheck(unsigned, ECheckResult, const wxString&) override {}

    bool Heard(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::vector<std::string> calls;
    FileManagerTest::CRecordingListener listener;

private:
    void Log(const std::string& call) { calls.push_back(call); }
    std::unique_ptr<CManager>& m_manager;
};

class ManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestFamilies(); }

    static SModel Model(uint16_t productId = kSupportedId) {
        SModel model = CSimBus::SupportedModel();
        model.productId = productId;
        model.osVersion = 307;
        model.build = 12;
        return model;
    }
    void Start(const SModel& model) {
        m_sim = std::make_unique<CSimBus>(model);
        m_sim->Instrument().Plug();
        const Quarn::USB::CDeviceSpec spec(
            {kSupportedId, kOsRefusedId, kVersionQueryRefusedId, kUnknownId, kNoLayoutId},
            Dufa::USB::kInterfaceMain);
        auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& config,
                                  Quarn::FileManager::CFileCache* cache) {
            return std::unique_ptr<Quarn::FileManager::CFileManager>(
                std::make_unique<FileManagerTest::CFileManagerPeer>(port, config, cache));
        };
        m_manager = std::make_unique<CManager>(spec, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX, 0, m_app,
                                               m_progress, Quarn::FileManager::SConfig(), makeFileManager,
                                               m_sim->MakeBackend());
    }
    bool WaitFor(const std::string& call) {
        return TestSupport::RunEventLoopUntil([&] { return m_app.Heard(call); });
    }
    // The protocols of the requests the instrument received, each run of one protocol once,
    // without the control protocol.
    std::vector<unsigned int> ProtocolRuns() const {
        std::vector<unsigned int> runs;
        for (const auto& received : m_sim->Instrument().Received())
            if (received.protocolId != Dufa::Port::kProtocolCtrl &&
                (runs.empty() || runs.back() != received.protocolId))
                runs.push_back(received.protocolId);
        return runs;
    }

    std::unique_ptr<CManager> m_manager;
    CRecordingApp m_app{m_manager};
    CRecordingProgress m_progress;
    std::unique_ptr<CSimBus> m_sim;
};

TEST_F(ManagerTest, ASupportedInstrumentConnectsRunsTheStartupQueueAndReportsReady) {
    Start(Model());
    EXPECT_EQ(m_manager->GetCommandErrorString(Quarn::FileManager::ICommand::kNotReady), "Not connected");
    ASSERT_TRUE(WaitFor("ready 0"));
    const std::vector<std::string> expected = {"label4 Connected to Korvo 3 v3.07 b12",
                                               "label0 Synchronizing...",
                                               "busy",
                                               "registration",
                                               "opened 0",
                                               "ready 0"};
    EXPECT_EQ(m_app.calls, expected);
    EXPECT_TRUE(m_manager->IsIdle());
    EXPECT_TRUE(m_manager->IsConnected());
    EXPECT_EQ(m_manager->GetProtocolVersion_FileTransfer(), 10);
    EXPECT_EQ(m_sim->Instrument().Family<TestSupport::Sim::CSimUI>().texts,
              (std::vector<TestSupport::Sim::CSimUI::SText>{{0, "Synchronizing..."}}));
    EXPECT_FALSE(m_sim->Instrument().Family<TestSupport::Sim::CSimUI>().claimed);
    // Display info, begin and text; the file transfer's start-up; MIDI extension on; display end.
    EXPECT_EQ(ProtocolRuns(), (std::vector<unsigned int>{6, 12, 13, 6}));
    // The listeners hear the ready state only once the whole start-up is over.
    ASSERT_FALSE(m_app.listener.events.empty());
    EXPECT_EQ(m_app.listener.events.back(), "state 0 0 Ready");
    EXPECT_TRUE(m_manager->GetFileManager()->GetPartitionConst(0)->IsInvalidateEnabled());

    m_sim->Instrument().Unplug();
    ASSERT_TRUE(WaitFor("closed"));
    EXPECT_EQ(m_app.calls.end()[-2], "label4 Not connected");
    EXPECT_FALSE(m_manager->IsConnected());
    EXPECT_EQ(m_manager->GetFileManager(), nullptr);
}

TEST_F(ManagerTest, ARefusedProductShowsWhyAndStartsNoRun) {
    const wxString updates =
        wxString("\n\nPlease visit ") + kMakerWebAddress + " for the latest software updates.";
    struct SCase {
        uint16_t id;
        std::string text;
    };
    const SCase cases[] = {
        {kUnknownId, "Connected product is not supported. Please check about box for supported products."},
        {kOsRefusedId,
         "The OS version of the connected Korvo 3 is not supported.\n\nPlease check about box for "
         "supported OS versions."},
        {kVersionQueryRefusedId, "Unable to connect product. Unknown error."},
    };
    for (const SCase& c : cases) {
        m_progress.calls.clear();
        m_app.calls.clear();
        Start(Model(c.id));
        ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !m_progress.calls.empty(); }));
        EXPECT_EQ(m_progress.calls, (std::vector<std::string>{"dialog Product Not Supported: " + c.text +
                                                              updates.ToStdString()}));
        EXPECT_TRUE(m_app.calls.empty());
        EXPECT_TRUE(m_manager->IsIdle());
        EXPECT_EQ(m_manager->GetFileManager(), nullptr);
        m_manager.reset();
    }
}

TEST_F(ManagerTest, AnInstrumentLackingAProtocolIsRefusedWithTheList) {
    SModel model = Model();
    model.protocols.erase(Dufa::Port::kProtocolMIDIX);
    Start(model);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !m_app.calls.empty(); }));
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{
                               "protocols: The connected Korvo 3 (v3.07) does not support required "
                               "protocols:\n\nMIDIX protocol is not supported.\n\n\nPlease visit " +
                               std::string(kMakerWebAddress) + " for the latest software updates."}));
    EXPECT_TRUE(m_manager->IsIdle());
}

TEST_F(ManagerTest, AProtocolQueryThatTimesOutStillReachesTheOpening) {
    Start(Model());
    m_sim->Instrument().Inject(Dufa::Port::kProtocolCtrl, Dufa::Protocol::Ctrl::kQryProtocol,
                               SFault::NoReply());
    const auto& ports = static_cast<const CPortManager&>(m_manager->GetPortManager());
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return ports.IsQueryPending(); }));
    ports.GetCtrlProtocol()->Notify(); // the reply timer expires
    ASSERT_EQ(m_app.calls.size(), 1u);
    EXPECT_EQ(m_app.calls[0],
              "protocols: The connected Korvo 3 (v3.07) does not support required protocols:\n\n"
              "FileTransfer protocol is not supported.\nUI Protocol is not supportedMIDIX protocol "
              "is not supported.\n\n\nPlease visit " +
                  std::string(kMakerWebAddress) + " for the latest software updates.");
    EXPECT_TRUE(m_manager->IsIdle());
}

TEST_F(ManagerTest, ARefusedContentVersionEndsTheStartupAndGivesThePortUp) {
    SModel model = Model();
    model.contentVersion = 7;
    Start(model);
    ASSERT_TRUE(WaitFor("ready 1"));
    const std::string refusal =
        "dialog Vesk Sound Manager Is Outdated: Your version of Vesk Sound Manager cannot "
        "handle the content layout of the connected Vesk instrument.\n\nPlease upgrade Vesk "
        "Sound Manager by visiting " +
        std::string(kMakerWebAddress) + ".";
    const std::vector<std::string> expected = {"label4 Connected to Korvo 3 v3.07 b12",
                                               "label0 Synchronizing...",
                                               "busy",
                                               "registration",
                                               refusal,
                                               "opened 1",
                                               "ready 1"};
    EXPECT_EQ(std::vector<std::string>(m_app.calls.begin(), m_app.calls.begin() + 7), expected);
    EXPECT_TRUE(m_manager->IsIdle());
}

TEST_F(ManagerTest, ALayoutRefusedFromInsideTheQueryEndsTheStartupToo) {
    // File transfer 7 has no content-version query: version 0 is reported at once.
    SModel model = Model(kNoLayoutId);
    model.protocols[Dufa::Port::kProtocolFileTransfer] = 7;
    Start(model);
    ASSERT_TRUE(WaitFor("ready 1"));
    EXPECT_TRUE(m_app.Heard("opened 1"));
    EXPECT_TRUE(m_manager->IsIdle());
    // Nothing of the start-up runs after the refusal: the display is never released.
    EXPECT_TRUE(m_sim->Instrument().Family<TestSupport::Sim::CSimUI>().claimed);
}

} // namespace
