#pragma once

#include "app/project/Value.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace Project {

// A project-file format version. Tables name versions 10 to 54; 54 is written.
enum EVersion : int32_t {
    kVersionFirst = 10,
    kVersionCurrent = 54,
};

// One row of a parameter table: identifier, project-file key, inclusive
// limits, default (whose tag is the row's kind) and the window of file
// versions that store the row.
struct SAttribute {
    int32_t m_id;
    const char* m_name;
    SValue m_min;
    SValue m_max;
    SValue m_default;
    EVersion m_firstVersion;
    EVersion m_lastVersion;

    static constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
    static constexpr double kDoubleMax = std::numeric_limits<double>::max();

    // Row builders for the tables. The kind comes from T, so it is always
    // spelled out: S_Row<double>(...) can never turn into an integer row.
    template <typename T>
    static SAttribute S_Row(int32_t id, const char* name, std::type_identity_t<T> min,
                            std::type_identity_t<T> max, std::type_identity_t<T> def, int32_t first,
                            int32_t last) {
        return {id, name, SValue(min), SValue(max), SValue(def), EVersion(first), EVersion(last)};
    }
    static SAttribute S_Bool(int32_t id, const char* name, bool def, int32_t first, int32_t last) {
        return S_Row<bool>(id, name, false, true, def, first, last);
    }
    // Strings have no range: min and max are empty texts.
    static SAttribute S_String(int32_t id, const char* name, const char* def, int32_t first, int32_t last) {
        return {id, name, SValue(""), SValue(""), SValue(def), EVersion(first), EVersion(last)};
    }
};

// Shorthands for the integer limits in the parameter tables.
inline constexpr int32_t kIntMin = SAttribute::kIntMin;
inline constexpr int32_t kIntMax = SAttribute::kIntMax;
inline constexpr double kDblMax = SAttribute::kDoubleMax;

} // namespace Project
