#include "tests/lib/usb/PrivateBus.h"
#include "tests/lib/usb/UsbFixture.h"
#include "tests/support/LogRecorder.h"

#include <gmock/gmock.h>

using namespace Quarn::USB;
using UsbTest::Instrument;

namespace {

class SleepWakeTest : public UsbTest::UsbFixture {
protected:
    ~SleepWakeTest() override {
        m_factory.reset();
        SetSystemBusAddress("");
    }

    bool Wait(const std::function<bool()>& done) { return UsbTest::WaitWithMainContext(done); }

    // Two instruments on the bus, the first open as a stream.
    std::unique_ptr<CStreamDuplex> StartWithOpenInstrument() {
        m_bus->Plug(Instrument());
        m_bus->Plug(Instrument(33, "Korvo 3 beside"));
        StartFactory();
        auto stream = OpenStream();
        EXPECT_TRUE(Wait([&] { return stream->IsOpen(); }));
        return stream;
    }

    // The open instrument was closed and reported removed; the other stays registered.
    void ExpectClosedForSleep(CStreamDuplex& stream) {
        ASSERT_TRUE(Wait([&] {
            return m_recorder.Count(EVT_USB_DEVICE_REMOVED) == 1 &&
                   m_recorder.Count(EVT_USB_STREAM_CLOSED) == 1;
        }));
        EXPECT_EQ(m_recorder.Last(EVT_USB_DEVICE_REMOVED)->deviceId, 0);
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_FALSE(m_factory->GetManager().IsPortAllocated(0));
        EXPECT_TRUE(m_factory->GetManager().IsPortAllocated(1));
        EXPECT_EQ(m_factory->GetDeviceCount(), 1);
    }

    // The closed instrument is found again in its old slot and the stream reopens it; the
    // one registered through the sleep takes no second slot.
    void ExpectFoundAfterWake(CStreamDuplex& stream) {
        ASSERT_TRUE(Wait([&] { return m_recorder.Count(EVT_USB_STREAM_OPENED) == 2; }));
        EXPECT_TRUE(stream.IsOpen());
        EXPECT_EQ(stream.GetDeviceID(), 0);
        EXPECT_EQ(m_factory->GetDeviceCount(), 2);
        EXPECT_TRUE(m_factory->GetManager().IsPortOpen(0));
        EXPECT_FALSE(m_factory->GetManager().IsPortAllocated(2));
    }
};

TEST_F(SleepWakeTest, SleepClosesTheOpenInstrumentAndWakeFindsItAgain) {
    auto stream = StartWithOpenInstrument();
    m_bus->Sleep();
    ExpectClosedForSleep(*stream);
    m_bus->Wake();
    ExpectFoundAfterWake(*stream);
}

// The announcements come from logind on the system bus: here a stand-in on a bus of the test's own.
TEST_F(SleepWakeTest, SystemBusAnnouncementsCloseAndFindTheInstrument) {
    UsbTest::CPrivateBus bus;
    ASSERT_EQ(bus.Failure(), "");
    UsbTest::CLoginStandIn login(bus.Address());
    ASSERT_EQ(login.Failure(), "");
    SetSystemBusAddress(bus.Address());
    m_bus->FollowSystemPower(true);
    auto stream = StartWithOpenInstrument();
    // The system waits before it sleeps until the instruments are closed.
    ASSERT_TRUE(Wait([&] { return login.LockHeld(); }));
    EXPECT_EQ(login.LastInhibit(), "sleep delay");

    login.PrepareForSleep(true);
    ExpectClosedForSleep(*stream);
    EXPECT_TRUE(Wait([&] { return !login.LockHeld(); }));

    login.PrepareForSleep(false);
    ExpectFoundAfterWake(*stream);
    EXPECT_TRUE(Wait([&] { return login.LocksTaken() == 2 && login.LockHeld(); }));
    EXPECT_EQ(login.Failure(), "");
}

TEST_F(SleepWakeTest, WithoutASystemBusDevicesWorkAndTheLogSaysSoOnce) {
    TestSupport::CScratchDir dir;
    SetSystemBusAddress("unix:path=" + (dir / "no-bus"));
    m_bus->FollowSystemPower(true);
    TestSupport::CLogRecorder log;
    auto stream = StartWithOpenInstrument();
    m_bus->Plug(Instrument());
    ASSERT_TRUE(Wait([&] { return m_recorder.Count(EVT_USB_DEVICE_ADDED) == 3; }));
    EXPECT_TRUE(stream->IsOpen());
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_THAT(log.Messages().front().utf8_string(), testing::HasSubstr("sleep and wake are not followed"));
}

} // namespace
