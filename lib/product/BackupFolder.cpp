/*
 * Lists the files of an unpacked backup, reads their metadata, and keeps one rule for the whole
 * process that checks for unique names, installed by one function and run by another.
 */
#include "lib/product/BackupFolder.h"

#include <algorithm>
#include <utility>

namespace Quarn::Product {

namespace {

// A static inside a function is built on first use, so installing the rule during static
// initialization does not depend on the order in which source files are initialized.
FBackupEnsureUniqueNames& Rule() {
    static FBackupEnsureUniqueNames s_rule;
    return s_rule;
}

} // namespace

std::vector<wxString> S_GetBackupFiles(const wxString& folder,
                                       FileSystem::CFileCollection::ESubFolderSearch search) {
    FileSystem::CFileCollection files;
    files.AddFolder(FileSystem::CFolder(folder), search);
    wxArrayString names;
    files.GetFileNames(names);
    std::vector<wxString> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

FileStream::EResult S_ReadBackupMetaData(const wxString& path, const FileStream::IConvert& convert,
                                         FileStream::CMetaData& meta) {
    FileStream::CVeskFileInputStreamBase* opened = nullptr;
    const FileStream::EResult result =
        FileStream::CVeskFileInput(path).CreateStream(&opened, meta, convert, FileStream::EVerify_Deferred);
    // Only the metadata is wanted, so the stream is dropped at once. The pointer starts as null,
    // which makes the delete harmless when no stream was opened.
    delete opened;
    return result;
}

void SetBackupEnsureUniqueNames(FBackupEnsureUniqueNames rule) {
    Rule() = std::move(rule);
}

bool Backup_EnsureUniqueNames(const FileSystem::CFolder& backupFolder, const wxString& partitionName) {
    return Rule() && Rule()(backupFolder, partitionName);
}

} // namespace Quarn::Product
