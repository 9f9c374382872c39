#pragma once

#include <cstdint>

namespace Project {
class CStroke;
}

namespace TabSimple {

// The markers an edit changed, as bits of the changed mask.
enum EMarker : int32_t {
    kEditStart = 2,
    kEditStop = 4,
    kEditLoop = 8, // loop begin or loop on/off
};

} // namespace TabSimple

// An editable copy of one stroke's start, stop and loop, remembering which of them the
// caller moved. Positions are media frames.
class CStrokeMarkers {
public:
    // 1: every setter takes its value; 0: moves of less than one frame are ignored.
    enum EForce : int32_t { kForceNone = 0, kForce = 1 };

    CStrokeMarkers(const Project::CStroke& stroke, EForce force);

    double GetStart() const { return m_start; }
    double GetStop() const { return m_stop; }
    double GetLoopBegin() const { return m_loopBegin; }
    double GetLoopLength() const { return m_loopLength; }
    bool IsLoopEnabled() const { return m_loopEnabled; }
    int32_t GetLoopXFadePercent() const { return m_xfadePercent; }

    void SetStart(double frame) { Move(m_start, frame, TabSimple::kEditStart); }
    void SetStop(double frame) { Move(m_stop, frame, TabSimple::kEditStop); }
    void SetLoopBegin(double frame) { Move(m_loopBegin, frame, TabSimple::kEditLoop); }
    // Force plays no part: any change of the flag counts.
    void SetLoopEnabled(bool enabled);
    void SetLoopXFadePercent(int32_t percent) { m_xfadePercent = percent; }

    bool IsChanged(TabSimple::EMarker marker) const { return (m_changed & marker) != 0; }
    bool IsFrameDiff(double a, double b) const;

private:
    void Move(double& field, double frame, TabSimple::EMarker marker);

    EForce m_force;
    double m_start;
    bool m_loopEnabled;
    double m_loopBegin;
    double m_loopLength;
    double m_stop;
    int32_t m_xfadePercent;
    int32_t m_changed = 0;
};
