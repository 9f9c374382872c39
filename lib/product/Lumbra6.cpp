#include "lib/product/Lumbra6.h"

namespace Quarn::Product {

CLumbra6::CLumbra6(const SCaps& caps)
    : CLumbra6Family("Vesk Lumbra 6", caps, "vl6",
                     std::make_unique<SPartitionProgramVH2>(CFileSpec(FileSystem::CFileType("vl6p")))) {
    backupExt = FileSystem::CFileExtension("vl6b");
    backupDesc = "Vesk Lumbra 6 Backup";
}

} // namespace Quarn::Product
