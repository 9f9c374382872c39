#pragma once

#include <cstdint>

namespace Project {
class CProject;
}

// Gives the embedded preset the filter, dynamics, decay and release values that suit the
// instrument's sound category. Constructing one applies it, in one change set of the project.
class CCategoryPresetSet {
public:
    explicit CCategoryPresetSet(Project::CProject& project);

    // The six values become the preset's defaults.
    void PresetParamGetDefault();
    // The six values become those of the instrument's category; Strings with a sub-category other
    // than Solo, Ensemble or Analog keep the values they have.
    void PresetParamUpdateCat();
    // Writes the six values into the project's preset.
    void PresetParamSet();
    // The instrument's category dynamics are on; the values above do not depend on it.
    bool IsDynamicsEnabled() const;

private:
    Project::CProject& m_project;
    int32_t m_fltSlope = 0;
    int32_t m_fltKBT = 0;
    int32_t m_velTimbre = 0;
    int32_t m_velAmpl = 0;
    int32_t m_decay = 0;
    int32_t m_release = 0;
};
