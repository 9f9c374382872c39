#include "lib/codec/vz1/Conversions.h"

#include <cmath>
#include <cstdint>

namespace Quarn::Codec::VZ1 {

namespace {
constexpr double kTwo20 = 1048576.0;
constexpr double kTwo23 = 8388608.0;
constexpr int32_t kNoDecay = -8388608;
} // namespace

double Get0dB(int32_t bits) {
    return std::ldexp(1.0, bits - 1);
}

int32_t Level2DSP(double dB) {
    // Levels far above the 24-bit field saturate instead of overflowing the conversion.
    const double value = std::pow(10.0, dB / 20.0) * kTwo20 + 0.5;
    return value < 2147483647.0 ? static_cast<int32_t>(value) : INT32_MAX;
}

double DSP2Level(int32_t value) {
    return 20.0 * std::log10(value / kTwo20);
}

int32_t Detune2DSP(int32_t cents) {
    return cents * 256 / 100;
}

int32_t DSP2Detune(int32_t value) {
    // The product is taken in 32 bits, as the instrument does.
    const int32_t scaled = static_cast<int32_t>(static_cast<uint32_t>(value) * 100u);
    const double cents = scaled / 256.0;
    return static_cast<int32_t>(value >= 0 ? cents + 0.5 : cents - 0.5);
}

int32_t Decay2DSP(double seconds, double updateRate) {
    if (!(seconds > 0.0))
        return kNoDecay;
    const double factor = std::pow(0.01, 1.0 / (seconds * updateRate));
    return -static_cast<int32_t>(factor * kTwo23);
}

double DSP2Decay(int32_t value, double updateRate) {
    const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(value) | 0xFF000000u);
    if (v == kNoDecay)
        return 0.0;
    return 1.0 / (std::log10(-v / kTwo23) * -0.5 * updateRate);
}

void GetDSPNormalize(double x, int32_t& mantissa, int32_t& exponent) {
    exponent = 0;
    mantissa = 0;
    // A gain that is not finite has no split; it is taken as no gain rather than looping forever.
    if (x == 0.0 || !std::isfinite(x))
        return;
    while (std::fabs(x) >= 1.0) {
        x /= 2.0;
        ++exponent;
    }
    while (std::fabs(x) < 0.5) {
        x *= 2.0;
        --exponent;
    }
    mantissa = static_cast<int32_t>(x * kTwo23);
}

double GetDoubleNormalize(int32_t mantissa, int32_t exponent) {
    return std::ldexp(mantissa / kTwo23, exponent);
}

} // namespace Quarn::Codec::VZ1
