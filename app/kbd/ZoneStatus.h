#pragma once

namespace Project {
class CProject;
class CSync;
} // namespace Project

// Keeps the import warnings of the strokes (their m_strokeWarnInfo) up to
// date on the current project: answers whether a stroke carries one, clears
// them by stroke, zone or project, and clears those of the focused zone when
// that zone is moved or its key range changes. The main frame creates the one
// instance at start-up; the shell forwards every change set. Main thread only.
class CZoneStatus {
public:
    static CZoneStatus* S_Create();
    static CZoneStatus* S_Get() { return s_self; }
    static void S_Destroy();

    // Registers itself as the instance.
    CZoneStatus();
    ~CZoneStatus();
    CZoneStatus(const CZoneStatus&) = delete;
    CZoneStatus& operator=(const CZoneStatus&) = delete;

    // False for a stroke without a warning and for an id no stroke has.
    bool GetStatusStroke(int strokeId) const;
    void ClearStatusStroke(int strokeId);
    // Every stroke of the zone rooted at the key.
    void ClearStatusNote(int rootKey);
    void ClearAll();
    // Acts only on the current project.
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync);

private:
    static CZoneStatus* s_self;
};
