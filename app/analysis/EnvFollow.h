#pragma once

#include <cstdint>

namespace Project {
class CProject;
}

namespace Algorithm {

// Moves the start of every enabled take forward to where its sound sets in:
// the first of the 4,000 rendered frames from the start point whose squared
// value (first channel of the shared rendering) exceeds 0.001. Takes that
// stay quieter keep their start. One change transaction.
class CEnvFollow {
public:
    static constexpr int32_t kFrames = 4000;
    static constexpr float kThreshold = 0.001f;

    explicit CEnvFollow(Project::CProject& project);
};

} // namespace Algorithm
