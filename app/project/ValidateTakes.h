#pragma once

#include <cstdint>

namespace Project {
class CProject;
class CZone;
} // namespace Project

namespace Algorithm {

// Keeps one enabled take per zone. Works in its constructor, in one change
// transaction of the project.
class CValidateTakes {
public:
    enum class EMode : int32_t {
        kRemoveExtra = 0, // only disables the takes after the first enabled one
        kEnableFirst = 1, // also enables the first take of a zone that has none
    };

    // Every zone of the project.
    CValidateTakes(Project::CProject& project, EMode mode);
    // The zone with that id, if any.
    CValidateTakes(Project::CProject& project, int32_t zoneId, EMode mode);
    // Makes the stroke the only enabled take of the zone.
    CValidateTakes(Project::CProject& project, int32_t zoneId, int32_t strokeId);

    void ValidateZone(const Project::CZone& zone);

private:
    Project::CProject& m_project;
    EMode m_mode;
};

// The strength check: visits the zones in one change transaction and, as
// strengths need no correction, changes nothing.
class CValidateStrengths {
public:
    explicit CValidateStrengths(Project::CProject& project);
    CValidateStrengths(Project::CProject& project, int32_t zoneId);

    void ValidateZone(const Project::CZone&) {}
    bool WasCorrected() const { return m_corrected; }

private:
    bool m_corrected = false;
    Project::CProject& m_project;
};

} // namespace Algorithm
