#include "lib/product/Lumbra5.h"

#include <wx/filename.h>

namespace Quarn::Product {

CLumbra5::CLumbra5(const SCaps& caps)
    : CLumbra6Family("Vesk Lumbra 5", caps, "vl5",
                     std::make_unique<SPartitionProgramVL5>(CFileSpec(FileSystem::CFileType("vl5p")))) {
    backupExt = FileSystem::CFileExtension("vl5b");
    backupDesc = "Vesk Lumbra 5 Backup";
}

int CLumbra5::OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder, uint32_t) {
    if (kind != kArchiveBackup)
        return 0;
    const wxString separator = wxFileName::GetPathSeparator();
    const FileSystem::CFolder samples(folder.GetFullPath() + separator + "Samp Lib" + separator + "Samples");
    if (!samples.DoesExist())
        return 0;
    archiveResult =
        "The backup archive you have selected does not match the Samp Lib bank configuration of the "
        "connected instrument.\n\nMay the force be with you.";
    return 1;
}

} // namespace Quarn::Product
