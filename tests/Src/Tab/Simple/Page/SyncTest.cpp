/*
 * Feeds the page project edits, control events, connection hooks and record answers, then reads
 * back its labels, buttons and stroke parameters. The fixture opens the project and sends it whole
 * as a change set before a test body starts, with three strokes selected. Project edits and posted
 * events take effect on the page once Deliver has run, which Spin and the answer helper call
 * themselves. The connection hooks are called directly and checked without a Deliver. The last
 * test needs no page, as it calls static functions.
 */
#include "Src/Tab/Simple/SimpleControls.h"
#include "app/audio/ThumbCache.h"
#include "app/audiohandler/MonitorEvents.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonToggle.h"
#include "app/controls/ButtonTransport.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/controls/VUMeter.h"
#include "lib/product/Product.h"
#include "lib/widget/StaticText.h"
#include "tests/Src/Tab/Simple/Page/SyncFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <cmath>

namespace SimplePage {
namespace {

TEST_F(PageSyncTest, TheFocusedStrokeFillsTheControlsAndDisagreeingStrokesShowIndeterminate) {
    EXPECT_EQ(Label("ID_TEXT_FILE"), "C4.wav");
    EXPECT_EQ(Label("ID_TEXT_FOLDER"), "Strings/");
    EXPECT_EQ(Label("ID_TEXT_ZONEOPTS_ZONE"), "C4");
    // Detunes 5, -10 and 20 disagree; the gain shows the focused stroke's.
    EXPECT_TRUE(Find<CSpinCtrlCustom>("ID_SPIN_SIMPLE_DETUNE")->IsIndeterminate());
    EXPECT_NEAR(Find<CSpinCtrlCustom>("ID_SPIN_SAMPLE_GAIN")->GetValue(), 0.0, 1e-9);
    EXPECT_TRUE(Find("ID_BUTTON_SAMPLE_TRANSFER")->IsEnabled());
    // No stroke is edited here. Narrowing the selection to the stroke with detune 5 removes the
    // disagreement, so the spin becomes determinate.
    Project().Focus_Selection_Set(Project::CFocus::kStrokes, {strokes[0]});
    Deliver();
    EXPECT_FALSE(Find<CSpinCtrlCustom>("ID_SPIN_SIMPLE_DETUNE")->IsIndeterminate());
    EXPECT_EQ(Find<CSpinCtrlCustom>("ID_SPIN_SIMPLE_DETUNE")->GetValue(), 5);
    EXPECT_TRUE(TestSupport::SaveScreenshot(*host, "simple_page_synchronised").size() > 0);

    Project().Focus_SetInvalid();
    Deliver();
    EXPECT_EQ(Label("ID_TEXT_FILE"), "No Audio File Opened");
    // A spin shows its state in its parts.
    EXPECT_FALSE(Find("ID_SPIN_SAMPLE_GAIN")->GetChildren().front()->IsEnabled());
}

TEST_F(PageSyncTest, TheGainOverThreeStrokesMovesEachByTheStepInOneChangeSet) {
    {
        // The access object lives only for this block, so it is gone before Deliver runs.
        Project::CScopedAccess access(Project());
        // The parameter holds a linear factor: -6 dB is stored as 10^(-6/20), about 0.501. GainsDb
        // converts back and rounds to two decimals, which allows the exact comparisons below.
        for (const auto& [id, dB] : {std::pair{0, 0.0}, {1, -3.0}, {2, -6.0}}) {
            Project().Stroke_Set(*Project().Stroke_Get(strokes[id]), EParamStroke::m_gain,
                                 Project::SValue(std::pow(10.0, dB / 20.0)), Project::EStrokeSet::kNormal);
        }
    }
    Deliver();
    // The spin sends an absolute 0.5, but the focused stroke stood at 0, so the step is +0.5 and
    // is added to each stroke: -3 becomes -2.5 and -6 becomes -5.5.
    Spin("ID_SPIN_SAMPLE_GAIN", 0.5);
    EXPECT_EQ(GainsDb(), (std::vector<double>{0.5, -2.5, -5.5}));
    // A reset returns every selected stroke to its default.
    Spin("ID_SPIN_SAMPLE_GAIN", 0.0, 1);
    // Without the reset request, going from 0.5 to 0.0 would be a step of -0.5 and leave 0, -3 and
    // -6.
    EXPECT_EQ(GainsDb(), (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(PageSyncTest, FadeInAndTheLoopCrossFadeResetEditEverySelectedStroke) {
    Click(*Find("ID_TOGGLEBUTTON_FADEIN"));
    Deliver();
    EXPECT_EQ(Values(EParamStroke::m_fadeInEnable), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(Values(EParamStroke::m_fadeInLength), (std::vector<double>{441, 441, 441}));
    EXPECT_TRUE(Find<CButtonToggle>("ID_TOGGLEBUTTON_FADEIN")->GetValue());
    // Request 1 marks a reset, so the 40 carried by the event is not applied and the percentage
    // ends at 15.
    Spin("ID_SPIN_LOOP_XFADE", 40, 1);
    EXPECT_EQ(CTabSimple::GetBtnLoopXFadePercent(), 15);
}

TEST_F(PageSyncTest, ConnectionHooksSwitchTheTransferAndCancelButtonsAndTheStatusTexts) {
    auto* transfer = Find<CButton>("ID_BUTTON_SAMPLE_TRANSFER");
    auto* cancel = Find<CButton>("ID_BUTTON_CANCEL");
    page->OnUSBClosed();
    EXPECT_EQ(transfer->GetText(), "GENERATE");
    EXPECT_EQ(Label("ID_TEXT_AVAILABLE_SPACE"), "Free n/a");
    EXPECT_EQ(Label("ID_TEXT_CONNECTED"), "No Vesk Connected");
    EXPECT_TRUE(Find("ID_BITMAP_NOT_CONNECTED")->IsShown());

    page->OnUSBReady();
    EXPECT_EQ(transfer->GetText(), "GENERATE & TRANSFER TO VESK");
    EXPECT_TRUE(transfer->IsEnabled());
    EXPECT_TRUE(Find("ID_BUTTON_MANAGE_VESK")->IsEnabled());
    EXPECT_TRUE(Find("ID_BITMAP_CONNECTED")->IsShown());
    auto* connected = Find<Quarn::Widget::CStaticText>("ID_TEXT_CONNECTED");
    // Whether the product name fits depends on the label's width and font, so the expected text is
    // decided by the same measurement instead of being fixed.
    const bool fits = TabSimple::S_Fits(*connected, "Connected to " + Quarn::Product::Get()->GetName());
    EXPECT_EQ(connected->GetLabel().StartsWith("Connected to "), fits);

    page->OnUSBBusy();
    EXPECT_TRUE(cancel->IsShown());
    EXPECT_TRUE(cancel->IsEnabled());
    EXPECT_FALSE(transfer->IsShown());
    EXPECT_FALSE(Find("ID_BUTTON_MANAGE_VESK")->IsEnabled());
    Click(*cancel);
    EXPECT_FALSE(cancel->IsEnabled());

    page->OnUSBClosed();
    EXPECT_FALSE(cancel->IsShown());
    EXPECT_TRUE(transfer->IsShown());
    EXPECT_EQ(transfer->GetText(), "GENERATE");
}

TEST_F(PageSyncTest, RecordAnswersZeroTwoAndFourChangeThePageAndOneAndThreeNothing) {
    auto* play = Find<CButtonPlay>("ID_BUTTON_PLAYSIMPLE");
    auto* record = Find<CButtonRecord>("ID_BUTTON_RECORD");
    const auto answer = [this](int id, int value) {
        wxCommandEvent event(EVENT_RECORD_RESPONSE, id);
        event.SetInt(value);
        page->GetEventHandler()->ProcessEvent(event);
        Deliver();
    };
    // Sent while idle, these two must leave the state alone. The answers that follow depend on
    // order: 0 arms, 2 starts recording and 4 returns to idle.
    answer(1, 0);
    answer(3, 0);
    EXPECT_EQ(page->GetRecordHandler().GetRecordState(), TabSimple::kRecordIdle);
    EXPECT_FALSE(play->IsPlaying());
    answer(0, -1);
    EXPECT_EQ(page->GetRecordHandler().GetRecordState(), TabSimple::kRecordArmed);
    EXPECT_TRUE(play->IsPlaying());
    EXPECT_TRUE(record->GetBlinkTimer().IsRunning());
    answer(2, 0);
    EXPECT_EQ(page->GetRecordHandler().GetRecordState(), TabSimple::kRecordRecording);
    EXPECT_TRUE(record->IsLit());
    answer(4, 1);
    EXPECT_EQ(page->GetRecordHandler().GetRecordState(), TabSimple::kRecordIdle);
    EXPECT_FALSE(record->IsLit());
    EXPECT_FALSE(play->IsPlaying());
}

TEST_F(PageSyncTest, TheStatusLineIsRedrawnOnlyOnChangeUnlessForced) {
    auto* status = Find<Quarn::Widget::CStaticText>("ID_TEXT_STATUS");
    page->UpdateStatus(true);
    // The label is changed behind the page's back. If the unforced update wrote the text again,
    // the probe would be lost.
    status->SetLabel("probe");
    page->UpdateStatus(false);
    EXPECT_EQ(status->GetLabel(), "probe");
    page->UpdateStatus(true);
    EXPECT_NE(status->GetLabel(), "probe");
}

TEST(SimplePageTextTest, FrequenciesGiveNotesAndTheUpdateBoxNamesTheModel) {
    // The note is 69 + 12 * log2(f / 440): 220 Hz is an octave down and gives 57. Zero has no
    // logarithm and must give 0.
    for (const auto& [frequency, note] : {std::pair{440.0, 69}, {220.0, 57}, {261.63, 60}, {0.0, 0}}) {
        EXPECT_EQ(CTabSimple::S_NoteOfFrequency(frequency), note) << frequency;
    }
    const wxString text = CTabSimple::S_UpdateMessage("Fenwy 3");
    EXPECT_TRUE(text.StartsWith("Your Fenwy 3 OS is not compatible with Sample Instruments created with Vesk "
                                "Sample Editor 4.\n\nPlease update the OS in your Fenwy 3.\n\nCheck "));
    EXPECT_TRUE(text.Contains(CTabSimple::s_kUpdateAddress));
}

} // namespace
} // namespace SimplePage
