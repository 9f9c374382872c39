#pragma once

// The table the Lumbra 6, Lumbra 5 and Holmi 2 share; each model test fills in its names.

#include "ModelTable.h"

namespace ProductTest {

// The file types of programs, live data and settings are the prefix followed by "p", "l"
// and "t".
SModelTable Lumbra6FamilyTable(uint32_t id, const wxString& name, const wxString& prefix,
                               const wxString& backupExt, std::vector<SEntryRow> entries);

} // namespace ProductTest
