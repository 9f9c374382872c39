#pragma once

// The contents list of a bundle: every file with its size on the instrument and whether
// the instrument holds it already, grouped by file type, written as "Auto-Remove-Report.html"
// in a temporary folder of its own and opened with the system's default application.

#include "app/core/DialogService.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/bundle/FileTree.h"

#include <wx/string.h>

#include <map>
#include <vector>

namespace Quarn::FileManager::Util {
class CRestore;
}

namespace Quarn::FileManager::Feature::BundleDialog {

// One line of the list.
struct SInfo {
    wxString name; // without extension, with the state after it
    wxString size;
    bool downloaded = false;
};
using FileInfo = std::map<wxString, std::vector<SInfo>>;

// Bytes the file takes on the instrument (0 in a partition counted in files), -1 when unknown.
long long GetFileSizeFromFile(Util::CRestore* restore, const wxString& root, const CFile& node,
                              const ICommandEx& command);
void GetIsDownloadedFromFile(const wxString& root, const CFile& node, const ICommandEx& command,
                             bool& downloaded, bool& changed);
// The type label a file is grouped under.
wxString GetPartitionFromFile(const wxString& root, const CFile& node);
FileInfo GetFileInfo(Util::CRestore* restore, const CFileTree& tree, const ICommandEx& command);
// Writes the list with the group of the first label first and opens it. A file that cannot
// be created shows nothing; one that fails part way is removed and the user is told, in a
// box of dialogs.
void GenerateBundleContentsReport(Util::CRestore* restore, const CFileTree& tree, const ICommandEx& command,
                                  const wxString& firstGroup, const CDialogsOf& dialogs);

} // namespace Quarn::FileManager::Feature::BundleDialog
