#pragma once

#include "lib/foundation/filestream/VeskFileStream.h"

namespace Quarn::FileStream {

// Reads a TVSP file: a big-endian header whose content is guarded by a 32-bit byte sum,
// and an information block that names the file's bank and entry. Positions are those
// of the whole file.
class CVSPFileInputStream : public CVeskFileInputStreamBase {
public:
    CVSPFileInputStream(const wxString& path, CMetaData& meta, EVerify verify);
    EStreamType GetStreamType() const override { return EStreamType_TVSP; }

    // A file of at least 22 bytes with the magic "TVSP" and an accepted format code.
    static bool S_IsVSP(CVeskFileInputStreamBase& stream);
    // Read a TVSP header through the stream's own positions (inside a TBIN container:
    // its payload). 7 for a wrong magic, 8 for a code that is not accepted.
    static EResult S_GetMainType(CVeskFileInputStreamBase& stream, int* mainType);
    // The format generation × 100 + the minor version digit × 10.
    static EResult S_GetVersion(CVeskFileInputStreamBase& stream, unsigned int* version);

private:
    unsigned int m_fileSize = 0;
};

} // namespace Quarn::FileStream
