/*
 * Checks stroke playback against a reference rendered directly from a CAudioElement that has the
 * same detune, gain and play mode. Two routes are used: a 48 kHz stream whose default device
 * writes into a file, read back once the stream is closed, and a fake stream whose blocks the test
 * pulls itself. Expected renders whichever stroke the project has focused at that moment, so the
 * focus must be right before it is called. For the file, Heard first lines up the two beginnings,
 * since silence of unknown length precedes the sound.
 */
#include "FakeStream.h"
#include "FileSinkHome.h"
#include "RenderFixture.h"

#include "app/audio/AudioElement.h"
#include "app/audio/PlayerStroke.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Sync.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>

using namespace VAudio;
using Project::EParamStroke;
using TestSupport::RenderTest;
using namespace std::chrono_literals;

namespace {

struct CStartStopCountingClient : IPlayClient {
    void Player_PreStart() override {}
    void Player_OnStart() override { ++starts; }
    void Player_OnStop() override { ++stops; }
    void Player_OnMonitor(const SMonitorData&) override {}
    int starts = 0;
    int stops = 0;
};

// The fixture is also the project owner, so code that asks the owner for the current project gets
// the one the test edits.
class PlayerStrokeTest : public RenderTest, public Project::IProjectOwner {
protected:
    static constexpr int kFrames = 24000;

    void SetUp() override {
        RenderTest::SetUp();
        Project::IProjectOwner::S_Register(this);
        // The first stroke is stereo at 48 kHz and the second mono at 44.1 kHz, so the second has
        // to be resampled for a 48 kHz output.
        first = AddStroke(WriteWave("first.wav", 2, 48000, TestSupport::Sine(2 * kFrames, 440.0, 96000.0)),
                          60, {{EParamStroke::m_end, kFrames}, {EParamStroke::m_stop, kFrames}});
        second = AddStroke(WriteWave("second.wav", 1, 44100, TestSupport::Sine(kFrames, 330.0, 44100.0)), 62,
                           {{EParamStroke::m_end, kFrames}, {EParamStroke::m_stop, kFrames}});
        project.Focus_SetStroke(first, Project::CProject::kExclusive);
    }
    // Unregisters before the base tears down, so that the owner pointer does not lead to a fixture
    // that is being taken apart.
    void TearDown() override {
        Project::IProjectOwner::S_Register(nullptr);
        RenderTest::TearDown();
    }
    Project::CProject* GetProject() override { return &project; }
    void SetProject(const Project::CProject&) override {}

    // An element as the player makes one for a stroke.
    std::unique_ptr<CAudioElement> Element(int32_t strokeId, EPlayMode mode) {
        // Detune and gain come from CPlayerStroke's own static functions, and the range 0 to -1 is
        // the one the tests pass to Play, so reference and player start from equal settings.
        auto stroke = std::make_shared<CAStroke>(project, project.Stroke_Get(strokeId), "reference");
        auto element = std::make_unique<CAudioElement>(stroke, &notify, 48000.0);
        element->SetDetune(CPlayerStroke::GetDetune(project));
        element->SetGain(CPlayerStroke::GetGain(project));
        element->SetPlaybackParams(mode, 0, -1, 0);
        return element;
    }
    static std::vector<float> Render(CAudioElement& element, int frames) {
        std::vector<float> rendered(2 * size_t(frames));
        element.GetNextResampledBuffer(rendered.data(), frames);
        return rendered;
    }
    float OutputLevel() const {
        return 16384.0f * float(project.System_Get(Project::EParamSystem::volume).GetNumber());
    }
    // The player's 16-bit output of a rendering.
    std::vector<int16_t> Output(const std::vector<float>& rendered) const {
        // Clamps before scaling and cuts toward zero: at volume 1, a rendered 1.2 becomes 16384
        // and not 19660.
        const float gain = OutputLevel();
        std::vector<int16_t> out(rendered.size());
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = int16_t(int(std::clamp(rendered[i], -1.0f, 1.0f) * gain));
        return out;
    }
    // What the player writes for the focused stroke.
    std::vector<int16_t> Expected(int frames, EPlayMode mode = kPlayNoLoop) {
        return Output(Render(*Element(project.Focus_GetStroke()->GetId(), mode), frames));
    }
    // A stroke that still sounds when a stop comes, however fast the sink takes frames.
    int32_t AddLooped(const std::string& name, double frequency) {
        return AddStroke(WriteWave(name, 2, 48000, TestSupport::Sine(2 * kFrames, frequency, 96000.0)), 64,
                         {{EParamStroke::m_end, kFrames},
                          {EParamStroke::m_stop, kFrames},
                          {EParamStroke::m_loopEnabled, 1},
                          {EParamStroke::m_loopLengthLong, 4800}});
    }
    static void Wait(std::chrono::milliseconds time) {
        // Time passes with the event loop running, so that events are still handled while the test
        // waits; a plain sleep would hold them up.
        const auto started = std::chrono::steady_clock::now();
        TestSupport::RunEventLoopUntil([&] { return std::chrono::steady_clock::now() - started > time; });
    }
    // The first frame from which the sink differs from a rendering by more than a rounding step.
    static size_t FirstDifference(const std::vector<int16_t>& heard, const std::vector<int16_t>& expected) {
        // Both buffers are interleaved stereo, so the sample index is halved at the end: a first
        // mismatch at sample 17 is frame 8. Without a mismatch the result is the frame count of
        // the shorter buffer.
        size_t i = 0;
        while (i < std::min(heard.size(), expected.size()) && std::abs(heard[i] - expected[i]) <= 1)
            ++i;
        return i / 2;
    }

    // A duplex stream whose output is the default device of the file-sink home.
    static std::unique_ptr<Quarn::Audio::CStreamDuplex> OpenSink(const TestSupport::CFileSinkHome& home) {
        using namespace Quarn::Audio;
        // Without a default device the caller gets null, which the tests turn into a failure that
        // carries the factory's error string.
        const int device = home.DefaultDevice();
        if (device == -1)
            return nullptr;
        return std::unique_ptr<CStreamDuplex>(CFactory::Get().Open(
            CStreamDuplexSpec(CStreamParameters(kInput),
                              CStreamParameters(device, kOutput, 2, paInt16, kHighLatency), 48000.0, 0)));
    }
    // What the sink received, aligned so that its first sound sits where the rendering's does.
    std::vector<int16_t> Heard(const TestSupport::CFileSinkHome& home, EPlayMode mode) {
        // Counts the leading zero samples on both sides and drops the surplus from the sink: if
        // the rendering starts with 2 zeros and the sink with 9602, the first 9600 go. An empty
        // result means that the sink got nothing but silence, or less silence than the rendering
        // has. The 256 rendered frames serve only to find the first sound.
        const auto sound = [](int16_t v) { return v != 0; };
        const std::vector<int16_t> rendering = Expected(256, mode);
        const auto renderedSilence =
            std::find_if(rendering.begin(), rendering.end(), sound) - rendering.begin();
        const std::string bytes = TestSupport::ReadFileBytes(home.SinkPath());
        std::vector<int16_t> played(bytes.size() / 2);
        std::memcpy(played.data(), bytes.data(), played.size() * 2);
        const auto silence = std::find_if(played.begin(), played.end(), sound) - played.begin();
        if (silence == std::ssize(played) || silence < renderedSilence)
            return {};
        return {played.begin() + (silence - renderedSilence), played.end()};
    }

    // A play position receiver: without one a stroke played without its loop never ends.
    struct CNotify : IRealTimeNotify {
        bool PlayPosition_IsEnabled() const override { return true; }
        void PlayPosition_Enable(bool) override {}
        void PlayPosition_Draw(int32_t) override {}
    } notify;
    int32_t first = 0;
    int32_t second = 0;
    CStartStopCountingClient client;
};

TEST_F(PlayerStrokeTest, AStrokePlaysThroughTheDefaultDeviceIntoTheFileSink) {
    TestSupport::CFileSinkHome home;
    auto stream = OpenSink(home);
    ASSERT_NE(stream, nullptr) << Quarn::Audio::CFactory::Get().GetLastErrorString();
    {
        CPlayerStroke player(*stream, client);
        player.Synchronize(project, Project::CSync(Project::ESync::kAll), kSyncKeep, &notify);
        player.Play(kPlayNoLoop, 0, -1, 0);
        ASSERT_TRUE(player.IsPlaying());
        // The end of the stroke is reported through the event loop, so it has to run here until
        // the stop has been counted.
        ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return client.stops == 1; }));
    }
    // The stream is stopped and deleted before the file is read, so that nothing is still being
    // written to it.
    stream->Stop();
    stream.reset();

    const std::vector<int16_t> played = Heard(home, kPlayNoLoop);
    const std::vector<int16_t> expected = Expected(kFrames);
    // The sink may hold more than the stroke, such as silence after it, so its length has only a
    // lower bound.
    ASSERT_GE(played.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(played[i], expected[i]) << i;
}

TEST_F(PlayerStrokeTest, StoppingFadesTheStrokeOutOverTenMillisecondsInTheFileSink) {
    project.Focus_SetStroke(AddLooped("looped.wav", 440.0), Project::CProject::kExclusive);
    TestSupport::CFileSinkHome home;
    auto stream = OpenSink(home);
    ASSERT_NE(stream, nullptr) << Quarn::Audio::CFactory::Get().GetLastErrorString();
    {
        CPlayerStroke player(*stream, client);
        player.Synchronize(project, Project::CSync(Project::ESync::kAll), kSyncKeep, &notify);
        player.Play(kPlayNormal, 0, -1, 0);
        Wait(100ms);
        player.Stop();
        // Stop has told the client by the time it returns, with no event loop run in between.
        EXPECT_EQ(client.stops, 1);
    }
    stream->Stop();
    stream.reset();

    const int channels = 2;
    // Ten milliseconds at 48000 Hz.
    const int fadeFrames = 480;
    const std::vector<int16_t> heard = Heard(home, kPlayNormal);
    // Leaves out the silence at the end; a frame counts as silent only when both its channels are
    // zero.
    size_t sounding = heard.size() / channels;
    while (sounding > 0 && heard[sounding * channels - 1] == 0 && heard[sounding * channels - 2] == 0)
        --sounding;
    // Renders 480 frames more than were heard, so that a fade beginning at the last sounding frame
    // still has reference samples for its whole length.
    const std::vector<int16_t> expected = Expected(int(sounding) + fadeFrames, kPlayNormal);
    const size_t differs = FirstDifference(heard, expected);
    // The sink has to follow the rendering at first. More than 8 matching frames also keep differs
    // - 8 in the search below from wrapping around, as it is unsigned.
    ASSERT_GT(differs, 8u);
    ASSERT_LE(sounding, differs + fadeFrames) << "sound after the fade";

    // The gain falls as the cube of what remains of 480 frames. The fade's first frames may
    // still look like the rendering (samples near zero), so it begins at most a few frames
    // before the first difference.
    const float level = OutputLevel();
    const auto fadesFrom = [&](size_t begin) {
        for (int k = 0; k < fadeFrames; ++k) {
            // After k + 1 frames the part that remains is 1 - (k + 1) / 480: at k = 239 the factor
            // is 0.5 cubed, 0.125, and at k = 479 it is 0.
            const float gain = float(level * std::pow(1.0 - double(k + 1) / fadeFrames, 3.0));
            for (int c = 0; c < channels; ++c) {
                const size_t i = (begin + size_t(k)) * channels + size_t(c);
                // Dividing by the level takes the reference back to roughly its float value before
                // the fade's gain is applied. The tolerance of 1.5 leaves room for both values
                // having been cut to whole numbers.
                if (std::abs(float(heard[i]) - float(expected[i]) / level * gain) > 1.5f)
                    return false;
            }
        }
        return true;
    };
    std::optional<size_t> begin;
    // Tries the differing frame first and then up to eight earlier ones, with the test and the
    // decrement in one expression: for differs = 100 the candidates run from 100 down to 92.
    for (size_t f = differs + 1; f-- > differs - 8 && !begin;)
        if ((f + fadeFrames) * channels <= heard.size() && fadesFrom(f))
            begin = f;
    ASSERT_TRUE(begin) << "no 480-frame fade near frame " << differs;
}

TEST_F(PlayerStrokeTest, MovingTheFocusWhilePlayingCrossFadesOnlyWhenPlaybackIsCarriedOver) {
    TestSupport::EnsureToolkit();
    TestSupport::CFakeStream stream(TestSupport::FakeSpec(0, 2));
    CPlayerStroke player(stream, client);
    // Rendered while the first stroke still has the focus, since Expected follows it.
    const std::vector<int16_t> firstStroke = Expected(768, kPlayNormal);
    player.Synchronize(project, Project::CSync(Project::ESync::kAll), kSyncKeep, &notify);
    player.Play(kPlayNormal, 0, -1, 0);
    std::vector<int16_t> out(2 * 768);
    stream.ProcessAudio(nullptr, out.data(), 256);

    Project::CSync focus;
    focus.Add(Project::CSyncItem(Project::EParamFocus::m_strokeID));
    project.Focus_SetStroke(second, Project::CProject::kExclusive);
    // With kSyncKeep the first stroke goes on sounding although the focus has moved; the kSyncPlay
    // call below carries playback over to the new one.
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
    // Samples 0 to 1023 are the two blocks before the carry-over; 1024 and 1025 are the first
    // frame of the cross-fade.
    EXPECT_LE(largestDifference(0, 1026), 1);
    EXPECT_GT(largestDifference(1026, out.size()), 100);
    EXPECT_TRUE(player.IsPlaying());
    // Without a stroke in focus, playback ends during Synchronize itself. It is the one stop the
    // client hears of, so the carry-over before it did not count as a stop.
    project.Focus_SetInvalid();
    player.Synchronize(project, focus, kSyncPlay, &notify);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(client.stops, 1);
}

} // namespace
