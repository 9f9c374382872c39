/*
 * Pins down how a stroke maps media frames to output frames and how the resampler filters them.
 * The ResampleTest cases write a sine to a scratch WAV file, build a CAStroke on it and read back
 * the ratio, sample rate, phase table and frames that result from parameters and render state. The
 * Resampler cases leave the project out: CResampler pulls from CRampSource, a signal computed per
 * frame, and the expected output is summed by hand from gFIRCoeffs. The source is positioned with
 * InitBufferRead before the resampler pulls from it.
 */
#include "RenderFixture.h"

#include "app/audio/FIR.h"
#include "app/audio/Resampler.h"
#include "app/audio/VectorResample.h"

using namespace VAudio;
using Project::EParamStroke;
using TestSupport::RenderTest;

namespace {

class ResampleTest : public RenderTest {
protected:
    // The end and stop marks cover all 20000 frames first, and params are set afterwards, so a
    // test can override them. The file name depends on the rate alone, so a second call with the
    // same rate in one test writes to the same path.
    int32_t AddFile(uint32_t rate, Params params) {
        const std::string path =
            WriteWave("f" + std::to_string(rate) + ".wav", 1, rate, TestSupport::Sine(20000, 440.0, rate));
        const int32_t id = AddStroke(path, 60, {{EParamStroke::m_end, 20000}, {EParamStroke::m_stop, 20000}});
        Set(id, params);
        return id;
    }
};

// A stereo reader of a fixed ramp: frame f holds f / 1000 and -f / 1000.
class CRampSource : public CAData {
public:
    void InitBufferRead(int32_t, int32_t position) override { m_pos = position; }
    void EndBufferRead() override {}
    // Reads continue where the last one stopped, so m_pos ends as the count of frames consumed
    // from 0. Neither the start nor the length is checked here; staying at or above frame 0 is up
    // to the reader.
    int GetNextBuffer(int32_t count, float* out) override {
        for (int32_t i = 0; i < count; ++i, ++m_pos) {
            out[2 * i] = Value(m_pos);
            out[2 * i + 1] = -Value(m_pos);
        }
        ++calls;
        return kReadOk;
    }
    int GetNextMinMax(double, float*, float*) override { return kReadOk; }
    int32_t GetBegin() const override { return 0; }
    int32_t GetLength() const override { return 1 << 30; }
    double GetSampleRate() const override { return 44100.0; }
    int32_t GetChannelCount() const override { return 2; }
    int32_t GetRootKeyCycle() const override { return -1; }
    float GetMaxMagnitude() override { return 1.0f; }
    float GetMaxMagnitudeInRange(const SFrmRange&) override { return 1.0f; }
    int32_t Media2VirtualPos(double position) const override { return static_cast<int32_t>(position); }
    double Virtual2MediaPos(int32_t frame) const override { return frame; }

    // Frame f holds sin(0.01 f) on the left and its negative on the right. Being a pure function
    // of the frame number, it lets a test recompute any input sample without storing the signal.
    static float Value(int32_t f) { return static_cast<float>(std::sin(f * 0.01)); }

    int32_t m_pos = 0;
    int calls = 0;
};

// The default ratio is media rate over output rate: 44100 / 35002 is about 1.25993.
TEST_F(ResampleTest, TheRateModeSetsTheRatio) {
    const int32_t id = AddFile(44100, {{EParamStroke::m_start, 100}});
    CAStroke stroke(project, project.Stroke_Get(id), "test");
    EXPECT_NEAR(stroke.GetResampleVector().GetParam().m_ratio, 1.25993, 1e-5);

    SRenderState state;
    state.m_rateMode = 1;
    stroke.SetRenderState(state);
    EXPECT_EQ(stroke.GetResampleVector().GetParam().m_ratio, 1.0);
    EXPECT_EQ(stroke.GetSampleRate(), 44100.0);
    // At ratio 1 the media's frames are copied (past the start fade).
    const std::vector<float> out = Read(stroke, 100, 50);
    // The stroke starts at media frame 100 and the read at output frame 100, hence the offset of
    // 200. The file is mono, so out holds one float per frame although Read allocates room for
    // two. Exact equality is possible only because nothing is filtered at this ratio.
    const std::vector<float> sine = TestSupport::Sine(20000, 440.0, 44100.0);
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_EQ(out[i], sine[200 + i]);

    state.m_rateMode = 2;
    stroke.SetRenderState(state);
    EXPECT_EQ(stroke.GetSampleRate(), 32 * 44100.0);
}

// A loop must span whole output frames, so its length is rounded and the sample rate is bent to
// keep the pitch. Here 100.3 media frames are 100.3 * 35002 / 44100 = 79.61 output frames, rounded
// to 80, and the rate rises by 80 / 79.61 to about 35174. Eighty output frames then cover exactly
// 100.3 media frames again.
TEST_F(ResampleTest, AShortLoopIsTunedToWholeOutputFrames) {
    const int32_t id = AddFile(44100, {{EParamStroke::m_loopEnabled, 1},
                                       {EParamStroke::m_shortLoopEnabled, 1},
                                       {EParamStroke::m_loopLengthShort, 100.3},
                                       {EParamStroke::m_loopStart, 1000}});
    CAStroke stroke(project, project.Stroke_Get(id), "test");
    EXPECT_EQ(stroke.GetLoopLength(), 80);
    EXPECT_DOUBLE_EQ(stroke.GetSampleRate(), 35002.0 * 80.0 / (100.3 * 35002.0 / 44100.0));
    EXPECT_DOUBLE_EQ(stroke.Virtual2MediaLength(80), 100.3);

    SRenderState state;
    state.m_noLoopTuning = 1;
    stroke.SetRenderState(state);
    EXPECT_DOUBLE_EQ(stroke.GetSampleRate(), 35002.0);

    // In the media's own rate the tuned ratio differs slightly from 1.
    state = SRenderState{};
    state.m_rateMode = 1;
    stroke.SetRenderState(state);
    EXPECT_NE(stroke.GetResampleVector().GetParam().m_ratio, 1.0);
    EXPECT_NEAR(stroke.GetResampleVector().GetParam().m_ratio, 1.0, 0.01);
}

// The tables are compared by address, so the stroke has to refer to the shared table itself. A
// rate of 22050 falls to the 44 table.
TEST_F(ResampleTest, TheMediaRateChoosesThePhaseTable) {
    struct SCase {
        uint32_t rate;
        const CRebuildFIR* table;
    };
    for (const SCase& c : {SCase{48000, &s_newFir48}, SCase{96000, &s_newFir96}, SCase{22050, &s_newFir44}}) {
        const int32_t id = AddFile(c.rate, {});
        CAStroke stroke(project, project.Stroke_Get(id), "test");
        EXPECT_EQ(stroke.GetResampleVector().GetPhaseTable(), c.table) << c.rate;
    }
}

TEST_F(ResampleTest, MediaPositionsRoundHalfAwayFromZero) {
    const int32_t id = AddFile(44100, {{EParamStroke::m_start, 1000}});
    CAStroke stroke(project, project.Stroke_Get(id), "test");
    SRenderState state;
    state.m_rateMode = 1;
    stroke.SetRenderState(state);
    const double half = 0.5;
    EXPECT_EQ(stroke.Media2VirtualPos(1000.0 - half), -1);
    EXPECT_EQ(stroke.Media2VirtualPos(1000.0 + half), 1);
    EXPECT_EQ(stroke.Media2VirtualPos(1000.0), 0);
    EXPECT_EQ(stroke.Media2VirtualLength(-5.0), 0);
}

TEST_F(ResampleTest, ChangingTheStartRecomputesTheFrames) {
    const int32_t id = AddFile(44100, {{EParamStroke::m_start, 1000}});
    CAStroke stroke(project, project.Stroke_Get(id), "test");
    const std::vector<float> before = Read(stroke, 100, 10);
    Set(id, {{EParamStroke::m_start, 2000}});
    // The project is changed first; the change set then tells the stroke which parameters to look
    // at. The result is true for the start, which moves the frames, and false for the strength.
    EXPECT_TRUE(stroke.OnSynchronizeEx(project, Edited(id, {EParamStroke::m_start})));
    EXPECT_NE(Read(stroke, 100, 10), before);
    EXPECT_FALSE(stroke.OnSynchronizeEx(project, Edited(id, {EParamStroke::m_strength})));
}

TEST(Resampler, ZeroPadsBeforeTheSourceAndFiltersEvenAtStepOne) {
    CRampSource source;
    CResampler resampler(&source);
    source.InitBufferRead(kReadAll, 0);
    resampler.SetPos(0);
    std::vector<float> out(2 * 20);
    EXPECT_EQ(resampler.GetNextResampledBuffer(out.data(), 20, 1.0), kReadOk);
    for (int32_t v : {0, 5, 19}) {
        double expected = 0.0;
        // Taps lie 512 coefficients apart, and one half of the symmetric filter serves both sides
        // through abs(k). Frames before 0 count as zero, so v = 0 sums only k = 0 to 15. For v =
        // 19 the sum reaches frame 34, so the source is read beyond the 20 frames produced.
        for (int k = -15; k <= 15; ++k)
            if (v + k >= 0)
                expected += gFIRCoeffs[512 * std::abs(k)] * CRampSource::Value(v + k);
        EXPECT_NEAR(out[2 * v], expected, 1e-5) << v;
        EXPECT_NEAR(out[2 * v + 1], -expected, 1e-5) << v;
    }
    EXPECT_NE(out[2 * 5], CRampSource::Value(5));
    EXPECT_EQ(resampler.GetPos(), 20);
}

// 5000 frames at step 3.7 span about 18500 source frames, which takes several source reads. The
// second resampler makes the same output in 50 calls of 100, so it must carry its fractional
// position and filter history from call to call.
TEST(Resampler, LargeRequestsAreSplitAndMatchSmallOnes) {
    constexpr double kStep = 3.7;
    constexpr int32_t kCount = 5000;
    CRampSource wholeSource;
    CResampler whole(&wholeSource);
    wholeSource.InitBufferRead(kReadAll, 0);
    std::vector<float> once(2 * kCount);
    EXPECT_EQ(whole.GetNextResampledBuffer(once.data(), kCount, kStep), kReadOk);
    EXPECT_GT(wholeSource.calls, 1);

    CRampSource pieceSource;
    CResampler pieces(&pieceSource);
    pieceSource.InitBufferRead(kReadAll, 0);
    std::vector<float> parts(2 * kCount);
    for (int32_t done = 0; done < kCount; done += 100)
        pieces.GetNextResampledBuffer(parts.data() + 2 * done, 100, kStep);
    for (int32_t i = 0; i < kCount; i += 37) {
        double expected = 0.0;
        const double x = i * kStep;
        const auto t = static_cast<int32_t>(x);
        // The fraction picks one of 512 phases, truncated. For i = 37, x is 136.9, so t = 136 and
        // o = 0.9 * 512 = 460. Frames up to t use o + 512k, later ones 512k - o.
        const auto o = static_cast<int32_t>((x - t) * 512);
        for (int k = 0; k <= 14; ++k)
            expected += gFIRCoeffs[o + 512 * k] * (t - k >= 0 ? CRampSource::Value(t - k) : 0.0f);
        for (int k = 1; k <= 15; ++k)
            expected += gFIRCoeffs[512 * k - o] * CRampSource::Value(t + k);
        EXPECT_NEAR(once[2 * i], expected, 5e-5) << i;
        EXPECT_NEAR(parts[2 * i], once[2 * i], 1e-6) << i;
    }
    // The source was read once, frame after frame.
    EXPECT_EQ(wholeSource.m_pos, pieceSource.m_pos);
}

// The step is refused before the source is touched. The output starts at 1, so the zero in the
// last sample shows that the buffer was cleared.
TEST(Resampler, AStepBeyondTheWorkBufferGivesSilence) {
    CRampSource source;
    CResampler resampler(&source);
    std::vector<float> out(2 * 4, 1.0f);
    EXPECT_EQ(resampler.GetNextResampledBuffer(out.data(), 4, 5000.0), kReadNoAudio);
    EXPECT_EQ(out[7], 0.0f);
    EXPECT_EQ(source.calls, 0);
}

} // namespace
