#include "lib/product/Zenta.h"

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/product/BackupFolders.h"
#include "lib/product/SampLibGeneration.h"

#include <wx/arrstr.h>
#include <wx/filename.h>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

const wxString kFolderSampLib = "Samp Lib";

wxString PathInFolder(const FileSystem::CFolder& folder, const wxString& name) {
    return wxFileName(folder.GetFullPath(), name).GetFullPath();
}

bool Exists(const wxString& path) {
    return FileSystem::Fix_DoesFileExist(path) || FileSystem::Fix_DoesDirExist(path);
}

// Instrument samples of older backups are stored as ordinary samples. A sample already
// there under the new name keeps its place.
void RenameInstrumentSamples(const wxString& sampLibPath) {
    if (!FileSystem::Fix_DoesDirExist(sampLibPath))
        return;
    wxArrayString dirs;
    wxArrayString files;
    FileSystem::Fix_GetAllDirsAndFiles(sampLibPath, dirs, files);
    for (const wxString& file : files) {
        wxFileName name(file);
        if (name.GetExt() != "vzi")
            continue;
        name.SetExt("vsmp");
        if (!Exists(name.GetFullPath()))
            FileSystem::Fix_RenameFile(file, name.GetFullPath());
    }
}

} // namespace

CZenta::CZenta(const SCaps& caps) : CProductBase("Vesk Zenta", caps) {
    versionMin = 200;
    versionRecommended = 214;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vzb");
    backupDesc = "Vesk Zenta Backup";
    keyboardLoKey = 36;
    keyboardHiKey = 84;

    std::unique_ptr<SPartitionSampLib> samples = S_NewSampLibV1OrV2(caps, 203, 626);
    samples->fileSpecs.Add(CFileSpec(CFileExtension("vzi"), CFileType("vzi")));
    samples->hasSecondPane = false;
    samples->showColDate = true;
    Add(std::move(samples));

    auto program = std::make_unique<SPartitionFlash>(kPartitionProgram, "Program", "program",
                                                     CFileSpec(CFileType("vzp")));
    program->isBackedUp = true;
    program->isHidden = false;
    program->bankTranslation = false;
    program->hasSecondPane = true;
    program->hasDedicatedBanks = false;
    program->showColDate = false;
    program->showColCategory = true;
    program->showColVersion = true;
    for (const int32_t category : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 14, 15, 16, 17})
        program->Category_Add(category, SPartition::S_Category_GetName(category));
    Add(std::move(program));

    Add(std::make_unique<SPartitionROMFlash>(kPartitionNative, "SWave", "wave", CFileSpec(CFileType("vzs"))));

    auto ramfs =
        std::make_unique<SPartitionHiddenE2P>(kPartitionNative, "RAMFS", CFileSpec(CFileType("vzr")));
    ramfs->isBackedUp = false;
    ramfs->showColCategory = false;
    Add(std::move(ramfs));

    auto system = std::make_unique<SPartitionSettings>("System", CFileSpec(CFileType("vzsy")));
    system->showColVersion = false;
    Add(std::move(system));
}

int CZenta::OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder, uint32_t) {
    if (kind != kArchiveBackup)
        return 0;
    const bool samplesRenamed = S_RenameBackupFolder(folder, "Samples", kFolderSampLib);
    const bool programsRenamed = S_RenameBackupFolder(folder, "Programs", "Program");
    RenameInstrumentSamples(PathInFolder(folder, kFolderSampLib));
    if (samplesRenamed && programsRenamed)
        return 0;
    archiveResult = "The backup archive you have selected could not be prepared for restoring: a folder of "
                    "an older Vesk Zenta backup could not be renamed.";
    return 2;
}

} // namespace Quarn::Product
