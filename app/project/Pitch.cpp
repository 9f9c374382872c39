/*
 * Maps cents to frequency factors and back: 1200 gives 2, -1200 gives 0.5.
 */
#include "app/project/Pitch.h"

#include <cmath>

namespace Util {

double Cent2Factor(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

double Factor2Cent(double factor) {
    return std::log(factor) * 1200.0 / 0.6931471805599453;
}

} // namespace Util
