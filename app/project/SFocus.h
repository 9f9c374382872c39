#pragma once

#include <cstdint>
#include <vector>

namespace Project {

// A plain snapshot of a project's focus: the focused media file, zone, note
// (key) and stroke, the selection counter and both selections, -1 and empty
// when nothing is focused or selected.
struct SFocus {
    int32_t m_mediaId = -1;
    int32_t m_zoneId = -1;
    int32_t m_note = -1;
    int32_t m_strokeId = -1;
    int32_t m_selectionCounter = -1;
    std::vector<int32_t> m_strokeSelection;
    std::vector<int32_t> m_strokeSelectionLastRange;
    std::vector<int32_t> m_zoneSelection;
    std::vector<int32_t> m_zoneSelectionLastRange;
};

} // namespace Project
