#pragma once

// The "Auto Delete List": the suggested deletions as an HTML page in a temporary folder of
// its own, opened with the system's default application; and the capitalised form of the
// models' entity words that titles and messages show.

#include "app/core/DialogService.h"

#include <wx/string.h>

namespace Quarn::FileManager::Util {

class CSuggestedFileList;

// Writes "Auto-Remove-Report.html" and opens it. A file that cannot be created shows
// nothing; one that fails part way is removed and the user is told, in a box of dialogs.
void GenerateAutoDeleteReport(const CSuggestedFileList& list, const CDialogsOf& dialogs);
// "samp lib" gives "Samp Lib", "program/song" "Program/Song".
wxString CapitalizeEntities(wxString text);

} // namespace Quarn::FileManager::Util
