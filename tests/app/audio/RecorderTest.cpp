/*
 * Feeds generated samples to a recorder through a fake stream and reads the resulting wave files
 * back with the sox command-line tool. Feed puts input into the recorder's ring by way of
 * ProcessAudio and TimerEvent takes it out, so the tests decide how much waits there by choosing
 * when to step. Arm gives the file and the threshold; the take then begins with Start or with a
 * loud enough block. Files are read after the recorder is gone. The level meter is tested on its
 * own with hand-made samples.
 */
#include "FakeStream.h"

#include "app/audio/InputMonitor.h"
#include "app/audio/Recorder.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Quarn::Audio;

namespace {

constexpr int kBlockFrames = 2400; // 50 ms at 48 kHz
// The level of a block of zeros: 20 * log10(0) is minus infinity.
constexpr float kSilence = -std::numeric_limits<float>::infinity();

CStreamDuplexSpec InputSpec(int channels, unsigned long format) {
    CStreamDuplexSpec spec = TestSupport::FakeSpec(channels, 0);
    CStreamParameters in = spec.GetParams(kInput);
    in.SetFormat(format);
    return CStreamDuplexSpec(in, spec.GetParams(kOutput), 48000.0, 0);
}

// Little-endian samples of the given byte size.
std::vector<unsigned char> Pack(const std::vector<int32_t>& samples, int size) {
    // Shifting the unsigned value gives two's-complement bytes for negative samples too: -2 at
    // size 3 becomes fe ff ff. Higher bytes are dropped, so a sample has to fit the size.
    std::vector<unsigned char> bytes;
    for (int32_t v : samples)
        for (int b = 0; b < size; ++b)
            bytes.push_back(static_cast<unsigned char>(uint32_t(v) >> (8 * b)));
    return bytes;
}

// Strings the calls together, so that one comparison checks both which calls came and in what
// order.
struct CRecordingClient : IRecordClient {
    void Record_OnStop() override { calls += "stop "; }
    void Record_OnArm() override { calls += "arm "; }
    void Record_OnStart() override { calls += "start "; }
    void Record_OnAbort() override { calls += "abort "; }
    void Record_OnMonitor(const SRecordMonitorData& data) override { reports.push_back(data); }
    void Record_OnLoss(const SRecordLoss& loss) override { losses.push_back(loss); }
    std::string calls;
    std::vector<SRecordMonitorData> reports;
    std::vector<SRecordLoss> losses;
};

TEST(InputMonitorTest, LevelsOfTheFirstAndTheLastChannelInDecibelsOfFullScale) {
    const double half = 20.0 * std::log10(0.5);
    const double quarter = 20.0 * std::log10(0.25);
    // Samples are interleaved. In the first case left is 4194304 and -4194304, each half of 2^23,
    // and right is 2097152 and 0: its peak is a quarter and its RMS is sqrt(0.0625 / 2), about
    // -15.05 dB.
    struct Case {
        int channels;
        unsigned long format;
        std::vector<int32_t> samples;
        double rmsLeft, rmsRight, peakLeft, peakRight;
    } const cases[] = {
        // Stereo 24-bit: left at half scale, right a quarter in one frame of two.
        {2,
         paInt24,
         {4194304, 2097152, -4194304, 0},
         half,
         quarter - 20.0 * std::log10(std::sqrt(2.0)),
         half,
         quarter},
        // Three channels: the middle one is not reported.
        {3, paInt32, {1 << 30, 0x7fffffff, 1 << 29}, half, quarter, half, quarter},
        // Mono 16-bit reports equal sides.
        {1, paInt16, {16384, -16384}, half, half, half, half},
        {2, paInt24, {0, 0, 0, 0}, kSilence, kSilence, kSilence, kSilence},
        // Formats the monitor does not read count as silence.
        {1, paFloat32, {0x3f000000}, kSilence, kSilence, kSilence, kSilence},
    };
    TestSupport::EnsureToolkit();
    for (const Case& c : cases) {
        TestSupport::CFakeStream stream(InputSpec(c.channels, c.format));
        CInputMonitor monitor(stream);
        // Before the first buffer the level reads -120, unlike a silent buffer, which reads minus
        // infinity.
        EXPECT_EQ(monitor.GetMonitorData().m_peakLeft, -120.0f);
        // The count is one of samples and not of frames: 4 for the two stereo frames of the first
        // case.
        monitor.ParseBuffer(Pack(c.samples, stream.GetSampleSize(kInput)).data(), int(c.samples.size()));
        const SRecordMonitorData& data = monitor.GetMonitorData();
        EXPECT_EQ(data.m_chCnt, c.channels);
        const float got[] = {data.m_rmsLeft, data.m_rmsRight, data.m_peakLeft, data.m_peakRight};
        const double expected[] = {c.rmsLeft, c.rmsRight, c.peakLeft, c.peakRight};
        for (int i = 0; i < 4; ++i) {
            // The difference of two infinities is not a number, so silence is compared for
            // equality and not within a tolerance.
            if (std::isinf(expected[i]))
                EXPECT_EQ(got[i], kSilence) << c.channels << " " << i;
            else
                EXPECT_NEAR(got[i], expected[i], 1e-4) << c.channels << " " << i;
        }
    }
}

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::EnsureToolkit(); }

    // Generated input: quiet noise, with loud blocks where asked.
    static std::vector<int32_t> Block(int channels, int32_t amplitude, unsigned seed) {
        std::vector<int32_t> samples(size_t(kBlockFrames) * channels);
        for (size_t i = 0; i < samples.size(); ++i) {
            // Equal seeds give equal blocks. The shifted seed has 16 bits, so amplitude 2000
            // spreads over -2000 to 2000, while from 32768 on the remainder changes nothing and
            // the samples stay near the negative end: 2000000 gives values from -2000000 to
            // -1934465, loud throughout.
            seed = seed * 1103515245u + 12345u;
            samples[i] = int32_t(seed >> 16) % (2 * amplitude + 1) - amplitude;
        }
        return samples;
    }
    // One block of input as the audio thread hands it over.
    static void Feed(CStreamBase& stream, const std::vector<int32_t>& samples) {
        // Packs three bytes per sample, so the stream must have been opened with paInt24.
        // ProcessAudio counts in frames, hence the division by the channels.
        const std::vector<unsigned char> bytes = Pack(samples, 3);
        stream.ProcessAudio(bytes.data(), nullptr, samples.size() / size_t(stream.GetChannelCnt(kInput)));
    }
    // Stereo frames numbered from next on, the second channel negated.
    static void FeedNumbered(CStreamBase& stream, int32_t& next, int frames) {
        // next is advanced by reference, so successive calls number the frames without a break,
        // and a lost stretch shows up as a jump as wide as the number of frames lost.
        std::vector<int32_t> samples;
        for (int i = 0; i < frames; ++i, ++next) {
            samples.push_back(next);
            samples.push_back(-next);
        }
        Feed(stream, samples);
    }
    // The take's samples as sox reads them back, and its format as sox reports it.
    std::vector<int32_t> ReadBack(const std::string& path, std::string& format) {
        const std::string raw = scratch / "take.raw";
        // Converts to 32-bit samples without a header, which can be copied straight into int32_t
        // on a little-endian machine. The raw file is overwritten by the next call.
        const std::string convert =
            "sox '" + path + "' -t raw -e signed-integer -b 32 -L '" + raw + "' 2>/dev/null";
        EXPECT_EQ(std::system(convert.c_str()), 0);
        format.clear();
        // Channels, rate, bits and encoding, a line each in this order. A query that fails adds no
        // line, so the comparison with the expected text fails as well.
        for (const char* option : {"-c", "-r", "-b", "-e"}) {
            FILE* info =
                popen(("sox --i " + std::string(option) + " '" + path + "' 2>/dev/null").c_str(), "r");
            if (!info)
                continue;
            char line[128];
            while (fgets(line, sizeof line, info))
                format += line;
            pclose(info);
        }
        const std::string bytes = TestSupport::ReadFileBytes(raw);
        std::vector<int32_t> samples(bytes.size() / 4);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
        // The shift keeps the sign: -1280 becomes -5.
        for (int32_t& s : samples)
            s >>= 8; // sox widens 24-bit samples to 32 bits
        return samples;
    }

    TestSupport::CScratchDir scratch;
    CRecordingClient client;
};

TEST_F(RecorderTest, ALevelTriggeredTakeIsThePreRollAndTheTriggeringBlockOnIn24BitPcm) {
    TestSupport::CFakeStream stream(InputSpec(2, paInt24));
    const std::string path = scratch / "take.wav";
    std::vector<int32_t> fed;
    size_t triggerStart = 0;
    {
        // The recorder has a scope of its own, so the file is finished before sox reads it.
        CRecorder recorder(&stream, &client);
        Feed(stream, Block(2, 30000, 99));
        recorder.TimerEvent(); // what came in the first 100 ms is dropped
        recorder.Arm(path, -30.0f);
        // Amplitude 2000 is about -72 dB and 2000000 about -12.5 dB, so block 24 alone passes the
        // threshold of -30 dB. The 24 quiet blocks before it last 1.2 s, longer than the pre-roll
        // of just under a second.
        for (unsigned b = 0; b < 30; ++b) {
            const std::vector<int32_t> block = Block(2, b == 24 ? 2000000 : 2000, b);
            if (b == 24)
                triggerStart = fed.size();
            fed.insert(fed.end(), block.begin(), block.end());
            Feed(stream, block);
            if (b != 27) // two blocks wait in the ring for one step
                recorder.TimerEvent();
            EXPECT_EQ(recorder.IsRecording(), b >= 24) << b;
        }
        // Stop(true) reports the stop to the client; with Stop(false), as tested further down, no
        // such call comes.
        recorder.Stop(true);
    }
    EXPECT_EQ(client.calls, "arm start stop ");
    EXPECT_TRUE(client.losses.empty());

    std::string format;
    const std::vector<int32_t> take = ReadBack(path, format);
    EXPECT_EQ(format, "2\n48000\n24\nSigned Integer PCM\n");
    ASSERT_GT(take.size(), fed.size() - triggerStart);
    // From the trigger on the take must have six blocks, 28800 samples; what it holds beyond that
    // is pre-roll. One second of stereo is 96000 samples, so the pre-roll has to lie between 91200
    // and 95996.
    const size_t preRoll = take.size() - (fed.size() - triggerStart);
    EXPECT_LE(preRoll, 2u * 48000 - 4);
    EXPECT_GE(preRoll, 2u * 48000 - 2 * kBlockFrames);
    // The pre-roll has to be the input directly before the trigger, so the comparison starts that
    // many samples earlier in what was fed.
    const size_t from = triggerStart - preRoll;
    for (size_t i = 0; i < take.size(); ++i)
        ASSERT_EQ(take[i], fed[from + i]) << i;
}

TEST_F(RecorderTest, OnlyAPeakAboveANonZeroThresholdStartsTheTake) {
    TestSupport::CFakeStream stream(InputSpec(1, paInt24));
    const std::vector<int32_t> loud = Block(1, 1000000, 5);
    // Measures the same block that is fed below, to get the exact float that the threshold is
    // compared with.
    CInputMonitor probe(stream);
    probe.ParseBuffer(Pack(loud, 3).data(), int(loud.size()));
    const float peak = probe.GetMonitorData().m_peakLeft;
    // A peak equal to the threshold does not start the take, but a threshold one float step lower
    // does. A threshold of 0 turns the level trigger off, which leaves Start as the way to begin.
    struct Case {
        float threshold;
        bool starts;
    } const cases[] = {{peak, false}, {std::nextafter(peak, -200.0f), true}, {0.0f, false}};
    for (const Case& c : cases) {
        CRecorder recorder(&stream, &client);
        // An empty first step, since input that arrives ahead of it is dropped unless a take is
        // already running.
        recorder.TimerEvent();
        recorder.Arm(scratch / "take.wav", c.threshold);
        Feed(stream, loud);
        recorder.TimerEvent();
        EXPECT_EQ(recorder.IsRecording(), c.starts) << c.threshold;
        EXPECT_EQ(recorder.IsArmed(), !c.starts) << c.threshold;
    }
}

TEST_F(RecorderTest, MonitoringReportsEveryStepWithInputAndAMonoInputReportsEqualSides) {
    TestSupport::CFakeStream stream(InputSpec(1, paInt24));
    CRecorder recorder(&stream, &client);
    recorder.TimerEvent();
    recorder.MonitorEnable(true);
    // Monitoring alone makes the recorder active, without arming or starting it.
    EXPECT_TRUE(recorder.IsActive());
    Feed(stream, Block(1, 400000, 1));
    recorder.TimerEvent();
    recorder.TimerEvent(); // nothing arrived: no report
    Feed(stream, Block(1, 4000, 2));
    recorder.TimerEvent();
    ASSERT_EQ(client.reports.size(), 2u);
    for (const SRecordMonitorData& data : client.reports) {
        EXPECT_EQ(data.m_chCnt, 1);
        EXPECT_EQ(data.m_peakLeft, data.m_peakRight);
        EXPECT_EQ(data.m_rmsLeft, data.m_rmsRight);
    }
    // The amplitudes differ by a factor of 100, which is 40 dB; asking for 30 leaves room for
    // where the generated peaks fall.
    EXPECT_GT(client.reports[0].m_peakLeft, client.reports[1].m_peakLeft + 30.0f);
    EXPECT_FALSE(recorder.IsRecording());
}

// Whether the take is stopped or its recorder goes while it records, the take keeps what the ring
// still holds.
TEST_F(RecorderTest, ATakeKeepsWhatTheRingHoldsWhenStoppedOrWhenItsRecorderGoes) {
    for (const bool stopFirst : {false, true}) {
        TestSupport::CFakeStream stream(InputSpec(1, paInt24));
        // Hides the fixture's client, so that each pass begins with an empty list of calls.
        CRecordingClient client;
        const std::string path = scratch / (stopFirst ? "stopped.wav" : "running.wav");
        {
            CRecorder recorder(&stream, &client);
            recorder.TimerEvent();
            recorder.Arm(path, 0.0f);
            recorder.Start();
            ASSERT_TRUE(recorder.IsOk());
            Feed(stream, Block(1, 1000, 3));
            recorder.TimerEvent();
            // No step follows this block, so it is still in the ring when the take ends; the one
            // before was taken out by the step.
            Feed(stream, Block(1, 1000, 4));
            if (stopFirst)
                recorder.Stop(false);
        }
        // Neither Stop(false) nor the destructor reports a stop.
        EXPECT_EQ(client.calls, "arm start ");
        std::string format;
        EXPECT_EQ(ReadBack(path, format).size(), size_t(2 * kBlockFrames)) << stopFirst;
    }
}

// Frames numbered from 0 go through the stream's callback; a stretch of 5.5 s without a step
// makes the ring lose some, and the take stops while the ring holds half a step's input. Input
// after the stop, lost too, is no take's.
TEST_F(RecorderTest, AStoppedTakeHoldsEveryFrameBeforeItsStopAndItsToldLossIsItsAccount) {
    TestSupport::CFakeStream stream(InputSpec(2, paInt24));
    int32_t next = 0;
    const auto numbered = [&](int frames) { FeedNumbered(stream, next, frames); };
    const std::string path = scratch / "numbered.wav";
    STakeAccount account;
    {
        CRecorder recorder(&stream, &client);
        recorder.TimerEvent();
        recorder.Arm(path, 0.0f);
        recorder.Start();
        ASSERT_TRUE(recorder.IsOk());
        for (int b = 0; b < 3; ++b) {
            numbered(kBlockFrames);
            recorder.TimerEvent();
        }
        // 264000 frames arrive without a step in between, more than the ring holds; the step that
        // follows takes out what found room.
        for (int b = 0; b < 110; ++b)
            numbered(kBlockFrames);
        recorder.TimerEvent();
        // These 1200 frames get no step of their own, so Stop has to write them.
        numbered(kBlockFrames / 2);
        recorder.Stop(false);
        // Copied before the input below arrives, whose loss must show neither in the account nor
        // in what the client is told.
        account = recorder.GetTakeAccount();
        for (int b = 0; b < 110; ++b)
            numbered(kBlockFrames);
    }
    // 7200 + 264000 + 1200 = 272400 frames, the lost ones included.
    const int32_t pushed = 3 * kBlockFrames + 110 * kBlockFrames + kBlockFrames / 2;

    // Loss reports count samples over both channels while the account counts frames, hence the
    // comparison with LostSamples and not with m_lostFrames.
    int64_t told = 0;
    for (const SRecordLoss& loss : client.losses)
        told += loss.m_droppedSamples;
    EXPECT_GT(account.m_lostFrames, 0);
    EXPECT_EQ(told, account.LostSamples()) << "the take's loss is told whole, and only that";
    EXPECT_EQ(account.m_deliveredFrames, pushed);

    std::string format;
    const std::vector<int32_t> take = ReadBack(path, format);
    ASSERT_EQ(take.size() % 2, 0u);
    EXPECT_EQ(int64_t(take.size() / 2), account.m_writtenFrames);
    EXPECT_EQ(int64_t(take.size() / 2) + account.m_lostFrames, pushed);
    // The frames in order, with one gap where the ring was full.
    int32_t expected = 0;
    bool gap = false;
    for (size_t i = 0; i + 1 < take.size(); i += 2) {
        ASSERT_EQ(take[i + 1], -take[i]) << i;
        // The first mismatch is taken as the gap: it has to be exactly as wide as the lost frames,
        // and counting goes on behind it. A second mismatch is not forgiven and fails the
        // assertion below.
        if (take[i] != expected && !gap) {
            gap = true;
            EXPECT_EQ(take[i] - expected, account.m_lostFrames) << i;
            expected = take[i];
        }
        ASSERT_EQ(take[i], expected) << i;
        ++expected;
    }
    EXPECT_EQ(expected, pushed) << "the half step before the stop is in the take";
}

// As a record press makes the recorder, arms it and starts the take at once: the input of the
// recorder's first 100 ms is the take's beginning.
TEST_F(RecorderTest, ATakeStartedWithItsRecorderHoldsItsFirstFrames) {
    TestSupport::CFakeStream stream(InputSpec(2, paInt24));
    int32_t next = 0;
    const auto numbered = [&](int frames) { FeedNumbered(stream, next, frames); };
    const std::string path = scratch / "first.wav";
    {
        CRecorder recorder(&stream, &client);
        // No step comes before Arm and Start. In the level-triggered test the input ahead of the
        // first step is dropped; here a take is already running and has to keep it.
        recorder.Arm(path, 0.0f);
        recorder.Start();
        ASSERT_TRUE(recorder.IsOk());
        numbered(2 * kBlockFrames);
        recorder.TimerEvent(); // the recorder's first step
        numbered(kBlockFrames);
        recorder.TimerEvent();
        numbered(kBlockFrames / 2);
        recorder.Stop(false);
        // next is 4800 + 2400 + 1200 = 8400 by now, so equality means that no frame is missing.
        EXPECT_EQ(recorder.GetTakeAccount().m_writtenFrames, next);
    }
    std::string format;
    const std::vector<int32_t> take = ReadBack(path, format);
    ASSERT_EQ(take.size(), size_t(2 * next));
    for (int32_t i = 0; i < next; ++i) {
        ASSERT_EQ(take[2 * size_t(i)], i);
        ASSERT_EQ(take[2 * size_t(i) + 1], -i);
    }
}

TEST_F(RecorderTest, InputThatDoesNotFitTheRingIsReportedAsLost) {
    TestSupport::CFakeStream stream(InputSpec(2, paInt24));
    // This recorder is neither armed nor monitoring; the loss is reported all the same.
    CRecorder recorder(&stream, &client);
    recorder.TimerEvent();
    const std::vector<int32_t> block = Block(2, 1000, 6);
    for (int b = 0; b < 110; ++b) // 5.5 s without a step
        Feed(stream, block);
    recorder.TimerEvent();
    ASSERT_EQ(client.losses.size(), 1u);
    // 528000 samples arrive and the ring takes 479996, five seconds of stereo less two frames,
    // which leaves 48004 dropped.
    EXPECT_EQ(client.losses[0].m_droppedSamples, 110 * 2 * kBlockFrames - (5 * 2 * 48000 - 4));
    EXPECT_EQ(client.losses[0].m_failedWrites, 0);
    // A loss is told once: a step without a new one adds no report.
    recorder.TimerEvent();
    EXPECT_EQ(client.losses.size(), 1u);
}

TEST_F(RecorderTest, ATakeThatCannotBeCreatedLeavesTheRecorderArmed) {
    TestSupport::CFakeStream stream(InputSpec(1, paInt24));
    CRecorder recorder(&stream, &client);
    // The directory named missing does not exist, so the file cannot be created. The failure shows
    // in IsOk, while the client hears of neither a start nor an abort.
    recorder.Arm(scratch / "missing/take.wav", 0.0f);
    recorder.Start();
    EXPECT_FALSE(recorder.IsOk());
    EXPECT_TRUE(recorder.IsArmed());
    EXPECT_EQ(client.calls, "arm ");
}

} // namespace
