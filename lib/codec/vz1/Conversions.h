#pragma once

#include <cstdint>

// Conversions between editor values (dB, cents, seconds) and the fixed-point values of the
// instrument's 24-bit signal processor.
namespace Quarn::Codec::VZ1 {

// Full scale of a b-bit sample: 2^(b - 1).
double Get0dB(int32_t bits);
// A linear gain with 20 fraction bits (0 dB is 0x100000).
int32_t Level2DSP(double dB);
double DSP2Level(int32_t value);
// Steps of 1/256 semitone.
int32_t Detune2DSP(int32_t cents);
int32_t DSP2Detune(int32_t value);
// The per-update decay factor that fades by 40 dB in the given time, negated, with 23 fraction bits;
// -2^23 (the 24-bit pattern 0x800000) means no decay.
int32_t Decay2DSP(double seconds, double updateRate);
double DSP2Decay(int32_t value, double updateRate);
// Splits x into a mantissa with 23 fraction bits (magnitude in [2^22, 2^23)) and a power of two.
void GetDSPNormalize(double x, int32_t& mantissa, int32_t& exponent);
double GetDoubleNormalize(int32_t mantissa, int32_t exponent);

} // namespace Quarn::Codec::VZ1
