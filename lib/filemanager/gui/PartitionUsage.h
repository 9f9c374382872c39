#pragma once

// What the usage text and display of a partition panel show: the texts in memory units
// or in files against locations, and the three shares. A partition without locations or
// without blocks has no data: "--" texts and no shares.

#include "lib/filemanager/base/PartitionFlags.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace Quarn::FileManager::View {

struct SUsage {
    double free = 0.0;
    double deleted = 0.0;
    double used = 0.0;
    wxString text;    // the usage text
    wxString tooltip; // the display's tooltip
};

class CUsageTexts {
public:
    // partition: the name the full texts begin with.
    CUsageTexts(bool compact, bool deletedAsFree, bool slotCountMode, const wxString& partition)
        : m_compact(compact), m_deletedAsFree(deletedAsFree), m_slotCountMode(slotCountMode),
          m_partition(partition) {}

    // Files against locations.
    wxString GetUsageString(int used, int total) const;
    // Memory in the given unit; detail adds the deleted share to the compact form.
    wxString GetUsageString(float used, float deleted, float free, const wxString& unit, bool detail) const;
    // The text of a panel that has no partition state.
    wxString NoData() const;
    // Texts and shares of a partition state with fileCount files.
    SUsage Usage(const Protocol::FileTransfer::CPartInfo& info, size_t fileCount) const;

private:
    bool m_compact;
    bool m_deletedAsFree;
    bool m_slotCountMode;
    wxString m_partition;
};

// The bytes of the free and deleted blocks, which a download may take.
uint64_t GetFreeBytes(const Protocol::FileTransfer::CPartInfo& info);

} // namespace Quarn::FileManager::View
