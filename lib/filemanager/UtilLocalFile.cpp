#include "lib/filemanager/Util.h"

#include "lib/foundation/filestream/FileLocation.h"
#include "lib/product/Product.h"

namespace Quarn::FileManager::Util {

using namespace FileStream;

EResult S_UpdateMetaDataLocation(CLocalFilePtr file, uint32_t bank, uint32_t entry, EVerify verify) {
    // The file is read anew, through the converter it is listed with.
    file->Close();
    const EResult result = FileStream::S_UpdateMetaDataLocation(file->GetFullPath(), bank, entry, verify,
                                                                *Product::Get()->GetLocationConverter());
    if (result == EResult_Success)
        file->Reset(); // what was read of the old file may no longer hold
    return result;
}

bool GetMainType(CLocalFilePtr file, int32_t* mainType) {
    return FileStream::S_GetMainType(file->GetFullPath(), mainType);
}

} // namespace Quarn::FileManager::Util
