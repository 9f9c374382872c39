/*
 * The tests run the real control protocol client over a port whose other end is a simulated
 * instrument. Each fault is injected before the query it is meant for; the client then asks, and
 * the test waits on a condition over the recorded results or the port's events. What the
 * instrument received or refused is checked on its side, and what reached the client on the
 * callback's side.
 */
#include "tests/support/siminstrument/SimConnection.h"

#include "lib/protocol/ctrl/CtrlMessages.h"
#include "lib/protocol/ctrl/CtrlProtocol.h"
#include "lib/protocol/usb/PortUSBEvent.h"

#include <gtest/gtest.h>

namespace {

using Quarn::Protocol::Ctrl::CCtrlProtocol;
using Quarn::Protocol::Ctrl::ICtrlProtocol;
using TestSupport::Sim::CSimConnection;
using TestSupport::Sim::SFault;

constexpr unsigned int kQuery = Dufa::Protocol::Ctrl::kQryProtocol;

class CCounting : public ICtrlProtocol {
public:
    void OnProtocolInfo(EResult result) override { results.push_back(result); }
    std::vector<EResult> results;
};

class SimInstrumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps GoogleTest from running the test body, so no test uses
        // m_client while it is still null.
        ASSERT_TRUE(m_sim.Connect());
        m_client = std::make_unique<CCtrlProtocol>(&m_sim.Port(), &m_callback);
    }

    // The client is handed the addresses of the port and the callback. Members are destroyed in
    // reverse order, so m_client must stay declared after both to go first.
    CSimConnection m_sim;
    CCounting m_callback;
    std::unique_ptr<CCtrlProtocol> m_client;
};

TEST_F(SimInstrumentTest, ShortReplyIsDroppedByTheHostAndTheNextOneAnswered) {
    m_sim.Instrument().Inject(Dufa::Port::kProtocolCtrl, kQuery, SFault::ShortReply(1));
    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0);
    m_client->Reset();
    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0);
    ASSERT_TRUE(m_sim.WaitFor([&] { return !m_callback.results.empty(); }));

    // Replies arrive in order: the cut one came first and reached no handler.
    EXPECT_EQ(m_callback.results, std::vector{ICtrlProtocol::kInfoStored});
    EXPECT_EQ(m_sim.Events(Quarn::Port::EVT_PORTUSB_FAILURE), 0) << "the frame itself was well formed";
}

TEST_F(SimInstrumentTest, FaultWaitsForItsTurn) {
    // The last argument lets one query pass before the fault strikes: the first is answered, the
    // second gets no reply, the third is answered. That makes two results for three received
    // queries.
    m_sim.Instrument().Inject(Dufa::Port::kProtocolCtrl, kQuery, SFault::NoReply(), 1);
    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0);
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_callback.results.size() == 1; }));
    m_client->Reset();
    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0);
    // There is no wait before this Reset, because the swallowed query brings no result to wait
    // for.
    m_client->Reset();
    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0);
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_callback.results.size() == 2; }));
    EXPECT_EQ(m_sim.Instrument().Received().size(), 3u) << "the second query was swallowed";
}

TEST_F(SimInstrumentTest, UnplugInsteadOfAnsweringAndComeBack) {
    m_sim.Instrument().Inject(Dufa::Port::kProtocolCtrl, kQuery, SFault::Unplug());
    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0);
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_sim.Events(Quarn::Port::EVT_PORTUSB_CLOSED) == 1; }));
    EXPECT_FALSE(m_sim.Instrument().IsPlugged());
    EXPECT_TRUE(m_callback.results.empty());

    m_sim.Instrument().Plug();
    // The count is two because the connection made in SetUp already accounts for the first
    // opening.
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_sim.Events(Quarn::Port::EVT_PORTUSB_OPENED) == 2; }));
    ASSERT_EQ(m_client->GetProtocolInfoAsync(), 0) << "reopening cleared the pending query";
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_callback.results.size() == 1; }));
    EXPECT_EQ(m_callback.results[0], ICtrlProtocol::kInfoStored);
}

TEST_F(SimInstrumentTest, BrokenHostFramesAreRefusedAndCounted) {
    // A control frame of 18 bytes whose length field says 19.
    std::vector<unsigned char> frame(18);
    frame[3] = 19;
    frame[7] = Dufa::Port::kProtocolCtrl;
    frame[15] = kQuery;
    // The stream is laid over bytes that are already filled in, so its position is moved by hand
    // to the end, 18 * 8 = 144 bits.
    Dufa::CBitStreamO out(frame.data(), static_cast<unsigned int>(frame.size() * 8));
    out.SetPos(static_cast<unsigned int>(frame.size() * 8));
    // Sending must succeed on the host's side, since it is the instrument that has to refuse the
    // frame. A refused frame still counts as received.
    ASSERT_GE(m_sim.Port().SendAsync(m_client.get(), out), 0);

    // The instrument takes the host's writes as they are made.
    EXPECT_EQ(m_sim.Instrument().Refused(), 1);
    EXPECT_EQ(m_sim.Instrument().Received().size(), 1u);
}

} // namespace
