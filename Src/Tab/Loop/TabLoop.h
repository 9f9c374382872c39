/*
 * Declares a wxWidgets page that stores almost no state of its own: besides pointers to its
 * controls it holds two decay step factors and a seed source, while the loop settings live in the
 * project. The private methods form layers. Event handlers translate a click, a typed value or a
 * slider position into a number, the edit helpers put that number into the project inside a change
 * set, and the Sync and Enable methods serve the way back to the controls. EditableProject is the
 * gate that edits of the focused stroke pass before they dereference it.
 */
#pragma once

#include "Src/Tab/WaveViewBase.h"

#include <cstdint>
#include <functional>

// Names alone are enough here, because the class uses these types only as pointers and references.
// A source file that calls into one of them has to include its header.
class CGraphMouseEvent;
class CSpinCtrl;
class CTopPanel;
class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxScrollBar;
class wxScrollEvent;
class wxSlider;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;
namespace Project {
class CProxy_;
}

// The expert page "Sample Loop/Stop": the focused stroke's loop (none, long or short),
// its start, long length and cross-fade, a short loop tuned to the note's pitch on zero
// crossings, the instrument's loop decay, and stop and fade-out for strokes without a
// loop, on a main graph and a trim graph that magnifies the splice. "Apply Loop" copies
// the loop settings to every stroke. Every control is rewritten from the project after
// each change set; every handler writes only to the project. Main thread.
class CTabLoop : public CWaveViewBase {
public:
    // Where Apply Loop seeds its variation of the loop lengths from.
    using SeedSource = std::function<uint32_t()>;

    CTabLoop();
    ~CTabLoop() override;

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;
    VAudio::SRenderState GetStrokeState() const override;
    SGraphConfig GetGraphConfig(EWaveGraphId graph) override;

    void ShowTrimGraph(bool show);
    // The frequency the short loop is tuned to: 440 Hz without a focused stroke.
    double GetShortLoopRefFreq() const;
    // The time by default.
    void SetSeedSource(SeedSource source) { m_seed = std::move(source); }
    CTopPanel* GetTopPanel() const { return m_topPanel; }

private:
    void CreateControls();
    template <class T> T* Find(const char* name, const char* className);
    wxWindow* ByName(const char* name) const;

    void EnableGeneralWidgets(bool enable);
    void EnableLoopStartWidgets(bool enable);
    void EnableStopWidgets(bool enable);
    void EnableShortLoopWidgets(bool enable);
    void EnableShortLoopManualWidgets(bool enable);
    void EnableLongLoopWidgets(bool enable);
    void EnableLoopDecayWidgets(bool enable);
    void EnableLoopWidgets(bool enable);

    void SyncFadeAndReleaseWidgets(const Project::CProject& project, const Project::CStroke& stroke,
                                   const Project::CSync& sync);
    void SyncLongLoopWidgets(const Project::CProject& project, const Project::CStroke& stroke,
                             const Project::CSync& sync);
    void SyncShortLoopWidgets(const Project::CProject& project, const Project::CStroke& stroke,
                              const Project::CSync& sync);
    void SyncShortLoopPitches(bool known);
    void SyncMainGraph(const Project::CStroke& stroke);
    void SyncTrimGraph(const Project::CStroke& stroke);

    // The current project when the page can edit its focused stroke, else null.
    Project::CProject* EditableProject() const;
    // The rendering's rate, for turning typed times into frames.
    double Rate() const;
    // Returns false and leaves frames as it was when the text is no valid time. The result depends
    // on Rate, so a caller needs a focused stroke for the frames to mean anything.
    bool ReadTime(wxTextCtrl* field, int32_t& frames) const;
    // Reports the short-loop flag alone. The flag can stay set while looping is off, so code that
    // needs a short loop that is really in use asks IsLoopOn as well.
    bool IsShortLoop() const;
    bool IsLoopOn() const;
    // Does nothing for a stroke whose short-loop flag is off, so callers need not test for it. It
    // opens no change set itself; its callers already hold one.
    void _SetShortLoopBegin(Project::CProject& project, int mode, unsigned count);
    // Expects the caller to hold a change set and to have checked that the short loop is enabled,
    // since it tests neither.
    void _SetupShortLoop(Project::CProject& project, bool showError);
    // Edits of the focused stroke in one change set.
    void SetLoopStart(int32_t frame);
    // Carries both ways of stepping: mode and count apply to a short loop, frames to any other.
    // One call uses one of the two and ignores the other.
    void StepLoopStart(int mode, unsigned count, int32_t frames);
    void SetLongLength(int32_t length);
    // The callback computes the new length from the proxy inside the change set, so a relative
    // step starts from the value held at that moment.
    void SetLongLengthFrom(const std::function<int32_t(const Project::CProxy_&)>& length);
    // The callback is run once before the call returns, or not at all when there is no editable
    // stroke. Lambdas may therefore capture locals by reference.
    void EditWithProxy(const std::function<void(Project::CProxy_&)>& edit);
    // Needs a project but no focused stroke, because the decay times belong to the instrument.
    void SetLoopDecay(Project::EParamGlobal param, double seconds);
    void StepLoopDecay(Project::EParamGlobal param, bool up);

    void OnGraphMouseEvent(CGraphMouseEvent& event);
    void OnRadioButtonLoopOff(wxCommandEvent& event);
    void OnRadioButtonLoopShort(wxCommandEvent& event);
    void OnRadioButtonLoopLong(wxCommandEvent& event);
    void OnRadioButtonXFModeLinear(wxCommandEvent& event);
    void OnRadioButtonXFModeCurve1(wxCommandEvent& event);
    void OnRadioButtonXFModeCurve2(wxCommandEvent& event);
    void OnTextStrokeLoopStartSamplesEnter(wxCommandEvent& event);
    void OnTextStrokeLoopStartEnter(wxCommandEvent& event);
    void OnTextStrokeLoopLengthEnter(wxCommandEvent& event);
    void OnTextStrokeLoopLengthSamplesEnter(wxCommandEvent& event);
    void OnTextctrlXFadeLongEnter(wxCommandEvent& event);
    void OnTextStrokeStopFadeoutEnter(wxCommandEvent& event);
    void OnTextStrokeStopEnter(wxCommandEvent& event);
    void OnStrokeLoopStartScrollScroll(wxScrollEvent& event);
    void OnSpinbuttonLoopStartUp(wxSpinEvent& event);
    void OnSpinbuttonLoopStartDown(wxSpinEvent& event);
    void OnSpinbuttonLoopStartTransportUp(wxSpinEvent& event);
    void OnSpinbuttonLoopStartTransportDown(wxSpinEvent& event);
    void OnStrokeLoopLengthScrollScroll(wxScrollEvent& event);
    void OnLoopLengthTransportUp(wxSpinEvent& event);
    void OnLoopLengthTransportDown(wxSpinEvent& event);
    void OnSpinbuttonLoopLengthTenDown(wxSpinEvent& event);
    void OnSpinbuttonLoopLengthTenUp(wxSpinEvent& event);
    void OnSpinbuttonLoopLengthOneDown(wxSpinEvent& event);
    void OnSpinbuttonLoopLengthOneUp(wxSpinEvent& event);
    void OnScrollbarXFadeLongScroll(wxScrollEvent& event);
    void OnLoopXFadeTransportUp(wxSpinEvent& event);
    void OnLoopXFadeTransportDown(wxSpinEvent& event);
    void OnSpinbuttonLoopXFadeLongUp(wxSpinEvent& event);
    void OnSpinbuttonLoopXFadeLongDown(wxSpinEvent& event);
    void OnScrollbarXFadeShortScroll(wxScrollEvent& event);
    void OnButtonApplyAll(wxCommandEvent& event);
    void OnSpinbuttonLoopshortCyclesUp(wxSpinEvent& event);
    void OnSpinbuttonLoopshortCyclesDown(wxSpinEvent& event);
    void OnSpinbuttonLoopshortFineUp(wxSpinEvent& event);
    void OnSpinbuttonLoopshortFineDown(wxSpinEvent& event);
    void OnSpinbuttonLoopshortCoarseUp(wxSpinEvent& event);
    void OnSpinbuttonLoopshortCoarseDown(wxSpinEvent& event);
    void OnButtonShortLoopReset(wxCommandEvent& event);
    void OnScrollbarFadeOutScroll(wxScrollEvent& event);
    void OnScrollbarStopScroll(wxScrollEvent& event);
    void OnStopTransportUp(wxSpinEvent& event);
    void OnStopTransportDown(wxSpinEvent& event);
    void OnFadeOutTransportUp(wxSpinEvent& event);
    void OnFadeOutTransportDown(wxSpinEvent& event);
    void OnCheckBoxFadeOutEnable(wxCommandEvent& event);
    void OnTrimCheckBoxClicked(wxCommandEvent& event);
    void OnCheckBoxLoopDcyClicked(wxCommandEvent& event);
    void OnScrollbarLoopDecayHiScroll(wxScrollEvent& event);
    void OnScrollbarLoopDecayLoScroll(wxScrollEvent& event);
    void OnLoopDecayHiUp(wxSpinEvent& event);
    void OnLoopDecayHiDown(wxSpinEvent& event);
    void OnLoopDecayLoUp(wxSpinEvent& event);
    void OnLoopDecayLoDown(wxSpinEvent& event);
    void OnTextctrlLoopDecayHiEnter(wxCommandEvent& event);
    void OnTextctrlLoopDecayLoEnter(wxCommandEvent& event);
    void OnRadioButtonXFadeShort25Clicked(wxCommandEvent& event);
    void OnRadioButtonXFadeShort10Clicked(wxCommandEvent& event);
    void OnRadioButtonXFadeShortOffClicked(wxCommandEvent& event);
    // Shared by the three tuning buttons; the handler tells them apart by the event's window id.
    void OnRadioButtonShortLoopAlg(wxCommandEvent& event);

    // The control pointers start as null and the handlers use them without a test, so events may
    // arrive only after they have been set.
    CTopPanel* m_topPanel = nullptr;
    wxRadioButton* m_loopLong = nullptr;
    wxRadioButton* m_loopShort = nullptr;
    wxRadioButton* m_loopOff = nullptr;
    wxCheckBox* m_viewTrim = nullptr;
    wxTextCtrl* m_loopStartText = nullptr;
    // The same position as m_loopStartText, but as a plain frame number that needs no sample rate
    // to be read.
    wxTextCtrl* m_loopStartFrames = nullptr;
    wxSlider* m_loopStartSlider = nullptr;
    wxSpinButton* m_loopStartTransport = nullptr;
    wxSpinButton* m_loopStartFine = nullptr;
    wxTextCtrl* m_lengthText = nullptr;
    wxTextCtrl* m_lengthFrames = nullptr;
    wxSlider* m_lengthSlider = nullptr;
    wxSpinButton* m_lengthTransport = nullptr;
    wxTextCtrl* m_xfadeText = nullptr;
    wxSlider* m_xfadeSlider = nullptr;
    wxSpinButton* m_xfadeTransport = nullptr;
    wxSpinButton* m_xfadeSpin = nullptr;
    wxSpinButton* m_lengthTen = nullptr;
    wxSpinButton* m_lengthOne = nullptr;
    wxRadioButton* m_xfCurve2 = nullptr;
    wxRadioButton* m_xfCurve1 = nullptr;
    wxRadioButton* m_xfLinear = nullptr;
    // The three tuning buttons stand for one stored number: 0 for manual, 1 for pitch and 2 for
    // root key. The order of the members is not the order of the codes.
    wxRadioButton* m_algManual = nullptr;
    wxRadioButton* m_algRootKey = nullptr;
    wxRadioButton* m_algPitch = nullptr;
    wxTextCtrl* m_cyclesText = nullptr;
    wxSpinButton* m_cyclesSpin = nullptr;
    wxSpinButton* m_shortFine = nullptr;
    wxRadioButton* m_shortXFade25 = nullptr;
    wxRadioButton* m_shortXFade10 = nullptr;
    wxRadioButton* m_shortXFadeOff = nullptr;
    // On when the short cross-fade is none of the three; never shown.
    wxRadioButton* m_shortXFadeNone = nullptr;
    wxTextCtrl* m_shortXFadeText = nullptr;
    // Runs backwards: the stored cross-fade falls as the thumb position rises, so reading and
    // positioning it both need the reversal.
    wxScrollBar* m_shortXFadeBar = nullptr;
    wxSpinButton* m_shortXFadeSpin = nullptr;
    wxCheckBox* m_decayEnable = nullptr;
    wxTextCtrl* m_decayHiText = nullptr;
    wxSlider* m_decayHiSlider = nullptr;
    wxSpinButton* m_decayHiSpin = nullptr;
    wxTextCtrl* m_decayLoText = nullptr;
    wxSlider* m_decayLoSlider = nullptr;
    wxSpinButton* m_decayLoSpin = nullptr;
    wxTextCtrl* m_stopText = nullptr;
    wxSlider* m_stopSlider = nullptr;
    wxSpinButton* m_stopTransport = nullptr;
    wxCheckBox* m_fadeOutEnable = nullptr;
    wxTextCtrl* m_fadeOutText = nullptr;
    wxSlider* m_fadeOutSlider = nullptr;
    wxSpinButton* m_fadeOutTransport = nullptr;
    CSpinCtrl* m_variation = nullptr;
    wxButton* m_applyAll = nullptr;

    // Factor for one step up of a decay time. Steps multiply, so they are fine at short times and
    // coarse at long ones; at the initial 1.0 a step changes nothing.
    double m_decayRatio = 1.0;
    // Factor for one step down. It has to stay the reciprocal of m_decayRatio, or a step up
    // followed by a step down would not return to the same time.
    double m_decayRatioInverse = 1.0;
    SeedSource m_seed;

    // Gives the class wxWidgets run-time type information and creation by class name, which is why
    // a default constructor must exist.
    wxDECLARE_DYNAMIC_CLASS(CTabLoop);
    // Binds the handlers through a static table, so each needs an entry in the table's definition
    // and the exact signature of its event. These macros also change the access level, so a member
    // added below them needs its own access label.
    wxDECLARE_EVENT_TABLE();
};
