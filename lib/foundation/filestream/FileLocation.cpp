#include "lib/foundation/filestream/FileLocation.h"

#include "lib/foundation/CRC.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/foundation/filestream/VSPFileStream.h"
#include "lib/foundation/filesystem/AtomicFile.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Quarn::FileStream {

namespace {

constexpr unsigned long kCopyBlock = 65536;

// The checksum the payload came with: the container's, or unknown when it has none. A
// container whose own test fails answers its failure.
EResult ExpectedCRC(const CMetaData& meta, unsigned int* crc) {
    *crc = meta.GetCRC();
    if (*crc != CMetaData::kUnknown)
        return EResult_Success;
    return meta.GetLazyCRC()->LazyCRC_GetCRC(crc);
}

// Copies the payload of the open stream behind a new TBIN header into the path.
EResult WriteContainer(CVeskFileInputStreamBase& in, const CMetaData& meta, const wxString& path) {
    unsigned int expected = CMetaData::kUnknown;
    EResult result = ExpectedCRC(meta, &expected);
    if (result != EResult_Success)
        return result;
    DODIFileOutputStream out(path, meta, DODIFileOutputStream::EVersion_1);
    if (!out.IsOk())
        return EResult_File;
    if (in.SetPos(0) < 0 && meta.GetSize() != 0)
        return EResult_StreamSeek;
    Dufa::CRC::CCRC32X copied;
    std::vector<char> block(std::min<unsigned long>(meta.GetSize(), kCopyBlock));
    for (unsigned long left = meta.GetSize(); left > 0;) {
        const unsigned long want = std::min(left, kCopyBlock);
        if (in.Read(block.data(), want) != want)
            return EResult_StreamRead;
        if (out.Write(block.data(), want) != want)
            return EResult_File;
        copied.CalcBuffer(block.data(), static_cast<unsigned int>(want));
        left -= want;
    }
    if (expected != CMetaData::kUnknown && copied.Get() != expected)
        return EResult_Checksum;
    return out.Close() ? EResult_Success : EResult_StreamClose;
}

} // namespace

bool S_GetMainType(const wxString& path, int32_t* mainType) {
    CMetaData meta;
    CVeskFileInputStreamBase* opened = nullptr;
    const EResult result =
        CVeskFileInput(path).CreateStream(&opened, meta, IConvert::GetDefault(), EVerify_Deferred);
    const std::unique_ptr<CVeskFileInputStreamBase> stream(opened);
    if (result != EResult_Success || !stream || !stream->IsOk())
        return false;
    int value = -1;
    if (CVSPFileInputStream::S_GetMainType(*stream, &value) != EResult_Success)
        return false;
    *mainType = value;
    return true;
}

EResult S_UpdateMetaDataLocation(const wxString& path, uint32_t bank, uint32_t entry, EVerify verify,
                                 const IConvert& convert) {
    CMetaData meta;
    CVeskFileInputStreamBase* opened = nullptr;
    EResult result = CVeskFileInput(path).CreateStream(&opened, meta, convert, verify);
    std::unique_ptr<CVeskFileInputStreamBase> in(opened);
    if (result != EResult_Success)
        return result;
    if (meta.GetBank() == bank && meta.GetEntry() == entry)
        return EResult_Success;
    meta.SetBank(bank);
    meta.SetEntry(entry);

    FileSystem::CAtomicFile target(path);
    if (target.Open(true) != FileSystem::CAtomicFile::kOk)
        return EResult_File;
    result = WriteContainer(*in, meta, target.GetTempPath());
    // The original is closed before the new file takes its place.
    in.reset();
    if (result != EResult_Success)
        return result;
    return target.Commit() == FileSystem::CAtomicFile::kOk ? EResult_Success : EResult_File;
}

} // namespace Quarn::FileStream
