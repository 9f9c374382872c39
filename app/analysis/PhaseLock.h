#pragma once

#include <cstdint>

namespace Project {
class CProject;
}

namespace Algorithm {

// Moves the start of the takes of every zone so their audio lines up in
// phase with the zone's reference take: the enabled take of kind 0 with the
// greatest relative strength (the first on a tie; zones without one are
// left alone). Every other enabled take not of kind 2 gets the offset
// within 1,500 rendered frames either side whose correlation with the
// reference over 2,000 frames from the start points is the greatest
// (the earliest on a tie, none unless it exceeds 0).
class CPhaseLock {
public:
    static constexpr int32_t kReach = 1500;
    static constexpr int32_t kWindow = 2000;

    explicit CPhaseLock(Project::CProject& project);
};

} // namespace Algorithm
