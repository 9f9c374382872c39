#pragma once

#include "app/project/Zone.h"

#include <cstdint>

// The key-mapping values of a zone as integers, read the way the project's
// operations and the zone mapper compare them.
namespace Project::ZoneKeys {

inline int32_t Root(const CZone& zone) {
    return zone.Get(EParamZone::m_rootKey).ToInt();
}
inline int32_t Top(const CZone& zone) {
    return zone.Get(EParamZone::m_topNote).ToInt();
}
inline int32_t Btm(const CZone& zone) {
    return zone.Get(EParamZone::m_btmNote).ToInt();
}
inline bool IsEnabled(const CZone& zone) {
    return zone.Get(EParamZone::m_isEnabled).ToBool();
}

} // namespace Project::ZoneKeys
