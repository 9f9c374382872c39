// The single-port manager against the simulated instrument on the virtual bus.
#include "lib/protocolmanager/PortManager.h"
#include "lib/protocol/ctrl/CtrlMessages.h"
#include "lib/protocol/usb/PortUSB.h"
#include "lib/usb/virtual/VirtualBus.h"
#include "tests/lib/protocolmanager/SimBus.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Quarn::ProtocolManager;
using ProtocolManagerTest::CSimBus;
using TestSupport::Sim::SFault;
using TestSupport::Sim::SModel;

class CRecordingPortOwner : public IPortManager {
public:
    void OnPortOpened() override { calls.push_back("opened"); }
    void OnPortClosed() override { calls.push_back("closed"); }
    void OnPortError(const wxString& text) override { calls.push_back("error " + text.ToStdString()); }
    void OnPortErrorDialog(const wxString& text, const wxString& title) override {
        calls.push_back("dialog " + title.ToStdString() + ": " + text.ToStdString());
    }
    void Select_OnShutdownRequest() override {}
    std::vector<std::string> calls;
};

class PortManagerTest : public testing::Test {
protected:
    // Plugs the instrument in and starts a port manager that accepts the interface type.
    void Start(const SModel& model, Dufa::USB::EInterfaceType type = Dufa::USB::kInterfaceMain) {
        m_sim = std::make_unique<CSimBus>(model);
        m_nativeId = m_sim->Instrument().Plug();
        const Quarn::USB::CDeviceSpec spec(model.productId, type);
        m_manager = std::make_unique<CPortManager>(m_owner, spec, m_sim->MakeBackend());
    }
    bool WaitForCalls(size_t count) {
        return TestSupport::RunEventLoopUntil([&] { return m_owner.calls.size() >= count; });
    }

    CRecordingPortOwner m_owner;
    std::unique_ptr<CSimBus> m_sim;
    uint32_t m_nativeId = 0;
    std::unique_ptr<CPortManager> m_manager;
};

TEST_F(PortManagerTest, AnOpenedInstrumentIsReportedWithItsProtocolsAndClosesAgain) {
    SModel model = CSimBus::SupportedModel();
    model.osVersion = 307;
    model.build = 12;
    Start(model);
    EXPECT_EQ(&m_manager->GetDeviceCapExt(), &CDeviceCapExt::g_nullCapExt);
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"opened"}));
    EXPECT_FALSE(m_manager->IsQueryPending());
    EXPECT_TRUE(m_manager->GetPort()->IsConnected());

    const CDeviceCapExt& caps = m_manager->GetDeviceCapExt();
    EXPECT_EQ(caps.GetProductName(), "Korvo 3");
    EXPECT_EQ(caps.GetVersion(), 307);
    EXPECT_EQ(caps.GetBuild(), 12);
    for (unsigned int id = 0; id < Dufa::Port::kSlotCount; ++id) {
        const auto listed = model.protocols.find(id);
        const auto protocol = static_cast<Dufa::Port::EProtocolID>(id);
        EXPECT_EQ(caps.Protocol_IsSupported(protocol), listed != model.protocols.end()) << id;
        EXPECT_EQ(caps.Protocol_GetVersion(protocol),
                  listed != model.protocols.end() ? int(listed->second) : 0)
            << id;
    }

    // The unplugging may also report the failed read that it causes.
    m_sim->Instrument().Unplug();
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] {
        return std::find(m_owner.calls.begin(), m_owner.calls.end(), "closed") != m_owner.calls.end();
    }));
    EXPECT_EQ(&m_manager->GetDeviceCapExt(), &CDeviceCapExt::g_nullCapExt);
}

TEST_F(PortManagerTest, AProtocolQueryThatTimesOutStillOpensWithNoProtocol) {
    Start(CSimBus::SupportedModel());
    m_sim->Instrument().Inject(Dufa::Port::kProtocolCtrl, Dufa::Protocol::Ctrl::kQryProtocol,
                               SFault::NoReply());
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return m_manager->IsQueryPending(); }));
    m_manager->GetCtrlProtocol()->Notify(); // the reply timer expires
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"opened"}));
    EXPECT_FALSE(m_manager->IsQueryPending());
    for (unsigned int id = 0; id < Dufa::Port::kSlotCount; ++id) {
        EXPECT_FALSE(
            m_manager->GetDeviceCapExt().Protocol_IsSupported(static_cast<Dufa::Port::EProtocolID>(id)));
        EXPECT_EQ(m_manager->GetDeviceCapExt().Protocol_GetVersion(static_cast<Dufa::Port::EProtocolID>(id)),
                  0);
    }
}

TEST_F(PortManagerTest, OnlyTheMainInterfaceIsQueriedAndUnknownOnesAreRefused) {
    const std::string refused = "dialog Instrument OS Not Supported: The OS version in the instrument is not "
                                "supported by this application.\nPlease upgrade instrument OS and try again.";
    struct SCase {
        std::optional<uint16_t> type;
        std::vector<std::string> calls;
    };
    const SCase cases[] = {{1, {}}, {2, {}}, {5, {refused}}, {std::nullopt, {refused}}};
    for (const SCase& c : cases) {
        SModel model = CSimBus::SupportedModel();
        model.interfaceType = c.type;
        m_owner.calls.clear();
        Start(model, Dufa::USB::kAnyInterface);
        ASSERT_TRUE(
            TestSupport::RunEventLoopUntil([&] { return m_sim->Bus().OpenAttempts(m_nativeId) > 0; }));
        // Turns of the loop in which a query, had one started, would have been answered.
        TestSupport::RunEventLoopUntil([&] { return !m_owner.calls.empty(); },
                                       std::chrono::milliseconds(300));
        EXPECT_EQ(m_owner.calls, c.calls) << (c.type ? *c.type : -1);
        EXPECT_FALSE(m_manager->IsQueryPending());
        EXPECT_EQ(&m_manager->GetDeviceCapExt(), &CDeviceCapExt::g_nullCapExt);
        m_manager.reset();
    }
}

TEST_F(PortManagerTest, AnInstrumentHeldByAnotherProgramIsReportedAsInUse) {
    m_sim = std::make_unique<CSimBus>(CSimBus::SupportedModel());
    m_nativeId = m_sim->Instrument().Plug();
    m_sim->Bus().Hold(m_nativeId, true);
    m_manager = std::make_unique<CPortManager>(
        m_owner, Quarn::USB::CDeviceSpec(m_sim->Instrument().Model().productId, Dufa::USB::kInterfaceMain),
        m_sim->MakeBackend());
    ASSERT_TRUE(WaitForCalls(2));
    EXPECT_EQ(m_owner.calls[0], "error USB error: Device already opened by another application");
    EXPECT_EQ(
        m_owner.calls[1],
        "dialog Unable To Contact Instrument: Unable to contact the Vesk instrument connected to the "
        "USB-port. "
        "The instrument appears to be in use by another application.\n\nPlease make sure that you have no "
        "other Vesk applications running, then re-connect instrument or restart this application.");
    m_manager.reset();
}

} // namespace
