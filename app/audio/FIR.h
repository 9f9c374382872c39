#pragma once

#include <array>
#include <cstdint>

namespace VAudio {

// Low-pass prototypes: the right half of a symmetric Kaiser-windowed sinc,
// p[d] at d/512 input frames from the centre for d = 0 ... 7,680, followed by
// zeros. The cut-off of 18,251.8 Hz keeps the instrument rate's band.
inline constexpr int32_t kFIRPhases = 512;
inline constexpr int32_t kFIRTaps = 30;
inline constexpr int32_t kFIRUsed = kFIRPhases * kFIRTaps / 2 + 1;
inline constexpr int32_t kFIRStored = kFIRUsed + 3;
inline constexpr double kFIRCutoff = 18251.8;
using FIRPrototype = std::array<float, kFIRStored>;

namespace FIR_44100_to_35002 {
extern const FIRPrototype gFIRCoeffs;
}
namespace FIR_48000_to_35002 {
extern const FIRPrototype gFIRCoeffs;
}
namespace FIR_96000_to_35002 {
extern const FIRPrototype gFIRCoeffs;
}
// The free-running resampler's prototype: the 44.1 kHz design under a window
// shifted to reach 0 at its last value.
extern const FIRPrototype gFIRCoeffs;

// A polyphase table built from a prototype: per phase a row of 32 floats
// whose tap t weights the input frame at t - 14 - phase / 512 from the
// interpolated position; the last two entries of a row are 0.
class CRebuildFIR {
public:
    CRebuildFIR(const FIRPrototype& prototype, uint32_t phases, uint32_t taps);
    ~CRebuildFIR();
    CRebuildFIR(const CRebuildFIR&) = delete;
    CRebuildFIR& operator=(const CRebuildFIR&) = delete;

    uint32_t GetPhases() const { return m_phases; }
    uint32_t GetTaps() const { return m_taps; }
    const float* GetRow(uint32_t phase) const { return m_coeffs + 32 * phase; }

private:
    uint32_t m_phases;
    uint32_t m_taps;
    float* m_coeffs;
};

extern const CRebuildFIR s_newFir44;
extern const CRebuildFIR s_newFir48;
extern const CRebuildFIR s_newFir96;

} // namespace VAudio
