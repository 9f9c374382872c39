/*
 * Drives the gain and frequency spin controls as a user would, by clicking their buttons and
 * typing into their fields, and checks the value, the shown text and the events sent. Setters
 * called from code change value and text without an event, so the counts come from clicks and
 * typed entries alone. A count runs on through its test, so an added action shifts the later ones.
 */
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/ValueControlsDriver.h"

#include "app/controls/SpinCtrlEx.h"
#include "app/controls/SpinCtrldB.h"

namespace {

using namespace ValueControlsDriver;
using GainFreqSpinTest = ControlsFixture;

TEST_F(GainFreqSpinTest, GainSpinStepsLimitsAndTypedEntry) {
    TEventLog<wxCommandEvent> changes(*frame, EVT_SPINCTRLDB_CHANGED);
    auto* gain = new CSpinCtrldB(frame, 7);
    EXPECT_EQ(gain->GetTextCtrl()->GetValue(), "0.0 dB");
    gain->SetValuedB(0.05);
    EXPECT_EQ(gain->GetValuedB(), 0.0);
    gain->SetValuedB(12);
    EXPECT_EQ(gain->GetTextCtrl()->GetValue(), "9.0 dB");
    // SetValue takes a linear factor where SetValuedB takes decibels: 20 * log10(0.5) is about
    // -6.02.
    gain->SetValue(0.5);
    EXPECT_NEAR(gain->GetValuedB(), -6.0205999, 1e-7);
    EXPECT_EQ(gain->GetTextCtrl()->GetValue(), "-6.0 dB");
    EXPECT_EQ(changes.Count(), 0u);

    // The clicks step -0.3 to about -0.2 and then to about -0.1, which the dead zone turns into 0.
    gain->SetValuedB(-0.3);
    ClickSpin(gain->GetSpinButton(), true);
    // The list has to be looked at before Count is called, as Count lets the queued event arrive.
    EXPECT_TRUE(changes.events.empty()) << "queued for the event loop";
    EXPECT_EQ(changes.Count(), 1u);
    EXPECT_EQ(gain->GetTextCtrl()->GetValue(), "-0.2 dB");
    ClickSpin(gain->GetSpinButton(), true);
    EXPECT_EQ(gain->GetValuedB(), 0.0) << "within one step of zero is zero";

    TypeAndEnter(gain->GetTextCtrl(), "- 3dB");
    EXPECT_EQ(gain->GetValuedB(), -3.0);
    TypeAndEnter(gain->GetTextCtrl(), "abc");
    EXPECT_EQ(gain->GetValuedB(), -3.0);
    EXPECT_EQ(gain->GetTextCtrl()->GetValue(), "abc");
    // Two clicks and the typed -3 make three; the unreadable abc keeps the old value and sends
    // nothing.
    EXPECT_EQ(changes.Count(), 3u);
    EXPECT_EQ(changes.events[2].GetId(), 7);
}

TEST_F(GainFreqSpinTest, FrequencySpinsStepScaleAndClamp) {
    TEventLog<wxCommandEvent> changes(*frame, EVT_SPINCTRLEX_CHANGED);
    auto* freq = new CSpinCtrlFreq(frame, 8);
    wxTextCtrl* field = freq->GetTextCtrl();
    EXPECT_EQ(field->GetValue(), "20Hz");
    TypeAndEnter(field, "1 000 Hz");
    EXPECT_EQ(freq->GetValue(), 1000);
    EXPECT_EQ(field->GetValue(), "1000Hz");
    // A fractional entry leaves 1000 in place and sends no event, so the count stays at the one
    // from "1 000 Hz".
    TypeAndEnter(field, "1000.5");
    EXPECT_EQ(freq->GetValue(), 1000);
    EXPECT_EQ(changes.Count(), 1u);

    const struct {
        CSpinCtrlEx<double>::ECtrl ctrl;
        bool up;
        double from;
        const char* shown;
    } clicks[] = {
        {CSpinCtrlEx<double>::kCtrlSemitone, true, 1000, "1059Hz"},
        {CSpinCtrlEx<double>::kCtrlStep, true, 1000, "2000Hz"},
        {CSpinCtrlEx<double>::kCtrlStep, false, 2000, "1000Hz"},
        {CSpinCtrlEx<double>::kCtrlStep, false, 1000, "900Hz"},
        {CSpinCtrlEx<double>::kCtrlFine, true, 1000, "1006Hz"},
        {CSpinCtrlEx<double>::kCtrlStep, false, 20, "20Hz"},
        {CSpinCtrlEx<double>::kCtrlStep, true, 20000, "20000Hz"},
    };
    for (const auto& click : clicks) {
        freq->SetValue(click.from);
        ClickSpin(freq->GetSpinButton(click.ctrl), click.up);
        EXPECT_EQ(field->GetValue(), click.shown) << click.from;
    }
    // One typed entry and seven clicks make eight. The clicks at 20 and 20000 count although the
    // value stays at its limit, and SetValue adds none.
    EXPECT_EQ(changes.Count(), 8u) << "a step that is clamped still changes the value once";

    TypeAndEnter(field, "25000");
    EXPECT_EQ(freq->GetValue(), 20000);
    freq->SetMax(1000);
    EXPECT_EQ(freq->GetValue(), 20000) << "new limits do not move the value";
}

// Parts left in different states (one spin button switched on its own) once kept the
// control half enabled, as the switch stopped at the first part that had the state.
TEST_F(GainFreqSpinTest, EnableSetsEveryPartAndAnswersWhetherAnyChanged) {
    auto* freq = new CSpinCtrlFreq(frame, 8);
    // With one part already off, Disable still has to reach the others and answer true because
    // they changed.
    freq->GetSpinButton(CSpinCtrlEx<double>::kCtrlStep)->Disable();
    EXPECT_TRUE(freq->Disable());
    for (wxWindow* part : {static_cast<wxWindow*>(freq->GetTextCtrl()),
                           static_cast<wxWindow*>(freq->GetSpinButton(CSpinCtrlEx<double>::kCtrlSemitone)),
                           static_cast<wxWindow*>(freq->GetSpinButton(CSpinCtrlEx<double>::kCtrlFine))}) {
        EXPECT_FALSE(part->IsEnabled());
    }
    EXPECT_FALSE(freq->Enable(false));
    // Enabling the control brings back the step button too, though it was switched off on its own.
    EXPECT_TRUE(freq->Enable(true));
    EXPECT_TRUE(freq->GetSpinButton(CSpinCtrlEx<double>::kCtrlStep)->IsEnabled());
    EXPECT_TRUE(freq->GetTextCtrl()->IsEnabled());
}

TEST_F(GainFreqSpinTest, GainEnableLeavesTheFieldWhenTheSpinHadTheState) {
    auto* gain = new CSpinCtrldB(frame, 7);
    EXPECT_TRUE(gain->Disable());
    EXPECT_FALSE(gain->GetTextCtrl()->IsEnabled());
    EXPECT_FALSE(gain->Enable(false));
    // IsShown answers for the button's own flag, whatever the state of its parents.
    gain->ShowSpinCtrl(false);
    EXPECT_FALSE(gain->GetSpinButton()->IsShown());
}

} // namespace
