/*
 * Keeps one percentage, set directly or derived from a stroke, in a single instance that S_Create
 * replaces and S_Destroy clears.
 */
#include "app/singlepage/XFadeHandler.h"

#include "app/project/Stroke.h"

CXFadeHandler* CXFadeHandler::s_self = nullptr;

void CXFadeHandler::S_Create() {
    // A repeated call starts again at 0 percent and invalidates pointers taken from S_Get earlier.
    delete s_self;
    s_self = new CXFadeHandler;
}

void CXFadeHandler::S_Destroy() {
    delete s_self;
    s_self = nullptr;
}

void CXFadeHandler::SetXFadePercent(const Project::CStroke& stroke) {
    using Project::EParamStroke;
    if (stroke.Get(EParamStroke::m_shortLoopEnabled).ToInt() != 0) {
        m_percent = stroke.Get(EParamStroke::m_loopXFadeShort).ToInt();
        return;
    }
    const double length = stroke.Get(EParamStroke::m_loopLengthLong).GetNumber();
    const double xfade = stroke.Get(EParamStroke::m_loopXFadeLengthLong).GetNumber();
    // A cross-fade of 2205 in a loop of 22050 gives 10.
    m_percent = length > 0.0 ? Project::SValue(xfade / length * 100.0).ToInt() : 0;
}
