/*
 * Checks that input nobody asked for is bounded while the main thread handles no events. The
 * device's thread queues at most kPlaces input events to the recorder and leaves the rest unread
 * in the device; each handled event gives a place back, and reading goes on. The fixture opens a
 * stream, Flood brings about the held state, and each test then leaves it another way: by
 * draining, closing, unplugging or destroying the stream and the factory. The inputs are numbered,
 * so a lost, doubled or reordered one shows up in the comparison.
 */
#include "tests/lib/usb/UsbFixture.h"

#include <algorithm>

using namespace Quarn::USB;

namespace {

constexpr int kPlaces = static_cast<int>(CInputCredit::kPlaces);
// More than the bound takes: the rest must wait in the device.
constexpr int kSent = kPlaces + 40;

// Two bytes, low one first, keep the inputs distinct beyond 255: 300 becomes {44, 1}.
std::vector<unsigned char> Numbered(int index) {
    return {static_cast<unsigned char>(index), static_cast<unsigned char>(index >> 8)};
}

std::vector<std::vector<unsigned char>> NumberedUpTo(int count) {
    std::vector<std::vector<unsigned char>> numbered;
    for (int index = 0; index < count; ++index)
        numbered.push_back(Numbered(index));
    return numbered;
}

class StreamInputBoundTest : public UsbTest::UsbFixture {
protected:
    // m_interruptPipe is read here, so it must be set before SetUp runs. Waiting for the opened
    // event also makes sure that the flood meets a stream that is already reading.
    void SetUp() override {
        StartFactory();
        SVirtualDevice instrument = UsbTest::Instrument();
        instrument.hasInterruptPipe = m_interruptPipe;
        m_device = m_bus->Plug(instrument);
        m_stream = OpenStream();
        ASSERT_TRUE(WaitForEvents(EVT_USB_STREAM_OPENED, 1));
    }

    // The device sends kSent numbered inputs on the pipe without being asked while this
    // thread, the main one, handles no event, until the device's thread has nothing left to do.
    void Flood(EPipe pipe) {
        for (int index = 0; index < kSent; ++index)
            if (pipe == EPipe::BulkIn)
                m_bus->Answer(m_device, Numbered(index));
            else
                m_bus->Interrupt(m_device, Numbered(index));
        // This wait handles no events, so no place is given back and the idle device is one whose
        // reading is held. A wait that ran the event loop would drain the queue and the tests
        // would check nothing.
        ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return m_bus->IsIdle(m_device); }));
    }

    std::vector<std::vector<unsigned char>> Received(wxEventType type) const {
        std::vector<std::vector<unsigned char>> received;
        for (const UsbTest::SRecorded& event : m_recorder.events)
            if (event.type == type)
                received.push_back(event.data);
        return received;
    }

    std::vector<wxEventType> LastTypes(size_t count) const {
        std::vector<wxEventType> types;
        // The min keeps the unsigned start from wrapping: with 2 events and a count of 3 it starts
        // at 0.
        for (size_t index = m_recorder.events.size() - std::min(count, m_recorder.events.size());
             index < m_recorder.events.size(); ++index)
            types.push_back(m_recorder.events[index].type);
        return types;
    }

    bool m_interruptPipe = false;
    uint32_t m_device = 0;
    std::unique_ptr<CStreamDuplex> m_stream;
};

// One pipe with the event type its input arrives as; the name becomes the ending of the test's
// name.
struct SInputPipe {
    const char* name;
    EPipe pipe;
    wxEventType type;
};

class StreamInputPipeTest : public StreamInputBoundTest, public ::testing::WithParamInterface<SInputPipe> {
protected:
    // Set in the constructor because the test body would be too late: SetUp has plugged the device
    // by then.
    StreamInputPipeTest() { m_interruptPipe = true; }
};

TEST_P(StreamInputPipeTest, UnaskedInputWaitsInTheDeviceWhileTheMainLoopIsHeldAndArrivesWhole) {
    const SInputPipe& input = GetParam();
    ASSERT_NO_FATAL_FAILURE(Flood(input.pipe));
    EXPECT_EQ(m_recorder.PendingInput(), kPlaces);
    // 40 inputs stay behind. Together with the pending ones they make up kSent, so none was
    // dropped.
    EXPECT_EQ(m_bus->Unread(m_device, input.pipe), static_cast<size_t>(kSent - kPlaces));
    // The device's thread never waits for the main one: a write, which waits for the
    // completion of the one before, still goes out meanwhile.
    const uint8_t frame[2] = {7, 7};
    m_stream->WriteAsync(frame, sizeof frame, nullptr);
    EXPECT_NO_THROW(m_stream->WriteAsync(frame, sizeof frame, nullptr));

    ASSERT_TRUE(WaitForEvents(input.type, kSent));
    EXPECT_EQ(Received(input.type), NumberedUpTo(kSent));
    // The peak also covers the draining, when new reads run while earlier events still wait.
    EXPECT_LE(m_recorder.MostPendingInput(), kPlaces);
    EXPECT_EQ(m_bus->Unread(m_device, input.pipe), 0u);
    EXPECT_EQ(m_recorder.Count(EVT_USB_STREAM_FAILURE), 0);
    EXPECT_TRUE(WaitForEvents(EVT_USB_IO_STREAM_BULK_WRITTEN, 2));
}

INSTANTIATE_TEST_SUITE_P(Pipes, StreamInputPipeTest,
                         ::testing::Values(SInputPipe{"Bulk", EPipe::BulkIn, EVT_USB_IO_STREAM_BULK_INPUT},
                                           SInputPipe{"Interrupt", EPipe::Interrupt,
                                                      EVT_USB_IO_STREAM_INTERRUPT_INPUT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreamInputBoundTest, ACloseWhileTheReadIsHeldLeavesTheDeviceToTheNextStream) {
    ASSERT_NO_FATAL_FAILURE(Flood(EPipe::BulkIn));
    // The 40 unread inputs aren't expected again: the next stream's first input is the 0xEE sent
    // below. The kPlaces events already queued do still arrive, ahead of it.
    m_stream->Close();
    auto next = OpenStream();
    ASSERT_TRUE(next && next->IsOpen());
    // Handling the closed stream's input gives its places back; that reads on no port.
    ASSERT_TRUE(WaitForEvents(EVT_USB_STREAM_OPENED, 2));
    m_bus->Answer(m_device, {0xEE});
    ASSERT_TRUE(WaitForEvents(EVT_USB_IO_STREAM_BULK_INPUT, kPlaces + 1));
    auto expected = NumberedUpTo(kPlaces);
    expected.push_back({0xEE});
    EXPECT_EQ(Received(EVT_USB_IO_STREAM_BULK_INPUT), expected);
    EXPECT_EQ(m_recorder.Count(EVT_USB_STREAM_FAILURE), 0);
}

TEST_F(StreamInputBoundTest, AnUnplugWhileTheReadIsHeldComesAfterTheInputTaken) {
    ASSERT_NO_FATAL_FAILURE(Flood(EPipe::BulkIn));
    m_bus->Unplug(m_device);
    // The removal is the last of the three events compared below, so waiting for it covers the
    // others.
    ASSERT_TRUE(WaitForEvents(EVT_USB_DEVICE_REMOVED, 1));
    EXPECT_EQ(Received(EVT_USB_IO_STREAM_BULK_INPUT), NumberedUpTo(kPlaces));
    EXPECT_EQ(LastTypes(3), (std::vector<wxEventType>{EVT_USB_IO_STREAM_BULK_INPUT, EVT_USB_STREAM_CLOSED,
                                                      EVT_USB_DEVICE_REMOVED}));
    EXPECT_EQ(m_recorder.Count(EVT_USB_STREAM_FAILURE), 0);
}

TEST_F(StreamInputBoundTest, TheStreamAndTheDeviceLayerEndWhileTheReadIsHeld) {
    ASSERT_NO_FATAL_FAILURE(Flood(EPipe::BulkIn));
    // The recorder belongs to the fixture and outlives both, so the queued events still have a
    // handler to go to.
    m_stream.reset();
    m_factory.reset();
    // The input queued before the end still arrives, and gives its places back to no one.
    ASSERT_TRUE(WaitFor([&] { return m_recorder.PendingInput() == 0; }));
    EXPECT_EQ(Received(EVT_USB_IO_STREAM_BULK_INPUT), NumberedUpTo(kPlaces));
    EXPECT_EQ(m_recorder.Count(EVT_USB_STREAM_FAILURE), 0);
}

} // namespace
