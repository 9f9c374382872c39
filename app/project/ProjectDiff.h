#pragma once

#include "app/project/Sync.h"

#include <cstdint>
#include <vector>

namespace Project {

// One edit item per parameter id, for the classes whose items carry no object
// id (focus, instrument-wide, preset, system).
template <typename EParam> void Add(const std::vector<int32_t>& params, CSync& sync) {
    for (int32_t p : params)
        sync.Add(CSyncItem(static_cast<EParam>(p)));
}

// One edit item per parameter id of the object with that id (zone, stroke,
// note, media file).
template <typename EParam> void Add(int32_t id, const std::vector<int32_t>& params, CSync& sync) {
    for (int32_t p : params)
        sync.Add(CSyncItem(id, static_cast<EParam>(p)));
}

} // namespace Project
