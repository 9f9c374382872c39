#pragma once

// The column texts of a file list, cached per display row; any reorder or change of the
// rows invalidates them.

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Quarn::FileManager::View {

class CItemCache {
public:
    static constexpr uint32_t kColCnt = 10;

    // Grows to n rows when it holds fewer (the old rows go), never shrinks, and then
    // invalidates every row.
    void ReInit(uint32_t n);
    void Invalidate();
    void Invalidate(uint32_t row);
    // Callers keep row below the row count and col below kColCnt.
    bool IsValid(uint32_t row, uint32_t col) const { return m_rows[row].valid[col]; }
    const wxString& Get(uint32_t row, uint32_t col) const { return m_rows[row].texts[col]; }
    void Set(uint32_t row, uint32_t col, const wxString& text);
    uint32_t GetCount() const { return static_cast<uint32_t>(m_rows.size()); }

private:
    struct SCacheRow {
        std::array<bool, kColCnt> valid{};
        std::array<wxString, kColCnt> texts;
    };
    std::vector<SCacheRow> m_rows;
};

} // namespace Quarn::FileManager::View
