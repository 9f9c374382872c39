#pragma once

#include <optional>

namespace Project {
class CProject;
class CStroke;
} // namespace Project

// What snapping a loop length to whole pitch periods asks of a stroke's audio.
class ILoopPitch {
public:
    // The tone a loop snaps to: its frequency in Hz and how many of its periods one frame holds.
    struct SPitch {
        double m_frequency = 0.0;
        double m_periodsPerFrame = 0.0;
    };

    virtual ~ILoopPitch() = default;
    virtual SPitch GetPitch(const Project::CStroke& stroke) const = 0;
    // A loop length of whole periods found in the audio at the loop begin, or none when no such
    // loop fits.
    virtual std::optional<double> FindLoopLength(const Project::CStroke& stroke, unsigned periods,
                                                 double frequency) const = 0;
};

// The stroke's rendering: its pitch estimate (the root key's frequency when the estimate is
// poor) and the short-loop search.
class CLoopPitch : public ILoopPitch {
public:
    explicit CLoopPitch(Project::CProject& project) : m_project(project) {}

    SPitch GetPitch(const Project::CStroke& stroke) const override;
    std::optional<double> FindLoopLength(const Project::CStroke& stroke, unsigned periods,
                                         double frequency) const override;

private:
    Project::CProject& m_project;
};
