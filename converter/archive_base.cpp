/*
 * Keeps a program as raw bytes plus tables saying where each field lies, and reads and writes the
 * fields by buffer and parameter number. The layout's loader fills the tables first, because the
 * data size, the size bytes and the defaults are all worked out from them. Value accesses check
 * the field against the data, then go through a bit stream made on the spot over the same bytes.
 * Loading replaces header, data and raw file bytes and only then judges them, while saving
 * computes the checksum anew and builds the whole file in memory before touching the disk.
 */
#include "converter/archive_base.h"

#include "lib/foundation/BitStream.h"
#include "lib/foundation/CRC.h"
#include "lib/foundation/filesystem/AtomicFile.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <algorithm>

namespace {

// Shared by every const lookup that misses; being const, they cannot be altered for the next
// caller. The dummy buffer has no entries, so a parameter looked up in it ends at the dummy
// parameter.
const SParamInfo s_dummyParam;
const CBuffer s_dummyBuffer;

// What the growing accessors hand out for numbers beyond the bound: fresh every time,
// so that nothing written through it is ever seen again.
template <typename T> T& freshScratch() {
    // One object per type and thread. The next miss clears it, so a reference from an earlier miss
    // shows the cleared entry from then on.
    static thread_local T scratch;
    scratch = T{};
    return scratch;
}

bool isNumber(int number) {
    return number >= 0 && number <= CArchive::kMaxNumber;
}

// Grows the vector so that it holds the number; a number beyond the bound gives a scratch entry.
template <typename T> T& growTo(std::vector<T>& entries, int number) {
    // Growing may move the entries, which ends references handed out earlier. Asking a table of 3
    // for number 7 makes it 8 long, and entries 3 to 6 are default ones that count as absent.
    if (!isNumber(number))
        return freshScratch<T>();
    if (static_cast<size_t>(number) >= entries.size())
        entries.resize(static_cast<size_t>(number) + 1);
    return entries[static_cast<size_t>(number)];
}

uint32_t crc32Of(const std::vector<uint8_t>& data) {
    return Dufa::CRC::CCRC32X(data.data(), static_cast<unsigned int>(data.size())).Get();
}

const file_header::STag kFormatTag = file_header::makeTag("TBIN");

} // namespace

// ---------------------------------------------------------------- tables

SParamInfo& CBuffer::GetParamInfo(int param) {
    return growTo(m_params, param);
}

const SParamInfo& CBuffer::GetParamInfo(int param) const {
    return param >= 0 && static_cast<size_t>(param) < m_params.size() ? m_params[static_cast<size_t>(param)]
                                                                      : s_dummyParam;
}

CBuffer& CArchive::GetBuffer(int buffer) {
    return growTo(m_buffers, buffer);
}

const CBuffer& CArchive::GetBuffer(int buffer) const {
    return buffer >= 0 && static_cast<size_t>(buffer) < m_buffers.size()
               ? m_buffers[static_cast<size_t>(buffer)]
               : s_dummyBuffer;
}

// Backwards, so that the tables, whose last rows hold the greatest numbers, grow once.
void loadLayoutTable(CArchive& archive, std::span<const SLayoutBuffer> buffers) {
    for (auto buffer = buffers.rbegin(); buffer != buffers.rend(); ++buffer) {
        for (auto row = buffer->m_rows.rbegin(); row != buffer->m_rows.rend(); ++row) {
            // Works on a copy, since the rows are const and their positions relative. With a first
            // data byte of 16, relative bit 5 becomes absolute bit 8 * 16 + 5 = 133. If a
            // parameter is listed twice in a buffer, the earlier row wins, because the backward
            // walk stores it last.
            SParamInfo info = row->m_info;
            info.m_bitPos += 8 * buffer->m_firstByte;
            archive.GetBuffer(buffer->m_buffer).GetParamInfo(row->m_param) = info;
        }
    }
}

std::string layoutName(std::span<const char* const> names, int number, const char* unknown) {
    // The fallback must not be null, as a std::string is built from it.
    return number >= 0 && static_cast<size_t>(number) < names.size() ? names[static_cast<size_t>(number)]
                                                                     : unknown;
}

// ---------------------------------------------------------------- construction and sizes

CArchive::CArchive() = default;

CArchive::CArchive(const SArchiveConfig& config) : m_config(config), m_header(config.m_defaultHeader) {
    // The order matters. The loader must be set and must run first, since without tables the size
    // would be 0. The data must exist before size bytes and defaults can be stored, and the
    // version comes last so that nothing written before it replaces it.
    m_config.m_loadBufferInfo(*this);
    m_data.assign(GetTotalSizeBytes(), 0);
    UpdateBufferSizes();
    SetDefaultValues();
    SetVersionHeader(m_config.m_defaultVersion);
}

// Takes the furthest end of any present field, so neither table order nor overlapping fields
// matter. An end at bit 133 gives (133 + 7) / 8 = 17 bytes; tables without a present field give 0.
// The sum is made in 64 bits so that it cannot overflow.
uint32_t CArchive::GetTotalSizeBytes() const {
    int64_t endBit = 0;
    for (const CBuffer& buffer : m_buffers)
        for (const SParamInfo& info : buffer.GetAllParamInfos())
            if (info.IsPresent())
                endBit = std::max<int64_t>(endBit, int64_t{info.m_bitPos} + info.m_bitWidth);
    return static_cast<uint32_t>((endBit + 7) / 8);
}

// Each buffer's size byte sits just before its first data byte and counts the bytes
// from its first to its last field. The searches keep the first of equal positions and
// fall back on entry 0 when nothing beats their start value.
void CArchive::UpdateBufferSizes() {
    for (const CBuffer& buffer : m_buffers) {
        const std::vector<SParamInfo>& table = buffer.GetAllParamInfos();
        // Without this skip, a buffer with no present field would fall back on entry 0 and compute
        // a size from an absent description.
        if (std::none_of(table.begin(), table.end(), [](const SParamInfo& info) { return info.IsPresent(); }))
            continue;
        size_t first = 0;
        size_t last = 0;
        int32_t lowest = 65535;
        int32_t highest = 0;
        for (size_t i = 0; i < table.size(); ++i) {
            if (!table[i].IsPresent())
                continue;
            if (table[i].m_bitPos < lowest) {
                lowest = table[i].m_bitPos;
                first = i;
            }
            if (table[i].m_bitPos > highest) {
                highest = table[i].m_bitPos;
                last = i;
            }
        }
        // With a first field at bit 136 and a last one at bit 200 that is 8 wide, the size is (200
        // + 8 - 136) / 8 = 9, stored in byte 136 / 8 - 1 = 16. Bits short of a whole byte are
        // dropped.
        const int64_t size =
            (int64_t{table[last].m_bitPos} + table[last].m_bitWidth - table[first].m_bitPos) / 8;
        const int64_t at = table[first].m_bitPos / 8 - 1;
        // A first field inside byte 0 has no byte before it: the index becomes -1 and nothing is
        // stored.
        if (at >= 0 && at < static_cast<int64_t>(m_data.size()))
            m_data[static_cast<size_t>(at)] = static_cast<uint8_t>(size);
    }
}

// ---------------------------------------------------------------- values

bool CArchive::FieldInData(const SParamInfo& info) const {
    // Compares in bits and in 64-bit arithmetic, so a large position cannot wrap round and pass. A
    // field ending exactly on the last bit of the data is accepted.
    return info.IsPresent() && info.m_bitWidth >= 0 &&
           int64_t{info.m_bitPos} + info.m_bitWidth <= static_cast<int64_t>(m_data.size()) * 8;
}

const SParamInfo* CArchive::FindField(int buffer, int param) const {
    // This method is const, so the lookups do not grow the tables; a miss yields the absent dummy,
    // which becomes null here. The pointer leads into the table and holds until that table
    // changes.
    const SParamInfo& info = GetBuffer(buffer).GetParamInfo(param);
    return FieldInData(info) ? &info : nullptr;
}

// A padding field wider than 32 bits reads as its value modulo 2^32: its last 32 bits.
uint32_t CArchive::ReadField(const SParamInfo& info, bool asSigned) const {
    // Relies on the caller having passed the field through FieldInData, because a negative
    // position would turn into a huge unsigned one.
    const Dufa::CBitStreamI bits(m_data.data(), static_cast<unsigned int>(m_data.size() * 8));
    const auto pos = static_cast<unsigned int>(info.m_bitPos);
    const auto width = static_cast<unsigned int>(info.m_bitWidth);
    // A field of 40 bits at bit 100 is read from bit 108. Signedness plays no part here, since the
    // result already fills all 32 bits.
    if (width > 32)
        return bits.RdAtPos_U(pos + width - 32, 32);
    return asSigned ? static_cast<uint32_t>(bits.RdAtPos_S(pos, width)) : bits.RdAtPos_U(pos, width);
}

// A field wider than 32 bits gets the value in its last 32 bits and zeros before them.
void CArchive::WriteField(const SParamInfo& info, uint32_t value) {
    Dufa::CBitStreamO bits(m_data.data(), static_cast<unsigned int>(m_data.size() * 8));
    auto pos = static_cast<unsigned int>(info.m_bitPos);
    auto width = static_cast<unsigned int>(info.m_bitWidth);
    // A width of 72 clears 32 bits, then 8, and leaves exactly 32 for the value. The min keeps the
    // loop from clearing into those last 32 bits.
    while (width > 32) {
        const unsigned int clear = std::min(width - 32, 32u);
        bits.WrAtPos_U(pos, 0, clear);
        pos += clear;
        width -= clear;
    }
    bits.WrAtPos_U(pos, value, width);
}

int CArchive::GetValue(int buffer, int param) const {
    const SParamInfo* info = FindField(buffer, param);
    if (!info)
        throw 1;
    const bool asSigned = info->m_signed != 0 && m_config.m_mode != 1;
    // Subtracts as unsigned, where wrapping is well defined: a stored 54 with offset 64 comes out
    // as -10. The result is not held against the range, so a loaded file can yield values that
    // SetValue would refuse.
    return static_cast<int>(ReadField(*info, asSigned) - static_cast<uint32_t>(info->m_offset));
}

bool CArchive::SetValue(int buffer, int param, int value) {
    // On a non-const archive this picks the growing accessors, so an unknown number below the
    // bound leaves absent entries behind. They do not affect the data size.
    const SParamInfo& info = GetBuffer(buffer).GetParamInfo(param);
    // The range applies to the value as the caller sees it, before the offset is added: -10 with
    // offset 64 is checked as -10 and stored as 54.
    if (!FieldInData(info) || value < info.m_min || value > info.m_max)
        return false;
    WriteField(info, static_cast<uint32_t>(value) + static_cast<uint32_t>(info.m_offset));
    return true;
}

int CArchive::GetValue_S(int buffer, int param) const {
    const SParamInfo* info = FindField(buffer, param);
    if (!info)
        throw 1;
    return static_cast<int>(ReadField(*info, true) - static_cast<uint32_t>(info->m_offset));
}

uint32_t CArchive::GetValue_U(int buffer, int param) const {
    const SParamInfo* info = FindField(buffer, param);
    if (!info)
        throw 1;
    return ReadField(*info, false) - static_cast<uint32_t>(info->m_offset);
}

bool CArchive::SetValue_S(int buffer, int param, int value) {
    // Signed and unsigned writing differ only in how the range is compared; the stored bits are
    // the same.
    return SetValue(buffer, param, value);
}

bool CArchive::SetValue_U(int buffer, int param, uint32_t value) {
    const SParamInfo& info = GetBuffer(buffer).GetParamInfo(param);
    // Widening keeps large values positive: 3000000000 is compared as itself and refused, since
    // m_max cannot exceed 2147483647.
    if (!FieldInData(info) || int64_t{value} < info.m_min || int64_t{value} > info.m_max)
        return false;
    WriteField(info, value + static_cast<uint32_t>(info.m_offset));
    return true;
}

// Numbers inside the tables never grow them, so the tables may be walked as they are.
void CArchive::SetDefaultValues() {
    for (size_t b = 0; b < m_buffers.size(); ++b) {
        const std::vector<SParamInfo>& table = m_buffers[b].GetAllParamInfos();
        for (size_t p = 0; p < table.size(); ++p)
            if (table[p].IsPresent())
                SetValue(static_cast<int>(b), static_cast<int>(p), table[p].m_default);
    }
}

// ---------------------------------------------------------------- header and version

void CArchive::SetBINHeader(const file_header::SBINHeader* header) {
    // Saved across the assignment because IsOfLayout compares this tag. The pointer is followed
    // unchecked, so it must not be null.
    const file_header::STag formatTag = m_header.m_formatTag;
    m_header = *header;
    m_header.m_formatTag = formatTag;
}

file_header::SVersion CArchive::GetVersionHeader() const {
    // The version starts at data byte 2, so shorter data could not hold it.
    return m_data.size() >= 5 ? file_header::SVersion(m_data.data() + 2) : file_header::SVersion();
}

void CArchive::SetVersionHeader(file_header::SVersion version) {
    if (m_data.size() >= 5)
        file_header::versionToRaw(version, m_data.data() + 2);
}

// ---------------------------------------------------------------- files

int CArchive::LoadFile(const std::string& path) {
    wxLogNull quiet; // a file that cannot be opened is answered with its code
    wxFFileInputStream stream(wxString(path.c_str(), *wxConvFileName), "rb");
    if (!stream.IsOk())
        return ELoad_CannotOpen;
    // The raw bytes are kept apart from the data because the format-0 checksum also covers the
    // header.
    std::vector<uint8_t> fileBytes(kMaxBytes);
    fileBytes.resize(stream.Read(fileBytes.data(), kMaxBytes).LastRead());
    file_header::SBINHeader header = m_header;
    std::vector<uint8_t> data;
    // The first read ran towards the end of the file, so the stream must go back to 0 for the
    // header. The data is then read from where the header stopped.
    const bool headerRead = stream.SeekI(0, wxFromStart) == 0 && file_header::readHeader(stream, header);
    if (headerRead) {
        data.resize(kMaxBytes);
        data.resize(stream.Read(data.data(), kMaxBytes).LastRead());
    }
    m_fileBytes = std::move(fileBytes);
    m_header = header;
    m_data = std::move(data);
    // The checks read the members, so they must come after the assignments above. The tables are
    // not reloaded, hence the archive has to be constructed with the layout the file is expected
    // to have.
    return headerRead && IsOfLayout() && ValidateCRC() ? ELoad_Ok : ELoad_Corrupted;
}

// The magic, a program tag of the layout, and every field of the layout inside the data
// (a format-0 file's data ends in its two checksum bytes).
bool CArchive::IsOfLayout() const {
    const file_header::STag& tag = m_header.m_binTag;
    const bool tagOk = tag == m_config.m_defaultHeader.m_binTag ||
                       std::find(m_config.m_otherTags.begin(), m_config.m_otherTags.end(), tag) !=
                           m_config.m_otherTags.end();
    const size_t footer = m_header.m_formatVersion == 0 ? 2 : 0;
    return m_header.m_formatTag == kFormatTag && tagOk && m_data.size() >= GetTotalSizeBytes() + footer;
}

bool CArchive::ValidateCRC() const {
    // Format 1 covers the data alone and follows later edits of it. Format 0 covers the file bytes
    // as last loaded, without the two at the end, so edits of the data do not show in its result.
    if (m_header.m_formatVersion == 1)
        return crc32Of(m_data) == m_header.m_binCRC;
    if (m_header.m_formatVersion == 0 && m_fileBytes.size() >= 2)
        return Dufa::CRC::CCRC16(m_fileBytes.data(), static_cast<unsigned int>(m_fileBytes.size() - 2))
                   .Get() == m_header.m_binCRC;
    return false;
}

void CArchive::UpdateCRC() {
    if (m_header.m_formatVersion != 0)
        m_header.m_binCRC = crc32Of(m_data);
}

bool CArchive::SaveFile(const std::string& path) {
    if (m_header.m_formatVersion == 0)
        return false;
    // Must precede writeHeader, because the header carries the checksum.
    m_header.m_binCRC = crc32Of(m_data);
    wxMemoryOutputStream bytes;
    if (!file_header::writeHeader(bytes, m_header) ||
        bytes.Write(m_data.data(), m_data.size()).LastWrite() != m_data.size())
        return false;
    const wxStreamBuffer& buffer = *bytes.GetOutputStreamBuffer();
    Quarn::FileSystem::CAtomicFile file(wxString(path.c_str(), *wxConvFileName));
    // The chain stops at the first failure, so Commit is reached only after a complete write.
    return file.Open(true) == Quarn::FileSystem::CAtomicFile::kOk &&
           file.Write(buffer.GetBufferStart(), buffer.GetIntPosition()) ==
               Quarn::FileSystem::CAtomicFile::kOk &&
           file.Commit() == Quarn::FileSystem::CAtomicFile::kOk;
}

// ---------------------------------------------------------------- walking the ranges

void CArchive::GeneratePermutitions(const FPermutation& visit) {
    // Every parameter starts from its default, so that while one is varied the others stand still.
    SetDefaultValues();
    for (size_t b = 0; b < m_buffers.size(); ++b) {
        // A copy, because the visitor gets a mutable archive and may grow the table, which would
        // end the reference taken below.
        const std::vector<SParamInfo> table = m_buffers[b].GetAllParamInfos();
        for (size_t p = 0; p < table.size(); ++p) {
            const SParamInfo& info = table[p];
            if (!info.IsPresent())
                continue;
            const int buffer = static_cast<int>(b);
            const int param = static_cast<int>(p);
            const int64_t low = info.m_min;
            const int64_t high = m_config.m_paramName(param) == "Param_Pno_kEq" ? 3 : info.m_max;
            // Ranges spanning more than 1000 are not walked at all; such a parameter stays at its
            // default and is not visited.
            if (high - low > 1000)
                continue;
            // For 0 to 127 the step is 127 / 20 = 6, giving 0, 6 and so on up to 126. Spans below
            // 40 come out with step 1 and are walked value by value.
            const int64_t step = high - low < 21 ? 1 : (high - low) / 20;
            for (int64_t value = low; value <= high; value += step) {
                SetValue(buffer, param, static_cast<int>(value));
                visit(*this, buffer, param, static_cast<int>(value));
            }
            // A coarse step can miss the top, as 126 misses 127, so the upper end gets its own
            // visit. When the step does reach it, as with 0 to 100 by 5, the visitor sees that
            // value twice.
            if (step > 1) {
                SetValue(buffer, param, static_cast<int>(high));
                visit(*this, buffer, param, static_cast<int>(high));
            }
            SetValue(buffer, param, info.m_default);
        }
    }
}
