#include "FakeStream.h"
#include "FileSinkHome.h"
#include "RenderFixture.h"

#include "app/audio/AudioElement.h"
#include "app/audio/PlayerStroke.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Sync.h"

#include <algorithm>
#include <cstring>

using namespace VAudio;
using Project::EParamStroke;
using TestSupport::RenderTest;

namespace {

struct CClient : IPlayClient {
    void Player_PreStart() override {}
    void Player_OnStart() override { ++starts; }
    void Player_OnStop() override { ++stops; }
    void Player_OnMonitor(const SMonitorData&) override {}
    int starts = 0;
    int stops = 0;
};

class PlayerStrokeTest : public RenderTest, public Project::IProjectOwner {
protected:
    static constexpr int kFrames = 24000;

    void SetUp() override {
        RenderTest::SetUp();
        Project::IProjectOwner::S_Register(this);
        first = AddStroke(WriteWave("first.wav", 2, 48000, TestSupport::Sine(2 * kFrames, 440.0, 96000.0)),
                          60, {{EParamStroke::m_end, kFrames}, {EParamStroke::m_stop, kFrames}});
        second = AddStroke(WriteWave("second.wav", 1, 44100, TestSupport::Sine(kFrames, 330.0, 44100.0)), 62,
                           {{EParamStroke::m_end, kFrames}, {EParamStroke::m_stop, kFrames}});
        project.Focus_SetStroke(first, Project::CProject::kExclusive);
    }
    void TearDown() override {
        Project::IProjectOwner::S_Register(nullptr);
        RenderTest::TearDown();
    }
    Project::CProject* GetProject() override { return &project; }
    void SetProject(const Project::CProject&) override {}

    // What the player writes for the focused stroke.
    std::vector<int16_t> Expected(int frames, EPlayMode mode = kPlayNoLoop) {
        auto stroke = std::make_shared<CAStroke>(project, project.Focus_GetStroke(), "reference");
        CAudioElement element(stroke, &notify, 48000.0);
        element.SetDetune(CPlayerStroke::GetDetune(project));
        element.SetGain(CPlayerStroke::GetGain(project));
        element.SetPlaybackParams(mode, 0, -1, 0);
        std::vector<float> rendered(2 * size_t(frames));
        element.GetNextResampledBuffer(rendered.data(), frames);
        const float gain = 16384.0f * float(project.System_Get(Project::EParamSystem::volume).GetNumber());
        std::vector<int16_t> out(rendered.size());
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = int16_t(int(std::clamp(rendered[i], -1.0f, 1.0f) * gain));
        return out;
    }

    // A play position receiver: without one a stroke played without its loop never ends.
    struct CNotify : IRealTimeNotify {
        bool PlayPosition_IsEnabled() const override { return true; }
        void PlayPosition_Enable(bool) override {}
        void PlayPosition_Draw(int32_t) override {}
    } notify;
    int32_t first = 0;
    int32_t second = 0;
    CClient client;
};

TEST_F(PlayerStrokeTest, AStrokePlaysThroughTheDefaultDeviceIntoTheFileSink) {
    TestSupport::CFileSinkHome home;
    const int device = home.DefaultDevice();
    ASSERT_NE(device, -1);
    using namespace Quarn::Audio;
    std::unique_ptr<CStreamDuplex> stream(CFactory::Get().Open(
        CStreamDuplexSpec(CStreamParameters(kInput),
                          CStreamParameters(device, kOutput, 2, paInt16, kHighLatency), 48000.0, 0),
        nullptr, -1));
    ASSERT_NE(stream, nullptr) << CFactory::Get().GetLastErrorString();
    {
        CPlayerStroke player(*stream, client);
        player.Synchronize(project, Project::CSync(Project::ESync::kAll), kSyncKeep, &notify);
        player.Play(kPlayNoLoop, 0, -1, 0);
        ASSERT_TRUE(player.IsPlaying());
        ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return client.stops == 1; }));
    }
    stream->Stop();
    stream.reset();

    const std::string bytes = TestSupport::ReadFileBytes(home.SinkPath());
    std::vector<int16_t> played(bytes.size() / 2);
    std::memcpy(played.data(), bytes.data(), played.size() * 2);
    const std::vector<int16_t> expected = Expected(kFrames);
    const auto nonZero = [](int16_t v) { return v != 0; };
    const auto playedStart = std::find_if(played.begin(), played.end(), nonZero);
    const auto expectedStart = std::find_if(expected.begin(), expected.end(), nonZero);
    const size_t count = size_t(expected.end() - expectedStart);
    ASSERT_GE(size_t(played.end() - playedStart), count);
    for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(playedStart[i], expectedStart[i]) << i;
}

TEST_F(PlayerStrokeTest, MovingTheFocusWhilePlayingCrossFadesOnlyWhenPlaybackIsCarriedOver) {
    TestSupport::EnsureToolkit();
    TestSupport::CFakeStream stream(TestSupport::FakeSpec(0, 2), nullptr);
    CPlayerStroke player(stream, client);
    const std::vector<int16_t> firstStroke = Expected(768, kPlayNormal);
    player.Synchronize(project, Project::CSync(Project::ESync::kAll), kSyncKeep, &notify);
    player.Play(kPlayNormal, 0, -1, 0);
    std::vector<int16_t> out(2 * 768);
    stream.ProcessAudio(nullptr, out.data(), 256);

    Project::CSync focus;
    focus.Add(Project::CSyncItem(Project::EParamFocus::m_strokeID));
    project.Focus_SetStroke(second, Project::CProject::kExclusive);
    player.Synchronize(project, focus, kSyncKeep, &notify);
    stream.ProcessAudio(nullptr, out.data() + 512, 256);
    player.Synchronize(project, focus, kSyncPlay, &notify);
    stream.ProcessAudio(nullptr, out.data() + 1024, 256);

    // The first frame of a cross-fade is still the old stroke alone.
    // (Rendered in other pieces than the reference: one step of rounding apart.)
    const auto largestDifference = [&](size_t from, size_t to) {
        int largest = 0;
        for (size_t i = from; i < to; ++i)
            largest = std::max(largest, std::abs(out[i] - firstStroke[i]));
        return largest;
    };
    EXPECT_LE(largestDifference(0, 1026), 1);
    EXPECT_GT(largestDifference(1026, out.size()), 100);
    EXPECT_TRUE(player.IsPlaying());
    project.Focus_SetInvalid();
    player.Synchronize(project, focus, kSyncPlay, &notify);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(client.stops, 1);
}

} // namespace
