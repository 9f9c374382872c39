/*
 * Loads a stroke's markers into an editable copy and notes in a bit mask which ones moved.
 * Position setters go through Move, where one test decides both whether the value is stored and
 * whether its bit is set.
 */
#include "app/singlepage/StrokeMarkers.h"

#include "app/project/Stroke.h"
#include "app/singlepage/StrokeValues.h"
#include "app/singlepage/XFadeHandler.h"

#include <algorithm>
#include <cmath>

using Project::EParamStroke;

using TabSimple::StrokeNumber;

// The stop is capped at the loop's end, even with the loop off: begin 44100, length 22050 and stop
// 90000 give 66150. That initialiser reads m_loopBegin and m_loopLength, so both must stay
// declared before m_stop.
CStrokeMarkers::CStrokeMarkers(const Project::CStroke& stroke, EForce force)
    : m_force(force), m_start(StrokeNumber(stroke, EParamStroke::m_start)),
      m_loopEnabled(stroke.Get(EParamStroke::m_loopEnabled).ToBool()),
      m_loopBegin(StrokeNumber(stroke, EParamStroke::m_loopStart)),
      m_loopLength(TabSimple::ActiveLoopLength(stroke)),
      m_stop(std::min(StrokeNumber(stroke, EParamStroke::m_stop), m_loopBegin + m_loopLength)),
      m_xfadePercent(CXFadeHandler::S_Get() ? CXFadeHandler::S_Get()->GetXFadePercent() : 0) {}

void CStrokeMarkers::SetLoopEnabled(bool enabled) {
    if (enabled == m_loopEnabled)
        return;
    m_loopEnabled = enabled;
    m_changed |= TabSimple::kEditLoop;
}

bool CStrokeMarkers::IsFrameDiff(double a, double b) const {
    return m_force == kForce || std::fabs(a - b) >= 1.0;
}

void CStrokeMarkers::Move(double& field, double frame, TabSimple::EMarker marker) {
    if (!IsFrameDiff(frame, field))
        return;
    field = frame;
    m_changed |= marker;
}
