#include "lib/filemanager/Util.h"

#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/foundation/filestream/VSPFileStream.h"
#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/foundation/filesystem/AtomicFile.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Quarn::FileManager::Util {

using namespace FileStream;

namespace {

constexpr unsigned long kCopyBlock = 65536;

// Copies the payload of the open stream behind a new TBIN header into the path.
EResult WriteContainer(CVeskFileInputStreamBase& in, const CMetaData& meta, const wxString& path) {
    DODIFileOutputStream out(path, meta, DODIFileOutputStream::EVersion_1);
    if (!out.IsOk())
        return EResult_File;
    if (in.SetPos(0) < 0 && meta.GetSize() != 0)
        return EResult_StreamSeek;
    std::vector<char> block(kCopyBlock);
    for (unsigned long left = meta.GetSize(); left > 0;) {
        const unsigned long want = std::min(left, kCopyBlock);
        if (in.Read(block.data(), want) != want)
            return EResult_StreamRead;
        if (out.Write(block.data(), want) != want)
            return EResult_File;
        left -= want;
    }
    return out.Close() ? EResult_Success : EResult_StreamClose;
}

} // namespace

EResult S_UpdateMetaDataLocation(CLocalFilePtr file, uint32_t bank, uint32_t entry, EVerify verify) {
    EResult result = EResult_Success;
    CVeskFileInputStreamBase* in = file->Open(&result, verify);
    if (result != EResult_Success)
        return result;
    CMetaData meta = file->GetMetaData();
    if (meta.GetBank() == bank && meta.GetEntry() == entry)
        return EResult_Success;
    meta.SetBank(bank);
    meta.SetEntry(entry);

    FileSystem::CAtomicFile target(file->GetFullPath());
    if (target.Open(true) != FileSystem::CAtomicFile::kOk)
        return EResult_File;
    result = WriteContainer(*in, meta, target.GetTempPath());
    file->Close();
    if (result != EResult_Success)
        return result;
    if (target.Commit() != FileSystem::CAtomicFile::kOk)
        return EResult_File;
    // What was read of the old file no longer holds.
    file->Reset();
    return EResult_Success;
}

bool GetMainType(CLocalFilePtr file, int32_t* mainType) {
    CMetaData meta;
    CVeskFileInputStreamBase* opened = nullptr;
    const EResult result = CVeskFileInput(file->GetFullPath())
                               .CreateStream(&opened, meta, IConvert::GetDefault(), EVerify_Deferred);
    const std::unique_ptr<CVeskFileInputStreamBase> stream(opened);
    if (result != EResult_Success || !stream || !stream->IsOk())
        return false;
    int value = -1;
    if (CVSPFileInputStream::S_GetMainType(*stream, &value) != EResult_Success)
        return false;
    *mainType = value;
    return true;
}

} // namespace Quarn::FileManager::Util
