#pragma once

#include <wx/string.h>

#include <cstdint>

namespace Project {
class CProject;
class CStroke;
class CZone;
} // namespace Project

namespace Algorithm {

// Spreads the strokes cut from one media file over the keyboard: the k-th
// stroke by start point goes to start note + k × interval. Works in its
// constructor, in one change transaction; nothing moves when the mapping
// cannot fit or a zone of another file blocks a target.
class CNoteAssign {
public:
    struct SSort {
        const Project::CStroke* stroke;
        int32_t root;
        double start;
    };
    static bool StrokeStartEarlier(const SSort& a, const SSort& b) { return a.start < b.start; }

    CNoteAssign(Project::CProject& project, int32_t fileId, int32_t startNote, int32_t interval);

    bool Success() const { return m_success; }
    // "Success" or the reason of the failure.
    const wxString& GetMessage() const { return m_message; }

private:
    void Run(Project::CProject& project, int32_t fileId, int32_t startNote, int32_t interval);

    bool m_success = false;
    wxString m_message;
};

// Disables every zone, then enables the highest zone of each window of
// interval keys, the first window centred on the lowest root. Records its
// changes in the caller's transaction.
class CZoneInterval {
public:
    CZoneInterval(Project::CProject& project, int32_t interval);
};

// Lets every zone reach out to its neighbours; in the caller's transaction.
class CZoneCenterNoteExtend {
public:
    explicit CZoneCenterNoteExtend(Project::CProject& project);
};

// The top note of a zone reaching half-way to the next zone's root (or to
// the keyboard's top without one), at most largest keys (-1: no limit) and
// never past the keyboard.
int32_t GetNoteExtend(const Project::CZone& zone, const Project::CZone* next, int32_t largest);

} // namespace Algorithm
