#pragma once

#include <cstdint>

namespace Project {
class CProject;
class CStroke;
} // namespace Project

namespace Algorithm {

// The loop begin of a short loop moved to a zero crossing of the stroke's
// audio (rendered at the instrument rate without loop and equaliser), in
// media frames, and whether the short loop still fits before the stroke's end.
class CShortLoopBegin {
public:
    enum EMode { kClosest = 0, kPrevious = 1, kNext = 2 };

    CShortLoopBegin(const Project::CProject& project, const Project::CStroke& stroke, int mode,
                    unsigned count);

    double GetLoopBegin() const { return m_loopBegin; }
    // 0 when the loop begin was found and the short loop fits, else 1.
    int GetStatus() const { return m_status; }

private:
    double m_loopBegin = 0.0;
    int m_status = 1;
};

// A short-loop length of a whole number of periods of the tone at the loop
// begin (rendered at the media's rate), in media frames, and whether such a
// loop fits before the stroke's end.
class CShortLoopLength {
public:
    CShortLoopLength(const Project::CProject& project, const Project::CStroke& stroke, unsigned cycles,
                     double referenceHz);

    // 0 when the loop fits, else 1.
    int GetStatus() const { return m_status; }
    double GetLoopLength() const { return m_loopLength; }

private:
    int m_status = 1;
    double m_loopLength = 0.0;
};

} // namespace Algorithm
