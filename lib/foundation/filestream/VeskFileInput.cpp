/*
 * Picks the reader for an instrument file by looking at its content, not its extension, then
 * corrects the metadata that reader filled in. A short-lived probe opens the file first, and the
 * chosen reader opens it again by path. For a TBIN container with a TVSP payload, bank and missing
 * version come from the payload. The converter runs last, so it sees the corrected bank and has
 * the final word on the location.
 */
#include "lib/foundation/filestream/VeskFileInput.h"

#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/foundation/filestream/VSPFileStream.h"

namespace Quarn::FileStream {

namespace {

class CDefaultConvert : public IConvert {
public:
    int ConvertLocation(const FileSystem::CFileType&, EStreamType, unsigned int, unsigned int, unsigned int,
                        unsigned int*, unsigned int*) const override {
        return 1;
    }
};

// A bare look at a file's first bytes, to tell its container.
class CProbe : public CVeskFileInputStreamBase {
public:
    CProbe(const wxString& path, CMetaData& scratch) : CVeskFileInputStreamBase(path, scratch) {
        // IsOk needs a successful result, and the base starts at EResult_Internal, so the probe
        // has to set one itself.
        SetResult(IsOpen() && GetStream()->IsOk() ? EResult_Success : EResult_Stream);
    }
    EStreamType GetStreamType() const override { return EStreamType_Plain; }
};

EStreamType Probe(const wxString& path) {
    // The probe keeps a reference to this record, so it is declared first; the caller's record
    // stays untouched by probing.
    CMetaData scratch;
    CProbe probe(path, scratch);
    // A file that cannot be opened counts as plain, and the plain reader then reports the failure.
    if (!probe.IsOk())
        return EStreamType_Plain;
    if (DODIFileInputStream::S_IsBIN(probe))
        return EStreamType_TBIN;
    return CVSPFileInputStream::S_IsVSP(probe) ? EStreamType_TVSP : EStreamType_Plain;
}

} // namespace

const IConvert& IConvert::GetDefault() {
    static const CDefaultConvert convert;
    return convert;
}

EResult CVeskFileInput::CreateStream(CVeskFileInputStreamBase** stream, CMetaData& meta,
                                     const IConvert& convert, EVerify verify) {
    switch (Probe(m_path)) {
    case EStreamType_TBIN:
        *stream = new DODIFileInputStream(m_path, meta, verify);
        break;
    case EStreamType_TVSP:
        *stream = new CVSPFileInputStream(m_path, meta, verify);
        break;
    default:
        *stream = new CVeskFileInputStream(m_path, meta);
        break;
    }
    // The metadata of a failed reader is not completed, and the converter is not asked.
    if ((*stream)->GetResult() != EResult_Success)
        return (*stream)->GetResult();
    return FixMetaData(**stream, meta, convert);
}

EResult CVeskFileInput::FixMetaData(CVeskFileInputStreamBase& stream, CMetaData& meta,
                                    const IConvert& convert) {
    EResult result = EResult_Success;
    const FileSystem::CFileType type = meta.GetFileType();
    if (stream.GetStreamType() == EStreamType_TBIN &&
        (type == FileSystem::CFileType::s_kVSP || type == FileSystem::CFileType::s_kVPNO)) {
        // The payload is a TVSP file, whose information block knows the bank.
        int mainType = 0;
        result = CVSPFileInputStream::S_GetMainType(stream, &mainType);
        if (result == EResult_Success)
            meta.SetBank(static_cast<unsigned int>(mainType));
        // This result replaces the one above without hiding a failure: S_GetVersion repeats the
        // same header check and can also refuse an unknown generation.
        if (meta.GetVersion() == CMetaData::kUnknown) {
            unsigned int version = 0;
            result = CVSPFileInputStream::S_GetVersion(stream, &version);
            if (result == EResult_Success)
                meta.SetVersion(version);
        }
    }
    // Starting from the present values means a converter that answers 0 but writes just one of
    // them leaves the other as it was.
    unsigned int bank = meta.GetBank();
    unsigned int entry = meta.GetEntry();
    if (convert.ConvertLocation(type, stream.GetStreamType(), meta.GetCategory(), meta.GetBank(),
                                meta.GetEntry(), &bank, &entry) == 0) {
        meta.SetBank(bank);
        meta.SetEntry(entry);
    }
    return result;
}

} // namespace Quarn::FileStream
