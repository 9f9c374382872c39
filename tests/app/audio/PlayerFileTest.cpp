/*
 * Plays wave files through a CPlayerFile on a fake stream and compares the 16-bit output, sample
 * by sample, with values computed from the file's floats. Media is added to the project, focused
 * there and announced to the player by Synchronize before Play is called. The tests drive the
 * rendering themselves by asking the stream for blocks, so the output is repeatable, while the end
 * of playback shows once the event loop has run.
 */
#include "FakeStream.h"
#include "RenderFixture.h"

#include "app/audio/PlayerFile.h"
#include "app/project/Sync.h"
#include "tests/support/EventLoop.h"

#include <algorithm>

using namespace VAudio;
using TestSupport::RenderTest;

namespace {

struct CStopCountingClient : IPlayClient {
    void Player_PreStart() override {}
    void Player_OnStart() override {}
    void Player_OnStop() override { ++stops; }
    void Player_OnMonitor(const SMonitorData&) override {}
    int stops = 0;
};

class PlayerFileTest : public RenderTest {
protected:
    static constexpr int kFrames = 3000;
    static constexpr int kBlock = 1024;

    void SetUp() override {
        RenderTest::SetUp();
        TestSupport::EnsureToolkit();
    }

    int32_t AddMedia(const std::string& name, unsigned channels, const std::vector<float>& samples) {
        return project.Media_Add(Project::CMediaFile(WriteWave(name, channels, 44100, samples)));
    }
    // The project holds the focus and the sync only tells what changed, so the focus has to be set
    // before Synchronize is given the project.
    void Focus(CPlayerFile& player, int32_t media) {
        project.Focus_SetMedia(media);
        Project::CSync sync;
        sync.Add(Project::CSyncItem(Project::EParamFocus::m_mediaID));
        player.Synchronize(project, sync, kSyncKeep, nullptr);
    }
    // The 16-bit output for a float sample at the project's volume.
    int16_t Written(float x) const {
        // Clamping comes before scaling and the conversion to int cuts toward zero: at volume 1, a
        // sample of 0.5 gives 8192 and one of 1.5 gives 16384.
        const float gain = 16384.0f * float(project.System_Get(Project::EParamSystem::volume).GetNumber());
        return int16_t(int(std::clamp(x, -1.0f, 1.0f) * gain));
    }
    static std::vector<int16_t> Render(TestSupport::CFakeStream& stream, int blocks) {
        std::vector<int16_t> out(2 * size_t(kBlock) * blocks);
        for (int b = 0; b < blocks; ++b)
            stream.ProcessAudio(nullptr, out.data() + 2 * size_t(kBlock) * b, kBlock);
        return out;
    }

    CStopCountingClient client;
};

TEST_F(PlayerFileTest, AMonoFilePlaysOnBothChannelsToItsEndAndThenStops) {
    // Runs from -1.5 to 1.499: frame 500 is -1.0 and frame 2500 is 1.0, so the frames outside them
    // are clamped.
    const std::vector<float> ramp = [] {
        std::vector<float> v(kFrames);
        for (int i = 0; i < kFrames; ++i)
            v[i] = float(i - kFrames / 2) / 1000.0f; // beyond full scale at both ends
        return v;
    }();
    TestSupport::CFakeStream stream(TestSupport::FakeSpec(0, 2));
    CPlayerFile player(stream, client);
    Focus(player, AddMedia("ramp.wav", 1, ramp));
    player.Play(kPlayNormal, 0, -1, 0);
    ASSERT_TRUE(player.IsPlaying());
    // Four blocks are 4096 frames, so the last 1096 lie past the file's end and must be zero.
    const std::vector<int16_t> out = Render(stream, 4);
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(out[2 * i], Written(ramp[i])) << i;
        ASSERT_EQ(out[2 * i + 1], Written(ramp[i])) << i;
    }
    EXPECT_TRUE(std::all_of(out.begin() + 2 * kFrames, out.end(), [](int16_t v) { return v == 0; }));
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !player.IsPlaying(); }));
    EXPECT_EQ(client.stops, 1);
}

TEST_F(PlayerFileTest, AnotherFocusedFileWhilePlayingGoesOnFromTheSamePosition) {
    const std::vector<float> first = TestSupport::Sine(kFrames, 440.0, 44100.0);
    const std::vector<float> second = TestSupport::Sine(2 * kFrames, 220.0, 88200.0, 0.25);
    TestSupport::CFakeStream stream(TestSupport::FakeSpec(0, 2));
    CPlayerFile player(stream, client);
    Focus(player, AddMedia("first.wav", 1, first));
    player.Play(kPlayNormal, 0, -1, 0);
    Render(stream, 1);
    Focus(player, AddMedia("second.wav", 2, second));
    EXPECT_TRUE(player.IsPlaying());
    // One block of 1024 frames came from the first file, so the second is expected from its own
    // frame 1024, sample 2048 of the interleaved data, with no fade in between.
    const std::vector<int16_t> out = Render(stream, 1);
    for (int i = 0; i < 2 * kBlock; ++i)
        ASSERT_EQ(out[i], Written(second[2 * kBlock + i])) << i;
}

} // namespace
