#include "app/audio/FIR.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace VAudio {

namespace {

constexpr double kBeta = 8.0;
constexpr double kHalfWidth = kFIRTaps / 2;

// The modified Bessel function of the first kind, order 0, by its series.
double BesselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 64 && term > 1e-17 * sum; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

double Kaiser(double t) {
    const double r = t / kHalfWidth;
    return BesselI0(kBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / BesselI0(kBeta);
}

// With endsAtZero the window is lowered and rescaled so that its last value is 0.
FIRPrototype MakePrototype(double inputRate, bool endsAtZero) {
    const double gain = 2.0 * kFIRCutoff / inputRate;
    const double edge = endsAtZero ? Kaiser(kHalfWidth) : 0.0;
    FIRPrototype p{};
    for (int32_t d = 0; d < kFIRUsed; ++d) {
        const double t = static_cast<double>(d) / kFIRPhases;
        const double arg = std::numbers::pi * gain * t;
        const double sinc = d == 0 ? 1.0 : std::sin(arg) / arg;
        const double window = (Kaiser(t) - edge) / (1.0 - edge);
        p[d] = static_cast<float>(gain * sinc * window);
    }
    return p;
}

} // namespace

// Defined in this order in one file: the phase tables below are built from them.
const FIRPrototype FIR_44100_to_35002::gFIRCoeffs = MakePrototype(44100.0, false);
const FIRPrototype FIR_48000_to_35002::gFIRCoeffs = MakePrototype(48000.0, false);
const FIRPrototype FIR_96000_to_35002::gFIRCoeffs = MakePrototype(96000.0, false);
const FIRPrototype gFIRCoeffs = MakePrototype(44100.0, true);

CRebuildFIR::CRebuildFIR(const FIRPrototype& p, uint32_t phases, uint32_t taps)
    : m_phases(phases), m_taps(taps), m_coeffs(new float[size_t{phases} * 32]()) {
    const uint32_t half = taps / 2;
    for (uint32_t i = 0; i < phases; ++i) {
        float* row = m_coeffs + 32 * i;
        for (uint32_t k = 0; k < half; ++k) {
            row[half + k] = p[phases - i + phases * k];
            row[half - 1 - k] = p[i + phases * k];
        }
    }
}

CRebuildFIR::~CRebuildFIR() {
    delete[] m_coeffs;
}

const CRebuildFIR s_newFir44(FIR_44100_to_35002::gFIRCoeffs, kFIRPhases, kFIRTaps);
const CRebuildFIR s_newFir48(FIR_48000_to_35002::gFIRCoeffs, kFIRPhases, kFIRTaps);
const CRebuildFIR s_newFir96(FIR_96000_to_35002::gFIRCoeffs, kFIRPhases, kFIRTaps);

} // namespace VAudio
