/*
 * Turns a file header's outcome and location, and the current model's partition table, into the
 * plain values that download planning works with.
 */
#include "lib/filemanager/UtilDownload.h"

#include "lib/product/Product.h"
#include "lib/product/ProductBase.h"

namespace Quarn::FileManager::Util {

ICommand::EResult ReadDownloadMeta(const CLocalFilePtr& file, wxString& message) {
    FileStream::EResult read = FileStream::EResult_Success;
    // Only the outcome matters here, so the returned metadata is dropped.
    file->GetMetaData(&read);
    if (read == FileStream::EResult_Success)
        return ICommand::kSuccess;
    message = file->GetErrorString();
    if (read == FileStream::EResult_Checksum)
        return ICommand::kChecksumError;
    if (read == FileStream::EResult_Version)
        return ICommand::kVersionError;
    return ICommand::kLocalFileError;
}

// 0xFFFE stays 65534, while 0xFFFF and anything above it give 0xFFFFFFFF.
uint32_t PreferredLocation(uint32_t value) {
    return value >= 0xFFFF ? 0xFFFFFFFF : value;
}

wxString GetEntityName(uint32_t partition) {
    // A model that does not describe the partition ends in "file" as well.
    const Product::CProductBase* product = Product::Get();
    const Product::SPartition* description = product ? product->GetPartition(partition) : nullptr;
    return description ? description->GetEntityName() : wxString("file");
}

} // namespace Quarn::FileManager::Util
