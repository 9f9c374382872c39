#include "lib/foundation/filestream/DODIFileStream.h"

#include "lib/foundation/CRC.h"
#include "lib/foundation/filesystem/File.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Quarn::FileStream {

namespace {

const char kMagic[4] = {'T', 'B', 'I', 'N'};
const size_t kCRCBlock = 0x80000;

uint16_t GetLE16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t GetLE32(const uint8_t* p) {
    return GetLE16(p) | static_cast<uint32_t>(GetLE16(p + 2)) << 16;
}

void PutLE16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLE32(uint8_t* p, uint32_t v) {
    PutLE16(p, static_cast<uint16_t>(v));
    PutLE16(p + 2, static_cast<uint16_t>(v >> 16));
}

} // namespace

// ---------------------------------------------------------------- header and footer

EResult DODIHeader::Read(wxInputStream& stream) {
    const wxFileOffset size = stream.GetLength();
    if (size == wxInvalidOffset || size <= static_cast<wxFileOffset>(kSize0 + 1))
        return m_result = EResult_TooSmall;
    if (stream.SeekI(0, wxFromStart) != 0)
        return m_result = EResult_StreamRead;
    if (!ReadFields(stream, [](uint32_t version) { return version == 1; }))
        return m_result = size < static_cast<wxFileOffset>(kSize1) ? EResult_TooSmall : EResult_StreamRead;
    if (std::memcmp(m_magic, kMagic, 4) != 0)
        return m_result = EResult_Tag;
    if (m_headerVersion > 1)
        return m_result = EResult_Version;
    if (m_headerVersion != 1)
        m_crc = 0;
    return m_result = EResult_Success;
}

bool DODIHeader::ReadFields(wxInputStream& stream, bool (*longForm)(uint32_t headerVersion)) {
    uint8_t bytes[kSize1];
    if (stream.Read(bytes, kSize0).LastRead() != kSize0)
        return false;
    std::memcpy(m_magic, bytes, 4);
    m_headerVersion = GetLE32(bytes + 4);
    std::memcpy(m_type, bytes + 8, 4);
    m_bank = GetLE16(bytes + 12);
    m_entry = GetLE16(bytes + 14);
    m_category = GetLE32(bytes + 16);
    m_version = GetLE32(bytes + 20);
    if (!longForm(m_headerVersion))
        return true;
    if (stream.Read(bytes + kSize0, kSize1 - kSize0).LastRead() != kSize1 - kSize0)
        return false;
    m_crc = GetLE32(bytes + 24);
    std::memcpy(m_reserved, bytes + 28, kReservedSize);
    return true;
}

std::array<uint8_t, DODIHeader::kSize1> DODIHeader::ToBytes() const {
    std::array<uint8_t, kSize1> bytes{};
    std::memcpy(bytes.data(), m_magic, 4);
    PutLE32(bytes.data() + 4, m_headerVersion);
    std::memcpy(bytes.data() + 8, m_type, 4);
    PutLE16(bytes.data() + 12, m_bank);
    PutLE16(bytes.data() + 14, m_entry);
    PutLE32(bytes.data() + 16, m_category);
    PutLE32(bytes.data() + 20, m_version);
    PutLE32(bytes.data() + 24, m_crc);
    std::memcpy(bytes.data() + 28, m_reserved, kReservedSize);
    return bytes;
}

EResult DODIFooter::Read(wxInputStream& stream) {
    const wxFileOffset size = stream.GetLength();
    if (size == wxInvalidOffset || size < 2)
        return m_result = EResult_TooSmall;
    const wxFileOffset back = stream.TellI();
    if (stream.SeekI(size - 2, wxFromStart) != size - 2)
        return m_result = EResult_StreamSeek;
    uint8_t bytes[2];
    const bool read = stream.Read(bytes, 2).LastRead() == 2;
    stream.SeekI(back, wxFromStart);
    if (!read)
        return m_result = EResult_StreamRead;
    m_crc = GetLE16(bytes);
    return m_result = EResult_Success;
}

// ---------------------------------------------------------------- reader

EResult DODIFileInputStream::S_CalcCRC(wxInputStream& stream, unsigned int headerSize,
                                       unsigned int footerSize, uint16_t* crc16, uint32_t* crc32) {
    const wxFileOffset back = stream.TellI();
    const wxFileOffset size = stream.GetLength();
    const wxFileOffset end = size - static_cast<wxFileOffset>(footerSize);
    Dufa::CRC::CCRC16 sum16;
    Dufa::CRC::CCRC32X sum32;
    EResult result = EResult_Success;
    if (size == wxInvalidOffset || end < 0 || stream.SeekI(0, wxFromStart) != 0) {
        result = EResult_StreamRead;
    } else {
        std::vector<uint8_t> block(static_cast<size_t>(std::min<wxFileOffset>(end, kCRCBlock)));
        for (wxFileOffset pos = 0; pos < end;) {
            const size_t want = static_cast<size_t>(std::min<wxFileOffset>(end - pos, kCRCBlock));
            if (stream.Read(block.data(), want).LastRead() != want) {
                result = EResult_StreamRead;
                break;
            }
            // Only the sums asked for: each costs a pass over the whole file.
            if (crc16)
                sum16.CalcBuffer(block.data(), static_cast<unsigned int>(want));
            const wxFileOffset skip = std::clamp<wxFileOffset>(headerSize - pos, 0, want);
            if (crc32)
                sum32.CalcBuffer(block.data() + skip, static_cast<unsigned int>(want - skip));
            pos += want;
        }
    }
    stream.SeekI(back, wxFromStart);
    if (crc16)
        *crc16 = sum16.Get();
    if (crc32)
        *crc32 = sum32.Get();
    return result;
}

DODIFileInputStream::DODIFileInputStream(const wxString& path, CMetaData& meta, EVerify verify)
    : CVeskFileInputStreamBase(path, meta) {
    if (!IsOpen()) {
        SetResult(EResult_File);
        return;
    }
    m_fileSize = GetStream()->GetLength();
    if (m_header.Read(*GetStream()) != EResult_Success) {
        SetResult(m_header.GetResult());
        return;
    }
    if (m_header.m_headerVersion == 1)
        meta.SetCRC(m_header.m_crc);
    else
        meta.SetLazyCRC(this);
    if (verify == EVerify_Open && !VerifyCRC()) {
        SetResult(EResult_Checksum);
        return;
    }
    if (!GetStream()->IsOk()) {
        SetResult(GetStreamError());
        return;
    }
    SetNameAndDate();
    meta.SetSize(static_cast<unsigned int>(GetSize()));
    meta.SetBank(m_header.m_bank);
    meta.SetEntry(static_cast<unsigned int>(static_cast<int>(static_cast<int16_t>(m_header.m_entry))));
    meta.SetCategory(m_header.m_category);
    meta.SetVersion(m_header.m_version);
    meta.SetFileType(FileSystem::CFileType(FileSystem::CFileType::Ext2Type(m_header.m_type)));
    GetStream()->SeekI(m_header.GetSize(), wxFromStart);
    SetResult(GetStream()->IsOk() ? EResult_Success : EResult_Stream);
}

DODIFileInputStream::~DODIFileInputStream() {
    // Only our own hook is taken away: the record may have been given another since.
    if (Meta().GetLazyCRC() == this)
        Meta().SetLazyCRC(nullptr);
}

long long DODIFileInputStream::GetSize() const {
    return m_fileSize - m_header.GetOverhead();
}

long long DODIFileInputStream::GetPos() const {
    const long long pos = CVeskFileInputStreamBase::GetPos();
    return pos < 0 ? pos : pos - m_header.GetSize();
}

long long DODIFileInputStream::SetPos(long long pos) {
    if (pos < 0 || pos >= GetSize())
        return -1;
    return CVeskFileInputStreamBase::SetPos(pos + m_header.GetSize());
}

unsigned long DODIFileInputStream::Read(void* buffer, unsigned long size) {
    const long long pos = GetPos();
    const long long left = pos < 0 ? 0 : std::max<long long>(GetSize() - pos, 0);
    return CVeskFileInputStreamBase::Read(buffer,
                                          static_cast<unsigned long>(std::min<long long>(size, left)));
}

bool DODIFileInputStream::VerifyCRC() {
    if (m_crcState == ECRCState_Passed)
        return true;
    bool passed = false;
    if (IsOpen()) {
        uint16_t crc16 = 0;
        uint32_t crc32 = 0;
        wxInputStream& stream = *GetStream();
        if (m_header.m_headerVersion == 1) {
            passed = S_CalcCRC(stream, DODIHeader::kSize1, 0, nullptr, &crc32) == EResult_Success &&
                     crc32 == m_header.m_crc;
        } else if (S_CalcCRC(stream, DODIHeader::kSize0, DODIHeader::kFooterSize, &crc16, &crc32) ==
                   EResult_Success) {
            DODIFooter footer;
            passed = footer.Read(stream) == EResult_Success && footer.m_crc == crc16;
            // The checksum of a damaged file is never handed on as the file's checksum.
            if (passed)
                Meta().SetCRC(crc32);
        }
    }
    m_crcState = passed ? ECRCState_Passed : ECRCState_Failed;
    return passed;
}

EResult DODIFileInputStream::LazyCRC_GetCRC(unsigned int* crc) {
    if (m_crcState == ECRCState_Passed) {
        uint32_t crc32 = CMetaData::kUnknown;
        const EResult result = IsOpen()
                                   ? S_CalcCRC(*GetStream(), m_header.GetSize(),
                                               m_header.GetOverhead() - m_header.GetSize(), nullptr, &crc32)
                                   : EResult_Stream;
        *crc = result == EResult_Success ? crc32 : CMetaData::kUnknown;
        return result;
    }
    if (VerifyCRC()) {
        *crc = Meta().GetCRC();
        return EResult_Success;
    }
    *crc = CMetaData::kUnknown;
    return EResult_Checksum;
}

bool DODIFileInputStream::S_IsBIN(CVeskFileInputStreamBase& stream) {
    wxFFileInputStream* file = stream.GetStream();
    if (!stream.IsOpen())
        return false;
    const wxFileOffset back = file->TellI();
    DODIHeader header;
    const EResult result = header.Read(*file);
    file->SeekI(back, wxFromStart);
    return result == EResult_Success || result == EResult_Version;
}

// ---------------------------------------------------------------- writer

CIOFileStream::CIOFileStream(const wxString& path, const wxString& mode) : wxFFileStream(path, mode) {}

namespace {

std::unique_ptr<CIOFileStream> OpenReadWrite(const wxString& path, const wxString& mode) {
    wxLogNull quiet; // a file that cannot be opened is reported through the result
    return std::make_unique<CIOFileStream>(path, mode);
}

} // namespace

DODIFileOutputStream::DODIFileOutputStream(const wxString& path, const CMetaData& meta, EVersion version)
    : CVeskFileStreamBase(path), m_file(OpenReadWrite(path, "w+b")),
      m_headerSize(version == EVersion_1 ? DODIHeader::kSize1 : DODIHeader::kSize0), m_meta(meta) {
    m_header.m_headerVersion = version == EVersion_1 ? 1 : 0;
    if (!m_file->IsOk()) {
        SetResult(EResult_File);
        return;
    }
    m_file->SeekO(m_headerSize, wxFromStart);
    SetResult(EResult_Success);
}

unsigned long DODIFileOutputStream::Write(const void* data, unsigned long size) {
    m_lastWrite = IsOk() ? m_file->Write(data, size).LastWrite() : 0;
    return m_lastWrite;
}

long long DODIFileOutputStream::SetPos(long long pos) {
    if (!IsOk() || pos < 0)
        return -1;
    const wxFileOffset reached = m_file->SeekO(pos + m_headerSize, wxFromStart);
    return reached == wxInvalidOffset ? -1 : reached - m_headerSize;
}

long long DODIFileOutputStream::GetPos() const {
    return IsOk() ? m_file->TellO() - m_headerSize : -1;
}

long long DODIFileOutputStream::GetSize() const {
    return m_file->GetLength();
}

EResult DODIFileOutputStream::WriteHeader() {
    std::memcpy(m_header.m_type, m_meta.GetFileType().GetChars(), 4);
    m_header.m_version = m_meta.GetVersion();
    if (m_header.m_headerVersion == 1) {
        m_header.m_crc = m_meta.GetCRC();
        if (m_header.m_crc == CMetaData::kUnknown &&
            DODIFileInputStream::S_CalcCRC(*m_file, DODIHeader::kSize1, 0, nullptr, &m_header.m_crc) !=
                EResult_Success) {
            SetResult(EResult_Stream);
            return EResult_Stream;
        }
    }
    m_header.m_bank = static_cast<uint16_t>(m_meta.GetBank());
    m_header.m_entry = static_cast<uint16_t>(m_meta.GetEntry());
    m_header.m_category = m_meta.GetCategory();
    const auto bytes = m_header.ToBytes();
    EResult result = EResult_Success;
    if (m_file->SeekO(0, wxFromStart) != 0)
        result = EResult_StreamSeek;
    else if (m_file->Write(bytes.data(), m_headerSize).LastWrite() != m_headerSize)
        result = EResult_StreamWrite;
    SetResult(result);
    return result;
}

EResult DODIFileOutputStream::UpdateTotalCRC() {
    const auto file = OpenReadWrite(GetFileName(), "a+b");
    if (!file->IsOk())
        return EResult_Stream;
    uint16_t crc16 = 0;
    if (DODIFileInputStream::S_CalcCRC(*file, DODIHeader::kSize0, 0, &crc16, nullptr) != EResult_Success)
        return EResult_StreamRead;
    uint8_t footer[2];
    PutLE16(footer, crc16);
    const bool written = file->Write(footer, 2).LastWrite() == 2;
    return file->Close() && written ? EResult_Success : EResult_StreamWrite;
}

bool DODIFileOutputStream::PreserveFileDate(const wxDateTime& date) {
    if (!date.IsValid() || GetFileName().empty())
        return false;
    return FileSystem::Fix_SetFileTimes(GetFileName(), &date, &date, &date);
}

bool DODIFileOutputStream::Close() {
    if (!IsOk())
        return GetResult() == EResult_Success;
    if (WriteHeader() != EResult_Success)
        return false;
    if (!m_file->Close())
        SetResult(EResult_StreamClose);
    else if (m_header.m_headerVersion == 0)
        SetResult(UpdateTotalCRC());
    PreserveFileDate(m_meta.GetDate());
    return GetResult() == EResult_Success;
}

} // namespace Quarn::FileStream
