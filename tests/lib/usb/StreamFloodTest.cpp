#include "tests/lib/usb/UsbFixture.h"

using namespace Quarn::USB;
using namespace UsbTest;

namespace {

class StreamFloodTest : public UsbFixture {};

// Answers the chunks of bulk input the recorder holds, in arrival order.
std::vector<std::vector<unsigned char>> BulkChunks(const CRecorder& recorder) {
    std::vector<std::vector<unsigned char>> chunks;
    for (const SRecorded& event : recorder.events)
        if (event.type == EVT_USB_IO_STREAM_BULK_INPUT)
            chunks.push_back(event.data);
    return chunks;
}

TEST_F(StreamFloodTest, UnaskedInputWaitsInOneBoundedQueueAndOverflowFailsOnce) {
    StartFactory();
    const uint32_t device = m_bus->Plug(Instrument());
    auto stream = OpenStream();
    ASSERT_TRUE(WaitForEvents(EVT_USB_STREAM_OPENED, 1));
    const std::size_t limit = CStreamDuplex::kMaxPendingInputChunks;
    for (std::size_t i = 0; i < limit + 16; ++i)
        m_bus->Answer(device, {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)});
    // The main loop is held: the bus thread fills the queue up to the bound, and nothing
    // reaches the recorder's own queue meanwhile.
    ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return stream->GetPendingInputChunks() == limit; }));
    EXPECT_EQ(m_recorder.Count(EVT_USB_IO_STREAM_BULK_INPUT), 0);
    ASSERT_TRUE(WaitForEvents(EVT_USB_STREAM_FAILURE, 1));
    const auto chunks = BulkChunks(m_recorder);
    ASSERT_EQ(chunks.size(), limit);
    for (std::size_t i = 0; i < limit; ++i)
        ASSERT_EQ(chunks[i],
                  (std::vector<unsigned char>{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)}));
    EXPECT_EQ(m_recorder.events.back().type, EVT_USB_STREAM_FAILURE);
    EXPECT_EQ(m_recorder.Count(EVT_USB_STREAM_FAILURE), 1);
    EXPECT_EQ(stream->GetPendingInputChunks(), 0u);
}

} // namespace
