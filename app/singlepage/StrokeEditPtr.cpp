/*
 * Turns the marker positions of an edited stroke into a consistent set of stroke parameters and
 * writes them to the project when the object is destroyed. Resolve reads the markers, limits the
 * span, fits the loop to it, settles conflicts according to which marker was moved, and stores the
 * result through one scoped edit. In snap mode AutoLoopLen rounds the loop to whole pitch periods
 * through the ILoopPitch object. Positions and lengths are in frames of the media.
 */
#include "app/singlepage/StrokeEditPtr.h"

#include "app/audio/AData.h"
#include "app/project/Project.h"
#include "app/project/ScopedStrokeEdit.h"
#include "app/project/UndoHandler.h"
#include "app/singlepage/StrokeValues.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using Project::EParamStroke;
using Project::SValue;

namespace {

// The instrument plays at this rate; a loop is at least two of its frames long.
constexpr double kInstrumentRate = 35002.0;
constexpr double kMaxSpanSeconds = 60.0;
// Loops shorter than this are short loops.
constexpr double kShortLoopSeconds = 0.1;
// A stroke keeps its second start, loop and stop this many frames after its start.
constexpr double kMinStartStopDistance = 92.0;

} // namespace

// A pitch object passed in is borrowed and must outlive this one; without it a CLoopPitch for the
// project is made and kept here.
CStrokeEditPtr::CStrokeEditPtr(Project::CProject& project, const Project::CStroke& stroke,
                               std::shared_ptr<const VAudio::CAData> data, ELoopMode loopMode, EUndo undo,
                               CStrokeMarkers::EForce force, const ILoopPitch* pitch)
    : m_project(project), m_stroke(stroke), m_data(std::move(data)), m_loopMode(loopMode), m_undo(undo),
      m_markers(stroke, force), m_ownPitch(pitch ? nullptr : std::make_unique<CLoopPitch>(project)),
      m_pitch(pitch ? *pitch : *m_ownPitch) {}

CStrokeEditPtr::~CStrokeEditPtr() {
    Resolve();
}

double CStrokeEditPtr::AutoLoopLen(const Project::CStroke& stroke, double length) const {
    const ILoopPitch::SPitch pitch = m_pitch.GetPitch(stroke);
    const auto wholePeriods = [&pitch](double frames) {
        const double periods = frames * pitch.m_periodsPerFrame + 0.5;
        return periods < 1.0
                   ? int64_t{0}
                   : static_cast<int64_t>(std::min(periods, double(std::numeric_limits<uint32_t>::max())));
    };
    // At 0.01 periods per frame a length of 1030 rounds to 10 periods. A stored loop of 1000 has
    // 10 too and is returned unchanged, which saves the search and keeps the loop from drifting.
    // If a search is needed and finds none, the length stays unsnapped.
    const double stored = TabSimple::ActiveLoopLength(stroke);
    const int64_t periods = std::max<int64_t>(wholePeriods(length), 1);
    if (periods == wholePeriods(stored))
        return stored;
    return m_pitch.FindLoopLength(stroke, static_cast<unsigned>(periods), pitch.m_frequency).value_or(length);
}

void CStrokeEditPtr::Resolve() {
    Project::CStroke* own = m_project.Stroke_GetX(m_stroke.GetId());
    if (!m_project.Focus_IsValid() || !own || !m_data)
        return;
    const double rate = m_data->GetSampleRate();
    const double mediaLength = m_data->GetLength();
    const bool startMoved = m_markers.IsChanged(TabSimple::kEditStart);
    const bool stopMoved = m_markers.IsChanged(TabSimple::kEditStop);
    const bool loopMoved = m_markers.IsChanged(TabSimple::kEditLoop);
    const bool loopOn = m_markers.IsLoopEnabled();
    const double storedBegin = TabSimple::StrokeNumber(m_stroke, EParamStroke::m_begin);
    const double storedEnd = TabSimple::StrokeNumber(m_stroke, EParamStroke::m_end);
    const double shortLoop = kShortLoopSeconds * rate;
    double start = m_markers.GetStart();
    double stop = m_markers.GetStop();

    const Project::SAttribute& limits =
        m_stroke.GetAttributes(stop - m_markers.GetLoopBegin() < shortLoop ? EParamStroke::m_loopLengthShort
                                                                           : EParamStroke::m_loopLengthLong);
    const double minLength = limits.m_min.GetNumber();
    const double maxLength = limits.m_max.GetNumber();

    start = std::max(0.0, start);
    stop = std::min(stop, mediaLength);
    // The marker that was not moved keeps its place.
    if (const double excess = stop - start - kMaxSpanSeconds * rate; excess > 0.0) {
        if (startMoved)
            start += excess;
        else
            stop -= excess;
    }
    if (stop - start < minLength) {
        if (startMoved)
            start = std::max(0.0, start - (minLength - (stop - start)));
        // The span is measured again, so if both markers moved, the stop adds just what the start
        // could not give because it hit 0.
        if (stopMoved)
            stop = std::min(stop + (minLength - (stop - start)), mediaLength);
    }

    double loopBegin = m_markers.GetLoopBegin() < start ? start : std::min(stop, m_markers.GetLoopBegin());
    double loopLength = stop - loopBegin < minLength ? minLength : std::min(stop - loopBegin, maxLength);
    if (loopOn && (stopMoved || loopMoved) && m_loopMode == kLoopSnap)
        loopLength = AutoLoopLen(m_stroke, loopLength);
    // Say the loop begins at 1000, the stop is 2050 and the length was snapped to 1000: a moved
    // loop then begins at 1050, while a moved stop goes back to 2000.
    if (loopBegin + loopLength != stop) {
        if (loopMoved)
            loopBegin = stop - loopLength;
        else if (stopMoved && loopOn)
            stop = std::min(loopBegin + loopLength, storedEnd);
        else if (stopMoved)
            loopBegin = std::max(start, stop - loopLength);
    }
    if (startMoved && stop - loopLength < start)
        start = std::max(stop - loopLength, storedBegin);
    else if (stopMoved && std::max(start, loopBegin) + loopLength > stop)
        // The stop could not follow the loop: the loop ends at the stop.
        loopLength = stop - std::max(start, loopBegin);
    // Nothing is stored out of order, whatever the caller asked for, and the stop keeps the
    // stroke's distance from the start.
    start = std::clamp(start, 0.0, mediaLength);
    // With 10000 frames of media, a start of 9950 and a stop of 9960 become 9908 and 10000. Media
    // shorter than 92 frames gives 0 and its full length.
    stop = std::min(std::max(stop, start + kMinStartStopDistance), mediaLength);
    start = std::max(0.0, std::min(start, stop - kMinStartStopDistance));
    // std::clamp needs start <= stop, which the lines above ensure.
    const double loopFirst = std::clamp(loopBegin, start, stop);
    // For media at 44100 Hz this minimum is about 2.52 frames.
    loopLength = std::max(loopLength, 2.0 * rate / kInstrumentRate);
    const bool isShort = loopLength < shortLoop;
    // The crossfade cannot be longer than the audio between start and loop. 50 percent of a 1000
    // frame loop is 500, but with 200 frames before the loop it becomes 200, stored as 20 percent
    // for a short loop.
    const double xfade = std::min(m_markers.GetLoopXFadePercent() / 100.0 * loopLength, loopFirst - start);

    if (m_undo == kUndoInhibit && CUndoHandler::S_Get())
        CUndoHandler::S_Get()->InhibitOneUndoPoint();
    Project::CScopedStrokeEdit edit(m_project, *own);
    // The stored range reaches one second beyond start and stop, since rate is the number of
    // frames in a second, and is cut at the ends of the media.
    edit.Set(EParamStroke::m_begin, SValue(std::max(0.0, start - rate)));
    edit.Set(EParamStroke::m_end, SValue(std::min(mediaLength, stop + rate)));
    edit.Set(EParamStroke::m_start, SValue(start));
    edit.Set(EParamStroke::m_startSecondary, SValue((start + loopFirst) / 2.0));
    edit.Set(EParamStroke::m_loopEnabled, SValue(loopOn));
    edit.Set(EParamStroke::m_loopStart, SValue(loopFirst));
    edit.Set(EParamStroke::m_shortLoopEnabled, SValue(isShort));
    if (isShort) {
        edit.Set(EParamStroke::m_loopLengthShort, SValue(loopLength));
        edit.Set(EParamStroke::m_loopXFadeShort, SValue(static_cast<int32_t>(xfade / loopLength * 100.0)));
    } else {
        edit.Set(EParamStroke::m_loopLengthLong, SValue(loopLength));
    }
    edit.Set(EParamStroke::m_stop, SValue(stop));
    edit.Set(EParamStroke::m_loopXFadeLengthLong, SValue(xfade));
}
