#pragma once

#include <functional>
#include <vector>

namespace TestSupport {

// Ways a pointer comes to rest on a control, as the help's poll and delay see them: the steps
// the pointer and the two timers take, in order, before it rests.
struct SPointerStep {
    enum EKind {
        kMoveTo, // onto a control
        kNudge,  // a move of a pixel or two inside the control it is on
        kPoll,   // the poll looks
        kDelayEnds,
    } kind;
    int control = 0;
};

struct SPointerPath {
    const char* name;
    std::vector<SPointerStep> steps;
    // The control the pointer rests on at the end.
    int restsOn;
};

inline const std::vector<SPointerPath>& PointerPaths() {
    using S = SPointerStep;
    static const std::vector<SPointerPath> paths = {
        {"one move", {{S::kMoveTo, 0}}, 0},
        {"a small move that a poll sees", {{S::kMoveTo, 0}, {S::kPoll}, {S::kNudge}, {S::kPoll}}, 0},
        {"a small move after the last poll",
         {{S::kMoveTo, 0}, {S::kPoll}, {S::kPoll}, {S::kNudge}, {S::kDelayEnds}},
         0},
        {"across two controls", {{S::kMoveTo, 0}, {S::kPoll}, {S::kMoveTo, 1}, {S::kDelayEnds}}, 1},
        {"across two controls, then a small move after the last poll",
         {{S::kMoveTo, 0}, {S::kPoll}, {S::kMoveTo, 1}, {S::kPoll}, {S::kNudge}, {S::kDelayEnds}},
         1},
    };
    return paths;
}

// What a test does for each step, on its own controls and timers.
struct SPointerRig {
    std::function<void(int control)> moveTo;
    std::function<void()> nudge;
    std::function<void()> poll;
    std::function<void()> endDelay;
    std::function<bool()> isDelayRunning;
};

// Takes the path, then lets the pointer rest: the polls that follow (two are enough, whatever
// the path) start the delay, whose end the rig then brings. Answers whether the delay ran.
inline bool TakeAndRest(const SPointerPath& path, const SPointerRig& rig) {
    for (const SPointerStep& step : path.steps) {
        switch (step.kind) {
        case SPointerStep::kMoveTo:
            rig.moveTo(step.control);
            break;
        case SPointerStep::kNudge:
            rig.nudge();
            break;
        case SPointerStep::kPoll:
            rig.poll();
            break;
        case SPointerStep::kDelayEnds:
            if (rig.isDelayRunning())
                rig.endDelay();
            break;
        }
    }
    for (int polls = 0; polls < 2 && !rig.isDelayRunning(); ++polls)
        rig.poll();
    if (!rig.isDelayRunning())
        return false;
    rig.endDelay();
    return true;
}

} // namespace TestSupport
