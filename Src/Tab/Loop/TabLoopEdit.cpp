/*
 * Turns the page's control and graph events into edits of the focused stroke or of the
 * instrument's loop decay. Lengths and positions that depend on each other go through a proxy
 * object, while independent flags and codes are set directly with SetF, IncF or Stroke_Set. Edits
 * that belong together share one CScopedAccess, so they arrive as one change set. Where a short
 * loop is involved, the order matters: the new start or tuning mode is written first, and the
 * search or setup that builds on it runs afterwards. Input that can't be parsed or fails a
 * handler's range test is dropped without a message here.
 */
#include "Src/Tab/Loop/LoopDecay.h"
#include "Src/Tab/Loop/TabLoop.h"

#include "Src/Panel/Graph/GraphEvents.h"
#include "app/analysis/ShortLoop.h"
#include "app/analysis/StrokeProxy.h"
#include "app/audio/AStroke.h"
#include "app/core/App.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <wx/checkbox.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

using Project::EParamGlobal;
using Project::EParamStroke;
using Project::EStrokeSet;
using Project::SValue;

// Typed times go to the project only after the main frame has the keyboard back.
void StealFocus() {
    if (CApp* app = CApp::S_Get()) {
        app->StealFocus();
    }
}

// Accepts only text that is a whole decimal number: an empty field or "12a" gives false and leaves
// frames unchanged. A sign is allowed, so range tests are up to the caller.
bool ReadFrames(wxTextCtrl* field, int32_t& frames) {
    long value = 0;
    if (!field->GetValue().ToLong(&value)) {
        return false;
    }
    frames = static_cast<int32_t>(value);
    return true;
}

// Divisor that turns a slider position into a fraction of full scale. The handlers divide the raw
// position by it without subtracting the minimum, which presumes a slider that starts at 0 and has
// a span above 0.
int SliderSpan(const wxSlider* slider) {
    return slider->GetMax() - slider->GetMin();
}

// Dereferences the focus without a test, so a caller must first have got its project from
// EditableProject, directly or through its own caller.
const Project::CStroke& Focused(const Project::CProject& project) {
    return *project.Focus_GetStroke();
}

// Borrows the type of the value the stroke holds now, so a number computed as a double is stored
// under the parameter's own type, whether that is a flag, an integer or something else.
SValue Typed(const Project::CStroke& stroke, EParamStroke param, double value) {
    return SValue(stroke.Get(param).GetType(), value);
}

} // namespace

double CTabLoop::Rate() const {
    // With no stroke the rate is 0, and any typed time would become frame 0. The handlers for
    // typed times therefore test EditableProject before they call ReadTime.
    return GetStroke() ? GetStroke()->GetSampleRate() : 0.0;
}

bool CTabLoop::ReadTime(wxTextCtrl* field, int32_t& frames) const {
    double seconds = 0.0;
    if (!GetTimeValue(field->GetValue(), seconds)) {
        return false;
    }
    // The cast cuts off the fraction: at 44100 Hz, 0.5 s gives frame 22050, and 0.00003 s gives
    // 1.323 and so frame 1.
    frames = static_cast<int32_t>(seconds * Rate());
    return true;
}

bool CTabLoop::IsShortLoop() const {
    const Project::CProject* project = EditableProject();
    return project && Focused(*project).Get(EParamStroke::m_shortLoopEnabled).ToBool();
}

bool CTabLoop::IsLoopOn() const {
    const Project::CProject* project = EditableProject();
    return project && Focused(*project).Get(EParamStroke::m_loopEnabled).ToBool();
}

// Moves the start of a short loop to a position found by the search, which goes from the stroke's
// present state in the direction given by mode, count steps far. A long loop has no such
// constraint and returns at once.
void CTabLoop::_SetShortLoopBegin(Project::CProject& project, int mode, unsigned count) {
    const Project::CStroke& stroke = Focused(project);
    if (!stroke.Get(EParamStroke::m_shortLoopEnabled).ToBool()) {
        return;
    }
    const Algorithm::CShortLoopBegin search(project, stroke, mode, count);
    // Any status but 0 leaves the start where it was, so a failed search costs nothing but the
    // snap.
    if (search.GetStatus() == 0) {
        project.Stroke_Set(stroke, EParamStroke::m_loopStart, SValue(search.GetLoopBegin()),
                           EStrokeSet::kNormal);
    }
}

void CTabLoop::_SetupShortLoop(Project::CProject& project, bool showError) {
    Project::CProxy_(project, GetStroke()).ShortLoop_Setup(showError);
}

// Serves typed positions and the slider for both kinds of loop: the frame is written as given, and
// for a short loop it is then moved to the closest usable start.
void CTabLoop::SetLoopStart(int32_t frame) {
    Project::CProject* project = EditableProject();
    if (!project) {
        return;
    }
    Project::CScopedAccess access(*project);
    // Has to come before the search, which receives only the project and the stroke and so can
    // learn the requested frame only from them.
    Project::CProxy_(*project, GetStroke()).SetLoopBegin(frame);
    _SetShortLoopBegin(*project, Algorithm::CShortLoopBegin::kClosest, 1);
}

void CTabLoop::StepLoopStart(int mode, unsigned count, int32_t frames) {
    Project::CProject* project = EditableProject();
    if (!project) {
        return;
    }
    Project::CScopedAccess access(*project);
    // The two kinds of loop step in different units. With count 25 and frames 1000, a long loop
    // starting at 5000 moves to 6000, while a short loop goes 25 search steps on and ignores the
    // 1000.
    if (Focused(*project).Get(EParamStroke::m_shortLoopEnabled).ToBool()) {
        _SetShortLoopBegin(*project, mode, count);
    } else {
        Project::CProxy_(*project, GetStroke()).SetLoopBegin(GetStroke()->GetLoopBegin() + frames);
    }
}

void CTabLoop::SetLongLength(int32_t length) {
    // Wraps the fixed length in a callback so that absolute and relative changes share one path
    // with the same checks and change set.
    SetLongLengthFrom([length](const Project::CProxy_&) { return length; });
}

void CTabLoop::SetLongLengthFrom(const std::function<int32_t(const Project::CProxy_&)>& length) {
    Project::CProject* project = EditableProject();
    if (!project) {
        return;
    }
    Project::CScopedAccess access(*project);
    Project::CProxy_ proxy(*project, GetStroke());
    // The callback reads its base value here, after the change set has opened, and from the same
    // proxy that stores the result.
    proxy.SetLoopLengthLong(length(proxy));
}

void CTabLoop::EditWithProxy(const std::function<void(Project::CProxy_&)>& edit) {
    Project::CProject* project = EditableProject();
    if (!project) {
        return;
    }
    // Declared before the proxy, so it is destroyed after it: the proxy is gone by the time the
    // change set closes.
    Project::CScopedAccess access(*project);
    Project::CProxy_ proxy(*project, GetStroke());
    edit(proxy);
}

void CTabLoop::SetLoopDecay(EParamGlobal param, double seconds) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project) {
        return;
    }
    // Keeps the new time and the stroke values that Resolve derives in one change set. Resolve is
    // given only the project, so the time must be set before it runs.
    Project::CScopedAccess access(*project);
    project->Set(param, SValue(project->Get(param).GetType(), seconds));
    LoopDecay::Resolve(*project);
}

void CTabLoop::StepLoopDecay(EParamGlobal param, bool up) {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project) {
        return;
    }
    const double current = project->Get(param).GetNumber();
    // Each direction checks only the limit it can run into. With a ratio of 1.25 and its inverse
    // 0.8, a time of 4 steps up to 5 and back down to 4.
    SetLoopDecay(param, up ? std::min(current * m_decayRatio, LoopDecay::kGreatest)
                           : std::max(current * m_decayRatioInverse, LoopDecay::kLeast));
}

void CTabLoop::OnGraphMouseEvent(CGraphMouseEvent& event) {
    Project::CProject* project = EditableProject();
    if (event.GetId() != kGraph1 || !project) {
        return;
    }
    switch (event.action) {
    case CGraphMouseEvent::kRightDown:
        // A right click marks the end of a long loop: with the start at 1000, a click at 5000
        // gives a length of 4000. A click on or before the start is ignored, since the length
        // would be zero or negative.
        if (IsLoopOn() && !IsShortLoop() && event.frame > GetStroke()->GetLoopBegin()) {
            SetLongLength(event.frame - GetStroke()->GetLoopBegin());
        }
        break;
    case CGraphMouseEvent::kLeftDown: {
        // Covers the moved start and the short-loop setup that follows, so both land in one change
        // set.
        Project::CScopedAccess access(*project);
        Project::CProxy_ proxy(*project, GetStroke());
        if (IsLoopOn()) {
            proxy.SetLoopBegin(event.frame);
            // The short loop is set up again only after the start has moved, because its setup
            // takes no frame and works from the stroke as it stands.
            if (IsShortLoop()) {
                _SetupShortLoop(*project, true);
            }
        } else {
            // Without a loop the same left click places the stop instead, so the meaning of the
            // click follows the loop switch.
            proxy.SetStop(event.frame);
        }
        break;
    }
    default:
        ZoomOnWheel(event);
        break;
    }
}

void CTabLoop::OnRadioButtonLoopOff(wxCommandEvent&) {
    // Leaves the short-loop flag alone, so the stroke still remembers which kind of loop it had.
    SetF(EParamStroke::m_loopEnabled, SValue(false), EStrokeSet::kNormal);
}

void CTabLoop::OnRadioButtonLoopShort(wxCommandEvent&) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        // Both flags change in one change set; otherwise the loop could be seen switched on while
        // still of the previous kind.
        Project::CScopedAccess access(*project);
        SetF(EParamStroke::m_loopEnabled, SValue(true), EStrokeSet::kNormal);
        SetF(EParamStroke::m_shortLoopEnabled, SValue(true), EStrokeSet::kNormal);
    }
}

void CTabLoop::OnRadioButtonLoopLong(wxCommandEvent&) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        Project::CScopedAccess access(*project);
        SetF(EParamStroke::m_loopEnabled, SValue(true), EStrokeSet::kNormal);
        // There is no flag for a long loop: it is expressed as looping on with the short-loop flag
        // off.
        SetF(EParamStroke::m_shortLoopEnabled, SValue(false), EStrokeSet::kNormal);
    }
}

void CTabLoop::OnRadioButtonXFModeLinear(wxCommandEvent&) {
    // The cross-fade shape is stored as a code: 0 for linear, 1 for curve 1 and 2 for curve 2. The
    // buttons and these numbers must stay in step.
    SetF(EParamStroke::m_loopXFModeLong, SValue(int32_t{0}), EStrokeSet::kNormal);
}

void CTabLoop::OnRadioButtonXFModeCurve1(wxCommandEvent&) {
    SetF(EParamStroke::m_loopXFModeLong, SValue(int32_t{1}), EStrokeSet::kNormal);
}

void CTabLoop::OnRadioButtonXFModeCurve2(wxCommandEvent&) {
    SetF(EParamStroke::m_loopXFModeLong, SValue(int32_t{2}), EStrokeSet::kNormal);
}

void CTabLoop::OnTextStrokeLoopStartSamplesEnter(wxCommandEvent&) {
    StealFocus();
    int32_t frame = 0;
    // Needs no test for a stroke here, because a plain frame number doesn't depend on the rate and
    // SetLoopStart makes that test itself.
    if (ReadFrames(m_loopStartFrames, frame)) {
        SetLoopStart(frame);
    }
}

void CTabLoop::OnTextStrokeLoopStartEnter(wxCommandEvent&) {
    StealFocus();
    int32_t frame = 0;
    if (EditableProject() && ReadTime(m_loopStartText, frame)) {
        SetLoopStart(frame);
    }
}

void CTabLoop::OnTextStrokeLoopLengthEnter(wxCommandEvent&) {
    StealFocus();
    int32_t length = 0;
    // The order of the tests matters: EditableProject comes first because GetStroke is
    // dereferenced in the last one. With the stroke's end at 48000, lengths from 0 to 47999 are
    // accepted and 48000 is dropped.
    if (EditableProject() && ReadTime(m_lengthText, length) && length >= 0 &&
        length < GetStroke()->GetEnd()) {
        SetLongLength(length);
    }
}

void CTabLoop::OnTextStrokeLoopLengthSamplesEnter(wxCommandEvent&) {
    StealFocus();
    int32_t length = 0;
    // Applies the same limits as the time field, so both fields accept the same range of lengths.
    if (EditableProject() && ReadFrames(m_lengthFrames, length) && length >= 0 &&
        length < GetStroke()->GetEnd()) {
        SetLongLength(length);
    }
}

void CTabLoop::OnTextctrlXFadeLongEnter(wxCommandEvent&) {
    StealFocus();
    int32_t xfade = 0;
    // The limit is the length of the stroke, not of the loop, and it is exclusive: a stroke of
    // 30000 frames takes a cross-fade of 29999 at most from this field.
    if (EditableProject() && ReadTime(m_xfadeText, xfade) && xfade < GetStroke()->GetLength()) {
        EditWithProxy([xfade](Project::CProxy_& proxy) { proxy.SetXFadeLengthLong(xfade); });
    }
}

void CTabLoop::OnTextStrokeStopFadeoutEnter(wxCommandEvent&) {
    StealFocus();
    int32_t length = 0;
    // Only fade-outs shorter than one second.
    if (EditableProject() && ReadTime(m_fadeOutText, length) && Rate() > length) {
        EditWithProxy([length](Project::CProxy_& proxy) { proxy.SetFadeOutLength(length); });
    }
}

void CTabLoop::OnTextStrokeStopEnter(wxCommandEvent&) {
    StealFocus();
    int32_t stop = 0;
    if (EditableProject() && ReadTime(m_stopText, stop) && stop < GetStroke()->GetLength()) {
        EditWithProxy([stop](Project::CProxy_& proxy) { proxy.SetStop(stop); });
    }
}

void CTabLoop::OnStrokeLoopStartScrollScroll(wxScrollEvent& event) {
    if (!EditableProject()) {
        return;
    }
    // Works in double so that neither integer division nor a 32-bit product spoils the result. For
    // a stroke of 96000 frames and a span of 1000, position 250 gives frame 24000.
    const auto frame = static_cast<int32_t>(static_cast<double>(GetStroke()->GetLength()) /
                                            SliderSpan(m_loopStartSlider) * event.GetPosition());
    // A slider event that lands on the stored start opens no change set and, for a short loop,
    // triggers no new search.
    if (frame != GetStroke()->GetLoopBegin()) {
        SetLoopStart(frame);
    }
}

void CTabLoop::OnSpinbuttonLoopStartUp(wxSpinEvent&) {
    // One search step for a short loop, one frame for a long one.
    StepLoopStart(Algorithm::CShortLoopBegin::kNext, 1, 1);
}

void CTabLoop::OnSpinbuttonLoopStartDown(wxSpinEvent&) {
    StepLoopStart(Algorithm::CShortLoopBegin::kPrevious, 1, -1);
}

void CTabLoop::OnSpinbuttonLoopStartTransportUp(wxSpinEvent&) {
    // The coarse counterpart: 25 search steps for a short loop, 1000 frames for a long one.
    StepLoopStart(Algorithm::CShortLoopBegin::kNext, 25, 1000);
}

void CTabLoop::OnSpinbuttonLoopStartTransportDown(wxSpinEvent&) {
    StepLoopStart(Algorithm::CShortLoopBegin::kPrevious, 25, -1000);
}

void CTabLoop::OnStrokeLoopLengthScrollScroll(wxScrollEvent& event) {
    if (!EditableProject()) {
        return;
    }
    // Full scale is the stroke's end, the same bound the typed lengths have. With the end at 80000
    // and a span of 1000, position 500 gives 40000. Multiplying in double first avoids overflow.
    const auto length = static_cast<int32_t>(static_cast<double>(GetStroke()->GetEnd()) *
                                             event.GetPosition() / SliderSpan(m_lengthSlider));
    Project::CProject& project = *EditableProject();
    if (length != Project::CProxy_(project, GetStroke()).GetLoopLengthLong()) {
        SetLongLength(length);
    }
}

void CTabLoop::OnLoopLengthTransportUp(wxSpinEvent&) {
    // Reads the long length through the proxy, inside the change set, and not from the text field
    // or slider, which may show a rounded value.
    SetLongLengthFrom([](const Project::CProxy_& proxy) { return proxy.GetLoopLengthLong() + 1000; });
}

void CTabLoop::OnLoopLengthTransportDown(wxSpinEvent&) {
    Project::CProject* project = EditableProject();
    // A step that would make the length negative is refused as a whole, not shortened: 1000 goes
    // to 0, but 999 stays 999.
    if (project && Project::CProxy_(*project, GetStroke()).GetLoopLengthLong() >= 1000) {
        SetLongLengthFrom([](const Project::CProxy_& proxy) { return proxy.GetLoopLengthLong() - 1000; });
    }
}

// The Phase Adjust buttons shorten the loop on their up event and lengthen it on their down event.
void CTabLoop::OnSpinbuttonLoopLengthTenDown(wxSpinEvent&) {
    SetLongLengthFrom([this](const Project::CProxy_&) { return GetStroke()->GetLoopLength() - 10; });
}

void CTabLoop::OnSpinbuttonLoopLengthTenUp(wxSpinEvent&) {
    SetLongLengthFrom([this](const Project::CProxy_&) { return GetStroke()->GetLoopLength() + 10; });
}

void CTabLoop::OnSpinbuttonLoopLengthOneDown(wxSpinEvent&) {
    SetLongLengthFrom([](const Project::CProxy_& proxy) { return proxy.GetLoopLengthLong() - 1; });
}

void CTabLoop::OnSpinbuttonLoopLengthOneUp(wxSpinEvent&) {
    SetLongLengthFrom([](const Project::CProxy_& proxy) { return proxy.GetLoopLengthLong() + 1; });
}

void CTabLoop::OnScrollbarXFadeLongScroll(wxScrollEvent& event) {
    // Capturing the event by reference is fine only because EditWithProxy calls the lambda before
    // it returns. A deferred call would find the event gone.
    EditWithProxy([this, &event](Project::CProxy_& proxy) {
        // Full scale is the present long loop length, so the same position means another
        // cross-fade once the loop changes. For a loop of 20000 and a span of 100, position 25
        // gives 5000.
        const auto xfade = static_cast<int32_t>(static_cast<double>(proxy.GetLoopLengthLong()) *
                                                event.GetPosition() / SliderSpan(m_xfadeSlider));
        if (xfade != proxy.GetXFadeLengthLong()) {
            proxy.SetXFadeLengthLong(xfade);
        }
    });
}

void CTabLoop::OnLoopXFadeTransportUp(wxSpinEvent&) {
    IncF(EParamStroke::m_loopXFadeLengthLong, 400, EStrokeSet::kNormal);
}

void CTabLoop::OnLoopXFadeTransportDown(wxSpinEvent&) {
    IncF(EParamStroke::m_loopXFadeLengthLong, -400, EStrokeSet::kNormal);
}

void CTabLoop::OnSpinbuttonLoopXFadeLongUp(wxSpinEvent&) {
    // Takes the same step as the transport button, so a change to the step size has to be made in
    // all four cross-fade handlers.
    IncF(EParamStroke::m_loopXFadeLengthLong, 400, EStrokeSet::kNormal);
}

void CTabLoop::OnSpinbuttonLoopXFadeLongDown(wxSpinEvent&) {
    IncF(EParamStroke::m_loopXFadeLengthLong, -400, EStrokeSet::kNormal);
}

void CTabLoop::OnScrollbarXFadeShortScroll(wxScrollEvent& event) {
    Project::CProject* project = EditableProject();
    if (!project) {
        return;
    }
    // Reverses the bar: with a range of 51, position 0 gives 50 and position 50 gives 0. The extra
    // 1 is there because positions count from 0.
    const int value = m_shortXFadeBar->GetRange() - event.GetPosition() - 1;
    const Project::CStroke& stroke = Focused(*project);
    // Compares with the stored value first, so scroll events that repeat a position write nothing.
    if (value != stroke.Get(EParamStroke::m_loopXFadeShort).ToInt()) {
        project->Stroke_Set(stroke, EParamStroke::m_loopXFadeShort,
                            Typed(stroke, EParamStroke::m_loopXFadeShort, value), EStrokeSet::kNormal);
    }
}

void CTabLoop::OnSpinbuttonLoopshortCyclesUp(wxSpinEvent&) {
    // Fetched before the change set opens and captured by value, so the step works with one fixed
    // reference frequency.
    const double frequency = GetShortLoopRefFreq();
    EditWithProxy([frequency](Project::CProxy_& proxy) { proxy.ShortLoop_IncPeriod(frequency, 1); });
}

void CTabLoop::OnSpinbuttonLoopshortCyclesDown(wxSpinEvent&) {
    const double frequency = GetShortLoopRefFreq();
    EditWithProxy([frequency](Project::CProxy_& proxy) { proxy.ShortLoop_IncPeriod(frequency, -1); });
}

void CTabLoop::OnSpinbuttonLoopshortFineUp(wxSpinEvent&) {
    // The fine step is 0.1 and the coarse one 2.0, so one coarse click equals twenty fine ones. Up
    // passes a positive amount and down a negative one.
    EditWithProxy([](Project::CProxy_& proxy) { proxy.ShortLoop_IncCent(0.1); });
}

void CTabLoop::OnSpinbuttonLoopshortFineDown(wxSpinEvent&) {
    EditWithProxy([](Project::CProxy_& proxy) { proxy.ShortLoop_IncCent(-0.1); });
}

void CTabLoop::OnSpinbuttonLoopshortCoarseUp(wxSpinEvent&) {
    EditWithProxy([](Project::CProxy_& proxy) { proxy.ShortLoop_IncCent(2.0); });
}

void CTabLoop::OnSpinbuttonLoopshortCoarseDown(wxSpinEvent&) {
    EditWithProxy([](Project::CProxy_& proxy) { proxy.ShortLoop_IncCent(-2.0); });
}

void CTabLoop::OnButtonShortLoopReset(wxCommandEvent&) {
    EditWithProxy([](Project::CProxy_& proxy) { proxy.ShortLoop_SetLenToRoot(); });
}

void CTabLoop::OnRadioButtonShortLoopAlg(wxCommandEvent& event) {
    Project::CProject* project = EditableProject();
    if (!project) {
        return;
    }
    // Any button that is neither root key nor pitch counts as manual, which is the default 0.
    // These codes are stored in the project, so they can't be renumbered freely.
    int uses = 0;
    if (event.GetId() == m_algRootKey->GetId()) {
        uses = 2;
    } else if (event.GetId() == m_algPitch->GetId()) {
        uses = 1;
    }
    Project::CScopedAccess access(*project);
    const Project::CStroke& stroke = Focused(*project);
    // Stored before the setup below, which gets no tuning argument and has to find the new mode in
    // the stroke.
    project->Stroke_Set(stroke, EParamStroke::m_shortLoopUsesPitch,
                        Typed(stroke, EParamStroke::m_shortLoopUsesPitch, uses), EStrokeSet::kNormal);
    // Manual tuning keeps the loop as it is, so switching to it loses no hand-made adjustment. For
    // a stroke without a short loop only the mode is stored.
    if (uses != 0 && stroke.Get(EParamStroke::m_shortLoopEnabled).ToBool()) {
        _SetupShortLoop(*project, true);
    }
}

void CTabLoop::OnRadioButtonXFadeShort25Clicked(wxCommandEvent&) {
    // Writes the same parameter as the short cross-fade bar, so these buttons are presets for
    // values that the bar can also reach or leave.
    SetF(EParamStroke::m_loopXFadeShort, SValue(int32_t{25}), EStrokeSet::kNormal);
}

void CTabLoop::OnRadioButtonXFadeShort10Clicked(wxCommandEvent&) {
    SetF(EParamStroke::m_loopXFadeShort, SValue(int32_t{10}), EStrokeSet::kNormal);
}

void CTabLoop::OnRadioButtonXFadeShortOffClicked(wxCommandEvent&) {
    // Off has no flag of its own; it is simply a cross-fade of 0.
    SetF(EParamStroke::m_loopXFadeShort, SValue(int32_t{0}), EStrokeSet::kNormal);
}

void CTabLoop::OnCheckBoxLoopDcyClicked(wxCommandEvent&) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project) {
        return;
    }
    // wxWidgets has already toggled the box when the click event arrives, so this is the new
    // state.
    const bool on = m_decayEnable->GetValue();
    // The global switch is written first in both directions; when it is turned on, Resolve then
    // works on a project that already has it set.
    project->Set(EParamGlobal::m_loopDecayEnabled, SValue(on));
    if (on) {
        LoopDecay::Resolve(*project);
        return;
    }
    // Switching off clears the decay flag of every stroke in every zone, not just the focused one.
    // The iterators only read, and each write goes through the project.
    for (auto zone = project->Zone_CBegin(); zone != project->Zone_CEnd(); ++zone) {
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
            project->Stroke_Set(**stroke, EParamStroke::m_loopDecayEnabled,
                                Typed(**stroke, EParamStroke::m_loopDecayEnabled, 0.0), EStrokeSet::kNormal);
        }
    }
}

void CTabLoop::OnScrollbarLoopDecayHiScroll(wxScrollEvent& event) {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    // The position is turned into a time by LoopDecay and not by a linear share of the span, so
    // any code that places the thumb must use the matching inverse.
    const double value = LoopDecay::TimeOf(event.GetPosition());
    // The exact comparison of doubles serves only to skip a write when the stored number is
    // identical; a tiny difference just causes a harmless extra edit.
    if (project && value != project->Get(EParamGlobal::m_loopDecayHi).GetNumber()) {
        SetLoopDecay(EParamGlobal::m_loopDecayHi, value);
    }
}

void CTabLoop::OnScrollbarLoopDecayLoScroll(wxScrollEvent& event) {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    const double value = LoopDecay::TimeOf(event.GetPosition());
    if (project && value != project->Get(EParamGlobal::m_loopDecayLo).GetNumber()) {
        SetLoopDecay(EParamGlobal::m_loopDecayLo, value);
    }
}

void CTabLoop::OnLoopDecayHiUp(wxSpinEvent&) {
    // The flag picks the direction: true multiplies by the ratio up to the greatest time, false
    // multiplies by its inverse down to the least.
    StepLoopDecay(EParamGlobal::m_loopDecayHi, true);
}

void CTabLoop::OnLoopDecayHiDown(wxSpinEvent&) {
    StepLoopDecay(EParamGlobal::m_loopDecayHi, false);
}

void CTabLoop::OnLoopDecayLoUp(wxSpinEvent&) {
    StepLoopDecay(EParamGlobal::m_loopDecayLo, true);
}

void CTabLoop::OnLoopDecayLoDown(wxSpinEvent&) {
    StepLoopDecay(EParamGlobal::m_loopDecayLo, false);
}

// Enter re-applies the current values; the typed text is not read.
void CTabLoop::OnTextctrlLoopDecayHiEnter(wxCommandEvent&) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        LoopDecay::Resolve(*project);
    }
}

void CTabLoop::OnTextctrlLoopDecayLoEnter(wxCommandEvent& event) {
    // One handler can serve both fields because Resolve takes the whole project and not one of the
    // two times.
    OnTextctrlLoopDecayHiEnter(event);
}

void CTabLoop::OnScrollbarStopScroll(wxScrollEvent& event) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !GetStroke()) {
        return;
    }
    // Here full scale is the stroke's length: with 96000 frames and a span of 1000, position 750
    // puts the stop at 72000.
    const auto stop = static_cast<int32_t>(static_cast<double>(GetStroke()->GetLength()) *
                                           event.GetPosition() / SliderSpan(m_stopSlider));
    Project::CProxy_(*project, GetStroke()).SetStop(stop);
}

void CTabLoop::OnStopTransportUp(wxSpinEvent&) {
    // Stop steps are the only edits here made with kForce; the other settings are written with
    // kNormal. Keep the difference when you merge or copy these handlers.
    IncF(EParamStroke::m_stop, 1000, EStrokeSet::kForce);
}

void CTabLoop::OnStopTransportDown(wxSpinEvent&) {
    IncF(EParamStroke::m_stop, -1000, EStrokeSet::kForce);
}

void CTabLoop::OnCheckBoxFadeOutEnable(wxCommandEvent&) {
    SetF(EParamStroke::m_fadeOutEnable, SValue(m_fadeOutEnable->GetValue()), EStrokeSet::kNormal);
}

void CTabLoop::OnScrollbarFadeOutScroll(wxScrollEvent& event) {
    Project::CProject* project = EditableProject();
    if (!project) {
        return;
    }
    const Project::CStroke& stroke = Focused(*project);
    // Full scale comes from the parameter's own maximum for this stroke, so the slider can't ask
    // for more than the project allows. With a maximum of 24000 and a span of 100, position 50
    // gives 12000.
    const double greatest =
        project->Stroke_GetAttributes(stroke, EParamStroke::m_fadeOutLength).m_max.GetNumber();
    const double length = event.GetPosition() * greatest / SliderSpan(m_fadeOutSlider);
    // The length is still a double at this point; Typed gives it the type the parameter is stored
    // in.
    project->Stroke_Set(stroke, EParamStroke::m_fadeOutLength,
                        Typed(stroke, EParamStroke::m_fadeOutLength, length), EStrokeSet::kNormal);
}

void CTabLoop::OnFadeOutTransportUp(wxSpinEvent&) {
    IncF(EParamStroke::m_fadeOutLength, 100, EStrokeSet::kNormal);
}

void CTabLoop::OnFadeOutTransportDown(wxSpinEvent&) {
    IncF(EParamStroke::m_fadeOutLength, -100, EStrokeSet::kNormal);
}

void CTabLoop::OnTrimCheckBoxClicked(wxCommandEvent&) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        // Only records the choice as a system setting, so it needs no focused stroke. This handler
        // doesn't touch the trim graph itself; showing or hiding it has to follow from the
        // project's value.
        project->System_Set(Project::EParamSystem::loopTrim, SValue(m_viewTrim->GetValue()));
    }
}
