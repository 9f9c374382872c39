#pragma once

#include "app/project/Zone.h"

#include <algorithm>
#include <cstdint>

// The key-mapping values of a zone as integers, read the way the project's
// operations and the zone mapper compare them.
namespace Project::ZoneKeys {

// Top and bottom keys are stored unbounded (the holding zone keeps what it is
// given, and so does a file); they are read within +-2^24, so that sums and
// differences of a few keys never overflow.
inline constexpr int32_t kKeyBound = 1 << 24;

inline int32_t Key(const CZone& zone, EParamZone p) {
    return std::clamp(zone.Get(p).ToInt(), -kKeyBound, kKeyBound);
}
inline int32_t Root(const CZone& zone) {
    return Key(zone, EParamZone::m_rootKey);
}
inline int32_t Top(const CZone& zone) {
    return Key(zone, EParamZone::m_topNote);
}
inline int32_t Btm(const CZone& zone) {
    return Key(zone, EParamZone::m_btmNote);
}
inline bool IsEnabled(const CZone& zone) {
    return zone.Get(EParamZone::m_isEnabled).ToBool();
}

// A key the zone table accepts as a root.
inline bool IsRootKey(int32_t key) {
    static const CZone s_table;
    return s_table.GetParams().Validate(static_cast<int32_t>(EParamZone::m_rootKey), SValue(key)) != -1;
}

} // namespace Project::ZoneKeys
