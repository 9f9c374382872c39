/*
 * Renders strokes over a constant signal and checks where the sound starts, fades, loops and falls
 * silent. The fixture's Render builds a project stroke from common defaults plus the test's
 * parameters and wraps it in a CAStroke, and the tests then read frames from it or query its loop
 * and stop. Stroke parameters count from the beginning of the file, while rendered frames count
 * from the start point at 1000, so a stop of 30000 is frame 29000. Since the input is 0.5
 * throughout, a different output value is the gain at work.
 */
#include "RenderFixture.h"

#include "app/audio/VectorFade.h"

using namespace VAudio;
using Project::EParamStroke;
using TestSupport::RenderTest;

namespace {

constexpr int kDcFrames = 40000;

// Strokes over a constant 0.5 signal, rendered at the media's own rate so
// that rendered frames are media frames counted from the start point.
class FadeTest : public RenderTest {
protected:
    std::unique_ptr<CAStroke> Render(Params params, SRenderState state = MediaRate()) {
        if (path.empty())
            path = WriteWave("dc.wav", 1, 44100, std::vector<float>(kDcFrames, 0.5f));
        id = AddStroke(path, 60,
                       {{EParamStroke::m_start, 1000},
                        {EParamStroke::m_end, kDcFrames},
                        {EParamStroke::m_stop, 30000},
                        {EParamStroke::m_loopStart, 20000}});
        // Set comes after the defaults, so a test can override one of them, as the loop test does
        // with m_end, and before the CAStroke is built from the stroke.
        Set(id, params);
        auto stroke = std::make_unique<CAStroke>(project, project.Stroke_Get(id), "fades");
        stroke->SetRenderState(state);
        return stroke;
    }

    static SRenderState MediaRate() {
        SRenderState state;
        state.m_rateMode = 1;
        return state;
    }

    std::string path;
    // The stroke added by the latest Render, kept so that a test can edit it afterwards.
    int32_t id = -1;
};

TEST_F(FadeTest, TheFadeInSilencesEverythingBeforeTheStartPoint) {
    auto stroke = Render({{EParamStroke::m_fadeInEnable, 1}, {EParamStroke::m_fadeInLength, 400}});
    const std::vector<float> out = Read(*stroke, -200, 800);
    for (int32_t i = 0; i <= 200; ++i)
        EXPECT_EQ(out[i], 0.0f) << i;
    // Past the 1 ms start fade (44 frames) only the fade-in is left.
    EXPECT_FLOAT_EQ(out[200 + 100], 0.5f * 100.0f / 400.0f);
    // Index 200 is frame 0, so this is frame 500, beyond the 400 frame fade-in and at full level.
    EXPECT_FLOAT_EQ(out[200 + 500], 0.5f);

    SRenderState state = MediaRate();
    state.m_noFadeIn = 1;
    stroke->SetRenderState(state);
    const std::vector<float> off = Read(*stroke, -200, 300);
    EXPECT_EQ(off[0], 0.5f);
    EXPECT_EQ(off[199], 0.5f);
    EXPECT_EQ(off[200], 0.0f);
    // With the fade-in off, the frames before the start point sound, and the start fade rises with
    // the cube of the position: frame 22 of 44 gives 0.5 * 0.125 = 0.0625.
    EXPECT_FLOAT_EQ(off[200 + 22], static_cast<float>(0.5 * std::pow(22.0 / 44.0, 3.0)));
}

TEST_F(FadeTest, WithoutALoopTheSoundFadesOutToTheStop) {
    auto stroke = Render({{EParamStroke::m_fadeOutEnable, 1}, {EParamStroke::m_fadeOutLength, 1000}});
    EXPECT_EQ(stroke->GetStop(), 29000);
    // The fade-out ends at the stop and so runs from 28000 to 29000: index 100 is its first frame,
    // index 600 its middle at half gain, and index 1100 the stop itself.
    const std::vector<float> out = Read(*stroke, 27900, 2000);
    EXPECT_EQ(out[100], 0.5f);
    EXPECT_FLOAT_EQ(out[100 + 500], 0.25f);
    for (int32_t i = 1100; i < 2000; ++i)
        EXPECT_EQ(out[i], 0.0f) << i;
}

TEST_F(FadeTest, WithoutFadeOutTheStopCutsTheSound) {
    auto stroke = Render({});
    const std::vector<float> out = Read(*stroke, 28990, 20);
    // Index 9 is frame 28999, the last one before the stop.
    EXPECT_EQ(out[9], 0.5f);
    EXPECT_EQ(out[10], 0.0f);
}

TEST_F(FadeTest, AShortLoopCrossFadesOverItsPercentage) {
    auto stroke = Render({{EParamStroke::m_loopEnabled, 1},
                          {EParamStroke::m_shortLoopEnabled, 1},
                          {EParamStroke::m_loopLengthShort, 1000},
                          {EParamStroke::m_loopXFadeShort, 10}});
    EXPECT_EQ(stroke->GetLoopLength(), 1000);
    // The short loop's cross-fade is a percentage of its length: 10 % of 1000 frames.
    EXPECT_EQ(stroke->GetXFadeLength(), 100);
    // A constant signal stays constant through the linear cross-fade.
    const std::vector<float> out = Read(*stroke, stroke->GetLoopBegin(), 3000);
    for (int32_t i = 0; i < 3000; i += 7)
        EXPECT_NEAR(out[i], 0.5f, 1e-6) << i;
}

TEST_F(FadeTest, TheCrossFadeWeightsFollowTheMode) {
    auto stroke = Render({{EParamStroke::m_loopEnabled, 1},
                          {EParamStroke::m_loopLengthLong, 1000},
                          {EParamStroke::m_loopXFModeLong, 2},
                          {EParamStroke::m_loopXFadeLengthLong, 200}});
    const int32_t loopEnd = stroke->GetLoopBegin() + stroke->GetLoopLength();
    // One frame, 100 before the loop end and so halfway through the 200 frame cross-fade, which
    // makes h 0.5. Both weights are then 1.005 / 1.51, about 0.666, and the sum is about 0.666
    // rather than 0.5: the weights of this mode do not add up to one.
    const std::vector<float> out = Read(*stroke, loopEnd - 100, 1);
    const double h = 0.5;
    const double wi = (0.51 * h + 1 - (1 - h) * (1 - h)) / 1.51;
    const double wo = (0.51 * (1 - h) + 1 - h * h) / 1.51;
    EXPECT_FLOAT_EQ(out[0], static_cast<float>(wi * 0.5 + wo * 0.5));
}

TEST_F(FadeTest, ALoopReachingPastTheEndIsShortened) {
    auto stroke = Render({{EParamStroke::m_loopEnabled, 1},
                          {EParamStroke::m_loopLengthLong, 30000},
                          {EParamStroke::m_end, 25000}});
    EXPECT_EQ(stroke->GetLoopBegin(), 19000);
    // The end at 25000 is frame 24000, which leaves 5000 of the 30000 frames asked for after the
    // loop begin at 19000.
    EXPECT_EQ(stroke->GetLoopLength(), 5000);
    EXPECT_EQ(stroke->GetFadeVector().GetResolved().m_loopEnd, 24000);
}

TEST_F(FadeTest, MovingTheStopKeepsTheFramesBeforeIt) {
    auto stroke = Render({});
    Read(*stroke, 0, 25000);
    const SFrmRange held = stroke->GetFadeVector().GetPrimary().GetValidRange();
    EXPECT_EQ(held.m_end, 25000);
    Set(id, {{EParamStroke::m_stop, 13000}});
    EXPECT_TRUE(stroke->OnSynchronizeEx(project, Edited(id, {EParamStroke::m_stop})));
    // The new stop is frame 12000, yet the held range ends at 11999, so frame 11999 has to be
    // computed again. The read below checks that it still sounds.
    EXPECT_EQ(stroke->GetFadeVector().GetPrimary().GetValidRange(), (SFrmRange{held.m_first, 11999}));
    const std::vector<float> out = Read(*stroke, 11990, 20);
    EXPECT_EQ(out[9], 0.5f);
    EXPECT_EQ(out[10], 0.0f);
}

TEST_F(FadeTest, SilenceModesBlankTheSidesOfTheLoop) {
    auto stroke = Render({{EParamStroke::m_loopEnabled, 1},
                          {EParamStroke::m_loopLengthLong, 1000},
                          {EParamStroke::m_loopXFadeLengthLong, 100}});
    SRenderState state = MediaRate();
    state.m_noLoop = 1;
    state.m_xfadeMode = 1;
    stroke->SetRenderState(state);
    // The loop covers 19000 to 20000 with a 100 frame cross-fade. Mode 1 silences what lies before
    // 18900, where the faded-in material begins, and mode 2 silences everything from the loop end
    // on.
    EXPECT_EQ(Read(*stroke, 18899, 1)[0], 0.0f);
    EXPECT_EQ(Read(*stroke, 18900, 1)[0], 0.5f);
    state.m_xfadeMode = 2;
    stroke->SetRenderState(state);
    EXPECT_EQ(Read(*stroke, 19999, 1)[0], 0.5f);
    EXPECT_EQ(Read(*stroke, 20000, 1)[0], 0.0f);
}

} // namespace
