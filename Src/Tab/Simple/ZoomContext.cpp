/*
 * Remembers how a graph view lay around a stroke's start, loop and stop markers and rebuilds such
 * a view later. Save notes which markers were in view, where the first of them sat as a share of
 * the width, and the width itself. IsVisible tells whether those markers all lie in a given range,
 * and Restore works out a new range from the noted values. All three walk the marker table, whose
 * order decides the anchor.
 */
#include "Src/Tab/Simple/GraphHandler.h"

#include "app/project/Stroke.h"

#include <algorithm>

using Project::EParamStroke;

namespace TabSimple {

namespace {

// The markers a context can hold, in the order in which the first one found places the view.
struct SContextMarker {
    CGraphHandler::CZoomContext::EFlag flag;
    EParamStroke param;
};
constexpr SContextMarker kContextMarkers[] = {
    {CGraphHandler::CZoomContext::kStart, EParamStroke::m_start},
    {CGraphHandler::CZoomContext::kLoop, EParamStroke::m_loopStart},
    {CGraphHandler::CZoomContext::kStop, EParamStroke::m_stop},
};

// Whether the marker counts for the stroke: the loop start only while the loop is on.
bool Counts(const Project::CStroke& stroke, const SContextMarker& marker) {
    return marker.flag != CGraphHandler::CZoomContext::kLoop ||
           stroke.Get(EParamStroke::m_loopEnabled).ToBool();
}

int32_t Frame(const Project::CStroke& stroke, EParamStroke p) {
    return static_cast<int32_t>(stroke.Get(p).GetNumber());
}

bool InRange(int32_t frame, const VAudio::SFrmRange& range) {
    return range.m_first <= frame && frame <= range.m_end;
}

} // namespace

void CGraphHandler::CZoomContext::Save(const Project::CStroke& stroke, const VAudio::SFrmRange& range) {
    m_flags = 0;
    for (const SContextMarker& marker : kContextMarkers) {
        const int32_t frame = Frame(stroke, marker.param);
        if (!Counts(stroke, marker) || !InRange(frame, range))
            continue;
        // Only the first marker found sets the anchor, since m_flags is still 0 then. The length
        // test avoids dividing by zero.
        if (m_flags == 0 && range.Length() > 0)
            m_relPos = static_cast<double>(frame - range.m_first) / range.Length();
        m_flags |= marker.flag;
    }
    m_span = range.Length();
}

bool CGraphHandler::CZoomContext::IsVisible(const Project::CStroke& stroke,
                                            const VAudio::SFrmRange& range) const {
    if (!IsValid())
        return false;
    // Markers that were not saved are passed over, while a saved loop marker fails once the loop
    // is off.
    return std::all_of(std::begin(kContextMarkers), std::end(kContextMarkers),
                       [&](const SContextMarker& marker) {
                           return (m_flags & marker.flag) == 0 ||
                                  (Counts(stroke, marker) && InRange(Frame(stroke, marker.param), range));
                       });
}

bool CGraphHandler::CZoomContext::Restore(const Project::CStroke& stroke, VAudio::SFrmRange& range) const {
    bool placed = false;
    bool grown = false;
    double lo = 0.0;
    // An end below the start means that no marker was placed; the caller's range then stays
    // untouched.
    double hi = -1.0;
    for (const SContextMarker& marker : kContextMarkers) {
        if ((m_flags & marker.flag) == 0 || !Counts(stroke, marker))
            continue;
        const double frame = stroke.Get(marker.param).GetNumber();
        if (!placed) {
            // With a span of 1000, a share of 0.25 and the start now at 5000, the view runs from
            // 4750 to 5750.
            lo = frame - m_span * m_relPos;
            hi = lo + m_span;
            placed = true;
        } else if (frame > hi) {
            hi = frame;
            grown = true;
        }
    }
    if (hi < lo)
        return false;
    const double length = std::max(hi - lo, static_cast<double>(m_span));
    // If the stop then lies at 6750, the length grows to 2000 and a margin of 100 on both sides
    // gives 4650 to 6850.
    const double margin = grown ? 0.05 * length : 0.0;
    range = {static_cast<int32_t>(lo - margin), static_cast<int32_t>(lo + length + margin)};
    return true;
}

} // namespace TabSimple
