#pragma once

namespace Project {
class CStroke;
}

// Conversions between cents and frequency factors.
namespace Util {

// 2 raised to (cents / 1200): 1200 cents is a factor of 2.
double Cent2Factor(double cents);
// The inverse: ln(factor) * 1200 / ln(2).
double Factor2Cent(double factor);

// --- Root frequency (needs the current project) ---
// The frequency in Hz of the root key of the current project's zone that
// holds the stroke (key 69 is 440 Hz); 440 Hz when no zone holds it.
double GetRootFreq(const Project::CStroke& stroke);

} // namespace Util
