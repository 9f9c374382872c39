#include "lib/product/Fenwy6.h"

#include "lib/product/Keyboard.h"

namespace Quarn::Product {

namespace {

constexpr SKeyboard kFenwy6Keyboards[] = {{28, 100}, {28, 100}, {36, 96}};

} // namespace

CFenwy6::CFenwy6(const SCaps& caps)
    : CFenwy6Family("Vesk Fenwy 6", caps, "vf6", 121, 607,
                    std::make_unique<SPartitionProgramVF6>(CFileSpec(FileSystem::CFileType("vf6p")))) {
    backupExt = FileSystem::CFileExtension("vf6b");
    backupDesc = "Vesk Fenwy 6 Backup";
}

int CFenwy6::SetModel(uint16_t model) {
    if (model >= std::size(kFenwy6Keyboards))
        return 5;
    keyboardLoKey = kFenwy6Keyboards[model].loKey;
    keyboardHiKey = kFenwy6Keyboards[model].hiKey;
    return 0;
}

const SSetListInfo& CFenwy6::GetSetListInfo() const {
    static const SSetListInfo s_info{true, 0};
    return s_info;
}

} // namespace Quarn::Product
