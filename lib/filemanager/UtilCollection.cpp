#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/Util.h"
#include "lib/product/Product.h"
#include "lib/product/SanityCheck.h"

namespace Quarn::FileManager::Util {

wxString GetFileTypeDesc(const CLocalFileCollection& files) {
    const Product::CProductBase& model = *Product::Get();
    const FileSystem::CFileExtension first = files.Get(0)->GetExtension();
    wxString text = model.GetFileDesc(first);
    for (uint32_t i = 1; i < files.GetCnt(); ++i) {
        const FileSystem::CFileExtension ext = files.Get(i)->GetExtension();
        if (ext == first)
            continue;
        const wxString desc = model.GetFileDesc(ext);
        if (!text.Contains(desc))
            text += ", " + desc;
    }
    return text;
}

bool IsFileTypesSame(const CLocalFileCollection& files) {
    for (uint32_t i = 1; i < files.GetCnt(); ++i)
        if (files.Get(i)->GetExtension() != files.Get(0)->GetExtension())
            return false;
    return true;
}

bool IsFileNamesOk(const CLocalFileCollection& files, const FConfirm& confirm) {
    wxArrayString affected;
    for (uint32_t i = 0; i < files.GetCnt(); ++i)
        if (!files.Get(i)->GetName().IsAscii())
            affected.Add(files.Get(i)->GetFullPath());
    if (affected.empty())
        return true;
    const wxString site = Product::kMakerWebAddress;
    wxString message = affected.size() == 1
                           ? "The file you are trying to download has a file name containing non-standard "
                             "characters.\nThis will "
                             "cause problems when using some features of the Vesk Sound Manager, such as "
                             "Bundles.\n\nIt is strongly "
                             "advised that you download a new version of this file from " +
                                 site +
                                 " and try the download again.\nIf you choose to proceed with the download "
                                 "now, it is strongly "
                                 "advised that you use the Substitute function and replace the file later."
                           : "The files you are trying to download have file names containing non-standard "
                             "characters.\nThis will "
                             "cause problems when using some features of the Vesk Sound Manager, such as "
                             "Bundles.\n\nIt is strongly "
                             "advised that you download new versions of these files from " +
                                 site +
                                 " and try the download again.\nIf you choose to proceed with the download "
                                 "now, it is strongly "
                                 "advised that you use the Substitute function and replace the files later.";
    message += wxString("\n\nAffected file") + (affected.size() > 1 ? "s" : "") + ":\n\n";
    for (const wxString& path : affected)
        message += path + "\n";
    return confirm("File Name Warning", message);
}

int ShowDownloadDialog(const ICommandEx& command, const SFileSpec& target, CLocalFileCollection& files,
                       EDownloadDlg kind, ESelection selection, const FChooseFiles& choose,
                       const FConvertibleExts& convertible) {
    const Product::SPartition* partition = Product::Get()->GetPartition(target.partition);
    Widget::CWildcard wildcard =
        kind == kDownloadDlgSound ? partition->GetDialogWildcard() : partition->GetDialogWildcard_Bundle();
    if (!wildcard.GetExtensions().empty())
        for (const wxString& ext : convertible(Product::GetId(), wildcard.GetExtensions()[0]))
            wildcard.AddExt(ext);
    const wxString title =
        kind == kDownloadDlgSound ? wxString("Sound Download") : wildcard.GetDescription() + " Download";
    const wxArrayString chosen =
        choose(title, command.GetWorkingDir(), wildcard, selection == kSelectionMultiple);
    if (chosen.empty())
        return wxID_CANCEL;
    files.Assign(chosen);
    return wxID_OK;
}

} // namespace Quarn::FileManager::Util
