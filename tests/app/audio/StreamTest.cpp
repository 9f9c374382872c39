/*
 * Drives streams by hand through CFakeStream, with ProcessAudio standing for an arriving buffer
 * and Finished for the stream's end. Output is filled by the attached callback, while input goes
 * to the attached ring, and the two are set and swapped independently. The threaded tests run the
 * audio side on a second thread while the main thread swaps the callback or destroys the stream.
 * CAudioIOWrapper is tested as a callback that passes buffers on to several listeners.
 */
#include "FakeStream.h"

#include "app/audio/AudioIOWrapper.h"
#include "app/audio/InputRing.h"
#include "app/audio/PortAudioStream.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

using namespace Quarn::Audio;

namespace {

using TestSupport::CFakeStream;
using TestSupport::FakeSpec;

// Fills two-channel 16-bit output with the number of the call, so a test can tell played data from
// silence (0) and from its own fill value. The answer is what the fan-out reads as handled or not.
struct CRecordingCallback : ICallback {
    int OnAudio(CStreamBase*, const void*, void* output, int frames) override {
        ++calls;
        if (output)
            std::fill_n(static_cast<int16_t*>(output), frames * 2, int16_t(calls));
        return answer;
    }
    void OnDone(CStreamBase*) override { ++done; }
    void OnStreamDelete(CStreamBase* stream) override {
        if (onDelete)
            onDelete(stream);
    }
    int calls = 0;
    int done = 0;
    int answer = 0;
    std::function<void(CStreamBase*)> onDelete;
};

class StreamTest : public testing::Test {
protected:
    // The tests ask wxAppConsole::GetInstance() for pending events, so the toolkit must be up
    // before a test body runs.
    void SetUp() override { TestSupport::EnsureToolkit(); }
};

TEST_F(StreamTest, InputIsCopiedIntoTheAttachedRingAfterTheCallbackAndNoEventIsQueued) {
    CInputRing ring(2, 3, 480);
    CRecordingCallback callback;
    CFakeStream stream(FakeSpec(2, 2));
    EXPECT_EQ(stream.SetCallback(&callback), nullptr);
    EXPECT_EQ(stream.SetInputRing(&ring), nullptr);

    std::vector<uint8_t> input(4 * 2 * 3);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = uint8_t(i);
    std::vector<int16_t> output(4 * 2);
    stream.ProcessAudio(input.data(), output.data(), 4);
    // Wiping the source before the ring is read proves that the bytes were copied, not referenced.
    std::fill(input.begin(), input.end(), 0);

    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(output[0], 1);
    EXPECT_FALSE(wxAppConsole::GetInstance()->HasPendingEvents());
    // The ring counts single samples: 4 frames of 2 channels are 8 samples, or 24 bytes at 3 bytes
    // each.
    ASSERT_EQ(ring.AvailForGet(), 8u);
    std::vector<uint8_t> copied(24);
    ASSERT_EQ(ring.Pop(copied.data(), 100), 8u);
    for (size_t i = 0; i < 24; ++i)
        EXPECT_EQ(copied[i], uint8_t(i));
    EXPECT_EQ(ring.TakeLost(), 0);
}

// The first stream has a ring but no input channels; the second has input but its ring is taken
// away again. The callback still runs for both.
TEST_F(StreamTest, NothingIsHandedOverWithoutInputOrWithoutRing) {
    CInputRing ring(1, 3, 480);
    CRecordingCallback callback;
    std::vector<uint8_t> input(64 * 3);
    std::vector<int16_t> output(64 * 2);

    CFakeStream outputOnly(FakeSpec(0, 2));
    outputOnly.SetCallback(&callback);
    outputOnly.SetInputRing(&ring);
    outputOnly.ProcessAudio(nullptr, output.data(), 64);

    CFakeStream duplex(FakeSpec(1, 2));
    duplex.SetCallback(&callback);
    duplex.SetInputRing(&ring);
    EXPECT_EQ(duplex.SetInputRing(nullptr), &ring);
    duplex.ProcessAudio(input.data(), output.data(), 64);

    EXPECT_EQ(callback.calls, 2);
    EXPECT_EQ(ring.AvailForGet(), 0u);
    EXPECT_EQ(ring.TakeLost(), 0);
}

// The destructor holds the callback's lock while it tells the callback; a buffer that arrives
// meanwhile plays silence, its input still reaches the ring, and the callback may detach itself.
TEST_F(StreamTest, ABufferArrivingWhileTheCallbackIsSwappedPlaysSilenceAndKeepsItsInput) {
    CInputRing ring(1, 3, 480);
    CRecordingCallback callback;
    std::vector<int16_t> output(16 * 2, -5);
    int callsDuringDelete = -1;
    {
        auto stream = std::make_unique<CFakeStream>(FakeSpec(1, 2));
        stream->SetCallback(&callback);
        stream->SetInputRing(&ring);
        callback.onDelete = [&](CStreamBase* dying) {
            std::vector<uint8_t> input(16 * 3);
            // The join happens inside OnStreamDelete, so the audio thread must not wait for the
            // callback's lock; if it did, neither thread could go on.
            std::thread audio([&] { dying->ProcessAudio(input.data(), output.data(), 16); });
            audio.join();
            callsDuringDelete = callback.calls;
            EXPECT_EQ(dying->SetCallback(nullptr), &callback);
        };
        std::vector<uint8_t> input(16 * 3);
        stream->ProcessAudio(input.data(), output.data(), 16);
        ASSERT_EQ(callback.calls, 1);
        // The stream dies at the end of this scope. Refilling with -5 makes the zeros expected
        // below prove that silence was written, not merely that nothing was played.
        std::fill(output.begin(), output.end(), int16_t(-5));
    }
    EXPECT_EQ(callsDuringDelete, 1);
    EXPECT_EQ(output, std::vector<int16_t>(16 * 2, 0));
    // 16 samples come from the ordinary buffer and 16 from the one during destruction.
    EXPECT_EQ(ring.AvailForGet(), 32u);
    EXPECT_EQ(ring.TakeLost(), 0);
}

// A take goes on while playback starts and stops, which swaps the stream's callback: every
// input sample reaches the ring or is counted lost, and no buffer plays what it held before.
TEST_F(StreamTest, SwappingTheCallbackCostsTheInputNothing) {
    constexpr int kBlocks = 20000;
    constexpr int kFrames = 8;
    CInputRing ring(1, 3, 256);
    CRecordingCallback callback;
    CFakeStream stream(FakeSpec(1, 2));
    stream.SetInputRing(&ring);
    std::atomic<bool> done{false};
    std::atomic<int> stale{0};
    std::thread audio([&] {
        std::vector<uint8_t> input(kFrames * 3);
        std::vector<int16_t> output(kFrames * 2);
        for (int b = 0; b < kBlocks; ++b) {
            std::fill(output.begin(), output.end(), int16_t(-5));
            stream.ProcessAudio(input.data(), output.data(), kFrames);
            // A buffer gets either the call number or silence. There are at most 20000 calls, so
            // the number fits 16 bits and never turns into -5 by wrapping.
            if (output[0] == -5)
                ++stale;
        }
        done = true;
    });
    int64_t taken = 0;
    std::vector<uint8_t> popped(256 * 3);
    while (!done) {
        stream.SetCallback(&callback);
        stream.SetCallback(nullptr);
        taken += int64_t(ring.Pop(popped.data(), 256));
    }
    audio.join();
    // Samples may arrive between the loop's last Pop and the end of the thread, so the rest is
    // collected after the join. Taken and lost samples must then add up to 20000 * 8 = 160000.
    taken += int64_t(ring.Pop(popped.data(), 256));
    EXPECT_EQ(taken + ring.TakeLost(), int64_t(kBlocks) * kFrames);
    EXPECT_EQ(stale, 0);
}

// The audio library tells a stream's end on its own thread while the main thread may be swapping
// the callback: once SetCallback has returned, the callback it replaced hears no end.
TEST_F(StreamTest, AStreamsEndReachesNoCallbackOnceItIsSwappedOut) {
    struct CDoneCounter : ICallback {
        int OnAudio(CStreamBase*, const void*, void*, int) override { return 0; }
        void OnDone(CStreamBase*) override { ++done; }
        void OnStreamDelete(CStreamBase*) override {}
        std::atomic<int> done{0};
    } callback;
    CFakeStream stream(FakeSpec(1, 2));
    std::atomic<bool> stop{false};
    std::atomic<int> ends{0};
    std::thread audio([&] {
        while (!stop) {
            stream.Finished();
            ++ends;
        }
    });
    // While the callback is set, the ends reach it.
    stream.SetCallback(&callback);
    // Without this wait the rounds below could pass even if no end ever reached a callback.
    while (callback.done == 0)
        std::this_thread::yield();
    stream.SetCallback(nullptr);
    for (int round = 0; round < 2000; ++round) {
        stream.SetCallback(&callback);
        stream.SetCallback(nullptr);
        const int before = callback.done;
        // An end may already be under way when the count is read, so one more is not enough. If
        // ends is 10, the 11th call may have begun before the swap, but the 12th began after it.
        const int until = ends + 2;
        while (ends < until)
            std::this_thread::yield();
        ASSERT_EQ(callback.done, before) << round;
    }
    stop = true;
    audio.join();
}

// Stop, Abort and Close return the last error as it stood before when the stream is not running.
TEST_F(StreamTest, StoppingAStreamThatDoesNotRunChangesNothing) {
    CFakeStream stream(FakeSpec(0, 2));
    const int previous = CStreamBase::S_GetLastError();
    EXPECT_EQ(stream.Stop(), previous);
    EXPECT_EQ(stream.Abort(), previous);
    EXPECT_EQ(stream.Close(), previous);
}

// Integer samples are little-endian, signed and divided by their full scale: the 24-bit bytes 00
// 00 40 are 0x400000 / 0x800000 = 0.5, and FF FF FF is -1 / 8388608. Each case is one frame of two
// channels. For paFloat32 the destination is left alone and keeps its 7.0.
TEST_F(StreamTest, SamplesConvertByTheirFormat) {
    struct Case {
        unsigned long format;
        std::vector<uint8_t> bytes;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {paInt24, {0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF}, {0.5, -1.0 / 8388608.0}},
        {paInt16, {0x00, 0x80, 0x00, 0x40}, {-1.0, 0.5}},
        {paInt8, {0x40, 0x80}, {0.5, -1.0}},
        {paInt32, {0, 0, 0, 0x40, 0, 0, 0, 0xC0}, {0.5, -0.5}},
        {paFloat32, {0, 0, 0, 0, 0, 0, 0, 0}, {7.0, 7.0}},
    };
    for (const Case& c : cases) {
        CStreamDuplexSpec spec = FakeSpec(2, 0);
        spec.GetParams(kInput).SetFormat(c.format);
        CFakeStream stream(spec);
        std::vector<float> asFloat(2, 7.0f);
        std::vector<double> asDouble(2, 7.0);
        stream.Convert2Float(kInput, c.bytes.data(), 1, asFloat.data());
        stream.Convert2Double(kInput, c.bytes.data(), 1, asDouble.data());
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(asFloat[i], float(c.expected[i])) << c.format;
            EXPECT_DOUBLE_EQ(asDouble[i], c.expected[i]) << c.format;
        }
    }
}

TEST_F(StreamTest, TheFanOutAsksListenersInOrderUntilOneHandlesTheBuffer) {
    CRecordingCallback first, second, third;
    CFakeStream stream(FakeSpec(0, 2));
    // A nonzero answer ends the round, so the third listener gets no buffer. The stream's end is
    // still passed to it.
    second.answer = 3;
    CAudioIOWrapper wrapper(&stream);
    wrapper.AddCallback(&first);
    wrapper.AddCallback(&second);
    wrapper.AddCallback(&third);
    std::vector<int16_t> output(8 * 2);
    stream.ProcessAudio(nullptr, output.data(), 8);
    stream.Finished();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(third.calls, 0);
    EXPECT_EQ(third.done, 1);

    EXPECT_TRUE(wrapper.RemoveCallback(&first));
    EXPECT_FALSE(wrapper.RemoveCallback(&first));
    EXPECT_TRUE(wrapper.RemoveCallback(&second));
    EXPECT_TRUE(wrapper.RemoveCallback(&third));
    EXPECT_TRUE(wrapper.IsEmpty());
    // Once the last listener is removed, the stream no longer holds the wrapper as its callback.
    EXPECT_EQ(stream.SetCallback(nullptr), nullptr);
}

} // namespace
