/*
 * Ties the loop page's controls to the methods of CTabLoop and applies the loop settings across
 * the project at the press of a button. The event table finds controls through XRCID by the names
 * the layout gives them, so a name must match the layout exactly: a mistyped one still compiles,
 * but its handler never runs. Text fields are bound to the Enter key, not to typing. Sliders
 * report through EVT_COMMAND_SCROLL, which also fires while the thumb is dragged, so their
 * handlers must bear many calls in a row. Events without an entry here go on to the table of
 * CWaveViewBase.
 */
#include "Src/Tab/Loop/ApplyLoop.h"
#include "Src/Tab/Loop/TabLoop.h"

#include "Src/Framework/Progress.h"
#include "Src/Panel/Graph/GraphEvents.h"
#include "app/controls/SpinCtrl.h"
#include "app/core/DialogService.h"
#include "app/project/ProjectOwner.h"

#include <wx/spinbutt.h>
#include <wx/xrc/xmlres.h>

// Created by its class name from the layout; registered under its page base, so that it is
// known as a page.
wxIMPLEMENT_DYNAMIC_CLASS(CTabLoop, CWaveViewBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CTabLoop, CWaveViewBase)
    EVT_GRAPH_MOUSE(CWaveViewBase::kGraph1, CTabLoop::OnGraphMouseEvent)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_LOOPTYPE_OFF"), CTabLoop::OnRadioButtonLoopOff)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_LOOPTYPE_SHORT"), CTabLoop::OnRadioButtonLoopShort)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_LOOPTYPE_LONG"), CTabLoop::OnRadioButtonLoopLong)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_XFMODE_LINEAR"), CTabLoop::OnRadioButtonXFModeLinear)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_XFMODE_CURVE1"), CTabLoop::OnRadioButtonXFModeCurve1)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_XFMODE_CURVE2"), CTabLoop::OnRadioButtonXFModeCurve2)
    EVT_TEXT_ENTER(XRCID("ID_TEXT_STROKE_LOOP_START_SAMPLES"), CTabLoop::OnTextStrokeLoopStartSamplesEnter)
    EVT_TEXT_ENTER(XRCID("ID_TEXT_STROKE_LOOP_START"), CTabLoop::OnTextStrokeLoopStartEnter)
    EVT_TEXT_ENTER(XRCID("ID_TEXT_STROKE_LOOP_LENGTH"), CTabLoop::OnTextStrokeLoopLengthEnter)
    EVT_TEXT_ENTER(XRCID("ID_TEXT_STROKE_LOOP_LENGTH_SAMPLES"), CTabLoop::OnTextStrokeLoopLengthSamplesEnter)
    EVT_TEXT_ENTER(XRCID("ID_TEXTCTRL_XFADE"), CTabLoop::OnTextctrlXFadeLongEnter)
    EVT_TEXT_ENTER(XRCID("ID_TEXTCTRL_STOP_FADEOUT"), CTabLoop::OnTextStrokeStopFadeoutEnter)
    EVT_TEXT_ENTER(XRCID("ID_TEXTCTRL_STOP"), CTabLoop::OnTextStrokeStopEnter)
    EVT_COMMAND_SCROLL(XRCID("ID_STROKE_LOOP_START_SCROLL"), CTabLoop::OnStrokeLoopStartScrollScroll)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_LOOP_START"), CTabLoop::OnSpinbuttonLoopStartUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_LOOP_START"), CTabLoop::OnSpinbuttonLoopStartDown)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_LOOP_START_TRANSPORT"), CTabLoop::OnSpinbuttonLoopStartTransportUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_LOOP_START_TRANSPORT"), CTabLoop::OnSpinbuttonLoopStartTransportDown)
    EVT_COMMAND_SCROLL(XRCID("ID_STROKE_LOOP_LENGTH_SCROLL"), CTabLoop::OnStrokeLoopLengthScrollScroll)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_LOOP_LENGTH_TRANSPORT"), CTabLoop::OnLoopLengthTransportUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_LOOP_LENGTH_TRANSPORT"), CTabLoop::OnLoopLengthTransportDown)
    // Crosswise on purpose: up shortens the loop, down lengthens it.
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_LOOP_LENGTH_TEN"), CTabLoop::OnSpinbuttonLoopLengthTenDown)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_LOOP_LENGTH_TEN"), CTabLoop::OnSpinbuttonLoopLengthTenUp)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_LOOP_LENGTH_ONE"), CTabLoop::OnSpinbuttonLoopLengthOneDown)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_LOOP_LENGTH_ONE"), CTabLoop::OnSpinbuttonLoopLengthOneUp)
    EVT_COMMAND_SCROLL(XRCID("ID_SCROLLBAR_XFADE"), CTabLoop::OnScrollbarXFadeLongScroll)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_LOOP_LONG_XFADE_TRANSPORT"), CTabLoop::OnLoopXFadeTransportUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_LOOP_LONG_XFADE_TRANSPORT"), CTabLoop::OnLoopXFadeTransportDown)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_LOOP_XFADE"), CTabLoop::OnSpinbuttonLoopXFadeLongUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_LOOP_XFADE"), CTabLoop::OnSpinbuttonLoopXFadeLongDown)
    EVT_COMMAND_SCROLL(XRCID("ID_SCROLLBAR_SHORTLOOP_XFADE"), CTabLoop::OnScrollbarXFadeShortScroll)
    EVT_BUTTON(XRCID("ID_BUTTON_APPLY_ALL"), CTabLoop::OnButtonApplyAll)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_SHORTLOOP_CYCLES"), CTabLoop::OnSpinbuttonLoopshortCyclesUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_SHORTLOOP_CYCLES"), CTabLoop::OnSpinbuttonLoopshortCyclesDown)
    EVT_SPIN_UP(XRCID("LOOP_SHORT_FINE_wxSpinButton"), CTabLoop::OnSpinbuttonLoopshortFineUp)
    EVT_SPIN_DOWN(XRCID("LOOP_SHORT_FINE_wxSpinButton"), CTabLoop::OnSpinbuttonLoopshortFineDown)
    EVT_SPIN_UP(XRCID("LOOP_SHORT_COARSE_wxSpinButton"), CTabLoop::OnSpinbuttonLoopshortCoarseUp)
    EVT_SPIN_DOWN(XRCID("LOOP_SHORT_COARSE_wxSpinButton"), CTabLoop::OnSpinbuttonLoopshortCoarseDown)
    EVT_BUTTON(XRCID("LOOP_SHORT_RESET_wxButton"), CTabLoop::OnButtonShortLoopReset)
    EVT_COMMAND_SCROLL(XRCID("ID_SCROLLBAR_STOP_FADEOUT"), CTabLoop::OnScrollbarFadeOutScroll)
    EVT_COMMAND_SCROLL(XRCID("ID_SCROLLBAR_STOP"), CTabLoop::OnScrollbarStopScroll)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_STOP_TRANSPORT"), CTabLoop::OnStopTransportUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_STOP_TRANSPORT"), CTabLoop::OnStopTransportDown)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_FADEOUT_TRANSPORT"), CTabLoop::OnFadeOutTransportUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_FADEOUT_TRANSPORT"), CTabLoop::OnFadeOutTransportDown)
    EVT_CHECKBOX(XRCID("ID_CHECKBOX_FADE_OUT_ENABLE"), CTabLoop::OnCheckBoxFadeOutEnable)
    EVT_CHECKBOX(XRCID("ID_CHECKBOX_VIEW_TRIM"), CTabLoop::OnTrimCheckBoxClicked)
    EVT_CHECKBOX(XRCID("ID_CHECKBOX_LOOPDCY_ENABLE"), CTabLoop::OnCheckBoxLoopDcyClicked)
    EVT_COMMAND_SCROLL(XRCID("ID_SLIDER_LOOPDCY_HI"), CTabLoop::OnScrollbarLoopDecayHiScroll)
    EVT_COMMAND_SCROLL(XRCID("ID_SLIDER_LOOPDCY_LO"), CTabLoop::OnScrollbarLoopDecayLoScroll)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_LOOPDCY_HI"), CTabLoop::OnLoopDecayHiUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_LOOPDCY_HI"), CTabLoop::OnLoopDecayHiDown)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_LOOPDCY_LO"), CTabLoop::OnLoopDecayLoUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_LOOPDCY_LO"), CTabLoop::OnLoopDecayLoDown)
    EVT_TEXT_ENTER(XRCID("ID_TEXTCTRL_LOOPDCY_HI"), CTabLoop::OnTextctrlLoopDecayHiEnter)
    EVT_TEXT_ENTER(XRCID("ID_TEXTCTRL_LOOPDCY_LO"), CTabLoop::OnTextctrlLoopDecayLoEnter)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_SHORT_XFADE_25"), CTabLoop::OnRadioButtonXFadeShort25Clicked)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_SHORT_XFADE_10"), CTabLoop::OnRadioButtonXFadeShort10Clicked)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_SHORT_XFADE_OFF"), CTabLoop::OnRadioButtonXFadeShortOffClicked)
    EVT_RADIOBUTTON(XRCID("LOOP_ALG_PITCH_ESTIMATE_wxRB"), CTabLoop::OnRadioButtonShortLoopAlg)
    EVT_RADIOBUTTON(XRCID("LOOP_ALG_ROOT_KEY_wxRB"), CTabLoop::OnRadioButtonShortLoopAlg)
    EVT_RADIOBUTTON(XRCID("LOOP_ALG_MANUAL_wxRB"), CTabLoop::OnRadioButtonShortLoopAlg)
wxEND_EVENT_TABLE()
    // clang-format on

    void CTabLoop::OnButtonApplyAll(wxCommandEvent&) {
    // Runs the whole apply in one call and afterwards reports the notes that come back in its
    // result. The message box opens only when the run is over, and it offers OK alone, so it is a
    // notice and not a question about whether to go on.
    Project::CProject* project = EditableProject();
    // Without an editable project the click does nothing and shows no message. The check has to
    // stay ahead of the call below, which takes the project by reference.
    if (!project) {
        return;
    }
    // The variation is read from its control at the moment of the click, and m_seed is called anew
    // for every run, so no seed is carried over from the last one. Both m_variation and m_progress
    // are dereferenced here and have to exist before the button can be pressed.
    const wxString moved =
        ApplyLoopToAll(*project, GetStroke(), m_variation->GetValue(), m_seed(), *m_progress);
    // An empty text means there is nothing to report, so such a run ends silently. Any other text
    // goes into the message unchanged: for a result of C3 the box shows the heading, then C3, then
    // the line on moved loops.
    if (!moved.empty()) {
        // The fallback of value_or covers the case that the dialog service returns no answer;
        // either way the answer is dropped, because nothing depends on it. The same flags go to
        // MessageBox and to SafeAnswer and must stay equal, so that the fallback fits the buttons
        // the box was asked for.
        Quarn::AppLoops()
            .Dialogs(this)
            .MessageBox("Could not apply settings for note(s):\n\n" + moved +
                            "\n\nMoved loops (and altered lengths)...",
                        "Apply Loop", wxOK | wxICON_WARNING)
            .value_or(Quarn::SafeAnswer(wxOK | wxICON_WARNING));
    }
}
