/*
 * Exercises the short loop commands of the proxy on one looped stroke and reads the results back
 * from the project. Commands write their new length into the stroke, while the points a proxy
 * reports are taken when it is built, so tests build a fresh proxy to see moved points. Expected
 * lengths are in media frames and follow from two periods: 100 frames for the 441 Hz tone and
 * 44100 / 440 = 100.227 for the root key. Scripted dialogs record message boxes, which lets the
 * tests check when the user is told of a failure.
 */
#include "app/analysis/StrokeProxy.h"
#include "app/audio/AStroke.h"
#include "tests/app/analysis/ToneFixture.h"
#include "tests/app/audio/RenderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <tuple>

namespace {

using Project::CProxy_;
using Project::EParamStroke;

using TestSupport::kToneFrames;

// A 441 Hz tone (100 media frames a period) at key 69, whose root is 440 Hz.
class StrokeProxyTest : public TestSupport::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        const std::string path =
            WriteWave("tone.wav", 1, 44100, TestSupport::Tone(kToneFrames, 44100.0, {{441, 0.5}}));
        id = AddStroke(path, 69,
                       {{EParamStroke::m_begin, 0},
                        {EParamStroke::m_start, 0},
                        {EParamStroke::m_startSecondary, 100},
                        {EParamStroke::m_end, kToneFrames},
                        {EParamStroke::m_stop, kToneFrames - 1000},
                        {EParamStroke::m_loopEnabled, 1},
                        {EParamStroke::m_loopStart, 44100},
                        {EParamStroke::m_loopLengthShort, 300},
                        {EParamStroke::m_shortLoopUsesPitch, 2}});
    }
    void TearDown() override { RenderTest::TearDown(); }

    // Each call builds a new proxy with freshly read points; hold on to one only to test what it
    // keeps.
    CProxy_ Proxy() { return CProxy_(project, project.Stroke_Get(id)); }
    // Reads the stroke directly, so it sees a proxy's write at once, whichever proxy made it.
    double ShortLength() const {
        return project.Stroke_Get(id)->Get(EParamStroke::m_loopLengthShort).GetNumber();
    }

    TestSupport::CScriptedDialogs dialogs;
    int32_t id = -1;
};

TEST_F(StrokeProxyTest, RootLengthIsOnePeriodOfTheRootKey) {
    CProxy_ proxy = Proxy();
    ASSERT_DOUBLE_EQ(proxy.GetRootKeyFreq(), 440.0);
    proxy.ShortLoop_SetLenToRoot();
    EXPECT_NEAR(ShortLength(), 100.227, 1e-3);
    EXPECT_NEAR(proxy.ShortLoop_GetPeriod(440.0), 1.0, 1e-12);
}

TEST_F(StrokeProxyTest, CentsScaleTheShortLoop) {
    CProxy_ proxy = Proxy();
    // Cents scale the length by 2^(cents / 1200), so 1200 doubles 300 to 600 and -1200 halves it
    // again.
    proxy.ShortLoop_IncCent(1200);
    EXPECT_NEAR(ShortLength(), 600.0, 1e-9);
    proxy.ShortLoop_IncCent(-1200);
    EXPECT_NEAR(ShortLength(), 300.0, 1e-9);
    // A zero length cannot be scaled. The command then sets one root key period, without the 100
    // cents, which would have given about 106.19.
    Set(id, {{EParamStroke::m_loopLengthShort, 0}});
    proxy.ShortLoop_IncCent(100);
    EXPECT_NEAR(ShortLength(), 100.227, 1e-3);
}

TEST_F(StrokeProxyTest, PeriodsChangeByWholePeriods) {
    CProxy_ proxy = Proxy();
    proxy.ShortLoop_IncPeriod(441.0, 1);
    EXPECT_NEAR(ShortLength(), 400.0, 1e-9);
    // Taking four periods of 100 from 400 would leave nothing, so the length stays unchanged;
    // taking three leaves one period and is carried out.
    proxy.ShortLoop_IncPeriod(441.0, -4);
    EXPECT_NEAR(ShortLength(), 400.0, 1e-9);
    proxy.ShortLoop_IncPeriod(441.0, -3);
    EXPECT_NEAR(ShortLength(), 100.0, 1e-9);
}

TEST_F(StrokeProxyTest, AdjustFactorMakesWholeFramesAtTheInstrumentRate) {
    Set(id, {{EParamStroke::m_loopLengthShort, 100}});
    int rounded = 0;
    // 100 media frames are 100 * 35002 / 44100 = 79.37 rendered frames. That rounds to 79, and the
    // factor is 79.37 / 79 = 1.00468.
    EXPECT_NEAR(Proxy().ShortLoop_GetAdjustFactor(&rounded), 1.00468, 1e-5);
    EXPECT_EQ(rounded, 79);
    // Half a media frame is about 0.4 rendered frames and rounds to 0. The factor is then 0
    // instead of a division by zero.
    Set(id, {{EParamStroke::m_loopLengthShort, 0.5}});
    EXPECT_EQ(Proxy().ShortLoop_GetAdjustFactor(&rounded), 0.0);
    EXPECT_EQ(rounded, 0);
}

TEST_F(StrokeProxyTest, ReferenceFrequencyBySetting) {
    // 0, 2 and values outside the known settings fall back to the root key's frequency.
    const std::pair<double, double> cases[] = {{0, 440.0}, {2, 440.0}, {7, 440.0}, {-1, 440.0}};
    for (const auto& [uses, hz] : cases) {
        Set(id, {{EParamStroke::m_shortLoopUsesPitch, uses}});
        EXPECT_DOUBLE_EQ(Proxy().ShortLoop_GetRefFreq(), hz) << uses;
    }
    Set(id, {{EParamStroke::m_shortLoopUsesPitch, 1}});
    EXPECT_NEAR(Proxy().ShortLoop_GetRefFreq(), 441.0, 441.0 * 0.005);
}

TEST_F(StrokeProxyTest, CachedPointsDoNotFollowTheSetters) {
    CProxy_ proxy = Proxy();
    const int32_t before = proxy.GetLoopBegin();
    proxy.SetLoopBegin(before + 1000);
    EXPECT_EQ(proxy.GetLoopBegin(), before);
    EXPECT_NEAR(Proxy().GetLoopBegin(), before + 1000, 1);

    // Without a loop, the loop begin collapses onto the stop point.
    Set(id, {{EParamStroke::m_loopEnabled, 0}});
    const CProxy_ unlooped = Proxy();
    EXPECT_EQ(unlooped.GetLoopBegin(), unlooped.GetStop());
}

TEST_F(StrokeProxyTest, CycleSearchTunesToWholePeriods) {
    // 290 / 100.227 = 2.89, so the search goes for three periods. It ends at the tone's own 300.0
    // and not at three root periods, 300.68.
    Set(id, {{EParamStroke::m_loopLengthShort, 290}});
    Proxy().ShortLoop_Setup(true);
    EXPECT_NEAR(ShortLength(), 300.0, 0.1);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(StrokeProxyTest, FailedCycleSearchRevertsToTheRootLength) {
    // Three periods do not fit between the loop start and the end.
    Set(id, {{EParamStroke::m_loopStart, kToneFrames - 200}, {EParamStroke::m_loopLengthShort, 300}});
    // Without the flag a failed search is silent and keeps the old length. The same failure with
    // the flag shows one message and resets the length to one root period.
    Proxy().ShortLoop_Setup(false);
    EXPECT_EQ(ShortLength(), 300.0);
    EXPECT_TRUE(dialogs.boxes.empty());

    Proxy().ShortLoop_Setup(true);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message,
              "Could not determine cycle time!\nReverted to nominal loop length...");
    EXPECT_EQ(dialogs.boxes[0].caption, "Message");
    EXPECT_NEAR(ShortLength(), 100.227, 1e-3);
}

} // namespace
