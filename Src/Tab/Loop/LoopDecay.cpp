/*
 * Converts loop decay times to and from steps of a logarithmic scale, formats them, and spreads a
 * high and a low time over the keys. Resolve uses ForKey to write the result into the strokes; the
 * other functions only compute.
 */
#include "Src/Tab/Loop/LoopDecay.h"

#include "app/project/Project.h"
#include "app/project/Zone.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace LoopDecay {

double StepRatio() {
    return std::pow(kGreatest / kLeast, 1.0 / kSteps);
}

int StepOf(double seconds) {
    // Written as a negation so that NaN also lands on step 0; zero and negative times never reach
    // the logarithm.
    if (!(seconds > kLeast)) {
        return 0;
    }
    // The ends of the scale come out a hair below a whole step.
    const double step = std::log(seconds / kLeast) / std::log(StepRatio()) + 1e-9;
    // Rounds down: 1.0 s lies at 22.4 and gives step 22. Times above 40 s stop at step 50.
    return std::min(kSteps, static_cast<int>(step));
}

double TimeOf(int step) {
    return kLeast * std::pow(StepRatio(), step);
}

wxString Text(double seconds) {
    return seconds < 1.0 ? wxString::Format("%.0fms", seconds * 1000.0) : wxString::Format("%.1fs", seconds);
}

double ForKey(int key, double hi, double lo) {
    if (key < kLowKey) {
        return lo;
    }
    if (key > kHighKey) {
        return hi;
    }
    // With lo 4 and hi 1, key 66 lies halfway and gets 2. A lo of 0 would divide by zero, so the
    // base becomes 1 and the result 0.
    const double base = lo > 0.0 ? std::pow(hi / lo, 1.0 / (kHighKey - kLowKey)) : 1.0;
    return lo * std::pow(base, key - kLowKey);
}

void Resolve(Project::CProject& project) {
    using Project::EParamStroke;
    Project::CScopedAccess access(project);
    const double hi = project.GetLoopDecayHi();
    const double lo = project.GetLoopDecayLo();
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone) {
        const int key = (*zone)->Get(Project::EParamZone::m_rootKey).ToInt();
        const double decay = ForKey(key, hi, lo);
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
            for (const auto& [param, value] :
                 {std::pair{EParamStroke::m_loopDecay, decay}, {EParamStroke::m_loopDecayEnabled, 1.0}}) {
                // The table holds both values as doubles, so each is given the type its parameter
                // already has.
                const Project::SValue typed((*stroke)->Get(param).GetType(), value);
                project.Stroke_Set(**stroke, param, typed, Project::EStrokeSet::kNormal);
            }
        }
    }
}

} // namespace LoopDecay
