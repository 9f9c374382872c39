// A take recorded through the audio handler from a real stream of the audio library: the sound
// device captures numbered frames that a test thread gives at a device's pace, so the take can be
// held against what the device had captured when the record key went down and when it went down
// again.
#include "Clients.h"

#include "app/audiohandler/AudioHandler.h"

#include "app/audio/PortAudioStream.h"
#include "tests/app/audio/FileSinkHome.h"
#include "tests/support/EventLoop.h"
#include "tests/support/PacedSource.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 2;
constexpr size_t kSampleBytes = 3;

int32_t Sample24(const std::string& bytes, size_t at) {
    const uint32_t raw = uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                         uint32_t(uint8_t(bytes[at + 2])) << 16;
    return int32_t(raw << 8) >> 8;
}

// The sample bytes of a WAV file's data chunk.
std::string WaveData(const std::string& file) {
    for (size_t at = 12; at + 8 <= file.size();) {
        uint32_t size = 0;
        std::memcpy(&size, file.data() + at + 4, 4);
        if (file.compare(at, 4, "data") == 0)
            return file.substr(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return {};
}

// The numbers of the take's frames in order; the silence the device gives while the source has
// nothing for it is no frame. A frame whose channels do not carry one number fails the test.
std::vector<int32_t> FrameNumbers(const std::string& data) {
    std::vector<int32_t> numbers;
    const size_t frameBytes = kChannels * kSampleBytes;
    for (size_t at = 0; at + frameBytes <= data.size(); at += frameBytes) {
        const int32_t n = Sample24(data, at);
        EXPECT_EQ(Sample24(data, at + kSampleBytes), -n) << "frame " << at / frameBytes;
        if (n != 0)
            numbers.push_back(n);
    }
    return numbers;
}

TEST(TakeOnADeviceTest, ATakeHoldsWhatTheDeviceCapturedFromItsStartToItsStop) {
    TestSupport::EnsureToolkit();
    TestSupport::CScratchDir scratch;
    const std::string pipe = scratch / "capture";
    TestSupport::CPacedSource source(pipe, kChannels);
    TestSupport::CFileSinkHome home(
        "", "{ type file; slave.pcm { type vesk_null }; file \"/dev/null\"; infile \"" + pipe +
                "\"; format \"raw\" }");
    TestSupport::CScriptedDialogs dialogs;
    TestSupport::CAudioClients clients;
    CAudioHandler handler(clients, clients);
    handler.OpenRegistry();
    ASSERT_TRUE(handler.IsInputStreamValid());
    const Quarn::Audio::CStreamDuplex* stream = handler.GetDevice().GetStream();
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->GetChannelCnt(Quarn::Audio::kInput), kChannels);
    const PaStreamInfo* info = stream->GetInfo();
    ASSERT_NE(info, nullptr);
    // One device buffer: what the device may hold captured and not yet handed over.
    const auto deviceFrames = static_cast<int64_t>(info->inputLatency * info->sampleRate + 0.5);
    testing::Test::RecordProperty("inputLatencyFrames", std::to_string(deviceFrames));

    // The record key, while the source gives nothing: the first frame it gives then is the take's.
    const int64_t beforeStart = source.Pause();
    const std::string path = scratch / "take.wav";
    handler.RecordArm(path);
    ASSERT_TRUE(handler.RecordStart());
    source.Resume();
    ASSERT_TRUE(TestSupport::RunEventLoopUntil(
        [&] { return handler.RecordGetTakeAccount().m_writtenFrames >= 24000 + deviceFrames; }));
    const int64_t beforeStop = source.Pause();
    handler.RecordStop(true);
    // The device may be waiting for frames: it gets them again, and the stream can end.
    source.Resume();
    EXPECT_EQ(clients.calls, "arm start stop ");
    EXPECT_EQ(handler.RecordGetTakeAccount().m_lostFrames, 0);

    const std::vector<int32_t> numbers = FrameNumbers(WaveData(TestSupport::ReadFileBytes(path)));
    ASSERT_FALSE(numbers.empty());
    EXPECT_LE(numbers.front(), beforeStart + 1) << "the take begins with the first frame after its start";
    EXPECT_GE(numbers.back(), beforeStop - source.PipeFrames() - deviceFrames)
        << "the take holds what the device captured before its stop, within one device buffer";
    for (size_t i = 1; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], numbers[i - 1] + 1) << "frame " << i;
}

} // namespace
