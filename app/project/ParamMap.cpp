/*
 * Holds values by row while callers address them by identifier, with an index translating one into
 * the other. Reading, checking and storing share one identifier check, so an unknown identifier
 * ends in a shared fallback or a refusal. Storing validates, then compares, and only then writes
 * and draws a new revision from a counter shared by the whole process.
 */
#include "app/project/ParamMap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace Project {

namespace {

const SValue& EmptyValue() {
    // Static, because callers receive a reference that must outlive the call.
    static const SValue s_empty;
    return s_empty;
}

const SAttribute& FallbackRow() {
    static const SAttribute s_row = SAttribute::S_Row<int32_t>(0, "no_name", 0, 1, 0, 10, 54);
    return s_row;
}

// Maps are copied and changed on worker threads too.
uint64_t NextRevision() {
    static std::atomic<uint64_t> s_last{0};
    // The atomic addition alone makes the numbers unique; relaxed order is enough, as no other
    // data is published through it. The first number is 1.
    return s_last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Strings compare by text, everything else by number (so NaN never matches).
bool SameValue(const SValue& current, const SValue& other) {
    if (current.IsString())
        return current.GetText() == other.GetText();
    return current.GetNumber() == other.GetNumber();
}

} // namespace

// Name and rows are kept as pointers, so both must outlive the map.
CParamMap::CParamMap(const char* name, const SAttribute* rows, uint32_t rowCount)
    : m_name(name), m_rowCount(rowCount), m_table(rows), m_revision(NextRevision()) {
    for (uint32_t row = 0; row < rowCount; ++row)
        m_highestId = std::max(m_highestId, rows[row].m_id);
    // Rows with the identifiers 1 and 0, in that order, give the index {1, 0}: identifier 0 is
    // found in row 1.
    m_idIndex.assign(static_cast<size_t>(m_highestId) + 1, -1);
    m_values.reserve(rowCount);
    for (uint32_t row = 0; row < rowCount; ++row) {
        if (rows[row].m_id >= 0)
            m_idIndex[static_cast<size_t>(rows[row].m_id)] = static_cast<int32_t>(row);
        // Added for every row, so that positions in the values stay equal to row numbers.
        m_values.push_back(rows[row].m_default);
    }
}

CParamMap& CParamMap::operator=(const CParamMap& other) {
    if (this != &other && std::strcmp(m_name, other.m_name) == 0 && m_table == other.m_table &&
        m_rowCount == other.m_rowCount && m_highestId == other.m_highestId) {
        m_values = other.m_values;
        // The values are now the source's, so its number names them too.
        m_revision = other.m_revision;
    }
    return *this;
}

int32_t CParamMap::ValidateId(int32_t id) const {
    // The range check must come first, as the identifier is used as an index below.
    if (id < 0 || id > m_highestId)
        return -1;
    const int32_t row = m_idIndex[static_cast<size_t>(id)];
    if (row < 0 || m_table[row].m_id != id)
        return -1;
    return row;
}

const SValue& CParamMap::Get(int32_t id) const {
    const int32_t row = ValidateId(id);
    return row < 0 ? EmptyValue() : m_values[static_cast<size_t>(row)];
}

const SAttribute& CParamMap::GetAttributes(int32_t id) const {
    const int32_t row = ValidateId(id);
    return row < 0 ? FallbackRow() : m_table[row];
}

bool CParamMap::ValidateForRead(int32_t id, EVersion version) const {
    const int32_t row = ValidateId(id);
    return row >= 0 && m_table[row].m_firstVersion <= version && version <= m_table[row].m_lastVersion;
}

int32_t CParamMap::Validate(int32_t id, const SValue& value) const {
    const int32_t row = ValidateId(id);
    if (row < 0)
        return -1;
    const SAttribute& attr = m_table[row];
    // The kind must equal that of the row's default; nothing is converted.
    if (value.GetType() != attr.m_default.GetType())
        return -1;
    if (value.IsString())
        return row;
    const double number = value.GetNumber();
    // NaN needs its own test, because both range comparisons are false for it.
    if (std::isnan(number) || number < attr.m_min.GetNumber() || number > attr.m_max.GetNumber())
        return -1;
    return row;
}

CParamMap::ESet CParamMap::Set(int32_t id, const SValue& value) {
    const int32_t row = Validate(id, value);
    if (row < 0)
        return kInvalid;
    SValue& current = m_values[static_cast<size_t>(row)];
    // Validation came first, so both values are of the same kind here. An equal value keeps the
    // revision, and holders of that number see no change.
    if (SameValue(current, value))
        return kUnchanged;
    current = value;
    m_revision = NextRevision();
    return kChanged;
}

void CParamMap::Diff(const CParamMap& other, std::vector<int32_t>& ids) const {
    // Walking identifiers and not rows gives the ascending order; this counts on identifiers
    // running from 0 to the row count minus one.
    for (int32_t id = 0; id < static_cast<int32_t>(m_rowCount); ++id) {
        if (!SameValue(Get(id), other.Get(id)))
            ids.push_back(id);
    }
}

const char* CParamMap::S_GetName(int32_t id, const SAttribute* rows, uint32_t rowCount) {
    // Works on a bare table without a map, hence the search row by row.
    for (uint32_t row = 0; row < rowCount; ++row) {
        if (rows[row].m_id == id)
            return rows[row].m_name;
    }
    return "UNKNOWN stroke param";
}

} // namespace Project
