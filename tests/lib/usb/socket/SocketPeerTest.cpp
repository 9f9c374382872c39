// The device layer with VESK_TEST_INSTRUMENT set: the factory finds the simulated
// instrument that the test peer serves over the socket, and hears its removal when the
// peer goes, whether it says so or is killed.
#include "lib/usb/socket/SocketLink.h"
#include "tests/lib/usb/UsbFixture.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SimPeerProcess.h"

#include <sys/socket.h>

#include <algorithm>
#include <csignal>

namespace {

using namespace Quarn::USB;

class SocketPeerTest : public testing::Test {
protected:
    SocketPeerTest() { TestSupport::EnsureToolkit(); }

    void StartPeer() {
        // The old peer must be gone before the next one starts on the same path. Assigning alone
        // would construct the new one while the old still runs.
        m_peer.reset();
        m_peer = std::make_unique<TestSupport::CSimPeerProcess>(VESK_SIM_PEER, m_scratch / "bus");
        ASSERT_TRUE(m_peer->IsListening());
    }
    void StartFactory() {
        // The device may turn up only once the event loop runs, so the loop is given up to ten
        // seconds. The outcome is not reported here; a test has to check the device count itself.
        m_factory = std::make_unique<CFactory>(&m_recorder, -1);
        TestSupport::RunEventLoopUntil([&] { return m_factory->GetDeviceCount() > 0; },
                                       std::chrono::seconds(10));
    }
    // Counts events since the recorder was last cleared, including those that came in while
    // StartFactory() ran the loop, so an event that is already there ends the wait.
    bool WaitForEvents(wxEventType type, int count) {
        return TestSupport::RunEventLoopUntil([&] { return m_recorder.Count(type) >= count; });
    }

    // Members go in reverse order: the factory first, then the peer, then the recorder the factory
    // points to, and last the directory that holds the socket path.
    TestSupport::CScratchDir m_scratch;
    UsbTest::CRecorder m_recorder;
    std::unique_ptr<TestSupport::CSimPeerProcess> m_peer;
    std::unique_ptr<CFactory> m_factory;
};

TEST_F(SocketPeerTest, TheFactoryFindsTheInstrumentThePeerServes) {
    StartPeer();
    StartFactory();
    ASSERT_EQ(m_factory->GetDeviceCount(), 1);
    const CDeviceCap* caps = m_factory->GetDeviceCap(0);
    ASSERT_NE(caps, nullptr);
    EXPECT_EQ(caps->GetVendorID(), GetVendorId());
    EXPECT_EQ(caps->GetProductName(), "Vesk Korvo 2");
    EXPECT_EQ(caps->GetManufacturerName(), "Vesk");
    EXPECT_EQ(caps->GetSerialNumber(), "SIM-0001");
    EXPECT_EQ(caps->GetProductID(), 33);
    EXPECT_EQ(caps->GetMaxBulkBufferSize(), 16384u);
    EXPECT_TRUE(WaitForEvents(EVT_USB_DEVICE_ADDED, 1));
}

TEST_F(SocketPeerTest, TheInstrumentLeavesWhenThePeerEnds) {
    // SIGTERM lets the peer end by itself with status 0. SIGKILL cannot be handled, so the peer
    // has no chance to say goodbye, and Stop() reports 128 + 9 = 137.
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        // Without this the events of the first round would satisfy the waits of the second at
        // once.
        m_recorder.events.clear();
        StartPeer();
        StartFactory();
        ASSERT_EQ(m_factory->GetDeviceCount(), 1);
        // An open stream sees its device close too.
        std::unique_ptr<CStreamDuplex> stream(
            m_factory->OpenDevice(CDeviceSpec(33, Dufa::USB::kInterfaceMain), &m_recorder, -1, kPendingNone));
        ASSERT_TRUE(stream);
        // The stream has to be open before the peer is stopped, otherwise the closing event below
        // would not show that an open stream notices the loss.
        ASSERT_TRUE(WaitForEvents(EVT_USB_STREAM_OPENED, 1));

        EXPECT_EQ(m_peer->Stop(signal), signal == SIGTERM ? 0 : 128 + SIGKILL);
        EXPECT_TRUE(WaitForEvents(EVT_USB_DEVICE_REMOVED, 1));
        EXPECT_EQ(m_factory->GetDeviceCount(), 0);
        EXPECT_TRUE(WaitForEvents(EVT_USB_STREAM_CLOSED, 1));
        // The stream goes before the factory that opened it. Left to the end of the scope, it
        // would outlive the factory.
        stream.reset();
        m_factory.reset();
    }
}

TEST_F(SocketPeerTest, WithoutAPeerTheBusIsEmptyAndTheLogSaysWhy) {
    // The peer is started and stopped first, so the path is one that was served before and has
    // nobody behind it now.
    StartPeer();
    EXPECT_EQ(m_peer->Stop(SIGTERM), 0);
    TestSupport::CLogRecorder log;
    m_factory = std::make_unique<CFactory>(&m_recorder, -1);
    // The condition is never true, so the loop runs for the whole 400 ms and gives the factory
    // time to look for the peer and log the failure.
    TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_EQ(m_factory->GetDeviceCount(), 0);
    const wxString expected = "No test instrument answers at " + (m_scratch / "bus") + ".";
    EXPECT_TRUE(std::any_of(log.Messages().begin(), log.Messages().end(),
                            [&](const wxString& message) { return message.Contains(expected); }));
}

TEST_F(SocketPeerTest, ThePeerEndsWithAnErrorOnAFrameThatBreaksTheRules) {
    using namespace Quarn::USB::Socket;
    // The first two are written as raw bytes: a body of 5 with kind 99, and a length of 0x7FFFFFFF
    // with no body after it, which the peer must refuse on the length alone instead of waiting for
    // the rest. The other three are properly encoded frames of known kinds, wrong only in their
    // fields or in the direction they travel.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> frames{
        {"unknown kind", {5, 0, 0, 0, 99, 1, 0, 0, 0}},
        {"body too long", {0xFF, 0xFF, 0xFF, 0x7F}},
        {"description without its id", SFrame(EKind::kDescribe, 1).Encode()},
        {"no such pipe", SFrame(EKind::kSubmit, 1).Put32(1).Put8(3).Put32(0).PutBytes({}).Encode()},
        {"a reply sent to the peer", SFrame(EKind::kReply, 1).Put32(0).Encode()},
    };
    for (const auto& [name, bytes] : frames) {
        SCOPED_TRACE(name);
        // Each frame ends the peer it is sent to, so each gets a new one.
        StartPeer();
        // Connecting without a factory lets the test put arbitrary bytes on the socket.
        std::unique_ptr<CSocketLink> link = CSocketLink::Connect(m_scratch / "bus");
        ASSERT_TRUE(link);
        // MSG_NOSIGNAL turns a connection the peer has already closed into a failed send;
        // otherwise SIGPIPE could end the whole test run.
        ASSERT_EQ(::send(link->Fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
        EXPECT_EQ(m_peer->Wait(), 1);
    }
}

} // namespace
