#pragma once

// Conversions between cents and frequency factors.
namespace Util {

// 2 raised to (cents / 1200): 1200 cents is a factor of 2.
double Cent2Factor(double cents);
// The inverse: ln(factor) * 1200 / ln(2).
double Factor2Cent(double factor);

} // namespace Util
