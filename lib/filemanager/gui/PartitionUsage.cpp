/*
 * Turns a partition state into the usage text, tooltip and percentage shares of a panel. Usage
 * either counts files against bank locations or measures blocks as memory, depending on
 * m_slotCountMode, and passes the numbers to the matching GetUsageString overload. NoData reaches
 * the same overloads with zeros, which they render as dashes. GetFreeBytes stands apart and
 * computes an exact byte count from the block counts.
 */
#include "lib/filemanager/gui/PartitionUsage.h"

#include <algorithm>

namespace Quarn::FileManager::View {

wxString CUsageTexts::GetUsageString(int used, int total) const {
    // The compact form leaves out the partition name; a total of zero gives dashes in both forms,
    // whatever used is.
    if (m_compact)
        return total == 0 ? wxString("-- / -- used") : wxString::Format("%d / %d used", used, total);
    return total == 0 ? wxString("Partition: --/-- used.")
                      : wxString::Format("%s partition: %d/%d used.", m_partition, used, total);
}

wxString CUsageTexts::GetUsageString(float used, float deleted, float free, const wxString& unit,
                                     bool detail) const {
    // Comparing floats with exact zero is enough, as these values come from literal zeros or from
    // products of zero block counts.
    const bool none = used == 0.0f && deleted == 0.0f && free == 0.0f;
    const wxString suffix =
        detail ? wxString::Format(" (of which %.1f %s deleted)", deleted, unit) : wxString();
    // The forms are tried in a fixed order: compact wins over m_deletedAsFree, and that over the
    // plain form. The detail suffix appears in the first two, which fold deleted memory into the
    // free figure; the plain form lists it separately and ignores detail.
    if (m_compact) {
        if (none)
            return wxString::Format("-- %s used, -- %s free", unit, unit);
        return wxString::Format("%.1f %s used, %.1f %s free%s", used, unit, deleted + free, unit, suffix);
    }
    if (m_deletedAsFree) {
        if (none)
            return wxString::Format("Partition: -- %s used,", unit) +
                   wxString::Format(" -- %s available.", unit);
        return wxString::Format("%s partition: %.1f %s used,", m_partition, used, unit) +
               wxString::Format(" %.1f %s available%s.", deleted + free, unit, suffix);
    }
    if (none) {
        wxString text = wxString::Format("Partition: -- %s used,", unit);
        if (!m_slotCountMode)
            text += wxString::Format(" -- %s deleted,", unit);
        return text + wxString::Format(" -- %s free.", unit);
    }
    wxString text = wxString::Format("%s partition: %.1f %s used,", m_partition, used, unit);
    if (!m_slotCountMode)
        text += wxString::Format(" %.1f %s deleted,", deleted, unit);
    return text + wxString::Format(" %.1f %s free.", free, unit);
}

wxString CUsageTexts::NoData() const {
    if (m_slotCountMode)
        return GetUsageString(0, 0);
    return GetUsageString(0.0f, 0.0f, 0.0f, "MB", false);
}

SUsage CUsageTexts::Usage(const Protocol::FileTransfer::CPartInfo& info, size_t fileCount) const {
    SUsage usage;
    if (m_slotCountMode) {
        uint64_t locations = 0;
        // Caps the loop at kMaxBanks even if the state reports a larger bankCount.
        const unsigned banks =
            std::min<unsigned>(info.props.bankCount, Protocol::FileTransfer::CPartProps::kMaxBanks);
        for (unsigned bank = 0; bank < banks; ++bank)
            locations += info.props.banks[bank].GetEntryCnt();
        // Without locations there is nothing to count against: no data.
        const uint64_t percent = locations == 0 ? 0 : std::min<uint64_t>(fileCount * 100 / locations, 100);
        // Shares are whole percents, rounded down and capped: 30 files on 400 locations give 3000
        // / 400 = 7 used and 93 free, and 500 files give 100 and 0. The text still shows the
        // uncapped count.
        if (locations != 0) {
            usage.free = 100.0 - static_cast<double>(percent);
            usage.used = static_cast<double>(percent);
        }
        usage.text = GetUsageString(static_cast<int>(fileCount), static_cast<int>(locations));
        usage.tooltip = usage.text;
        return usage;
    }
    // Multiplying as floats keeps large partitions from overflowing an integer product, at the
    // price of rounding; GetFreeBytes is the exact counterpart.
    const float block = static_cast<float>(info.props.blockSize);
    const float usedBytes = static_cast<float>(info.otherBlocks1) * block;
    const float deletedBytes = static_cast<float>(info.deletedBlocks) * block;
    const float freeBytes = static_cast<float>(info.freeBlocks) * block;
    const float totalBytes = usedBytes + deletedBytes + freeBytes;
    // The total picks one unit for all figures. With blocks of 65536 bytes, 8 used, 2 deleted and
    // 4 free make 917504 bytes, below 1048576, so the text says 512.0, 128.0 and 256.0 KB.
    const bool kilo = totalBytes / 1048576.0f < 1.0f;
    const float divisor = kilo ? 1024.0f : 1048576.0f;
    const wxString unit = kilo ? "KB" : "MB";
    const float used = usedBytes / divisor;
    const float deleted = deletedBytes / divisor;
    const float free = freeBytes / divisor;
    const float total = totalBytes / divisor;
    usage.text = GetUsageString(used, deleted, free, unit, false);
    usage.tooltip = GetUsageString(used, deleted, free, unit, true);
    // A partition without blocks has no shares.
    if (total > 0.0f) {
        // Shares are ratios, so the unit cancels out: 256 of 896 KB is about 28.6 percent free.
        usage.free = free * 100.0 / total;
        usage.deleted = deleted * 100.0 / total;
        usage.used = used * 100.0 / total;
    }
    return usage;
}

uint64_t GetFreeBytes(const Protocol::FileTransfer::CPartInfo& info) {
    // Widening the first operand makes the sum and the product 64-bit: 70000 blocks of 65536 bytes
    // are 4587520000, more than 32 bits hold.
    return (uint64_t{info.freeBlocks} + info.deletedBlocks) * info.props.blockSize;
}

} // namespace Quarn::FileManager::View
