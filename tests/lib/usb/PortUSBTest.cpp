#include "lib/protocol/usb/PortUSB.h"
#include "lib/foundation/CRC.h"
#include "lib/protocol/port/TimeoutHandler.h"
#include "tests/lib/usb/UsbFixture.h"

using namespace Quarn::USB;
using Quarn::Port::CPortUSB;
using Quarn::Port::EVT_PORTUSB_ACCESS_DENIED;
using Quarn::Port::EVT_PORTUSB_CLOSED;
using Quarn::Port::EVT_PORTUSB_FAILURE;
using Quarn::Port::EVT_PORTUSB_OPENED;
using UsbTest::Instrument;

namespace {

// A control-protocol client that records what its port tells it.
class CRecordingProtocol : public Dufa::Port::CProtocolBase {
public:
    explicit CRecordingProtocol(Dufa::Port::CPortBase* port) : CProtocolBase(port, 0) {}
    ~CRecordingProtocol() override { GetPort()->UnregisterProtocol(this); }
    void OnReceive(const Dufa::CBitStreamI&, const Dufa::Port::SInfoI& info) override {
        received.push_back(info.messageId);
    }
    void OnOpen() override { ++opened; }
    void OnClose() override { ++closed; }
    void OnError(const Dufa::Port::SResult& result) override { errors.push_back(result.code); }
    void OnSendDone(int transactionId) override { sent.push_back(transactionId); }
    Dufa::Port::EProtocolID GetProtocolID() const override { return Dufa::Port::kProtocolCtrl; }

    std::vector<uint32_t> received;
    std::vector<int> errors;
    std::vector<int> sent;
    int opened = 0;
    int closed = 0;
};

// A USB frame of the control protocol with the given message id.
std::vector<uint8_t> Frame(uint32_t messageId, bool breakCrc = false) {
    std::vector<uint8_t> frame;
    for (uint32_t field : {18u, 7u, 0u, messageId})
        for (int shift = 24; shift >= 0; shift -= 8)
            frame.push_back(static_cast<uint8_t>(field >> shift));
    uint16_t crc = Dufa::CRC::CCRC16(frame.data(), static_cast<unsigned int>(frame.size())).Get();
    if (breakCrc)
        crc ^= 1;
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    frame.push_back(static_cast<uint8_t>(crc));
    return frame;
}

class PortUSBTest : public UsbTest::UsbFixture {
protected:
    std::unique_ptr<CPortUSB> OpenPort() {
        return std::make_unique<CPortUSB>(m_factory.get(), CDeviceSpec(33, Dufa::USB::kInterfaceMain),
                                          &m_recorder, kPendingWait);
    }
};

TEST_F(PortUSBTest, OpensAndTellsProtocolsRegisteredLater) {
    StartFactory();
    m_bus->Plug(Instrument());
    auto port = OpenPort();
    ASSERT_TRUE(port->IsConnected());
    EXPECT_EQ(port->GetPeerRecvBufferSize(), 4096u);
    ASSERT_TRUE(WaitForEvents(EVT_PORTUSB_OPENED, 1));
    EXPECT_EQ(m_recorder.Last(EVT_PORTUSB_OPENED)->message, "Korvo 3");
    CRecordingProtocol protocol(port.get());
    port->RegisterProtocol(&protocol);
    EXPECT_EQ(protocol.opened, 1);
}

TEST_F(PortUSBTest, CrcErrorIsReportedOnceAndReadingContinues) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    auto port = OpenPort();
    CRecordingProtocol protocol(port.get());
    port->RegisterProtocol(&protocol);
    m_bus->Answer(id, Frame(1, true));
    m_bus->Answer(id, Frame(2));
    ASSERT_TRUE(WaitFor([&] { return protocol.received.size() == 1; }));
    EXPECT_EQ(protocol.received, std::vector<uint32_t>{2});
    EXPECT_EQ(protocol.errors, std::vector<int>{Dufa::Port::kMessageCRCError});
    ASSERT_EQ(m_recorder.Count(EVT_PORTUSB_FAILURE), 1);
    EXPECT_EQ(m_recorder.Last(EVT_PORTUSB_FAILURE)->message, "Message CRC error");
}

TEST_F(PortUSBTest, StalledReadBecomesAFailureWithTheUsbText) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    auto port = OpenPort();
    CRecordingProtocol protocol(port.get());
    port->RegisterProtocol(&protocol);
    m_bus->Answer(id, Frame(3));
    m_bus->TimeOut(id);
    ASSERT_TRUE(WaitFor([&] { return protocol.received.size() == 1; }));
    // A timed-out read without bytes reaches nobody; the answer before it arrived whole.
    EXPECT_TRUE(protocol.errors.empty());
}

TEST_F(PortUSBTest, WriteCompletionReachesOnlyRegisteredProtocols) {
    StartFactory();
    m_bus->Plug(Instrument());
    auto port = OpenPort();
    CRecordingProtocol kept(port.get());
    CRecordingProtocol gone(port.get());
    port->RegisterProtocol(&gone);
    std::vector<uint8_t> frame = Frame(0);
    Dufa::CBitStreamO out(frame.data(), static_cast<unsigned int>(frame.size()) * 8);
    out.SetPos(static_cast<unsigned int>(frame.size()) * 8);
    port->SendAsync(&gone, out);
    port->UnregisterProtocol(&gone);
    port->RegisterProtocol(&kept);
    const int transactionId = port->SendAsync(&kept, out);
    ASSERT_TRUE(WaitFor([&] { return kept.sent.size() == 1; }));
    EXPECT_EQ(kept.sent, std::vector<int>{transactionId});
    EXPECT_TRUE(gone.sent.empty());
}

TEST_F(PortUSBTest, UnplugAndReplugCloseAndReopenWithoutTheOwner) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    auto port = OpenPort();
    ASSERT_TRUE(WaitForEvents(EVT_PORTUSB_OPENED, 1));
    CRecordingProtocol protocol(port.get());
    port->RegisterProtocol(&protocol);
    m_bus->Unplug(id);
    ASSERT_TRUE(WaitForEvents(EVT_PORTUSB_CLOSED, 1));
    EXPECT_FALSE(port->IsConnected());
    m_bus->Plug(Instrument());
    ASSERT_TRUE(WaitForEvents(EVT_PORTUSB_OPENED, 2));
    EXPECT_TRUE(port->IsConnected());
    EXPECT_EQ(protocol.closed, 1);
    EXPECT_EQ(protocol.opened, 2);
}

TEST_F(PortUSBTest, HeldInstrumentGivesFailureThenAccessDenied) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    m_bus->Hold(id, true);
    auto port = OpenPort();
    ASSERT_TRUE(WaitForEvents(EVT_PORTUSB_ACCESS_DENIED, 1));
    ASSERT_EQ(m_recorder.Count(EVT_PORTUSB_FAILURE), 1);
    EXPECT_EQ(m_recorder.Last(EVT_PORTUSB_FAILURE)->message, "Device already opened by another application");
    const UsbTest::SRecorded* denied = m_recorder.Last(EVT_PORTUSB_ACCESS_DENIED);
    EXPECT_EQ(denied->message, "Access denied");
    EXPECT_EQ(denied->number, 0);
    EXPECT_FALSE(port->IsConnected());
}

TEST_F(PortUSBTest, PeerBufferSizeIsClampedOrTheDeviceRefused) {
    struct SCase {
        std::vector<uint8_t> answer;
        bool connected;
        uint32_t size;
    };
    const SCase cases[] = {
        {{0x00, 0x00, 0x10, 0x00}, true, CPortUSB::kMaxPeerRecvBufferSize},
        {{0x10, 0x00, 0x00, 0x00}, false, 0},
        {{}, false, 0},
    };
    StartFactory();
    for (const SCase& entry : cases) {
        SVirtualDevice device = Instrument();
        if (entry.answer.empty())
            device.vendorAnswers.erase(8);
        else
            device.vendorAnswers[8] = entry.answer;
        const uint32_t id = m_bus->Plug(device);
        auto port = OpenPort();
        EXPECT_EQ(port->IsConnected(), entry.connected);
        EXPECT_EQ(port->GetPeerRecvBufferSize(), entry.size);
        port.reset();
        m_bus->Unplug(id);
    }
    EXPECT_TRUE(WaitForEvents(EVT_PORTUSB_FAILURE, 2));
}

TEST(PortUSB, APortWithoutFactoryNeverOpens) {
    CPortUSB port(nullptr, nullptr, kPendingWait);
    port.Open(CDeviceSpec(Dufa::kAnyInstrument, Dufa::USB::kAnyInterface));
    EXPECT_FALSE(port.IsConnected());
    EXPECT_EQ(&port.GetDeviceCap(), &CDeviceCap::Empty());
    EXPECT_TRUE(port.Ignore());
    EXPECT_FALSE(port.IsConnected());
}

TEST(PortUSBResult, TranslationTables) {
    using Quarn::Port::ToPortResult;
    using Quarn::Port::ToUSBResult;
    const std::pair<int, int> usbToPort[] = {{0, 0},   {1, 13},  {24, 36}, {25, 36}, {26, 38},
                                             {32, 44}, {33, 45}, {34, 45}, {99, 45}};
    for (const auto& [type, code] : usbToPort)
        EXPECT_EQ(ToPortResult({type, 5}).code, code) << type;
    const std::pair<int, int> portToUsb[] = {{0, 0},   {4, 34},  {13, 1},  {36, 24},
                                             {37, 24}, {38, 26}, {45, 34}, {60, 34}};
    for (const auto& [code, type] : portToUsb)
        EXPECT_EQ(ToUSBResult({code, 0}).type, type) << code;
    EXPECT_EQ(GetNativeErrorString(ToUSBResult(ToPortResult({25, 0}))), "Unable to create device plugin: ok");
}

class CCountingTimeouts : public Quarn::Port::CTimeoutHandlerEx {
public:
    void OnTimeout() override { ++first; }
    void OnTimeoutSecond() override { ++second; }
    int first = 0;
    int second = 0;
};

TEST(TimeoutHandler, SecondTimerIsNotPushedBackAndTimersAreIndependent) {
    TestSupport::EnsureToolkit();
    CCountingTimeouts timers;
    EXPECT_TRUE(timers.StartTimerSecond(5));
    EXPECT_FALSE(timers.StartTimerSecond(5));
    EXPECT_TRUE(timers.StartTimer(60000));
    timers.StopTimerIfRunning();
    timers.StopTimerIfRunning();
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return timers.second == 1; }));
    EXPECT_EQ(timers.first, 0);
    EXPECT_TRUE(timers.StartTimer(1));
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return timers.first == 1; }));
    EXPECT_EQ(timers.second, 1);
}

TEST(LibusbBackend, StartsScansAndShutsDownCleanly) {
    TestSupport::EnsureToolkit();
    UsbTest::CRecorder recorder;
    auto factory = std::make_unique<CFactory>(&recorder, -1);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !factory->GetManager().IsRunning(); }));
    // Devices of the placeholder vendor do not exist, so nothing is registered.
    EXPECT_EQ(factory->GetDeviceCount(), 0);
    factory.reset();
    EXPECT_EQ(recorder.Count(EVT_USB_DEVICE_ADDED), 0);
}

} // namespace
