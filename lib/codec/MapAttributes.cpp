/*
 * Sets the per-note defaults, caps the global level and keeps zone stroke counts in step with the
 * stroke list.
 */
#include "lib/codec/MapAttributes.h"

#include <algorithm>

namespace Quarn::Codec {

SMapAttributes::SMapAttributes() {
    for (uint32_t note = 0; note < kNoteCnt; ++note) {
        // Each note starts paired with itself: note 60 gets {60, 60}.
        const int32_t self = static_cast<int32_t>(note);
        m_noteUnison[note] = {self, self};
        m_noteRandom[note] = {self, self};
    }
}

void SMapAttributes::SetGlobalLevel(double dB) {
    // Limits upwards only: 12 dB is stored as about 9, -80 dB unchanged.
    m_globalLevel = std::min(dB, kMaxGlobalLevel);
}

void SMapAttributes::AddStroke(const SStrokeParams& stroke) {
    if (!m_zones.empty())
        ++m_zones.back().m_strokeCnt;
    m_strokes.push_back(stroke);
}

} // namespace Quarn::Codec
