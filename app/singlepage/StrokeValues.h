#pragma once

#include "app/project/Stroke.h"

namespace TabSimple {

inline double StrokeNumber(const Project::CStroke& stroke, Project::EParamStroke p) {
    return stroke.Get(p).GetNumber();
}

// The loop length in use: the short loop's while the short loop is on, else the long loop's.
inline double ActiveLoopLength(const Project::CStroke& stroke) {
    using Project::EParamStroke;
    return stroke.Get(EParamStroke::m_shortLoopEnabled).ToBool()
               ? StrokeNumber(stroke, EParamStroke::m_loopLengthShort)
               : StrokeNumber(stroke, EParamStroke::m_loopLengthLong);
}

} // namespace TabSimple
