#pragma once

#include "app/singlepage/LoopPitch.h"
#include "app/singlepage/StrokeMarkers.h"

#include <memory>

namespace Project {
class CProject;
class CStroke;
} // namespace Project

namespace VAudio {
class CAData;
}

// The one way the single page changes a stroke's start, stop, loop and cross-fade. The caller
// moves markers on GetMarkers(); when the pointer goes out of scope the edited markers are
// brought into agreement with the rules of a stroke (media bounds, the 60-second limit, loop
// inside the sample, minimum loop, optional snapping to pitch periods) and all twelve marker
// parameters are written in one scoped stroke edit. Main thread only.
class CStrokeEditPtr {
public:
    // 0: the loop length snaps to whole pitch periods when the loop or the stop moves; 1: exact.
    enum ELoopMode : int32_t { kLoopSnap = 0, kLoopExact = 1 };
    // 1: the edit belongs to a gesture that has its undo point already.
    enum EUndo : int32_t { kUndoNormal = 0, kUndoInhibit = 1 };

    // The audio data is the stroke's media file: its rate and length bound the markers. Without
    // a pitch source, snapping measures the stroke's rendering.
    CStrokeEditPtr(Project::CProject& project, const Project::CStroke& stroke,
                   std::shared_ptr<const VAudio::CAData> data, ELoopMode loopMode, EUndo undo,
                   CStrokeMarkers::EForce force, const ILoopPitch* pitch = nullptr);
    ~CStrokeEditPtr();
    CStrokeEditPtr(const CStrokeEditPtr&) = delete;
    CStrokeEditPtr& operator=(const CStrokeEditPtr&) = delete;

    CStrokeMarkers& GetMarkers() { return m_markers; }
    CStrokeMarkers* operator->() { return &m_markers; }

    // A loop length snapped to whole periods of the stroke's tone; the stored length when the
    // count of periods is the stored one's.
    double AutoLoopLen(const Project::CStroke& stroke, double length) const;

private:
    void Resolve();

    Project::CProject& m_project;
    const Project::CStroke& m_stroke;
    std::shared_ptr<const VAudio::CAData> m_data;
    ELoopMode m_loopMode;
    EUndo m_undo;
    CStrokeMarkers m_markers;
    std::unique_ptr<CLoopPitch> m_ownPitch;
    const ILoopPitch& m_pitch;
};
