#include "tests/lib/usb/UsbFixture.h"

#include <chrono>

using namespace Quarn::USB;
using UsbTest::Instrument;

namespace {

using DeviceManagerTest = UsbTest::UsbFixture;

TEST_F(DeviceManagerTest, DevicePluggedBeforeStartIsRegisteredByTheScan) {
    m_bus->Plug(Instrument());
    StartFactory();
    ASSERT_EQ(m_factory->GetDeviceCount(), 1);
    const CDeviceCap* caps = m_factory->GetDeviceCap(0);
    ASSERT_NE(caps, nullptr);
    EXPECT_EQ(caps->GetProductName(), "Korvo 3");
    EXPECT_EQ(caps->GetManufacturerName(), "Vesk");
    EXPECT_EQ(caps->GetSerialNumber(), "SN-0001");
    EXPECT_EQ(caps->GetProductID(), 33);
    EXPECT_EQ(caps->GetVersion(), 120);
    EXPECT_EQ(caps->GetBuild(), 7);
    EXPECT_EQ(caps->GetModel(), 2);
    EXPECT_EQ(caps->GetMaxBulkBufferSize(), 4096u);
    EXPECT_EQ(caps->GetInterfaceType(), 0);
    EXPECT_EQ(caps->GetInterfaceName(), "Control");
    EXPECT_EQ(caps->GetUserText(), "Mac default user text");
    EXPECT_TRUE(UsbTest::UsbFixture::WaitForEvents(EVT_USB_DEVICE_ADDED, 1));
}

TEST_F(DeviceManagerTest, OverrunAnswerStillStoresTheValue) {
    SVirtualDevice device = Instrument();
    device.overrunAnswers = true;
    m_bus->Plug(device);
    StartFactory();
    ASSERT_NE(m_factory->GetDeviceCap(0), nullptr);
    EXPECT_EQ(m_factory->GetDeviceCap(0)->GetMaxBulkBufferSize(), 4096u);
}

TEST_F(DeviceManagerTest, OtherMakersDevicesTakeNoSlot) {
    StartFactory();
    SVirtualDevice foreign = Instrument();
    foreign.vendorId = 0x0BDA;
    m_bus->Plug(foreign);
    EXPECT_EQ(m_factory->GetDeviceCount(), 0);
    EXPECT_EQ(m_factory->GetDeviceCap(0), nullptr);
    TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(m_recorder.Count(EVT_USB_DEVICE_ADDED), 0);
}

TEST_F(DeviceManagerTest, ArrivalAndRemovalReuseTheFirstFreeSlot) {
    StartFactory();
    const uint32_t first = m_bus->Plug(Instrument());
    m_bus->Plug(Instrument(34, "Fenwy 4"));
    m_bus->Unplug(first);
    m_bus->Plug(Instrument(35, "Lumbra 5"));
    ASSERT_TRUE(WaitForEvents(EVT_USB_DEVICE_ADDED, 3));
    ASSERT_TRUE(WaitForEvents(EVT_USB_DEVICE_REMOVED, 1));
    std::vector<std::pair<wxEventType, int>> seen;
    for (const auto& event : m_recorder.events)
        seen.emplace_back(event.type, event.deviceId);
    const std::vector<std::pair<wxEventType, int>> expected{{EVT_USB_DEVICE_ADDED, 0},
                                                            {EVT_USB_DEVICE_ADDED, 1},
                                                            {EVT_USB_DEVICE_REMOVED, 0},
                                                            {EVT_USB_DEVICE_ADDED, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(m_factory->GetDeviceCap(0)->GetProductName(), "Lumbra 5");
}

TEST_F(DeviceManagerTest, OpenDeviceTakesSlotsInOrderAndSkipsIgnored) {
    StartFactory();
    m_bus->Plug(Instrument());
    m_bus->Plug(Instrument());
    auto first = OpenStream();
    auto second = OpenStream();
    EXPECT_EQ(first->GetDeviceID(), 0);
    EXPECT_EQ(second->GetDeviceID(), 1);
    EXPECT_TRUE(second->IsOpen());
    second.reset();
    m_factory->Ignore(1);
    auto waiting = OpenStream();
    EXPECT_EQ(waiting->GetDeviceID(), CStreamDuplex::kNoDevice);
    EXPECT_FALSE(waiting->IsOpen());
    EXPECT_EQ(OpenStream(kPendingNone), nullptr);
}

TEST_F(DeviceManagerTest, DeviceAboveAFreedSlotIsStillFound) {
    StartFactory();
    const uint32_t first = m_bus->Plug(Instrument(40));
    m_bus->Plug(Instrument());
    m_bus->Unplug(first);
    auto stream = OpenStream();
    EXPECT_EQ(stream->GetDeviceID(), 1);
    EXPECT_TRUE(stream->IsOpen());
}

TEST_F(DeviceManagerTest, WaitingStreamTakesAMatchingArrivalAndConsumesIt) {
    StartFactory();
    auto stream = OpenStream();
    ASSERT_FALSE(stream->IsOpen());
    m_bus->Plug(Instrument(40));
    m_bus->Plug(Instrument());
    ASSERT_TRUE(WaitForEvents(EVT_USB_STREAM_OPENED, 1));
    EXPECT_TRUE(stream->IsOpen());
    EXPECT_EQ(stream->GetDeviceID(), 1);
    // The refused arrival passed on; the taken one stopped at the stream.
    ASSERT_EQ(m_recorder.Count(EVT_USB_DEVICE_ADDED), 1);
    EXPECT_EQ(m_recorder.Last(EVT_USB_DEVICE_ADDED)->deviceId, 0);
}

TEST_F(DeviceManagerTest, HeldDeviceIsRetriedThenReportedAndIgnored) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    m_bus->Hold(id, true);
    auto stream = OpenStream();
    EXPECT_EQ(m_bus->OpenAttempts(id), 11);
    EXPECT_FALSE(stream->IsOpen());
    ASSERT_TRUE(WaitForEvents(EVT_USB_STREAM_FAILURE, 1));
    ASSERT_TRUE(WaitForEvents(EVT_USB_DEVICE_ACCESS_DENIED, 1));
    EXPECT_EQ(m_recorder.Last(EVT_USB_STREAM_FAILURE)->resultType, kAccessDenied);
    EXPECT_EQ(m_recorder.Last(EVT_USB_DEVICE_ACCESS_DENIED)->message,
              "Device already opened by another application");
    EXPECT_TRUE(m_factory->GetDeviceCap(0)->IsIgnored());
}

TEST_F(DeviceManagerTest, FailedOpenLeavesNoGhostHandle) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    m_bus->FailOpen(id, kNativeNotPrivileged);
    auto stream = OpenStream();
    ASSERT_TRUE(WaitForEvents(EVT_USB_STREAM_FAILURE, 1));
    EXPECT_EQ(m_recorder.Last(EVT_USB_STREAM_FAILURE)->resultType, kOpenFailed);
    EXPECT_EQ(m_factory->GetDeviceCount(), 0);
    EXPECT_FALSE(m_factory->GetManager().IsPortAllocated(0));
}

TEST_F(DeviceManagerTest, ReadsAreReArmedAndEmptyTransfersReachNobody) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    auto stream = OpenStream();
    m_bus->Answer(id, {1, 2, 3});
    m_bus->Answer(id, {});
    m_bus->Answer(id, {4});
    ASSERT_TRUE(WaitForEvents(EVT_USB_IO_STREAM_BULK_INPUT, 2));
    std::vector<std::vector<unsigned char>> received;
    for (const auto& event : m_recorder.events)
        if (event.type == EVT_USB_IO_STREAM_BULK_INPUT)
            received.push_back(event.data);
    EXPECT_EQ(received, (std::vector<std::vector<unsigned char>>{{1, 2, 3}, {4}}));
}

TEST_F(DeviceManagerTest, ErrorCompletionIsReportedOnceAndNotReArmed) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    auto stream = OpenStream();
    m_bus->Stall(id);
    m_bus->Answer(id, {9});
    TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    // An error without bytes reaches nobody, and no new read is waiting for the answer.
    EXPECT_EQ(m_recorder.Count(EVT_USB_IO_STREAM_BULK_INPUT), 0);
}

TEST_F(DeviceManagerTest, WholePacketWritesEndWithAZeroLengthPacket) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    auto stream = OpenStream();
    const std::vector<uint8_t> whole(128, 0xAA);
    const std::vector<uint8_t> partial(130, 0x55);
    stream->WriteAsync(whole.data(), whole.size(), nullptr);
    stream->WriteAsync(partial.data(), partial.size(), nullptr);
    ASSERT_TRUE(WaitForEvents(EVT_USB_IO_STREAM_BULK_WRITTEN, 2));
    const auto written = m_bus->Written(id);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], whole);
    EXPECT_TRUE(written[1].empty());
    EXPECT_EQ(written[2], partial);
    // A write completion carries the size but no bytes.
    EXPECT_EQ(m_recorder.Last(EVT_USB_IO_STREAM_BULK_WRITTEN)->number, 130);
    EXPECT_TRUE(m_recorder.Last(EVT_USB_IO_STREAM_BULK_WRITTEN)->data.empty());
}

TEST_F(DeviceManagerTest, FailedSubmissionDoesNotBlockTheNextWrite) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    auto stream = OpenStream();
    m_bus->FailNextSubmit(id, EPipe::BulkOut, kNativeIOError);
    const uint8_t frame[4] = {1, 2, 3, 4};
    try {
        stream->WriteAsync(frame, sizeof frame, nullptr);
        ADD_FAILURE() << "the failed submission was not reported";
    } catch (const XUSBException& failure) {
        EXPECT_EQ(failure.GetResult().type, kWriteFailed);
        EXPECT_EQ(failure.GetResult().native, kNativeIOError);
    }
    Timings().writeWait = std::chrono::milliseconds(0);
    EXPECT_NO_THROW(stream->WriteAsync(frame, sizeof frame, nullptr));
}

TEST_F(DeviceManagerTest, WriteWhileOneIsPendingGivesUpAfterTheLimit) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    auto stream = OpenStream();
    m_bus->HoldWrites(id, true);
    const uint8_t frame[4] = {1, 2, 3, 4};
    stream->WriteAsync(frame, sizeof frame, nullptr);
    Timings().writeWait = std::chrono::milliseconds(1);
    try {
        stream->WriteAsync(frame, sizeof frame, nullptr);
        ADD_FAILURE() << "the second write did not wait for the first";
    } catch (const XUSBException& failure) {
        EXPECT_EQ(failure.GetResult().type, kWriteFailed);
        EXPECT_EQ(failure.GetResult().native, kNativeTimeout);
    }
    m_bus->HoldWrites(id, false);
    EXPECT_TRUE(WaitForEvents(EVT_USB_IO_STREAM_BULK_WRITTEN, 1));
}

TEST_F(DeviceManagerTest, OversizedWriteIsRefused) {
    StartFactory();
    m_bus->Plug(Instrument());
    auto stream = OpenStream();
    const std::vector<uint8_t> huge(CUSBMan::kBufferSize + 1);
    EXPECT_THROW(stream->WriteAsync(huge.data(), huge.size(), nullptr), XUSBException);
}

TEST_F(DeviceManagerTest, UnplugClosesTheStreamBeforeTheRemovalAndReplugReopensIt) {
    StartFactory();
    const uint32_t id = m_bus->Plug(Instrument());
    auto stream = OpenStream();
    m_bus->Unplug(id);
    EXPECT_EQ(stream->GetDeviceID(), CStreamDuplex::kNoDevice);
    ASSERT_TRUE(WaitForEvents(EVT_USB_DEVICE_REMOVED, 1));
    ASSERT_TRUE(WaitForEvents(EVT_USB_STREAM_CLOSED, 1));
    m_bus->Plug(Instrument());
    ASSERT_TRUE(WaitForEvents(EVT_USB_STREAM_OPENED, 2));
    EXPECT_TRUE(stream->IsOpen());
}

TEST_F(DeviceManagerTest, SuspendRemovesOpenDevicesOnly) {
    StartFactory();
    m_bus->Plug(Instrument());
    m_bus->Plug(Instrument());
    auto stream = OpenStream();
    m_factory->GetManager().Suspend();
    EXPECT_FALSE(m_factory->GetManager().IsPortAllocated(0));
    EXPECT_TRUE(m_factory->GetManager().IsPortAllocated(1));
}

TEST(UsbTransactionId, WrapsAfterTheLastValue) {
    CUSBMan::SetNextTransactionID(0x7FFFFFFD);
    EXPECT_EQ(CUSBMan::GetNextTransactionID(), 0x7FFFFFFD);
    EXPECT_EQ(CUSBMan::GetNextTransactionID(), 0);
    EXPECT_EQ(CUSBMan::GetNextTransactionID(), 1);
}

} // namespace
