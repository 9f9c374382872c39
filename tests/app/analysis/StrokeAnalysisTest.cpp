/*
 * Runs the pitch, loop, start point and tuning analyses on synthetic tones and compares their
 * results with values worked out from the tone's frequency. A tone is written to a wave file,
 * added to the project as a stroke, and then either wrapped in a rendering or handed over as the
 * stroke itself. Two frame scales meet here: stroke parameters and short loop results count media
 * frames at 44100 Hz, while rendered positions run at 35002 Hz, so one rendered frame spans about
 * 1.26 media frames. Pitch estimates also pass through a shared cache, which the fixture empties
 * after each test.
 */
#include "app/analysis/EstimatePitchStroke.h"
#include "app/analysis/EstimateTuning.h"
#include "app/analysis/FindBestStartSecondary.h"
#include "app/analysis/PitchEstimateCache.h"
#include "app/analysis/ShortLoop.h"
#include "app/audio/StrokeCache.h"
#include "tests/app/analysis/ToneFixture.h"
#include "tests/app/audio/RenderFixture.h"

#include <algorithm>

namespace {

using namespace Algorithm;
using Project::EParamStroke;
using VAudio::CAStroke;

using TestSupport::kToneFrames;
using TestSupport::kToneRate;

class StrokeAnalysisTest : public TestSupport::RenderTest {
protected:
    // The estimate cache is one shared instance behind S_Get, so entries left here could answer
    // for a stroke of a later test that gets the same id.
    void TearDown() override {
        ClearCache();
        RenderTest::TearDown();
    }

    // Samples are interleaved, so the frame count is the sample count divided by the channels. The
    // defaults are written first and extra afterwards, which lets a test override a default such
    // as the start or the stop. The counter gives each tone its own file name within a test.
    int32_t AddTone(const std::vector<float>& samples, Params extra, unsigned channels = 1) {
        const std::string path =
            WriteWave("tone" + std::to_string(++files) + ".wav", channels, 44100, samples);
        const auto frames = static_cast<double>(samples.size() / channels);
        const int32_t id = AddStroke(path, 60,
                                     {{EParamStroke::m_begin, 0},
                                      {EParamStroke::m_start, 0},
                                      {EParamStroke::m_startSecondary, 100},
                                      {EParamStroke::m_end, frames},
                                      {EParamStroke::m_stop, frames - 1000}});
        Set(id, extra);
        return id;
    }

    const Project::CStroke& Stroke(int32_t id) const { return *project.Stroke_Get(id); }

    int files = 0;
};

TEST_F(StrokeAnalysisTest, StrokePitchIsEstimatedAndKept) {
    // The 220 Hz fundamental is twenty times weaker than the 440 Hz partial. Picking the strongest
    // partial would give 440, so the estimate has to come from the common period of the partials.
    const auto tone =
        TestSupport::Tone(kToneFrames, kToneRate, {{220, 0.02}, {440, 0.4}, {660, 0.35}, {880, 0.3}});
    const int32_t id = AddTone(tone, {});
    CAStroke rendering(project, project.Stroke_Get(id), "harness");
    const CEstimatePitchStrokeUtil first(rendering);
    EXPECT_NEAR(first.GetPitch(), 220.0, 220.0 * 0.005);
    EXPECT_GT(first.GetQuality(), 0.85f);

    // The block of the last two seconds before the stop, a quarter second in.
    const int32_t stop = rendering.GetStop();
    const VAudio::SFrmRange block = CEstimatePitchBase::S_GetEstimateRange(35002.0, stop - 70004, stop);
    // Cache entries are matched by media range, so the rendered block has to be converted before
    // the lookup.
    const VAudio::SFrmRange media{static_cast<int32_t>(rendering.Virtual2MediaPos(block.m_first)),
                                  static_cast<int32_t>(rendering.Virtual2MediaPos(block.m_end))};
    SPitchEstimate kept;
    ASSERT_TRUE(CPitchEstimateCache::S_Get().Get(id, media, kept));
    EXPECT_EQ(kept.pitch, first.GetPitch());

    // A kept estimate answers without analysing again.
    ClearCache(id);
    // 123 Hz is deliberately far from the tone's 220 Hz: getting it back exactly proves that the
    // stored entry was used, since a fresh analysis could not produce it.
    CPitchEstimateCache::S_Get().Add(id, {123.0, 0.95f, media});
    const CEstimatePitchStrokeUtil second(rendering);
    EXPECT_EQ(second.GetPitch(), 123.0);
    EXPECT_EQ(second.GetQuality(), 0.95f);
}

TEST_F(StrokeAnalysisTest, SilentStrokeHasNoPitchAndIsNotKept) {
    const int32_t id = AddTone(std::vector<float>(kToneFrames, 0.0f), {});
    CAStroke rendering(project, project.Stroke_Get(id), "harness");
    const CEstimatePitchStrokeUtil util(rendering);
    EXPECT_EQ(util.GetPitch(), 0.0);
    EXPECT_EQ(util.GetQuality(), 0.0f);
    // The failed estimate shows up as zero pitch and zero quality, and a lookup over the whole
    // tone must find no entry for it.
    SPitchEstimate kept;
    EXPECT_FALSE(CPitchEstimateCache::S_Get().Get(id, {0, kToneFrames}, kept));
}

TEST_F(StrokeAnalysisTest, ShortLoopLengthIsAWholeNumberOfPeriods) {
    // 441 Hz: one period is 100 media frames.
    const auto tone = TestSupport::Tone(kToneFrames, kToneRate, {{441, 0.5}});
    const int32_t id = AddTone(tone, {{EParamStroke::m_loopEnabled, 1},
                                      {EParamStroke::m_loopStart, 44120},
                                      {EParamStroke::m_loopLengthShort, 300}});
    // The 440 Hz argument is just a starting reference. Three of its periods would be 3 * 100.227
    // = 300.68 frames, outside the tolerance, so 300.0 can only come from measuring the tone.
    const CShortLoopLength three(project, Stroke(id), 3, 440.0);
    EXPECT_NEAR(three.GetLoopLength(), 300.0, 0.1);
    EXPECT_EQ(three.GetStatus(), 0);

    // The loop now starts 500 frames before the end, but ten periods need 1000. The status turns
    // to 1 while the length still reports the measured ten periods.
    Set(id, {{EParamStroke::m_loopStart, kToneFrames - 500}});
    const CShortLoopLength tooLong(project, Stroke(id), 10, 440.0);
    EXPECT_NEAR(tooLong.GetLoopLength(), 1000.0, 0.5);
    EXPECT_EQ(tooLong.GetStatus(), 1);

    // A reference frequency of zero has no period to search around and is answered with status 1.
    EXPECT_EQ(CShortLoopLength(project, Stroke(id), 3, 0.0).GetStatus(), 1);
}

TEST_F(StrokeAnalysisTest, AnalysisClonesStayOutOfTheStrokeCache) {
    VAudio::CStrokeCache cache;
    const int32_t id = AddTone(TestSupport::Tone(kToneFrames, kToneRate, {{441, 0.5}}),
                               {{EParamStroke::m_loopEnabled, 1}, {EParamStroke::m_loopStart, 44120}});
    EXPECT_NEAR(CShortLoopLength(project, Stroke(id), 2, 440.0).GetLoopLength(), 200.0, 0.1);
    CShortLoopBegin(project, Stroke(id), CShortLoopBegin::kClosest, 1);
    // Both analyses have run by now. A single entry that still has the default render state shows
    // that they neither added a rendering of their own nor altered the existing one.
    ASSERT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ((*cache.Begin())->GetState(), VAudio::SRenderState{});
}

TEST_F(StrokeAnalysisTest, ShortLoopBeginMovesToAZeroCrossing) {
    // Crossings every 50 media frames; the loop starts 20 frames after one.
    const auto tone = TestSupport::Tone(kToneFrames, kToneRate, {{441, 0.5}});
    const int32_t id = AddTone(tone, {{EParamStroke::m_loopEnabled, 1},
                                      {EParamStroke::m_loopStart, 44120},
                                      {EParamStroke::m_loopLengthShort, 300}});
    struct Case {
        int mode;
        double expected;
    };
    // From 44120 the crossing at 44100 is 20 frames away and the one at 44150 is 30 away, so
    // closest and previous agree and next differs.
    const Case cases[] = {{CShortLoopBegin::kClosest, 44100.0},
                          {CShortLoopBegin::kPrevious, 44100.0},
                          {CShortLoopBegin::kNext, 44150.0}};
    for (const auto& c : cases) {
        const CShortLoopBegin begin(project, Stroke(id), c.mode, 1);
        // Half a rendered frame is about 0.63 media frames, so 0.7 leaves room for a position
        // rounded to a rendered frame.
        EXPECT_NEAR(begin.GetLoopBegin(), c.expected, 0.7) << c.mode;
        EXPECT_EQ(begin.GetStatus(), 0) << c.mode;
    }
    // 7 is none of the three modes used above; such a mode leaves the loop start where it is.
    const CShortLoopBegin kept(project, Stroke(id), 7, 1);
    EXPECT_NEAR(kept.GetLoopBegin(), 44120.0, 0.7);
}

TEST_F(StrokeAnalysisTest, MonoSecondaryStartBeforeFrame72TakesTheNextCrossing) {
    // 500 Hz at the instrument rate: crossings every 35.002 rendered frames.
    const int32_t id = AddTone(TestSupport::Tone(kToneFrames, kToneRate, {{500, 0.5}}), {});
    CAStroke rendering(project, project.Stroke_Get(id), "harness");
    // Crossings at about 35 and 70 follow position 10 but lie before frame 72, so the one at
    // 105.006 is taken. From 200 the next is the sixth, at 210.012.
    EXPECT_EQ(CFindBestStartSecondary(rendering, 10).GetResult(), 105);
    EXPECT_EQ(CFindBestStartSecondary(rendering, 200).GetResult(), 210);
}

TEST_F(StrokeAnalysisTest, StereoSecondaryStartIsTheQuietestFrameFrom72) {
    std::vector<float> stereo;
    for (float v : TestSupport::Tone(kToneFrames, kToneRate, {{500, 0.5}})) {
        stereo.push_back(v);
        // The constant right channel has no zero crossings, so a search for a crossing common to
        // both channels would find nothing and loudness has to decide.
        stereo.push_back(0.5f);
    }
    const int32_t id = AddTone(stereo, {}, 2);
    CAStroke rendering(project, project.Stroke_Get(id), "harness");
    const int32_t result = CFindBestStartSecondary(rendering, 10).GetResult();
    // The fade-in makes the first frames the quietest; they lie before 72.
    const std::vector<float> frames = Read(rendering, 0, 72 + 5 * rendering.GetRootKeyCycle());
    ASSERT_GE(result, 72);
    const float chosen = std::max(std::fabs(frames[2 * result]), std::fabs(frames[2 * result + 1]));
    // A frame's loudness is the larger magnitude of its two channels. The strict comparison also
    // means that the first of several equally quiet frames has to win.
    for (int32_t f = 72; f < result; ++f)
        ASSERT_GT(std::max(std::fabs(frames[2 * f]), std::fabs(frames[2 * f + 1])), chosen) << f;
}

TEST_F(StrokeAnalysisTest, TuningAgainstTheRootKeyInCents) {
    // 441 Hz at key 69 (440 Hz): a few cents sharp.
    const int32_t id = AddStroke(
        WriteWave("a441.wav", 1, 44100, TestSupport::Tone(kToneFrames, kToneRate, {{441, 0.5}})), 69,
        {{EParamStroke::m_begin, 0},
         {EParamStroke::m_start, 0},
         {EParamStroke::m_end, kToneFrames},
         {EParamStroke::m_stop, kToneFrames - 1000}});
    CAStroke rendering(project, project.Stroke_Get(id), "harness");
    ASSERT_DOUBLE_EQ(rendering.GetRootKeyFreq(), 440.0);
    // The result is the correction towards the root key, not the deviation: a tone that is sharp
    // by 3.93 cents gives about -3.93.
    EXPECT_NEAR(CEstimateTuning(rendering, 40000).GetResult(), 1200.0 * std::log2(440.0 / 441.0), 0.5);

    // One period at the instrument rate is 79.37 frames: the correlation falls after lag 79.
    const int32_t at = CEstimateTuning::S_GetAutoCorrelation(rendering, 10000);
    EXPECT_GE(at, 10079);
    EXPECT_LE(at, 10081);
}

TEST_F(StrokeAnalysisTest, AutoCorrelationOfSilenceStaysAtThePosition) {
    const int32_t id = AddTone(std::vector<float>(kToneFrames, 0.0f), {});
    CAStroke rendering(project, project.Stroke_Get(id), "harness");
    // With no correlation peak in silence the lag is zero and the start position itself comes
    // back.
    EXPECT_EQ(CEstimateTuning::S_GetAutoCorrelation(rendering, 5000), 5000);
}

} // namespace
