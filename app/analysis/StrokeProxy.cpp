/*
 * Converts between a stroke's stored parameters, kept in media frames, and positions in its
 * rendering. Construction takes a snapshot of the points for the getters, while the setters
 * convert back and write through the project. The short-loop methods do not use that snapshot but
 * read the stroke anew at each call. ShortLoop_Setup ties the parts together: it picks a reference
 * frequency, counts periods, has the audio searched and stores the length found.
 */
#include "app/analysis/StrokeProxy.h"

#include "app/analysis/EstimatePitchStroke.h"
#include "app/analysis/ShortLoop.h"
#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/core/DialogService.h"
#include "app/project/Pitch.h"
#include "app/project/Project.h"
#include "app/project/Stroke.h"

#include <wx/defs.h>

namespace Project {

namespace {

constexpr double kFallbackHz = 440.0;

} // namespace

// Without a stroke there is no rendering either, and the points keep their zero defaults.
CProxy_::CProxy_(CProject& project, const CStroke* stroke)
    : m_project(&project), m_rendering(stroke ? VAudio::GetStroke(project, *stroke) : nullptr),
      m_stroke(stroke) {
    if (m_stroke)
        SynchronizeParams(*m_stroke);
}

// The stroke is looked up by the rendering's id. Its initialiser has to read m_rendering, not the
// moved-from parameter, and so relies on m_rendering being declared before m_stroke.
CProxy_::CProxy_(CProject& project, std::shared_ptr<VAudio::CAStroke> rendering)
    : m_project(&project), m_rendering(std::move(rendering)),
      m_stroke(m_rendering ? project.Stroke_Get(static_cast<int32_t>(m_rendering->GetId())) : nullptr) {
    if (m_stroke)
        SynchronizeParams(*m_stroke);
}

// Needs a rendering, since positions and lengths are converted through it.
void CProxy_::SynchronizeParams(const CStroke& stroke) {
    const auto position = [&](EParamStroke p) {
        return m_rendering->Media2VirtualPos(stroke.Get(p).GetNumber());
    };
    const auto length = [&](EParamStroke p) {
        return m_rendering->Media2VirtualLength(stroke.Get(p).GetNumber());
    };
    m_begin = position(EParamStroke::m_begin);
    m_start2nd = position(EParamStroke::m_startSecondary);
    m_loopStart = position(EParamStroke::m_loopStart);
    m_stop = position(EParamStroke::m_stop);
    m_end = position(EParamStroke::m_end);
    m_loopEnabled = stroke.Get(EParamStroke::m_loopEnabled).GetNumber() != 0.0;
    m_loopLengthShort = length(EParamStroke::m_loopLengthShort);
    m_loopLengthLong = length(EParamStroke::m_loopLengthLong);
    m_xfadeLengthLong = length(EParamStroke::m_loopXFadeLengthLong);
    m_fadeOutLength = length(EParamStroke::m_fadeOutLength);
}

// Without a stroke the result is 0, which callers read as a disabled loop or an unset length.
double CProxy_::Number(EParamStroke p) const {
    return m_stroke ? m_stroke->Get(p).GetNumber() : 0.0;
}

double CProxy_::MediaRate() const {
    return m_rendering ? m_rendering->Media_GetSampleRate() : 0.0;
}

void CProxy_::Store(EParamStroke p, double value, EStrokeSet mode) {
    if (m_stroke)
        m_project->Stroke_Set(*m_stroke, p, SValue(value), mode);
}

bool CProxy_::IsShortLoopEnabled() const {
    return Number(EParamStroke::m_shortLoopEnabled) != 0.0;
}

double CProxy_::GetPitchEstimate() const {
    return m_rendering ? Algorithm::CEstimatePitchStrokeUtil(*m_rendering).GetPitch() : 0.0;
}

float CProxy_::GetPitchEstimateQuality() const {
    return m_rendering ? Algorithm::CEstimatePitchStrokeUtil(*m_rendering).GetQuality() : 0.0f;
}

double CProxy_::GetRootKeyFreq() const {
    return m_rendering ? m_rendering->GetRootKeyFreq() : kFallbackHz;
}

// Like the setters below, this converts through the rendering before Store checks for a stroke, so
// a rendering must be present.
void CProxy_::SetLoopBegin(int32_t position) {
    Store(EParamStroke::m_loopStart, m_rendering->Virtual2MediaPos(position), EStrokeSet::kForce);
}

void CProxy_::SetLoopLengthLong(int32_t length) {
    Store(EParamStroke::m_loopLengthLong, m_rendering->Virtual2MediaLength(length), EStrokeSet::kForce);
}

void CProxy_::SetXFadeLengthLong(int32_t length) {
    Store(EParamStroke::m_loopXFadeLengthLong, m_rendering->Virtual2MediaLength(length), EStrokeSet::kNormal);
}

void CProxy_::SetLoopLengthShort(int32_t length) {
    StoreShortLength(m_rendering->Virtual2MediaLength(length));
}

void CProxy_::SetFadeOutLength(int32_t length) {
    Store(EParamStroke::m_fadeOutLength, m_rendering->Virtual2MediaLength(length), EStrokeSet::kNormal);
}

void CProxy_::SetStop(int32_t position) {
    Store(EParamStroke::m_stop, m_rendering->Virtual2MediaPos(position), EStrokeSet::kNormal);
}

// Without a stroke the mode reads as 0, so the root key decides, and without a rendering that is
// in turn 440 Hz.
double CProxy_::ShortLoop_GetRefFreq() const {
    switch (static_cast<int>(Number(EParamStroke::m_shortLoopUsesPitch))) {
    case 0:
    case 2:
        return GetRootKeyFreq();
    case 1: {
        // A tone without a recognisable pitch is tuned to its root key.
        const double pitch = GetPitchEstimate();
        return pitch > 0.0 ? pitch : GetRootKeyFreq();
    }
    default:
        return kFallbackHz;
    }
}

double CProxy_::ShortLoop_GetPeriod(double frequency) const {
    return ShortLoop_GetPeriod(frequency, ShortLength());
}

double CProxy_::ShortLoop_GetPeriod(double frequency, double length) const {
    const double rate = MediaRate();
    // At 44100 Hz a 441 Hz tone has 100 frames per period, so a length of 201 counts as 2.01
    // periods. The guards turn a missing rate or frequency into 0 instead of a division by zero.
    return rate > 0.0 && frequency > 0.0 ? length / (rate / frequency) : 0.0;
}

double CProxy_::ShortLoop_GetAdjustFactor(int* rounded) const {
    const double rate = MediaRate();
    const double x = rate > 0.0 ? ShortLength() * kInstrumentRate / rate : 0.0;
    // With a media rate of 35002 Hz and a length of 100.4, x is 100.4, n is 100 and the factor is
    // 1.004. When x is below 0.5, n is 0 and the division must be skipped.
    const int n = static_cast<int>(x + 0.5);
    if (rounded)
        *rounded = n;
    return n > 0 ? x / n : 0.0;
}

void CProxy_::ShortLoop_SetLenToRoot() {
    const double root = GetRootKeyFreq();
    if (root > 0.0)
        StoreShortLength(MediaRate() / root);
}

void CProxy_::ShortLoop_IncCent(double cents) {
    const double length = ShortLength();
    // Scaling a zero length would leave it at zero, so an unset loop starts at one period of the
    // root key and the cents are not applied.
    if (length == 0.0)
        ShortLoop_SetLenToRoot();
    else
        StoreShortLength(length * Util::Cent2Factor(cents));
}

void CProxy_::ShortLoop_IncPeriod(double frequency, int periods) {
    const double length = ShortLength();
    if (length == 0.0) {
        ShortLoop_SetLenToRoot();
        return;
    }
    // The length is scaled instead of rebuilt from the frequency, which keeps its detuning: 201
    // frames at 100 per period round to n = 2, and one more period gives 301.5, still 100.5 for
    // each.
    const int n = static_cast<int>(ShortLoop_GetPeriod(frequency, length) + 0.5);
    // A step that would leave no period at all is ignored.
    if (n + periods <= 0)
        return;
    // A loop shorter than half a period rounds to 0; counting it as 1 avoids a division by zero,
    // so adding one period doubles its length.
    const int e = n == 0 ? 1 : n;
    StoreShortLength(length * (e + periods) / e);
}

void CProxy_::ShortLoop_Setup(bool showMessage) {
    if (!m_stroke || Number(EParamStroke::m_shortLoopUsesPitch) == 0.0)
        return;
    const double frequency = ShortLoop_GetRefFreq();
    // A length of 2.01 periods asks for 2 cycles, and one that rounds to 0 asks for 1, since zero
    // cycles would yield a zero length.
    const int whole = static_cast<int>(ShortLoop_GetPeriod(frequency) + 0.5);
    const unsigned cycles = whole > 0 ? static_cast<unsigned>(whole) : 1u;
    const Algorithm::CShortLoopLength search(*m_project, *m_stroke, cycles, frequency);
    if (search.GetStatus() == 0) {
        StoreShortLength(search.GetLoopLength());
        return;
    }
    // Without the message the stored length stays untouched; the fallback to one root-key period
    // runs after the box.
    if (!showMessage)
        return;
    // Without a parent the toolkit places the box over the application's top window.
    Quarn::AppLoops()
        .Dialogs(nullptr)
        .MessageBox("Could not determine cycle time!\nReverted to nominal loop length...", "Message",
                    wxOK | wxCENTRE)
        .value_or(Quarn::SafeAnswer(wxOK | wxCENTRE));
    ShortLoop_SetLenToRoot();
}

} // namespace Project
