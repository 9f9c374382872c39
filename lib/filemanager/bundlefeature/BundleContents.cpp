/*
 * Turns the tree of an unpacked bundle into an HTML table and opens it.
 * GenerateBundleContentsReport has GetFileInfo visit every node once, ask the helpers for its
 * size, state and group label, and store the finished line under the lower-case label. Each helper
 * first checks whether the file was really extracted. If it was, the local file and its relative
 * path give the answer; if not, the sound library or the name tables do, going by the file name
 * alone. The code here keeps no state between calls.
 */
#include "lib/filemanager/bundlefeature/BundleContents.h"

#include "app/core/DialogService.h"
#include "converter/htmlReport.h"
#include "lib/filemanager/InstrumentNames.h"
#include "lib/filemanager/bundle/BundleUtil.h"
#include "lib/filemanager/repair/Restore.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/TempFolder.h"
#include "lib/foundation/html/FormatStreamHTML.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

#include <cstring>

namespace Quarn::FileManager::Feature::BundleDialog {

namespace {

wxString LocalPath(const wxString& root, const CFile& node) {
    return root + wxFileName::GetPathSeparator() + node.GetRelPath();
}

// The comparison stops after N characters, the width of a table row, so a name that fills its row
// without a terminator is not read past its end.
template <size_t N> bool IsKnownName(const char (*names)[N], size_t count, const std::string& name) {
    for (size_t i = 0; i < count; ++i)
        if (strncmp(names[i], name.c_str(), N) == 0)
            return true;
    return false;
}

// The page writer with the class that marks files the instrument holds.
class HTMLFormater : public Format::CFormatStreamHTML {
public:
    explicit HTMLFormater(wxOutputStream& stream) : CFormatStreamHTML(stream, "Bundle Content List") {}

protected:
    // The class name must match the one WriteGroup passes to WriteColumn, or the marked lines lose
    // their grey.
    void AdditionalStyle() override {
        Write("    .downloaded { \n");
        Write("      color: #7b8b94;\n");
        Write("    }\n");
    }
};

// Makes a lower-case map key presentable again: "zezud" becomes "Zezud" and "unknown" becomes
// "Unknown".
wxString Capitalized(const wxString& text) {
    return text.empty() ? text : text.Left(1).Upper() + text.Mid(1).Lower();
}

void WriteGroup(HTMLFormater& page, const wxString& key, const std::vector<SInfo>& lines) {
    for (const SInfo& line : lines) {
        page.WriteRowStart();
        page.WriteColumn(Capitalized(key));
        if (line.downloaded)
            page.WriteColumn(line.name, "downloaded");
        else
            page.WriteColumn(line.name);
        page.WriteColumn(line.size);
        page.WriteRowEnd();
    }
}

} // namespace

long long GetFileSizeFromFile(Util::CRestore* restore, const wxString& root, const CFile& node,
                              const ICommandEx& command) {
    const wxString path = LocalPath(root, node);
    if (!FileSystem::Fix_DoesFileExist(path))
        return restore->GetRequiredSizeFromLibrary(wxFileName(path).GetFullName());
    const CPartition& partition =
        CBundleUtil::GetPartition(command, CBundleUtil::GetPartitionName(node.GetRelPath()));
    // A partition counted in locations has no byte size to show, so the file is not measured;
    // GetFileInfo prints the 0 as a blank.
    if (CBundleUtil::CountsLocations(partition))
        return 0;
    unsigned size = 0;
    wxString error;
    if (!CBundleUtil::GetLocalFileSize(CLocalFile::S_GetPtr(path), partition, &size, &error))
        return -1;
    return size;
}

// Only an extracted file can come back as changed, because a difference needs local content to
// compare. A name the library does not know leaves both flags false.
void GetIsDownloadedFromFile(const wxString& root, const CFile& node, const ICommandEx& command,
                             bool& downloaded, bool& changed) {
    downloaded = false;
    changed = false;
    const wxString path = LocalPath(root, node);
    if (FileSystem::Fix_DoesFileExist(path)) {
        const CPartition& partition =
            CBundleUtil::GetPartition(command, CBundleUtil::GetPartitionName(node.GetRelPath()));
        downloaded = CBundleUtil::IsDownloaded(partition, CLocalFile::S_GetPtr(path), &changed);
        return;
    }
    const SoundLibrary::CSoundLibrary& library = SoundLibrary::CSoundLibrary::S_Get();
    const wxString location = library.GetFileUrlFromName(wxFileName(path).GetName());
    if (!location.empty())
        downloaded = library.FileExistsOnKeyboard(location);
}

wxString GetPartitionFromFile(const wxString& root, const CFile& node) {
    if (FileSystem::Fix_DoesFileExist(LocalPath(root, node)))
        return CBundleUtil::GetPartitionName(node.GetRelPath());
    // The tables are searched in this order, so a name found in both gets the first label.
    const std::string name = wxFileName(node.GetRelPath()).GetName().ToStdString();
    using namespace InstrumentNames;
    if (IsKnownName(g_instrListPiano, g_instrListPianoCnt, name))
        return "Zezud";
    if (IsKnownName(g_instrListSampLib, g_instrListSampLibCnt, name))
        return "Sample";
    return "UNKNOWN";
}

FileInfo GetFileInfo(Util::CRestore* restore, const CFileTree& tree, const ICommandEx& command) {
    FileInfo info;
    const wxString root = tree.GetRootDir();
    for (auto it = tree.ConstBegin(); it != tree.ConstEnd(); ++it) {
        const CFile& node = **it;
        const long long size = GetFileSizeFromFile(restore, root, node, command);
        bool downloaded = false, changed = false;
        GetIsDownloadedFromFile(root, node, command, downloaded, changed);
        SInfo line;
        // One MB is 1048576 bytes here, so 3670016 bytes print as "3.5 MB".
        line.size = size == 0 ? wxString(" ") : wxString::Format("%.1f MB", size / 1048576.0);
        const char* suffix = !downloaded ? ""
                             : changed   ? " (already downloaded, but content differs)"
                                         : " (already downloaded)";
        line.name = wxString::Format("%s%s", wxFileName(node.GetRelPath()).GetName(), suffix);
        line.downloaded = downloaded;
        // Labels that differ only in case share one group. It also means that a caller's
        // firstGroup is found only when given in lower case.
        info[GetPartitionFromFile(root, node).Lower()].push_back(line);
    }
    return info;
}

void GenerateBundleContentsReport(Util::CRestore* restore, const CFileTree& tree, const ICommandEx& command,
                                  const wxString& firstGroup, const CDialogsOf& dialogs) {
    const FileInfo info = GetFileInfo(restore, tree, command);
    // Another program reads the report after this function has returned, so the folder is
    // requested with the application's life span and not that of this scope.
    const FileSystem::CTempFolder folder(FileSystem::CTempFolder::ELifeSpan_App);
    const wxString path = folder.GetDir() + wxFileName::GetPathSeparator() + "Auto-Remove-Report.html";
    if (FileSystem::Fix_DoesFileExist(path))
        FileSystem::Fix_RemoveFile(path);
    bool written = false;
    {
        wxLogNull quiet; // a file that cannot be created shows nothing
        wxFileOutputStream stream(path);
        if (!stream.IsOk())
            return;
        HTMLFormater page(stream);
        try {
            page.WriteBegin();
            page.WriteRowStart();
            for (const char* title : {"File Type", "File Name", "File Size"})
                page.WriteColumn(title);
            page.WriteRowEnd();
            // The map is sorted by key, so the chosen group is written ahead of the loop and
            // skipped inside it. If no file has that label, the other groups simply follow in key
            // order.
            if (const auto first = info.find(firstGroup); first != info.end())
                WriteGroup(page, first->first, first->second);
            for (const auto& [key, lines] : info)
                if (key != firstGroup)
                    WriteGroup(page, key, lines);
            page.WriteEnd();
            // Only a successful close counts as written, so data that fails to reach the disk at
            // the very end also leads to the error box.
            written = stream.Close();
        } catch (Format::EResult) {
            stream.Close();
        }
    }
    // The inner scope has ended, so the stream has released the file and logging is back on before
    // the file is removed or opened.
    if (!written) {
        FileSystem::Fix_RemoveFile(path);
        dialogs.MessageBox("Unable to write the Bundle Content List to " + path, "Bundle Content List",
                           wxOK | wxICON_ERROR);
        return;
    }
    programConverter::htmlReport::OpenDocument(path);
}

} // namespace Quarn::FileManager::Feature::BundleDialog
