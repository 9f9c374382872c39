/*
 * Tests the player base class through a small subclass that emits a constant, so that expected
 * 16-bit values can be worked out by hand: 0.5 gives 8192 at the default master level. Play and
 * Stop run on the test's thread, while audio is pulled through the fake stream either by the test
 * or, when a stop needs blocks to arrive meanwhile, by CAudioThread. Meter reports and the end of
 * the audio reach the client through the event loop, so the tests run it before they look.
 */
#include "FakeStream.h"

#include "app/audio/Player.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

using namespace VAudio;
using TestSupport::CFakeStream;
using TestSupport::FakeSpec;

namespace {

struct CLoggingClient : IPlayClient {
    void Player_PreStart() override { log += "pre "; }
    void Player_OnStart() override { log += "start "; }
    void Player_OnStop() override { log += "stop "; }
    void Player_OnMonitor(const SMonitorData& data) override { reports.push_back(data); }
    std::string log;
    std::vector<SMonitorData> reports;
};

// Plays a constant value per channel, ending after a number of frames (-1: never).
class CConstantPlayer : public CPlayerBase {
public:
    // Connects in its own constructor and disconnects in its own destructor, because GenerateAudio
    // is overridden only between the two: while the base is being built or destroyed, a call would
    // not reach this class.
    CConstantPlayer(Quarn::Audio::CStreamDuplex& stream, IPlayClient& client) : CPlayerBase(stream, client) {
        Connect();
    }
    ~CConstantPlayer() override { Disconnect(); }
    void Reset() override { Stop(); }
    float value = 0.5f;
    // Atomic because audio may be asked for on another thread than the test's. The plain value
    // above is changed only between blocks that the test pulls itself.
    std::atomic<int> framesLeft{-1};

protected:
    // Fills the whole buffer even when the audio ends inside it, and tells the end by returning 1.
    // With 100 frames left and requests of 64, the first leaves 36 and returns 0; the second finds
    // 36 <= 64 and returns 1.
    int GenerateAudio(int frames, float* buffer) override {
        std::fill_n(buffer, frames * GetChannels(), value);
        const int left = framesLeft.load();
        if (left < 0)
            return 0;
        framesLeft.store(std::max(0, left - frames));
        return left <= frames ? 1 : 0;
    }
    bool PrePlay(EPlayMode, int, int, int) override { return true; }
    void PostStop() override {}
};

// Hands the stream blocks on a thread of its own, as the audio library would.
class CAudioThread {
public:
    CAudioThread(CFakeStream& stream, int channels)
        : m_thread([this, &stream, channels] {
              std::vector<int16_t> block(64 * channels);
              while (!m_quit.load()) {
                  stream.ProcessAudio(nullptr, block.data(), 64);
                  // Rendering is done outside the lock, so Size and Played delay the audio thread
                  // only while it stores a block.
                  std::lock_guard lock(m_mutex);
                  m_played.insert(m_played.end(), block.begin(), block.end());
              }
          }) {}
    // Joins before the members go. The stream must outlive this object, as the thread works on a
    // reference to it.
    ~CAudioThread() {
        m_quit.store(true);
        m_thread.join();
    }
    size_t Size() {
        std::lock_guard lock(m_mutex);
        return m_played.size();
    }
    std::vector<int16_t> Played() {
        std::lock_guard lock(m_mutex);
        return m_played;
    }

private:
    std::atomic<bool> m_quit{false};
    std::mutex m_mutex;
    std::vector<int16_t> m_played;
    // Declared last, so that the flag, the mutex and the vector exist before the thread starts to
    // use them.
    std::thread m_thread;
};

class PlayerTest : public testing::Test {
protected:
    void SetUp() override { TestSupport::EnsureToolkit(); }
    std::vector<int16_t> Block(CPlayerBase& player, int frames, int channels) {
        // Filled with 99 so that samples the stream leaves unwritten show up in a comparison.
        std::vector<int16_t> out(frames * channels, 99);
        stream.ProcessAudio(nullptr, out.data(), frames);
        return out;
    }

    CLoggingClient client;
    CFakeStream stream{FakeSpec(0, 2)};
};

TEST_F(PlayerTest, SamplesAreClampedAndScaledToHalfTheRangeTimesTheMasterLevel) {
    CConstantPlayer player(stream, client);
    EXPECT_EQ(player.GetFullScale(), 16384.0f);
    EXPECT_EQ(Block(player, 4, 2), std::vector<int16_t>(8, 0));

    // 16384 * 0.8 is 13107.2, cut to 13107; 1.5 and -2.0 are clamped to 1 and -1 before they are
    // scaled.
    player.SetMasterLevel(0.8f);
    player.value = 1.5f;
    player.Play(kPlayNormal, 0, -1, 0);
    EXPECT_EQ(client.log, "pre start ");
    EXPECT_EQ(Block(player, 4, 2), std::vector<int16_t>(8, int16_t(int(1.0f * (16384.0f * 0.8f)))));
    player.value = -2.0f;
    EXPECT_EQ(Block(player, 4, 2), std::vector<int16_t>(8, int16_t(-int(16384.0f * 0.8f))));
}

TEST_F(PlayerTest, StopFadesOutOverTenMillisecondsAndRestoresTheGainOnTheNextPlay) {
    CConstantPlayer player(stream, client);
    player.Play(kPlayNormal, 0, -1, 0);
    std::vector<int16_t> played;
    {
        CAudioThread audio(stream, 2);
        ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return audio.Size() > 2000; }));
        player.Stop();
        // A block adds 128 samples, so it takes three more to pass 256; the copy thus reaches
        // beyond the moment Stop returned.
        const size_t stopped = audio.Size();
        ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return audio.Size() > stopped + 256; }));
        played = audio.Played();
    }
    EXPECT_EQ(client.log, "pre start stop ");
    // Frames of the constant, then the cubic ramp ending at 0, then silence.
    const auto fadeStart = std::find_if(played.begin(), played.end(), [](int16_t v) { return v != 8192; });
    ASSERT_NE(fadeStart, played.end());
    // The ramp already lowers its first frame, so the first value other than 8192 is k = 1.
    const size_t first = size_t(fadeStart - played.begin()) / 2;
    ASSERT_GE(played.size() / 2, first + 480);
    for (int k = 1; k <= 480; ++k) {
        // k = 1 gives 8192 * (479 / 480)^3, cut to 8140; k = 240 gives an eighth of 8192, 1024; k
        // = 480 gives 0.
        const auto expected = int16_t(int(0.5f * float(8192.0 * 2.0 * std::pow(1.0 - k / 480.0, 3.0))));
        ASSERT_NEAR(played[2 * (first + k - 1)], expected, 1) << k;
    }
    for (size_t i = 2 * (first + 480); i < played.size(); ++i)
        ASSERT_EQ(played[i], 0) << i;

    // The fade ended at gain 0, yet a new play has to be at 8192 from its first frame, with no
    // ramp up.
    player.Play(kPlayNormal, 0, -1, 0);
    EXPECT_EQ(Block(player, 2, 2), std::vector<int16_t>(4, 8192));
    player.Stop();
}

TEST_F(PlayerTest, TheEndOfTheAudioStopsWithoutAFade) {
    CConstantPlayer player(stream, client);
    player.framesLeft.store(100);
    player.Play(kPlayNormal, 0, -1, 0);
    Block(player, 64, 2);
    const std::vector<int16_t> last = Block(player, 64, 2);
    EXPECT_EQ(last[0], 8192);
    // The audio ended within the second block, so the third is silent although the player still
    // counts as playing; that changes once the event loop runs.
    EXPECT_EQ(Block(player, 64, 2), std::vector<int16_t>(128, 0));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(TestSupport::RunEventLoopUntil([&] { return !player.IsPlaying(); }));
    EXPECT_EQ(client.log, "pre start stop ");
}

TEST_F(PlayerTest, AMonoOutputReportsEqualPeaksAndNoRms) {
    CFakeStream mono(FakeSpec(0, 1));
    CConstantPlayer player(mono, client);
    player.MonitorEnable(true);
    player.value = 0.5f;
    player.Play(kPlayNormal, 0, -1, 0);
    std::vector<int16_t> out(32);
    mono.ProcessAudio(nullptr, out.data(), 32);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !client.reports.empty(); }));
    const SMonitorData& data = client.reports.front();
    // Peaks are in decibels relative to a sample of 1.0, about -6.02 for 0.5, and not to the
    // 16-bit output value.
    EXPECT_FLOAT_EQ(data.m_peakLeft, 20.0f * std::log10(0.5f));
    EXPECT_FLOAT_EQ(data.m_peakRight, data.m_peakLeft);
    EXPECT_EQ(data.m_rmsLeft, -120.0f);
    EXPECT_EQ(data.m_rmsRight, -120.0f);
    EXPECT_EQ(data.m_frames, 32);
    player.Stop();
}

TEST_F(PlayerTest, AMasterLevelOfZeroIsSilentAndMetersNothing) {
    CConstantPlayer player(stream, client);
    player.MonitorEnable(true);
    player.SetMasterLevel(0.0f);
    player.Play(kPlayNormal, 0, -1, 0);
    EXPECT_EQ(Block(player, 16, 2), std::vector<int16_t>(32, 0));
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !client.reports.empty(); }));
    // A peak of zero is reported as -120 and not as minus infinity, and the frames are counted all
    // the same.
    EXPECT_EQ(client.reports.front().m_peakLeft, -120.0f);
    EXPECT_EQ(client.reports.front().m_frames, 16);
    player.Stop();
}

TEST_F(PlayerTest, BlocksLargerThanThePlayerBufferAreWrittenInPieces) {
    CConstantPlayer player(stream, client);
    player.Play(kPlayNormal, 0, -1, 0);
    // All 20000 samples are compared, so a gap between two pieces would leave a 99 behind.
    EXPECT_EQ(Block(player, 10000, 2), std::vector<int16_t>(20000, 8192));
    player.Stop();
}

} // namespace
