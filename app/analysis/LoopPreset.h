#pragma once

namespace Project {
class CProject;
}

namespace Algorithm {

// Turns the loop on for every take not of kind 2, in one change transaction.
class CLoopPreset {
public:
    explicit CLoopPreset(Project::CProject& project);
};

} // namespace Algorithm
