#include "lib/product/BankedPrograms.h"

namespace Quarn::Product {

wxString SPartitionProgramBanked::FormatEntry(uint32_t entry) const {
    return wxString::Format("%d%d", static_cast<int>(entry / m_programsPerBank + 1),
                            static_cast<int>(entry % m_programsPerBank + 1));
}

} // namespace Quarn::Product
