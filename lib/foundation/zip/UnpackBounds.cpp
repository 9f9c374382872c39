/*
 * Holds an unpack to its limits in stages: AddEntry counts the declared entries and adds up their
 * sizes, CheckTotal weighs the sum, and CheckWritten compares real progress while an entry is
 * unpacked. CheckTotal means something only after the last AddEntry, because it reads the total
 * those calls built. The bounds are held by reference, so they must outlive the check.
 */
#include "lib/foundation/zip/UnpackBounds.h"

#include <wx/filename.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Quarn::Zip {

namespace {

wxString Size(uint64_t bytes) {
    return wxFileName::GetHumanReadableSize(wxULongLong(bytes));
}

} // namespace

bool GetFreeSpace(const wxString& folder, uint64_t& bytes) {
    std::filesystem::path path(folder.utf8_string());
    std::error_code error;
    // Climbs to the nearest existing parent, since space() fails on a missing path: for /a/b/c
    // with only /a present it asks about /a. A bare root is its own parent, so without the test
    // inside the loop the climb would not end.
    while (!std::filesystem::exists(path, error)) {
        if (!path.has_relative_path())
            return false;
        path = path.parent_path();
    }
    const std::filesystem::space_info space = std::filesystem::space(path, error);
    if (error)
        return false;
    bytes = space.available;
    return true;
}

wxString CUnpackCheck::AddEntry(const wxString& name, uint64_t size, uint64_t compressed) {
    // The bound itself is still allowed: with the default of 100000 it is the 100001st entry that
    // is refused.
    if (++m_entries > m_bounds.maxEntries)
        return wxString::Format("it holds more than %llu entries",
                                static_cast<unsigned long long>(m_bounds.maxEntries));
    m_total += size;
    if (m_total > m_bounds.maxTotal)
        return wxString::Format("it would unpack more than %s", Size(m_bounds.maxTotal));
    return IsBomb(size, compressed, m_bounds.ratioGrace)
               ? wxString::Format("the entry \"%s\" is compressed more than %llu to 1", name,
                                  static_cast<unsigned long long>(m_bounds.maxRatio))
               : wxString();
}

wxString CUnpackCheck::CheckTotal(const wxString& folder, uint64_t archiveBytes) const {
    if (IsBomb(m_total, archiveBytes, m_bounds.archiveRatioGrace))
        return wxString::Format("it would unpack %s, more than %llu times its own size of %s", Size(m_total),
                                static_cast<unsigned long long>(m_bounds.maxRatio), Size(archiveBytes));
    // Where the free space cannot be told, the total bound alone holds.
    uint64_t free = 0;
    if (!m_bounds.freeSpace || !m_bounds.freeSpace(folder, free))
        return wxString();
    // The margin is compared first because the subtraction is unsigned and would wrap to a huge
    // number. With 100 MiB free and a margin of 64 MiB, a total of up to 36 MiB passes.
    if (free < m_bounds.freeMargin || free - m_bounds.freeMargin < m_total)
        return wxString::Format("it would unpack %s, but only %s are free in \"%s\" and %s must stay free",
                                Size(m_total), Size(free), folder, Size(m_bounds.freeMargin));
    return wxString();
}

wxString CUnpackCheck::CheckWritten(const wxString& name, uint64_t written, uint64_t read) const {
    return IsBomb(written, read, m_bounds.ratioGrace)
               ? wxString::Format("the entry \"%s\" unpacks more than %llu times what it reads", name,
                                  static_cast<unsigned long long>(m_bounds.maxRatio))
               : wxString();
}

bool CUnpackCheck::IsBomb(uint64_t written, uint64_t read, uint64_t grace) const {
    // Divides instead of multiplying read by the ratio, which could overflow; max() keeps a ratio
    // of 0 from dividing by zero. The division rounds down: at ratio 100 and 20000 bytes read,
    // 2000099 written gives 20000 and passes, while 2000100 gives 20001 and is refused.
    return written > grace && written / std::max<uint64_t>(m_bounds.maxRatio, 1) > read;
}

} // namespace Quarn::Zip
