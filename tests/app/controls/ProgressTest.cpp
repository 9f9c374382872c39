/*
 * Checks the progress bar at two levels: CProgressAnimation alone, fed with timer and paint calls
 * by hand, and the CProgress window that runs it with a wxTimer. A new target starts 100 ms steps
 * that move the shown value. At 100 a hold of 3000 ms follows, and after it the repaints carry the
 * fade, asking for the timer that lets the next repaint advance. No test waits for real time, as
 * the timers are run out by direct calls.
 */
#include "tests/app/controls/ButtonsFixture.h"

#include "app/controls/Progress.h"

namespace {

using Widget::CProgressAnimation;

// Runs the animation by its own timer requests: every 100 ms step, until the timer is no
// longer asked for a step; answers the shown percentages, the first one before any step.
struct SAnimationClock {
    CProgressAnimation animation;
    // The delay last asked for, or 0 when no timer is wanted.
    int pendingMs = 0;

    void Set(int percent) {
        // A 0 from SetProgress asks for no new timer, so a request that is already pending is
        // kept.
        if (const int ms = animation.SetProgress(percent)) {
            pendingMs = ms;
        }
    }
    std::vector<int> RunSteps() {
        std::vector<int> shown{animation.GetShown()};
        // Stops at 0 or at the longer hold, which stays in pendingMs for the caller to check.
        while (pendingMs == CProgressAnimation::kStepMs) {
            pendingMs = animation.OnTimer();
            shown.push_back(animation.GetShown());
        }
        return shown;
    }
};

TEST(ProgressAnimation, GlidesTowardTheTargetInFifths) {
    struct SCase {
        int before;
        int target;
        std::vector<int> shown;
    };
    // From 0 to 50 the first fifth, 10, shows before any timer step, while 0 to 100 and 20 to 40
    // show their start first. A lower target begins again from nothing: 60 to 30 runs 6, 12 and so
    // on up to 30. A step is at least 1, as 0 to 3 shows, and 250 is held to 100.
    const SCase table[] = {
        {0, 50, {10, 20, 30, 40, 50}},      {0, 3, {1, 2, 3}},
        {0, 100, {0, 20, 40, 60, 80, 100}}, {60, 30, {6, 12, 18, 24, 30}},
        {20, 40, {20, 24, 28, 32, 36, 40}}, {0, 250, {0, 20, 40, 60, 80, 100}},
    };
    for (const SCase& c : table) {
        SAnimationClock clock;
        if (c.before > 0) {
            clock.Set(c.before);
            clock.RunSteps();
        }
        clock.Set(c.target);
        EXPECT_EQ(clock.RunSteps(), c.shown) << c.before << " -> " << c.target;
        EXPECT_EQ(clock.pendingMs, c.shown.back() == 100 ? CProgressAnimation::kHoldMs : 0);
    }
}

TEST(ProgressAnimation, HoldsFullThenFadesInTenRepaints) {
    SAnimationClock clock;
    clock.Set(100);
    clock.RunSteps();
    ASSERT_EQ(clock.pendingMs, 3000);
    CProgressAnimation& animation = clock.animation;
    // During the hold a repaint shows the full bar.
    EXPECT_EQ(animation.OnPaint(true).fade, 0.0f);
    // The end of the hold asks for no timer; from here on the delay comes from OnPaint.
    EXPECT_EQ(animation.OnTimer(), 0);
    std::vector<float> fades;
    std::vector<int> timers;
    // Eleven repaints take the fade from 0.0 to 1.0 in tenths, and the twelfth shows that it stays
    // there.
    for (int repaint = 0; repaint < 12; ++repaint) {
        const CProgressAnimation::SFrame frame = animation.OnPaint(false);
        fades.push_back(frame.fade);
        timers.push_back(frame.timerMs);
        EXPECT_EQ(frame.shown, 100);
        if (frame.timerMs) {
            // A repaint before the step is due keeps the fade where it is.
            EXPECT_EQ(animation.OnPaint(true).fade, frame.fade);
            EXPECT_EQ(animation.OnTimer(), 0);
        }
    }
    for (int step = 0; step <= 10; ++step) {
        EXPECT_FLOAT_EQ(fades[step], step / 10.0f) << step;
        EXPECT_EQ(timers[step], step < 10 ? 100 : 0) << step;
    }
    EXPECT_EQ(fades[11], 1.0f);
    // The same target again changes nothing and does not stop the fade.
    EXPECT_EQ(animation.SetProgress(100), 0);
    // A fade that has reached its end still counts as fading.
    EXPECT_TRUE(animation.IsFading());
}

TEST(ProgressAnimation, NewBarIsFadedOut) {
    CProgressAnimation animation;
    const CProgressAnimation::SFrame frame = animation.OnPaint(false);
    EXPECT_EQ(frame.fade, 1.0f);
    EXPECT_EQ(frame.timerMs, 0);
    EXPECT_EQ(animation.SetProgress(0), 0);
}

TEST(ProgressFade, BlendsChannelsWithRounding) {
    const wxColour a(255, 0, 100), b(0, 255, 0);
    // The third argument is the weight of a. At 0.5, 255 against 0 gives 127.5, which rounds up to
    // 128.
    EXPECT_EQ(Widget::S_Fade(a, b, 0), wxColour(0, 255, 0));
    EXPECT_EQ(Widget::S_Fade(a, b, 1), wxColour(255, 0, 100));
    EXPECT_EQ(Widget::S_Fade(a, b, 0.5), wxColour(128, 128, 50));
}

class ProgressTest : public ButtonsFixture {
protected:
    Widget::CProgress* MakeBar() {
        auto* bar = new Widget::CProgress;
        bar->CreateFromXML(frame, wxID_ANY, wxDefaultPosition, wxSize(230, 6), 0);
        return bar;
    }
    // Runs the bar's one-shot timer out, as the event loop would.
    static void Fire(Widget::CProgress& bar) {
        auto& timer = const_cast<wxTimer&>(bar.GetTimer());
        // Stopped before the event goes out, so that a timer started again by the handler keeps
        // running and the loops in the tests can see it.
        timer.Stop();
        wxTimerEvent tick(timer);
        bar.GetEventHandler()->ProcessEvent(tick);
    }
    static CRecordingPainter PaintBar(Widget::CProgress& bar) {
        CRecordingPainter painter;
        // Background first, so that the filled part is the last operation, which the fade test
        // relies on.
        bar.Paint_Background(painter, 230, 6);
        bar.Paint(painter, 230, 6);
        return painter;
    }
};

TEST_F(ProgressTest, TimerStepsTheBarEveryHundredMilliseconds) {
    Widget::CProgress* bar = MakeBar();
    bar->SetProgress(50);
    std::vector<int> shown{bar->GetAnimation().GetShown()};
    while (bar->GetTimer().IsRunning()) {
        EXPECT_EQ(bar->GetTimer().GetInterval(), 100);
        EXPECT_TRUE(bar->GetTimer().IsOneShot());
        Fire(*bar);
        shown.push_back(bar->GetAnimation().GetShown());
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 20, 30, 40, 50}));
    const CRecordingPainter painter = PaintBar(*bar);
    EXPECT_EQ(painter.Shapes(), (std::vector<std::string>{"rect 0,0 230x6", "roundrect 3,1 224x4 r2",
                                                          "roundrect 3,1 109x4 r2"}));
    // ops[1] is the whole track and ops[2] the filled part over it.
    EXPECT_EQ(painter.ops[1].pen.GetColour(), CSkin::GetColor(kColorWidgetEdge));
    EXPECT_EQ(painter.ops[1].brush.GetColour(), CSkin::GetColor(kColorWidgetDisabledBody));
    EXPECT_EQ(painter.ops[2].brush.GetColour(), CSkin::GetColor(kColorWidgetHoverBody));
}

TEST_F(ProgressTest, NewBarPaintsOnlyBackground) {
    Widget::CProgress* bar = MakeBar();
    bar->SetBackgroundColour(wxColour(10, 20, 30));
    const CRecordingPainter painter = PaintBar(*bar);
    // Shapes may still be drawn, so it is their colours that prove the bar invisible.
    for (const auto& op : painter.ops) {
        EXPECT_EQ(op.brush.GetColour(), wxColour(10, 20, 30)) << op.shape;
        EXPECT_EQ(op.pen.GetColour(), wxColour(10, 20, 30)) << op.shape;
    }
    EXPECT_FALSE(bar->GetTimer().IsRunning());
}

TEST_F(ProgressTest, FullBarHoldsThenRepaintsFadeIt) {
    Widget::CProgress* bar = MakeBar();
    bar->SetProgress(100);
    // Ends once the 3000 ms hold is asked for, before the fade begins.
    while (bar->GetTimer().IsRunning() && bar->GetTimer().GetInterval() == 100) {
        Fire(*bar);
    }
    ASSERT_EQ(bar->GetTimer().GetInterval(), 3000);
    Fire(*bar);
    std::vector<wxColour> bars;
    for (int step = 0; step <= 10; ++step) {
        // Each paint but the last starts a timer; without Fire in between, the next paint would
        // show the same colour again.
        bars.push_back(PaintBar(*bar).ops.back().brush.GetColour());
        if (step < 10) {
            EXPECT_TRUE(bar->GetTimer().IsRunning()) << step;
            Fire(*bar);
        }
    }
    EXPECT_EQ(bars.front(), CSkin::GetColor(kColorWidgetHoverBody));
    EXPECT_EQ(bars.back(), CSkin::GetColor(kColorWidgetBackground));
    EXPECT_FALSE(bar->GetTimer().IsRunning());
}

} // namespace
