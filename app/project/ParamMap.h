#pragma once

#include "app/project/Attribute.h"
#include "app/project/Value.h"

#include <cstdint>
#include <vector>

namespace Project {

// The current parameter values of one model object over its class's static
// table. A map always holds one valid value per row: it starts with the
// defaults and changes only through Set or assignment from a map of the same table.
class CParamMap {
public:
    // Answers of Set.
    enum ESet : int32_t {
        kChanged = 0,   // stored
        kUnchanged = 1, // valid and equal to the current value; nothing stored
        kInvalid = 2,   // unknown identifier, wrong kind or out of range; nothing stored
    };

    CParamMap(const char* name, const SAttribute* rows, uint32_t rowCount);
    CParamMap(const CParamMap& other) = default;
    // Copies the values only between maps of the same table; otherwise ignored.
    CParamMap& operator=(const CParamMap& other);

    // The current value, or the shared empty value (tag 0) for an unknown identifier.
    const SValue& Get(int32_t id) const;
    ESet Set(int32_t id, const SValue& value);
    // The row number, or -1 when the value may not be stored.
    int32_t Validate(int32_t id, const SValue& value) const;
    // The row number, or -1 for an unknown identifier.
    int32_t ValidateId(int32_t id) const;
    // True when the identifier is in the table and its row is stored by files of that version.
    bool ValidateForRead(int32_t id, EVersion version) const;
    // The row, or the shared fallback row "no_name" for an unknown identifier.
    const SAttribute& GetAttributes(int32_t id) const;
    // Names the values as they are now: every stored change gives a number that
    // no map of the process had before, and a copy shares its source's number.
    uint64_t GetRevision() const { return m_revision; }
    // Appends, in ascending order, the identifiers whose values differ from the other map's.
    void Diff(const CParamMap& other, std::vector<int32_t>& ids) const;

    // The row's key, or "UNKNOWN stroke param" when no row has the identifier.
    static const char* S_GetName(int32_t id, const SAttribute* rows, uint32_t rowCount);

    const char* GetName() const { return m_name; }
    uint32_t GetRowCount() const { return m_rowCount; }
    // The row at a position of the table (the project file's order), 0 <= row < GetRowCount().
    const SAttribute& GetRow(uint32_t row) const { return m_table[row]; }

private:
    const char* m_name;
    uint32_t m_rowCount;
    std::vector<int32_t> m_idIndex; // row number per identifier, -1 where none
    int32_t m_highestId = 0;
    const SAttribute* m_table;
    std::vector<SValue> m_values; // in row order
    uint64_t m_revision;
};

} // namespace Project
