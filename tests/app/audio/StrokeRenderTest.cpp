/*
 * Checks the frames that a stroke rendering delivers against a sine computed by formula, so
 * resampling, fade-in, loop, decay and silence can be judged by value. Positions come in two
 * scales: media frames in the 44.1 kHz file, and rendered frames at 35002 Hz counted from the
 * stroke's start point, which is rendered frame 0 and may be preceded by negative ones. Most tests
 * read through the fixture's Read; those about playing set a position with InitBufferReadRealtime,
 * pull buffers with GetNextBuffer and watch what the play-position link was told.
 */
#include "RenderFixture.h"

#include "app/audio/VectorFade.h"
#include "app/audio/VectorResample.h"

#include <cmath>

using namespace VAudio;
using Project::EParamStroke;
using TestSupport::RenderTest;

namespace {

constexpr double kSineRate = 44100.0;
// Media frames per rendered frame: rendered frame 1000 lies about 1259.9 media frames after the
// start point.
constexpr double kRatio = 44100.0 / 35002.0;
constexpr int kSineFrames = 132300;

// Records what the play-position link is told.
class CNotify : public IRealTimeNotify {
public:
    bool PlayPosition_IsEnabled() const override { return enabled; }
    void PlayPosition_Enable(bool enable) override { enabled = enable; }
    void PlayPosition_Draw(int32_t frame) override { drawn.push_back(frame); }

    // Starts as true so that a test can see the stroke switch the link off.
    bool enabled = true;
    std::vector<int32_t> drawn;
};

// The harness: a generated 44.1 kHz sine of 1 kHz at half scale, cut into a
// stroke whose start point lies 441 frames (10 ms) into the file.
class StrokeRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        path = WriteWave("sine.wav", 1, 44100, TestSupport::Sine(kSineFrames, 1000.0, kSineRate));
    }

    // The parameters in extra are applied last and override the defaults, for example to move the
    // stop or add a loop.
    int32_t AddSine(Params extra) {
        const int32_t id = AddStroke(path, 60,
                                     {{EParamStroke::m_begin, 220},
                                      {EParamStroke::m_start, 441},
                                      {EParamStroke::m_startSecondary, 600},
                                      {EParamStroke::m_end, kSineFrames},
                                      {EParamStroke::m_stop, kSineFrames - 1000}});
        Set(id, extra);
        return id;
    }

    // The source sine at a media position.
    static double Expected(double mediaPos) {
        return 0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * mediaPos / kSineRate);
    }

    std::string path;
};

TEST_F(StrokeRenderTest, RendersAtTheInstrumentRateWithTheAmplitudeKept) {
    const int32_t id = AddSine({});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    EXPECT_DOUBLE_EQ(stroke.GetSampleRate(), 35002.0);
    EXPECT_NEAR(stroke.GetResampleVector().GetParam().m_ratio, 1.25993, 1e-5);
    EXPECT_EQ(stroke.Media_GetSampleRate(), 44100);
    EXPECT_EQ(stroke.GetChannelCount(), 1);

    int result = 1;
    const std::vector<float> out = Read(stroke, 0, 20000, &result);
    EXPECT_EQ(result, kReadOk);
    float peak = 0.0f;
    // Starts at 100 to stay clear of the fade-in, which covers the first 35 frames.
    for (int32_t v = 100; v < 20000; ++v) {
        peak = std::max(peak, std::fabs(out[v]));
        // Rendered frame 100, for example, must match the sine at media position 441 + 126 = 567.
        ASSERT_NEAR(out[v], Expected(441.0 + kRatio * v), 5e-4) << v;
    }
    EXPECT_NEAR(peak, 0.5f, 5e-4);
    // A mono rendering packs one float per frame.
    EXPECT_EQ(out[20000], 99.0f);
}

TEST_F(StrokeRenderTest, TheFirstMillisecondRisesAsACube) {
    const int32_t id = AddSine({});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    // One millisecond at 35002 Hz is 35 frames.
    EXPECT_EQ(stroke.GetFadeVector().GetResolved().m_msLength, 35);
    const std::vector<float> out = Read(stroke, 0, 100);
    EXPECT_EQ(out[0], 0.0f);
    for (int32_t v = 1; v <= 35; ++v) {
        // The gain is 0.008 at frame 7, a fifth of the way, and 1 at frame 35.
        const double gain = std::pow(v / 35.0, 3.0);
        EXPECT_NEAR(out[v], gain * Expected(441.0 + kRatio * v), 5e-4) << v;
    }
}

TEST_F(StrokeRenderTest, SilenceBeforeTheBeginAndAudioFromItInOneBuffer) {
    const int32_t id = AddSine({});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    const int32_t begin = stroke.GetBegin();
    // The begin lies 441 - 220 = 221 media frames ahead of the start point, and 221 / 1.25993 is
    // about 175 rendered frames.
    EXPECT_EQ(begin, -175);
    const std::vector<float> out = Read(stroke, -300, 300);
    // Index i holds frame i - 300, so the frames before the begin at -175 are indices 0 to 124.
    for (int32_t i = 0; i < begin + 300; ++i)
        EXPECT_EQ(out[i], 0.0f) << i;
    // Frames before the start point keep their level while the fade-in is off.
    EXPECT_NEAR(out[-100 + 300], Expected(441.0 - kRatio * 100), 5e-3);
}

TEST_F(StrokeRenderTest, ANonLoopingStrokeIsSilentFromItsStopAndEnd) {
    const int32_t id = AddSine({{EParamStroke::m_stop, 20000}, {EParamStroke::m_end, 20000}});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    const int32_t end = stroke.GetEnd();
    // The read straddles the end, so index 1000 is the end itself, roughly rendered frame 15524
    // from (20000 - 441) / 1.25993.
    const std::vector<float> out = Read(stroke, end - 1000, 2000);
    // Guards against a rendering that is silent throughout, which would pass the loop below.
    EXPECT_NE(out[500], 0.0f);
    for (int32_t i = 1000; i < 2000; ++i)
        EXPECT_EQ(out[i], 0.0f) << i;
}

TEST_F(StrokeRenderTest, TheLoopRepeatsItsFramesForever) {
    const int32_t id = AddSine({{EParamStroke::m_loopEnabled, 1},
                                {EParamStroke::m_loopStart, 44100},
                                {EParamStroke::m_loopLengthLong, 4410}});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    ASSERT_TRUE(stroke.GetLoopEnable());
    const int32_t begin = stroke.GetLoopBegin();
    const int32_t length = stroke.GetLoopLength();
    // The loop starts 44100 - 441 = 43659 media frames after the start point, or 34651.98 rendered
    // ones, rounded to 34652. Its 4410 media frames make 3500.2, rounded to 3500.
    EXPECT_EQ(begin, 34652);
    EXPECT_EQ(length, 3500);
    const std::vector<float> once = Read(stroke, begin, length);
    // A read crossing the loop end, and one starting well past it.
    for (int32_t start : {begin + length - 100, begin + 7 * length + 1234}) {
        const std::vector<float> again = Read(stroke, start, 2 * length);
        for (int32_t i = 0; i < 2 * length; ++i)
            ASSERT_EQ(again[i], once[(start + i - begin) % length]) << start << " " << i;
    }
}

TEST_F(StrokeRenderTest, TheLoopDecaysToAHundredthPerDecayTime) {
    // The decay is switched on for the project here and for the stroke below, both before the
    // rendering is built.
    project.Inst_Get().Set(Project::EParamGlobal::m_loopDecayEnabled, Project::SValue(true));
    const int32_t id = AddSine({{EParamStroke::m_loopEnabled, 1},
                                {EParamStroke::m_loopStart, 44100},
                                {EParamStroke::m_loopLengthLong, 4410},
                                {EParamStroke::m_loopDecayEnabled, 1},
                                {EParamStroke::m_loopDecay, 1.0}});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    // 35002 frames are one second, which equals the decay time set above, so the gain at this
    // frame is 0.01.
    const int32_t at = stroke.GetLoopBegin() + 35002;
    const std::vector<float> plain = Read(stroke, at - 10, 20);
    // Both switches are on, yet the decay stays off until the render state asks for it, so the
    // read above gives the undecayed reference.
    EXPECT_FALSE(stroke.IsDecayActive());
    SRenderState state;
    state.m_decayMode = 1;
    stroke.SetRenderState(state);
    EXPECT_TRUE(stroke.IsDecayActive());
    EXPECT_NEAR(stroke.GetLoopDecay(at), 0.01, 1e-12);
    const std::vector<float> decayed = Read(stroke, at - 10, 20);
    // The read started ten frames early, which puts the frame of interest at index 10.
    EXPECT_FLOAT_EQ(decayed[10], static_cast<float>(plain[10] * 0.01));

    // No decay time: silent after the loop's first frame.
    Set(id, {{EParamStroke::m_loopDecay, 0.0}});
    // Setting the parameter changes the project alone; the rendering takes it over from this
    // change set.
    stroke.OnSynchronize(project, Edited(id, {EParamStroke::m_loopDecay}));
    EXPECT_EQ(stroke.GetDecayFactor(), 0.0);
    const std::vector<float> silent = Read(stroke, stroke.GetLoopBegin() + 1, 100);
    for (int32_t i = 0; i < 100; ++i)
        EXPECT_EQ(silent[i], 0.0f);
}

TEST_F(StrokeRenderTest, PlayEndsAfterTheStopWithoutALoop) {
    const int32_t id = AddSine({});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    CNotify notify;
    std::vector<float> out(2000);
    // The -1 sets no end of the player's own, so the stroke's stop is what ends the play.
    stroke.InitBufferReadRealtime(kReadAll, 1000, &notify, -1);
    EXPECT_EQ(stroke.GetNextBuffer(100, out.data()), kReadOk);
    ASSERT_EQ(notify.drawn.size(), 1u);
    // The link is told the media position of the buffer's first frame: 441 + 1259.9, cut to 1700.
    EXPECT_EQ(notify.drawn[0], static_cast<int32_t>(441 + kRatio * 1000));
    stroke.SeekReadPosition(stroke.GetStop() + 1);
    EXPECT_EQ(stroke.GetNextBuffer(100, out.data()), kReadPastEnd);
    EXPECT_FALSE(notify.enabled);
    EXPECT_EQ(out[0], 0.0f);
    // The position moves on by the 100 frames asked for even when the play is over: stop + 1 +
    // 100.
    EXPECT_EQ(stroke.TellReadPosition(), stroke.GetStop() + 101);
}

TEST_F(StrokeRenderTest, WithALoopOnlyThePlayersEndEndsThePlay) {
    const int32_t id = AddSine({{EParamStroke::m_loopEnabled, 1},
                                {EParamStroke::m_loopStart, 44100},
                                {EParamStroke::m_loopLengthLong, 4410}});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    CNotify notify;
    std::vector<float> out(200);
    const int32_t past = stroke.GetLoopBegin() + 10 * stroke.GetLoopLength() + 5;
    stroke.InitBufferReadRealtime(kReadAll, past, &notify, 1000);
    EXPECT_EQ(stroke.GetNextBuffer(100, out.data()), kReadOk);
    // The read position is ten loops and 5 frames past the loop begin, but what is drawn is folded
    // back into the loop, 5 frames after its begin.
    EXPECT_EQ(notify.drawn[0], static_cast<int32_t>(stroke.Virtual2MediaPos(stroke.GetLoopBegin() + 5)));
    // The player's end was set to 1000 frames counted from the position where the play started, so
    // 1001 lies beyond it.
    stroke.SeekReadPosition(past + 1001);
    EXPECT_EQ(stroke.GetNextBuffer(100, out.data()), kReadPastEnd);
}

TEST_F(StrokeRenderTest, ChannelOneOfAMonoRenderingWritesNothing) {
    const int32_t id = AddSine({});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    int result = 0;
    const std::vector<float> out = Read(stroke, 0, 10, &result, kReadCh1);
    EXPECT_EQ(result, kReadNoAudio);
    // The fill value is still there: a channel the rendering lacks is not even zeroed, unlike the
    // missing media in the next test.
    EXPECT_EQ(out[0], 99.0f);
}

TEST_F(StrokeRenderTest, MissingMediaGivesSilenceAndNoAudio) {
    const int32_t id =
        AddStroke(dir / "gone.wav", 60, {{EParamStroke::m_end, 1000}, {EParamStroke::m_stop, 1000}});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    EXPECT_FALSE(stroke.IsMediaValid());
    int result = 0;
    const std::vector<float> out = Read(stroke, 0, 10, &result);
    EXPECT_EQ(result, kReadNoAudio);
    // The result reports no audio, but the buffer is still cleared, so the caller gets silence and
    // not stale samples.
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[9], 0.0f);
}

TEST_F(StrokeRenderTest, LongReadsRunInChunks) {
    // The far stop keeps the whole read ahead of the play's end, although the audio itself runs
    // out at media frame 5000.
    const int32_t id = AddSine({{EParamStroke::m_end, 5000}, {EParamStroke::m_stop, 1e8}});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    CNotify notify;
    std::vector<float> out(6000000);
    stroke.InitBufferReadRealtime(kReadAll, 0, &notify, -1);
    EXPECT_EQ(stroke.GetNextBuffer(6000000, out.data()), kReadOk);
    ASSERT_EQ(notify.drawn.size(), 2u);
    // Each chunk reports its own first frame. The second starts at 5952000 and covers the last
    // 48000 frames.
    EXPECT_EQ(notify.drawn[1], static_cast<int32_t>(stroke.Virtual2MediaPos(5952000)));
    EXPECT_EQ(stroke.TellReadPosition(), 6000000);

    stroke.DisableCacheGrow();
    EXPECT_EQ(stroke.GetMaxBufferSize(), 8192);
}

TEST_F(StrokeRenderTest, PeaksAndMinMax) {
    const int32_t id = AddSine({});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    float lowest[2];
    float highest[2];
    stroke.InitBufferRead(kReadAll, 0);
    // An empty range leaves the minimum at 2 and the maximum at -2, both outside the sample range
    // and in reversed order, so a caller can tell that nothing was measured.
    EXPECT_EQ(stroke.ReadMinMax({500, 500}, lowest, highest), kReadOk);
    EXPECT_EQ(lowest[0], 2.0f);
    EXPECT_EQ(highest[0], -2.0f);
    stroke.InitBufferRead(kReadAll, 100);
    EXPECT_EQ(stroke.GetNextMinMax(10000.5, lowest, highest), kReadOk);
    EXPECT_NEAR(lowest[0], -0.5f, 1e-3);
    EXPECT_NEAR(highest[0], 0.5f, 1e-3);
    // The half frame in the length does not move the position: 100 + 10000.
    EXPECT_EQ(stroke.TellReadPosition(), 10100);
    EXPECT_NEAR(stroke.GetMaxMagnitude(), 0.5f, 1e-3);
    EXPECT_NEAR(stroke.Media_GetMaxMagnitude(), 0.5f, 1e-4);
    // These frames lie in the fade-in, where the gain is at most (10 / 35)^3, about 0.023, so the
    // magnitude is close to zero.
    EXPECT_NEAR(stroke.GetMaxMagnitudeInRange({0, 10}), 0.0f, 0.1f);
}

TEST_F(StrokeRenderTest, TheRootKeyOfTheZoneGivesTheRootFrequency) {
    struct SCase {
        int32_t root;
        double frequency;
    };
    // Key 69 is the A at 440 Hz, and twelve semitones lower halves the frequency.
    for (const SCase& c : {SCase{69, 440.0}, SCase{57, 220.0}}) {
        const int32_t id = AddStroke(path, c.root, {{EParamStroke::m_end, kSineFrames}});
        CAStroke stroke(project, project.Stroke_Get(id), "harness");
        EXPECT_DOUBLE_EQ(stroke.GetRootKeyFreq(), c.frequency);
        if (c.root == 69) {
            // A cycle takes 35002 / 440, about 79.5 rendered frames, which is rounded to 80.
            EXPECT_EQ(stroke.GetRootKeyCycle(), 80);
        }
    }
}

TEST_F(StrokeRenderTest, AStrokeThatLeftTheProjectIsNotSynchronised) {
    const int32_t id = AddSine({});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    project.Stroke_Remove(id, CProject::kFocusNone);
    // Even a change set that covers everything is turned down once the project no longer has the
    // stroke.
    EXPECT_FALSE(stroke.OnSynchronizeEx(project, Project::CSync(Project::ESync::kAll)));
}

TEST_F(StrokeRenderTest, AClonesFirstRenderingLeavesTheOriginalsFramesAlone) {
    const int32_t id = AddSine({});
    CAStroke stroke(project, project.Stroke_Get(id), "harness");
    const std::vector<float> before = Read(stroke, 0, 1000);
    const std::shared_ptr<CAStroke> clone = stroke.Clone("player");
    // Cloning copies no frames yet: both renderings look at the same ones until one of them has to
    // render.
    EXPECT_TRUE(stroke.GetFadeVector().GetPrimary().IsShared());
    clone->DisableCacheGrow();
    // Reads far from the frames rendered so far, which forces the clone to render and so to part
    // from the shared frames.
    Read(*clone, 50000, 100);
    EXPECT_FALSE(stroke.GetFadeVector().GetPrimary().IsShared());
    EXPECT_EQ(Read(stroke, 0, 1000), before);
    // The clone has its own frames by now and must still arrive at exactly the same values for the
    // opening stretch.
    EXPECT_EQ(Read(*clone, 0, 1000), before);
}

} // namespace
