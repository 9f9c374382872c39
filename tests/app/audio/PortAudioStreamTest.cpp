/*
 * Plays through the PortAudio library into a device that writes to a file, and reads the file back
 * to check that the frames arrive unchanged and in order. The factory opens streams from a spec or
 * from stored settings, and the caller deletes the streams it gets. For the played frames, the
 * stream is stopped and deleted before the file is read. Other tests cover a failed open, starting
 * the library again and walking the device list.
 */
#include "FileSinkHome.h"

#include "app/audio/PortAudioFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

using namespace Quarn::Audio;

namespace {

// Writes a running counter as stereo 16-bit frames, up to a fixed count, then silence.
struct CCounterCallback : ICallback {
    // The numbered frames run from 1 to 4800 and so are never 0: the first non-zero sample in the
    // file marks frame 0. The right channel is negated so that swapped channels would show.
    // Returning 0 keeps the stream running.
    int OnAudio(CStreamBase*, const void*, void* output, int frames) override {
        auto* out = static_cast<int16_t*>(output);
        for (int i = 0; i < frames; ++i) {
            const int n = written.load();
            const int16_t value = n < kFrames ? int16_t(n % 30000 + 1) : 0;
            out[2 * i] = value;
            out[2 * i + 1] = int16_t(-value);
            written.store(n + 1);
        }
        return 0;
    }
    void OnDone(CStreamBase*) override {}
    // Detaches the callback, so that a stream being deleted no longer refers to it.
    void OnStreamDelete(CStreamBase* stream) override { stream->SetCallback(nullptr); }

    static constexpr int kFrames = 4800;
    // Atomic because the library calls OnAudio on a thread of its own while the test polls the
    // count.
    std::atomic<int> written{0};
};

CStreamDuplexSpec OutputSpec(int device) {
    // The input side names no device, so the stream is opened for output alone.
    return CStreamDuplexSpec(CStreamParameters(kInput),
                             CStreamParameters(device, kOutput, 2, paInt16, kHighLatency), 48000.0, 0);
}

class PortAudioStreamTest : public testing::Test {
protected:
    TestSupport::CFileSinkHome home;
    CFactory& factory = CFactory::Get();
};

TEST_F(PortAudioStreamTest, FramesPlayedReachTheFileSinkUnchanged) {
    const int device = home.DefaultDevice();
    ASSERT_NE(device, -1);
    ASSERT_EQ(factory.IsSupported(OutputSpec(device)), paNoError);
    CCounterCallback callback;
    CStreamDuplex* stream = factory.Open(OutputSpec(device));
    ASSERT_NE(stream, nullptr) << factory.GetLastErrorString();
    stream->SetCallback(&callback);
    ASSERT_EQ(stream->Start(), paNoError);
    // Waits for more than 9600 frames, twice the numbered ones, so that the stop comes well after
    // the numbered part.
    ASSERT_TRUE(TestSupport::WaitWithoutEvents(
        [&] { return callback.written.load() > 2 * CCounterCallback::kFrames; }));
    EXPECT_EQ(stream->Stop(), paNoError);
    delete stream;

    // The library primes the device with silence before the first buffer.
    const std::string played = TestSupport::ReadFileBytes(home.SinkPath());
    std::vector<int16_t> samples(played.size() / 2);
    std::memcpy(samples.data(), played.data(), samples.size() * 2);
    const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    // 9600 samples are the 4800 numbered stereo frames; with fewer the loop below would read past
    // the end.
    ASSERT_GE(samples.end() - first, 2 * CCounterCallback::kFrames);
    samples.erase(samples.begin(), first);
    for (int i = 0; i < CCounterCallback::kFrames; ++i) {
        ASSERT_EQ(samples[2 * i], i % 30000 + 1) << i;
        ASSERT_EQ(samples[2 * i + 1], -(i % 30000 + 1)) << i;
    }
}

TEST_F(PortAudioStreamTest, AFailedOpenKeepsTheLibraryRescannable) {
    const int device = home.DefaultDevice();
    ASSERT_NE(device, -1);
    EXPECT_EQ(factory.Open(OutputSpec(9999)), nullptr);
    EXPECT_NE(factory.GetLastError(), paNoError);
    EXPECT_FALSE(factory.GetLastErrorString().empty());

    // Checks that the failed open does not stand in the way of starting the library again, and
    // that the device keeps its index and can be opened afterwards.
    EXPECT_EQ(factory.ReInit(), paNoError);
    EXPECT_TRUE(factory.IsInitialised());
    EXPECT_EQ(home.DefaultDevice(), device);
    CStreamDuplex* stream = factory.Open(OutputSpec(device));
    EXPECT_NE(stream, nullptr);
    delete stream;
}

TEST_F(PortAudioStreamTest, TheStoredStreamIsOpenedFromTheSettings) {
    const int device = home.DefaultDevice();
    ASSERT_NE(device, -1);
    CStreamDuplexSpecList list;
    list.Add(OutputSpec(device));
    list.ConfigWrite();
    CStreamDuplex* stream = factory.OpenRegistry();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetChannelCnt(kOutput), 2);
    EXPECT_EQ(stream->GetSampleRate(), 48000.0);
    delete stream;

    // The other overload puts the streams into a vector, here one for the one stored spec. The
    // first stream is deleted before the device is opened again.
    std::vector<CStreamDuplex*> streams;
    factory.OpenRegistry(streams);
    EXPECT_EQ(streams.size(), 1u);
    for (CStreamDuplex* s : streams)
        delete s;
}

TEST_F(PortAudioStreamTest, ASpecWithoutDevicesIsSupportedWithoutAsking) {
    EXPECT_EQ(factory.IsSupported(CStreamDuplexSpec()), paNoError);
}

TEST(PortAudioFactoryTest, WithoutDevicesTheWalkStillYieldsOneEmptyEntry) {
    CFactory& factory = CFactory::Get();
    // A negative error code from Pa_GetDeviceCount skips the test too.
    if (Pa_GetDeviceCount() != 0)
        GTEST_SKIP() << "this machine lists audio devices";
    int entries = 0;
    // The walk has to reach End after a single entry, which carries index 0 although no device 0
    // exists.
    for (auto it = factory.Begin(); it != factory.End(); ++it) {
        EXPECT_EQ((*it).GetDeviceIndex(), 0);
        EXPECT_EQ((*it).GetName(), "");
        EXPECT_EQ((*it).GetHostApiIndex(), paHostApiNotFound);
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

} // namespace
