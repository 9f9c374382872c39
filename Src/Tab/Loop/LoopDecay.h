#pragma once

#include <wx/string.h>

namespace Project {
class CProject;
}

// The instrument's loop decay: two times, at C8 and at C1, each set on a logarithmic
// scale of 50 steps from 0.05 s to 40 s, and spread geometrically over the keys in
// between.
namespace LoopDecay {

inline constexpr double kLeast = 0.05;
inline constexpr double kGreatest = 40.0;
inline constexpr int kSteps = 50;
// The keys that take the low and the high value (C1 and C8).
inline constexpr int kLowKey = 24;
inline constexpr int kHighKey = 108;

// (40 / 0.05)^(1/50): one step of the scale.
double StepRatio();
// The step that shows the time, 0 to 50.
int StepOf(double seconds);
double TimeOf(int step);
// "900ms" below one second, "1.0s" from one second on.
wxString Text(double seconds);
// The decay of the key: lo below C1, hi above C8, geometric in between.
double ForKey(int key, double hi, double lo);
// Gives every stroke of every zone the decay of its zone's root key and switches its
// loop decay on, as one change set.
void Resolve(Project::CProject& project);

} // namespace LoopDecay
