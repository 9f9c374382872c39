#include "lib/product/Holmi2.h"

namespace Quarn::Product {

CHolmi2::CHolmi2(const SCaps& caps)
    : CLumbra6Family("Vesk Holmi 2", caps, "vh2",
                     std::make_unique<SPartitionProgramVH2>(CFileSpec(FileSystem::CFileType("vh2p")))) {
    backupExt = FileSystem::CFileExtension("vh2b");
    backupDesc = "Vesk Holmi 2 Backup";
}

} // namespace Quarn::Product
