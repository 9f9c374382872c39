#include "lib/protocol/ctrl/CtrlProtocol.h"
#include "lib/protocol/ctrl/CtrlMessages.h"
#include "lib/protocol/usb/PortUSBEvent.h"
#include "tests/support/siminstrument/SimConnection.h"

#include <gtest/gtest.h>

namespace {

using Quarn::Protocol::Ctrl::CCtrlProtocol;
using Quarn::Protocol::Ctrl::ICtrlProtocol;
using TestSupport::Sim::CSimConnection;
using TestSupport::Sim::SFault;

class CRecordingCallback : public ICtrlProtocol {
public:
    void OnProtocolInfo(EResult result) override { results.push_back(result); }
    std::vector<EResult> results;
};

class CtrlProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sim.Instrument().Model().protocols = {{6, 1}, {12, 8}};
        ASSERT_TRUE(m_sim.Connect());
        m_client = std::make_unique<CCtrlProtocol>(&m_sim.Port(), &m_callback);
    }

    bool WaitForResults(size_t count) {
        return m_sim.WaitFor([&] { return m_callback.results.size() >= count; });
    }

    CSimConnection m_sim;
    CRecordingCallback m_callback;
    std::unique_ptr<CCtrlProtocol> m_client;
};

TEST_F(CtrlProtocolTest, KnowsNothingBeforeTheReplyAndTheInstrumentsListAfterIt) {
    EXPECT_FALSE(m_client->IsSupported(Dufa::Port::kProtocolFileTransfer));
    EXPECT_EQ(m_client->GetVersion(Dufa::Port::kProtocolFileTransfer), 0xFFFFFFFFu);

    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0);
    EXPECT_EQ(m_client->GetProtocolInfoAsync(), 2) << "a second query while the first waits";
    ASSERT_TRUE(WaitForResults(1));

    EXPECT_EQ(m_callback.results, std::vector{ICtrlProtocol::kInfoStored});
    EXPECT_FALSE(m_client->IsRunning()) << "the reply stops the reply timer";
    EXPECT_TRUE(m_client->IsSupported(Dufa::Port::kProtocolFileTransfer));
    EXPECT_EQ(m_client->GetVersion(Dufa::Port::kProtocolFileTransfer), 8u);
    EXPECT_TRUE(m_client->IsSupported(Dufa::Port::kProtocolUI));
    EXPECT_FALSE(m_client->IsSupported(Dufa::Port::kProtocolInstrCtrl));
    const auto queries =
        std::count_if(m_sim.Instrument().Received().begin(), m_sim.Instrument().Received().end(),
                      [](const auto& received) { return received.protocolId == 7; });
    EXPECT_EQ(queries, 1) << "the refused second query sent nothing";
}

TEST_F(CtrlProtocolTest, TimeoutKeepsTheQueryPendingUntilReset) {
    m_sim.Instrument().Inject(Dufa::Port::kProtocolCtrl, Dufa::Protocol::Ctrl::kQryProtocol,
                              SFault::NoReply());
    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0);
    ASSERT_TRUE(m_client->IsRunning()) << "the reply timer waits for the answer";
    m_client->Notify(); // the reply timer expires

    EXPECT_EQ(m_callback.results, std::vector{ICtrlProtocol::kNoReply});
    EXPECT_EQ(m_client->GetProtocolInfoAsync(), 2);
    m_client->Reset();
    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0);
    ASSERT_TRUE(WaitForResults(2));
    EXPECT_EQ(m_callback.results.back(), ICtrlProtocol::kInfoStored);
}

TEST_F(CtrlProtocolTest, ClosingThePortForgetsTheList) {
    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0);
    ASSERT_TRUE(WaitForResults(1));
    m_sim.Instrument().Unplug();
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_sim.Events(Quarn::Port::EVT_PORTUSB_CLOSED) == 1; }));

    for (unsigned int id = 0; id < Dufa::Port::kSlotCount; ++id)
        EXPECT_FALSE(m_client->IsSupported(static_cast<Dufa::Port::EProtocolID>(id))) << id;
}

} // namespace
