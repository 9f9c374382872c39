#pragma once

#include "lib/foundation/filestream/VeskFileStream.h"

#include <wx/stream.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Quarn::FileStream {

// The header of a TBIN container, little-endian. Version 0 is 24 bytes and the file
// ends in a CRC-16 footer over everything before it; version 1 is 44 bytes and holds
// the CRC-32X of the payload, with no footer.
class DODIHeader {
public:
    static constexpr unsigned int kSize0 = 24;
    static constexpr unsigned int kSize1 = 44;
    static constexpr unsigned int kFooterSize = 2;
    static constexpr unsigned int kReservedSize = 16;

    // Reads and checks the header of a whole file (the stream is left after the header).
    EResult Read(wxInputStream& stream);
    EResult GetResult() const { return m_result; }
    // Reads the fields from the stream's position and tests none of them: the first
    // kSize0 bytes and, when longForm answers true for the header version found there,
    // the CRC and the reserved bytes. False when the stream ends first; the fields of a
    // part that was not read in full keep their values.
    bool ReadFields(wxInputStream& stream, bool (*longForm)(uint32_t headerVersion));
    // The header bytes, CRC and reserved bytes included; a short header is the first kSize0.
    std::array<uint8_t, kSize1> ToBytes() const;

    unsigned int GetSize() const { return m_headerVersion == 1 ? kSize1 : kSize0; }
    // Everything of the file that is not payload.
    unsigned int GetOverhead() const { return m_headerVersion == 1 ? kSize1 : kSize0 + kFooterSize; }

    char m_magic[4] = {'T', 'B', 'I', 'N'};
    uint32_t m_headerVersion = 0;
    char m_type[4] = {};
    uint16_t m_bank = 0;
    uint16_t m_entry = 0;
    uint32_t m_category = 0;
    uint32_t m_version = 0;
    uint32_t m_crc = 0;
    uint8_t m_reserved[kReservedSize] = {};

private:
    EResult m_result = EResult_Internal;
};

// The CRC-16 footer of a version-0 TBIN file.
class DODIFooter {
public:
    EResult Read(wxInputStream& stream);
    uint16_t m_crc = 0;
    EResult m_result = EResult_Internal;
};

// Reads the payload of a TBIN file; positions and size are those of the payload.
// Fills the caller's metadata from the header. For version 0, whose checksum needs a
// pass over the whole file, it serves as the metadata's lazy-checksum hook until it
// is destroyed.
class DODIFileInputStream : public CVeskFileInputStreamBase, public CMetaData::ILazyCRC {
public:
    DODIFileInputStream(const wxString& path, CMetaData& meta, EVerify verify);
    ~DODIFileInputStream() override;
    EStreamType GetStreamType() const override { return EStreamType_TBIN; }

    unsigned long Read(void* buffer, unsigned long size) override;
    // A position at or beyond the payload size answers -1; else the file position reached.
    long long SetPos(long long pos) override;
    long long GetPos() const override;
    long long GetSize() const override;

    // The container's checksum test; once passed it is not run again.
    bool VerifyCRC();
    EResult LazyCRC_GetCRC(unsigned int* crc) override;
    const DODIHeader& GetHeader() const { return m_header; }

    // True for a TBIN file, of a newer header version too.
    static bool S_IsBIN(CVeskFileInputStreamBase& stream);
    // One pass over the file up to its size minus footerSize: the CRC-16 of all those
    // bytes and the CRC-32X of those after the first headerSize. The position is kept.
    static EResult S_CalcCRC(wxInputStream& stream, unsigned int headerSize, unsigned int footerSize,
                             uint16_t* crc16, uint32_t* crc32);

private:
    enum ECRCState { ECRCState_NotTested, ECRCState_Passed, ECRCState_Failed };

    ECRCState m_crcState = ECRCState_NotTested;
    DODIHeader m_header;
    long long m_fileSize = 0;
};

// A file open for reading and writing through one toolkit file.
class CIOFileStream : public wxFFileStream {
public:
    CIOFileStream(const wxString& path, const wxString& mode);
    bool IsOk() const override { return GetFile()->IsOpened(); }
    wxFileOffset GetLength() const override { return IsOk() ? wxFFileStream::GetLength() : wxInvalidOffset; }
    bool Close() override { return GetFile()->Close(); }
    wxFFile* GetFile() const { return wxFFileInputStream::GetFile(); }
};

// Writes a TBIN file: the payload first, behind a gap for the header, which Close
// fills in with the metadata and the checksum.
class DODIFileOutputStream : public Stream::IOutput, public CVeskFileStreamBase {
public:
    enum EVersion : unsigned int {
        EVersion_0 = 0,
        EVersion_1 = 1, // any other value writes version 0
    };

    DODIFileOutputStream(const wxString& path, const CMetaData& meta, EVersion version);
    EStreamType GetStreamType() const override { return EStreamType_TBIN; }

    bool IsOk() const override { return m_file->IsOk(); }
    unsigned long Write(const void* data, unsigned long size) override;
    unsigned long LastWrite() const override { return m_lastWrite; }
    // Positions are those of the payload.
    long long SetPos(long long pos) override;
    long long GetPos() const override;
    // The whole file, header included.
    long long GetSize() const override;
    // Writes the header (and for version 0 the footer) and closes; true when all went well.
    bool Close() override;

    EResult WriteHeader();
    EResult UpdateTotalCRC();
    bool PreserveFileDate(const wxDateTime& date);

private:
    std::unique_ptr<CIOFileStream> m_file;
    DODIHeader m_header;
    unsigned int m_headerSize;
    const CMetaData& m_meta;
    unsigned long m_lastWrite = 0;
};

} // namespace Quarn::FileStream
