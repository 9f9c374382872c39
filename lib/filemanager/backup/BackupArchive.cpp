// The backup feature's archive work: the description file, zipping and unzipping with the
// event loop kept alive, and the checks of an unzipped archive.
#include "lib/filemanager/backup/Backup.h"

#include "app/core/Application.h"
#include "lib/filemanager/UtilNames.h"
#include "lib/filemanager/base/BackupMeta.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/SafeName.h"
#include "lib/product/Product.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace Quarn::FileManager::Feature {

namespace {

// WriteMeta stores this number and Extract demands exactly the same one, so after a change here
// every archive whose description file holds the old number ends in kArchiveError.
constexpr uint32_t kBackupFormatVersion = 1;

CBackup::EResult ArchiveResult(uint32_t result) {
    switch (result) {
    case Zip::CArchive::s_kDone:
        return CBackup::kSuccess;
    case Zip::CArchive::s_kFailed:
        return CBackup::kArchiveError;
    case Zip::CArchive::s_kCancelled:
        return CBackup::kCancelled;
    default:
        return CBackup::kUnknownError;
    }
}

// The archive is written beside its final place and takes that place only when complete, so
// a cancelled or failed update leaves the old archive as it was.
wxString PartialPath(const FileSystem::CFile& archive) {
    // For an archive Backup.zip the result is .Backup.zip.partial in the same folder, so Zip_
    // finishes with a rename inside one folder instead of a copy between places.
    const wxFileName final(archive.GetFullPath());
    return wxFileName(final.GetPath(), "." + final.GetFullName() + ".partial").GetFullPath();
}

} // namespace

// The description file has to lie in the folder before Zip_ lists the files, otherwise it would be
// left out of the archive. If writing it fails, the archive is not touched.
CBackup::EResult CBackup::Compress(const FileSystem::CFile& archive, const FileSystem::CFolder& folder) {
    if (const EResult result = WriteMeta(folder); result != kSuccess)
        return result;
    return Zip_(archive, folder);
}

// Without a product model or application object the fields are still set, with default caps and
// zeros. The content version stored here comes back in m_archiveContentVersion when the archive is
// extracted.
CBackup::EResult CBackup::WriteMeta(const FileSystem::CFolder& folder) {
    using namespace Backup;
    CMetaOut meta(wxFileName(folder.GetFullPath(), s_kMetaName).GetFullPath());
    const Product::CProductBase* model = Product::Get();
    const Product::SCaps caps = model ? model->GetCaps() : Product::SCaps();
    const CApplication* app = CApplication::S_Get();
    meta.Set(kFieldBackupFormatVersion, kBackupFormatVersion);
    meta.Set(kFieldProductId, caps.id);
    meta.Set(kFieldProductVersion, caps.osVersion);
    meta.Set(kFieldProductBuild, caps.build);
    meta.Set(kFieldProductContentVersion, model ? model->ContentVersion_Get() : 0);
    meta.Set(kFieldManagerVersion, app ? app->GetVersion() : 0);
    meta.Set(kFieldManagerBuild, app ? app->GetBuild() : 0);
    return meta.Save() ? kSuccess : kMetaError;
}

CBackup::EResult CBackup::Zip_(const FileSystem::CFile& archive, const FileSystem::CFolder& folder) {
    wxArrayString folders, files;
    FileSystem::Fix_GetAllDirsAndFiles(folder.GetFullPath(), folders, files);
    const wxString partial = PartialPath(archive);
    Zip::CArchive zip(partial, *this);
    uint32_t zipped = 0;
    {
        wxBusyCursor busy;
        if (!Dialogs().Run([&] { zipped = zip.Zip(files, folder.GetFullPath()); }))
            return kCancelled;
    }
    const EResult result = ArchiveResult(zipped);
    if (result != kSuccess) {
        FileSystem::Fix_RemoveFile(partial);
        return result;
    }
    // The last argument lets the rename replace an existing archive, which is how an update takes
    // effect. Until this line the old archive has not been changed.
    if (!wxRenameFile(partial, archive.GetFullPath(), true)) {
        FileSystem::Fix_RemoveFile(partial);
        return kArchiveError;
    }
    return kSuccess;
}

CBackup::EResult CBackup::UnZip_(const FileSystem::CFile& archive, const FileSystem::CFolder& folder) {
    Zip::CArchive zip(archive.GetFullPath(), *this);
    uint32_t unzipped = 0;
    {
        wxBusyCursor busy;
        if (!Dialogs().Run([&] { unzipped = zip.UnZip(folder.GetFullPath()); }))
            return kCancelled;
    }
    // Taken on success as well, so the text belongs to the latest unpacking that ran to its end
    // and not to an earlier one.
    m_unzipRefusal = zip.GetErrorText();
    return ArchiveResult(unzipped);
}

CBackup::EResult CBackup::Extract(const FileSystem::CFile& archive, const FileSystem::CFolder& folder) {
    using namespace Backup;
    if (const EResult result = UnZip_(archive, folder); result != kSuccess)
        return result;
    // Reset first: a missing description file is accepted, and without this line the version of
    // the archive extracted before would remain.
    m_archiveContentVersion = 0;
    const wxString metaPath = wxFileName(folder.GetFullPath(), s_kMetaName).GetFullPath();
    if (FileSystem::Fix_DoesFileExist(metaPath)) {
        CMetaIn meta(metaPath);
        if (wxString why; !meta.Load(&why)) {
            m_metaRefusal = "\"" + s_kMetaName + "\" did not load: " + why;
            return kMetaError;
        }
        if (meta.Get(kFieldBackupFormatVersion) != kBackupFormatVersion)
            return kArchiveError;
        m_archiveContentVersion = meta.Get(kFieldProductContentVersion);
    }
    for (uint32_t i = 0; i < m_command.GetPartitionCnt(); ++i) {
        const CPartition* partition = m_command.GetPartitionConst(i);
        if (!partition || !partition->IsNamesUnique())
            continue;
        const wxString name = FileSystem::MakeSafeName(partition->GetName());
        if (FileSystem::Fix_DoesDirExist(wxFileName(folder.GetFullPath(), name).GetFullPath()))
            Util::Backup_EnsureUniqueNames(folder.GetFullPath(), name);
    }
    Product::CProductBase* model = Product::Get();
    // Runs last, so the product code sees the folder with names already made unique and gets the
    // version read above. Anything but 0 refuses the archive; without a model the check is
    // skipped.
    if (model && model->Archive_OnPostUnZip(Product::kArchiveBackup, folder, m_archiveContentVersion) != 0) {
        MessageBox(model->Archive_GetResultString(), "Archive Error", wxOK | wxICON_ERROR);
        return kArchiveError;
    }
    return kSuccess;
}

bool CBackup::OnProgress(double percent) {
    // Yield comes first because a disconnect can be reported while it runs, so m_disconnected is
    // only current afterwards. In both cases the answer is true before m_progCalc or the owner is
    // used.
    if (!Dialogs().Yield() || m_disconnected)
        return true;
    SInfo info;
    info.percentQueue = m_progCalc->GetTotalProgress(percent);
    return m_owner.Feature_SetProgress(this, info);
}

} // namespace Quarn::FileManager::Feature
