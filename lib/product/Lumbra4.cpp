#include "lib/product/Lumbra4.h"

namespace Quarn::Product {

CLumbra4::CLumbra4(const SCaps& caps)
    : CFenwy6Family("Vesk Lumbra 4", caps, "vl4", 103, 283,
                    std::make_unique<SPartitionProgramVL4>(CFileSpec(FileSystem::CFileType("vl4p")))) {
    backupExt = FileSystem::CFileExtension("vl4b");
    backupDesc = "Vesk Lumbra 4 Backup";
    keyboardLoKey = 21;
    keyboardHiKey = 108;
}

} // namespace Quarn::Product
