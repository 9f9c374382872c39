/*
 * Copies the preset's parameters into plain integers once, then maps decay and filter dynamics to
 * codec values through fixed tables. Later changes to the preset do not reach a converter already
 * made.
 */
#include "app/encode/PresetConverter.h"

#include "app/project/EmbeddedPreset.h"

#include <algorithm>

namespace Codec {

namespace {

// The table's entry at the index, or its nearest entry: preset files may hold any value.
template <size_t N> int32_t At(const int32_t (&table)[N], int32_t index) {
    // With the seven decay entries, index 9 reads entry 6 (127) and -1 reads entry 0 (59).
    return table[std::clamp<int32_t>(index, 0, static_cast<int32_t>(N) - 1)];
}

} // namespace

// The sustain step, entry 5, is 0 here; the preset record marks it in a field of its own.
const int32_t CPresetConverter::s_dcyVal[7] = {59, 72, 83, 96, 104, 0, 127};
const int32_t CPresetConverter::s_fltVal[6] = {127, 74, 62, 50, 38, 25};
const int32_t CPresetConverter::s_fltAmt[6] = {0, -35, -38, -41, -44, -47};

CPresetConverter::CPresetConverter(const Project::CEmbeddedPreset& preset, bool defaults) {
    using Project::EParamPreset;
    const auto value = [&](EParamPreset p) {
        return (defaults ? preset.GetDefault(p) : preset.Get(p)).ToInt();
    };
    m_decay = value(EParamPreset::m_decay);
    m_release = value(EParamPreset::m_release);
    m_velAmpl = value(EParamPreset::m_velAmpl);
    m_velTimbre = value(EParamPreset::m_velTimbre);
    m_fltSlope = value(EParamPreset::m_fltSlope);
    m_phaseVar = value(EParamPreset::m_phaseVar);
    m_rndStart = value(EParamPreset::m_rndStart);
    m_fltKBT = value(EParamPreset::m_fltKBT);
}

int32_t CPresetConverter::GetAmpDcy() const {
    return At(s_dcyVal, m_decay);
}

int32_t CPresetConverter::GetFltFreq() const {
    return At(s_fltVal, m_velTimbre);
}

// Shares its index with GetFltFreq, so the two filter tables must stay in step.
int32_t CPresetConverter::GetFltVelAmt() const {
    return At(s_fltAmt, m_velTimbre);
}

} // namespace Codec
