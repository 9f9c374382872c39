// What the simple page shows after a change set: the loop cross-fade and fade-out spins over the
// selected strokes, the transfer button, the status icons, and the controls a change set leaves
// alone.
#include "Src/Framework/AppState.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonToggle.h"
#include "app/controls/Slider.h"
#include "tests/Src/Tab/Simple/Page/SyncFixture.h"

#include <functional>
#include <optional>

namespace SimplePage {
namespace {

class PageChangeSetTest : public PageSyncTest {
protected:
    // Writes a stroke's parameter without a change set; Touch() then shows the whole project.
    void Put(int take, EParamStroke param, double value) {
        // The double is wrapped in the type the parameter already holds, so one helper writes
        // switches, lengths and gains alike. SetDirect announces nothing, so a caller that expects
        // the page to react must call Touch() once its writes are done.
        Project::CStroke& stroke = *Project().Stroke_GetX(strokes[take]);
        stroke.SetDirect(param, Project::SValue(stroke.Get(param).GetType(), value));
    }
    // Narrows the selection to the given strokes and delivers the resulting events at once, so
    // that what the test does next meets a page that already knows the selection.
    void SelectTakes(const std::vector<int32_t>& ids) {
        Project().Focus_Selection_Set(Project::CFocus::kStrokes, ids);
        Deliver();
    }
    // The name must belong to a CSpinCtrlCustom on the page: Find() yields null for a missing name
    // or another class, and the result is dereferenced here.
    CSpinCtrlCustom& SpinControl(const char* name) { return *Find<CSpinCtrlCustom>(name); }
};

TEST_F(PageChangeSetTest, TheLoopCrossFadeShowsTheFirstStrokesPercentWhileTheOthersLieWithinOne) {
    struct SCase {
        bool shortLoops;
        double first, second;     // long loops: the fade in frames over 1000; short loops: percent
        std::optional<int> shown; // nothing: indeterminate
    };
    // With a loop of 1000 frames, a fade of 240 is 24 percent and 250 is 25. The first two rows
    // swap these to show that the first stroke's value wins, not the lower one or a mean. 240
    // against 260 is two percent apart, so no value is shown. Short loops store the percent itself
    // and have to agree exactly: 30 against 31 is already indeterminate.
    for (const SCase& row :
         {SCase{false, 240, 250, 24}, SCase{false, 250, 240, 25}, SCase{false, 240, 230, 24},
          SCase{false, 240, 260, std::nullopt}, SCase{false, 260, 240, std::nullopt}, SCase{true, 30, 30, 30},
          SCase{true, 30, 31, std::nullopt}}) {
        const auto where = testing::Message()
                           << row.first << "/" << row.second << (row.shortLoops ? " short" : "");
        // Only the first two takes are written. The third keeps whatever it held, which is why the
        // selection below leaves it out: it would otherwise have a say in whether the values
        // agree.
        for (int take : {0, 1}) {
            Put(take, EParamStroke::m_shortLoopEnabled, row.shortLoops ? 1 : 0);
            Put(take, EParamStroke::m_loopLengthLong, 1000);
            Put(take, row.shortLoops ? EParamStroke::m_loopXFadeShort : EParamStroke::m_loopXFadeLengthLong,
                take == 0 ? row.first : row.second);
        }
        SelectTakes({strokes[0], strokes[1]});
        // Put() sends no change set, so without this the spin would still show the previous row.
        Touch();
        CSpinCtrlCustom& spin = SpinControl("ID_SPIN_LOOP_XFADE");
        EXPECT_EQ(spin.IsIndeterminate(), !row.shown.has_value()) << where;
        if (row.shown) {
            EXPECT_EQ(spin.GetValue(), *row.shown) << where;
            // The percent is asked of the class, not of this page, so it is a second place that
            // has to agree with the spin. It is compared only when a value is shown; the
            // indeterminate rows leave it open.
            EXPECT_EQ(CTabSimple::GetBtnLoopXFadePercent(), *row.shown) << where;
        }
    }
}

// The spin has two sources with different units: the loop decay in seconds (1.5 shows as 1500 ms)
// and the fade-out length in frames (4410 shows as 100 ms, at 44100 frames a second). In the
// second and third rows the source not in use is the one that would give the opposite answer, so
// reading the wrong parameter fails the row. The last row has equal lengths and still shows
// nothing, because the switches differ.
TEST_F(PageChangeSetTest, TheFadeOutSpinShowsTheLoopDecayForLoopsAndTheFadeOutLengthOtherwiseInMilliseconds) {
    struct SCase {
        const char* what;
        bool loop;
        std::vector<double> fadeOutEnable, loopDecay, fadeOutLength; // per take
        std::optional<double> shownMs;                               // nothing: indeterminate
    };
    const std::vector<double> on{1, 1, 1};
    for (const SCase& row : {
             SCase{"a shared loop decay", true, on, {1.5, 1.5, 1.5}, {0, 0, 0}, 1500.0},
             SCase{"loop decays that differ", true, on, {1.5, 0.5, 1.5}, {4410, 4410, 4410}, std::nullopt},
             SCase{"a shared fade-out length", false, on, {1.5, 0.5, 1.5}, {4410, 4410, 4410}, 100.0},
             SCase{"fade-out lengths that differ", false, on, {0, 0, 0}, {4410, 8820, 4410}, std::nullopt},
             SCase{"fade-outs switched on and off",
                   false,
                   {1, 0, 1},
                   {0, 0, 0},
                   {4410, 4410, 4410},
                   std::nullopt},
         }) {
        // All three takes are written, since the fixture's selection stands here and a single
        // differing take is enough to make the spin indeterminate.
        for (int take : {0, 1, 2}) {
            Put(take, EParamStroke::m_loopEnabled, row.loop ? 1 : 0);
            Put(take, EParamStroke::m_fadeOutEnable, row.fadeOutEnable[take]);
            Put(take, EParamStroke::m_loopDecay, row.loopDecay[take]);
            Put(take, EParamStroke::m_fadeOutLength, row.fadeOutLength[take]);
        }
        Touch();
        CSpinCtrlCustom& spin = SpinControl("ID_SPIN_FADEOUT");
        EXPECT_EQ(spin.IsIndeterminate(), !row.shownMs.has_value()) << row.what;
        if (row.shownMs) {
            // The shown value comes out of a floating-point conversion to milliseconds, hence a
            // tolerance instead of equality.
            EXPECT_NEAR(spin.GetValue(), *row.shownMs, 1e-6) << row.what;
        }
    }
}

TEST_F(PageChangeSetTest, TheTransferButtonNamesWhatAPressWillDo) {
    auto* transfer = Find<CButton>("ID_BUTTON_SAMPLE_TRANSFER");
    // A failed ASSERT_EQ returns from this lambda only: Touch() is then skipped, but the loop
    // below goes on and the label check reports the step as well.
    const auto save = [this] {
        const wxString path((dir.Path() / "Saved.vsmpproj").string());
        ASSERT_EQ(
            manager->SaveProjectFile(path, CProjectManager::kOverwrite, CProjectManager::kConsolidateTemp),
            CProjectManager::kDone);
        // The label follows the status after the next change set.
        Touch();
    };
    struct SStep {
        const char* what;
        std::function<void()> act;
        const char* label;
    };
    // The steps build on each other and cannot be reordered. The save in the third relies on the
    // instrument made ready in the second, and the last two rely on the project staying saved.
    // Together they cover both label parts: saving turns GENERATE into SAVE, and a ready
    // instrument adds the transfer.
    for (const SStep& step : {
             SStep{"never saved, no instrument", [this] { page->OnUSBClosed(); }, "GENERATE"},
             SStep{"never saved, instrument ready", [this] { page->OnUSBReady(); },
                   "GENERATE & TRANSFER TO VESK"},
             SStep{"saved, instrument ready", save, "SAVE & TRANSFER TO VESK"},
             SStep{"saved, no instrument", [this] { page->OnUSBClosed(); }, "SAVE"},
             SStep{"saved, instrument ready again", [this] { page->OnUSBReady(); },
                   "SAVE & TRANSFER TO VESK"},
         }) {
        step.act();
        EXPECT_EQ(transfer->GetText(), step.label) << step.what;
    }
}

TEST_F(PageChangeSetTest, TheStatusIconShownFollowsTheStatusAndThePlaceholderStandsInForNone) {
    struct SCase {
        EAppState state;
        const char* message;
        const char* icon; // the one status icon shown; ID_BITMAP_DUMMY when none is
        const char* text;
    };
    // Every candidate is checked for every state, so an icon left over from the previous row fails
    // as surely as a missing one.
    const char* const icons[] = {"ID_BITMAP_STATUS_OK", "ID_BITMAP_STATUS_INFO", "ID_BITMAP_STATUS_CHANGES",
                                 "ID_BITMAP_STATUS_WARN", "ID_BITMAP_DUMMY"};
    for (const SCase& row : {
             SCase{kAppStateError, "Disk full", "ID_BITMAP_STATUS_WARN", "Disk full"},
             SCase{kAppStateCancel, nullptr, "ID_BITMAP_STATUS_INFO", "Cancelled By User"},
             SCase{kAppStateGenerating, nullptr, "ID_BITMAP_DUMMY", "Generating..."},
             SCase{kAppStateGenerateComplete, nullptr, "ID_BITMAP_STATUS_OK", "Generated"},
             // The fixture's project was never generated, so it holds changes.
             SCase{kAppStateIdle, nullptr, "ID_BITMAP_STATUS_CHANGES", "Unsaved Changes"},
         }) {
        // Without a message the event carries the state alone, and the text expected in the row is
        // then the page's own wording, such as "Cancelled By User".
        CEventAppState event =
            row.message ? CEventAppState(row.state, row.message) : CEventAppState(row.state);
        page->GetEventHandler()->ProcessEvent(event);
        for (const char* icon : icons) {
            // The wxString makes this a comparison of the text; two bare char pointers would
            // compare addresses.
            EXPECT_EQ(Find(icon)->IsShown(), wxString(icon) == row.icon) << row.text << ": " << icon;
        }
        EXPECT_EQ(Label("ID_TEXT_STATUS"), row.text);
    }
}

TEST_F(PageChangeSetTest, AChangeSetLeavesTheControlsItDoesNotConcernAlone) {
    // Marks set on controls that a detune edit does not concern.
    Find<CSlider>("ID_SLIDER_VOLUME")->SetValue(17);
    Find<Quarn::Widget::CStaticText>("ID_TEXT_FILE")->SetLabel("file mark");
    Find<Quarn::Widget::CStaticText>("ID_TEXT_ZONEOPTS_ZONE")->SetLabel("zone mark");
    Find<Quarn::Widget::CStaticText>("ID_TEXT_INSTR_SIZE")->SetLabel("size mark");
    SpinControl("ID_SPIN_SAMPLE_GAIN").SetValue(3.0);
    SpinControl("ID_SPIN_LOOP_XFADE").SetValue(33);
    SpinControl("ID_SPIN_ROOT_KEY").SetValue(72);
    Find<CButtonToggle>("ID_TOGGLEBUTTON_FADEIN")->SetValue(true);

    // The access object ends with the lambda's body, so the edit is complete before ChangeSetsOf()
    // returns its count.
    EXPECT_EQ(ChangeSetsOf([this] {
                  Project::CScopedAccess access(Project());
                  Project().Stroke_FSet(EParamStroke::m_detune, Project::SValue(12),
                                        Project::EStrokeSet::kNormal);
              }),
              1);
    // Shows that the change set did reach the page. Without this, the untouched marks below would
    // prove nothing.
    EXPECT_FALSE(SpinControl("ID_SPIN_SIMPLE_DETUNE").IsIndeterminate());
    EXPECT_EQ(SpinControl("ID_SPIN_SIMPLE_DETUNE").GetValue(), 12);

    // Each mark differs from what the project would show, for example a root key of 72 where the
    // project holds 60, so a control refreshed needlessly would lose its mark.
    EXPECT_EQ(Find<CSlider>("ID_SLIDER_VOLUME")->GetValue(), 17);
    EXPECT_EQ(Label("ID_TEXT_FILE"), "file mark");
    EXPECT_EQ(Label("ID_TEXT_ZONEOPTS_ZONE"), "zone mark");
    EXPECT_EQ(Label("ID_TEXT_INSTR_SIZE"), "size mark");
    EXPECT_EQ(SpinControl("ID_SPIN_SAMPLE_GAIN").GetValue(), 3.0);
    EXPECT_EQ(SpinControl("ID_SPIN_LOOP_XFADE").GetValue(), 33);
    EXPECT_EQ(SpinControl("ID_SPIN_ROOT_KEY").GetValue(), 72);
    EXPECT_TRUE(Find<CButtonToggle>("ID_TOGGLEBUTTON_FADEIN")->GetValue());

    // The whole project as a change set brings them all back into line.
    Touch();
    // These controls do follow the project when a change set concerns them, so the marks survived
    // because the detune edit passed them by, not because the controls were deaf.
    EXPECT_EQ(Label("ID_TEXT_FILE"), "C4.wav");
    EXPECT_EQ(Label("ID_TEXT_ZONEOPTS_ZONE"), "C4");
    EXPECT_EQ(SpinControl("ID_SPIN_SAMPLE_GAIN").GetValue(), 0.0);
    EXPECT_EQ(SpinControl("ID_SPIN_ROOT_KEY").GetValue(), 60);
    EXPECT_FALSE(Find<CButtonToggle>("ID_TOGGLEBUTTON_FADEIN")->GetValue());
}

} // namespace
} // namespace SimplePage
