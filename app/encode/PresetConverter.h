#pragma once

#include <cstdint>

namespace Project {
class CEmbeddedPreset;
}

namespace Codec {

// The embedded preset's values that go into a sample file's preset records, each truncated
// toward zero, and the codec values that decay and filter dynamics stand for.
class CPresetConverter {
public:
    // With defaults set, every value is the parameter's default instead of its current value.
    CPresetConverter(const Project::CEmbeddedPreset& preset, bool defaults);

    int32_t GetDecay() const { return m_decay; }
    int32_t GetRelease() const { return m_release; }
    int32_t GetVelAmpl() const { return m_velAmpl; }
    int32_t GetVelTimbre() const { return m_velTimbre; }
    int32_t GetFltSlope() const { return m_fltSlope; }
    int32_t GetPhaseVar() const { return m_phaseVar; }
    int32_t GetRndStart() const { return m_rndStart; }
    int32_t GetFltKBT() const { return m_fltKBT; }

    // A value beyond a table takes the table's nearest entry.
    int32_t GetAmpDcy() const;    // amplitude decay of the decay
    int32_t GetFltFreq() const;   // filter frequency of the filter dynamics
    int32_t GetFltVelAmt() const; // filter velocity amount of the filter dynamics

    // Decay 0 to 6: "1.0 s", "2.5 s", "5.0 s", "10 s", "15 s", "Sustain", "45 s".
    static const int32_t s_dcyVal[7];
    // Filter dynamics 0 to 5: off, 1 kHz, 500 Hz, 250 Hz, 120 Hz, 60 Hz.
    static const int32_t s_fltVal[6];
    static const int32_t s_fltAmt[6];

private:
    int32_t m_decay;
    int32_t m_release;
    int32_t m_velAmpl;
    int32_t m_velTimbre;
    int32_t m_fltSlope;
    int32_t m_phaseVar;
    int32_t m_rndStart;
    int32_t m_fltKBT;
};

} // namespace Codec
