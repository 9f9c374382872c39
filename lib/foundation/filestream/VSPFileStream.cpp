/*
 * Reads TVSP files: it takes one snapshot of the fixed header and information block, judges the
 * codes in it and fills the metadata record from it. The constructor can first sum the whole
 * content after the header, which costs a full read of the file. The static functions need no TVSP
 * reader; they work on whatever stream they are given, through its own positions. ReadHeader puts
 * the position back afterwards, so callers can mix them with their own reads.
 */
#include "lib/foundation/filestream/VSPFileStream.h"

#include "lib/foundation/CRC.h"
#include "lib/foundation/Zezud.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Quarn::FileStream {

namespace {

const unsigned int kHeaderSize = 22;
const unsigned int kInfoEnd = 125; // the information block runs from 22 to 124
const size_t kSumBlock = 0x10000;

// The header and information block; what lies beyond the file reads as zero.
struct SVSPHeader {
    uint8_t bytes[kInfoEnd] = {};

    // The high byte comes first: 0x04 0x40 gives 4 * 256 + 64 = 1088.
    uint16_t Code(unsigned int at) const { return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]); }
    uint16_t FormatCode() const { return Code(4); }
    uint32_t Checksum() const { return static_cast<uint32_t>(Code(6)) << 16 | Code(8); }
    uint16_t BlockCode() const { return Code(22); }
    uint8_t Bank() const { return bytes[24]; }
    uint8_t MinorDigit() const { return bytes[26]; }
    uint8_t EntryPlusOne() const { return bytes[124]; }

    bool HasMagic() const { return std::memcmp(bytes, "TVSP", 4) == 0; }
    // These codes lie apart from the ranges tested below: 1088 is accepted, 1080 is not.
    static bool IsNewCode(uint16_t code) { return code == 1088 || code == 1104 || code == 1124; }
    bool IsFormatAccepted() const {
        return (FormatCode() >= 1059 && FormatCode() <= 1072) || IsNewCode(FormatCode());
    }
    // The block range starts lower than the format range, so 1040 passes here but fails as a
    // format code.
    bool IsBlockAccepted() const {
        return (BlockCode() >= 1031 && BlockCode() <= 1072) || IsNewCode(BlockCode());
    }

    // 0, or the result of a header that is not usable.
    EResult Check() const {
        if (!HasMagic())
            return EResult_Tag;
        return IsFormatAccepted() && IsBlockAccepted() ? EResult_Success : EResult_Version;
    }
};

// Reads the header from position 0 of the stream and puts the position back.
SVSPHeader ReadHeader(CVeskFileInputStreamBase& stream) {
    // The zeroed bytes make a short file fail cleanly: a block code that was not read is 0, which
    // is not accepted.
    SVSPHeader header;
    const long long back = stream.GetPos();
    stream.SetPos(0);
    // Without this test a failed seek would take the header from some other place in the file.
    if (stream.GetPos() == 0)
        stream.Read(header.bytes, kInfoEnd);
    stream.SetPos(back);
    return header;
}

} // namespace

CVSPFileInputStream::CVSPFileInputStream(const wxString& path, CMetaData& meta, EVerify verify)
    : CVeskFileInputStreamBase(path, meta) {
    if (!IsOpen()) {
        SetResult(EResult_Stream);
        return;
    }
    m_fileSize = static_cast<unsigned int>(GetSize());
    // The base starts at EResult_Internal, so success has to be set before the tests below can
    // keep it or replace it with a failure.
    SetResult(EResult_Success);
    if (verify == EVerify_Open) {
        const SVSPHeader header = ReadHeader(*this);
        uint32_t sum = 0;
        // The extra byte keeps the buffer from being empty, even for a file of size 0; a 100-byte
        // file gets 101 bytes, a large one 65537.
        std::vector<uint8_t> block(std::min<size_t>(m_fileSize, kSumBlock) + 1);
        if (SetPos(kHeaderSize) == kHeaderSize) {
            // Each pass hands the sum so far to the next, so the file need not fit in memory.
            unsigned long got;
            while ((got = Read(block.data(), block.size())) > 0)
                sum = Dufa::Checksum::Get32(block.data(), static_cast<unsigned int>(got), sum);
        }
        if (sum != header.Checksum())
            SetResult(EResult_Checksum);
        SetPos(0); // past the end the stream reports end of file until it is placed again
    }
    // An error the stream still reports takes the place of a checksum mismatch.
    if (!GetStream()->IsOk())
        SetResult(GetStreamError());
    SetPos(0);
    if (GetResult() == EResult_Success) {
        const SVSPHeader header = ReadHeader(*this);
        if (header.Check() == EResult_Success) {
            SetNameAndDate();
            meta.SetSize(m_fileSize);
            meta.SetBank(header.Bank());
            // The file stores the entry plus one: 5 means entry 4, and 0 wraps to 0xFFFFFFFF,
            // which is CMetaData::kUnknown.
            meta.SetEntry(static_cast<unsigned int>(header.EntryPlusOne()) - 1);
            meta.SetCategory(CMetaData::kUnknown);
            meta.SetVersion(header.FormatCode());
            meta.SetFileType(FileSystem::CFileType::s_kVSP);
        }
    }
    SetPos(0);
    if (!GetStream()->IsOk())
        SetResult(EResult_Stream);
}

bool CVSPFileInputStream::S_IsVSP(CVeskFileInputStreamBase& stream) {
    // The block code starts at byte 22, past this minimum, which is why only the format code is
    // judged here.
    if (!stream.IsOpen() || stream.GetSize() < kHeaderSize)
        return false;
    const SVSPHeader header = ReadHeader(stream);
    return header.HasMagic() && header.IsFormatAccepted();
}

EResult CVSPFileInputStream::S_GetMainType(CVeskFileInputStreamBase& stream, int* mainType) {
    const SVSPHeader header = ReadHeader(stream);
    const EResult result = header.Check();
    if (result == EResult_Success)
        *mainType = header.Bank();
    return result;
}

EResult CVSPFileInputStream::S_GetVersion(CVeskFileInputStreamBase& stream, unsigned int* version) {
    const SVSPHeader header = ReadHeader(stream);
    const EResult result = header.Check();
    if (result != EResult_Success)
        return result;
    // Generation 3 with minor digit 4 gives 3 * 100 + 4 * 10 = 340.
    uint32_t generation = 0;
    if (!Dufa::Zezud::GetFormat(Dufa::Zezud::Version2BCD(header.FormatCode()), &generation))
        return EResult_Version;
    *version = generation * 100 + header.MinorDigit() * 10;
    return EResult_Success;
}

} // namespace Quarn::FileStream
