/*
 * Turns a zero-based entry into bank and program numbers: with 6 programs to a bank, entry 13 is
 * bank 3, program 2, shown as "32".
 */
#include "lib/product/BankedPrograms.h"

namespace Quarn::Product {

// The number of programs per bank must not be 0, since it divides the entry.
wxString S_FormatBankAndProgram(const char* format, uint32_t entry, uint32_t programsPerBank) {
    return wxString::Format(format, static_cast<int>(entry / programsPerBank + 1),
                            static_cast<int>(entry % programsPerBank + 1));
}

wxString SPartitionProgramBanked::FormatEntry(uint32_t entry) const {
    return S_FormatBankAndProgram("%d%d", entry, m_programsPerBank);
}

} // namespace Quarn::Product
