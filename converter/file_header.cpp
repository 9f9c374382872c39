/*
 * Moves TBIN headers between streams and SBINHeader by way of DODIHeader, whose class handles the
 * byte form: a read fills the container's fields and copies them back, a write copies them in and
 * sends a prefix of its bytes. Program versions are packed and unpacked separately, as one decimal
 * word with its high byte first. versionFromFile joins the two and depends on readHeader leaving
 * the stream on the first data byte.
 */
#include "converter/file_header.h"

#include "lib/foundation/filestream/DODIFileStream.h"

#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstring>
#include <iomanip>
#include <sstream>

namespace file_header {

namespace {

using Quarn::FileStream::DODIHeader;

// The casts keep the bit pattern, so negative values survive the trip through fromContainer:
// format version -1 travels as 0xFFFFFFFF and returns as -1.
DODIHeader toContainer(const SBINHeader& header) {
    DODIHeader fields;
    std::memcpy(fields.m_magic, header.m_formatTag.data(), 4);
    fields.m_headerVersion = static_cast<uint32_t>(header.m_formatVersion);
    std::memcpy(fields.m_type, header.m_binTag.data(), 4);
    fields.m_bank = header.m_bank;
    fields.m_entry = static_cast<uint16_t>(header.m_entry);
    fields.m_category = header.m_category;
    fields.m_version = header.m_binVersion;
    fields.m_crc = header.m_binCRC;
    std::memcpy(fields.m_reserved, header.m_reserved.data(), header.m_reserved.size());
    return fields;
}

SBINHeader fromContainer(const DODIHeader& fields) {
    SBINHeader header;
    std::memcpy(header.m_formatTag.data(), fields.m_magic, 4);
    header.m_formatVersion = static_cast<int32_t>(fields.m_headerVersion);
    std::memcpy(header.m_binTag.data(), fields.m_type, 4);
    header.m_bank = fields.m_bank;
    header.m_entry = static_cast<int16_t>(fields.m_entry);
    header.m_category = fields.m_category;
    header.m_binVersion = fields.m_version;
    header.m_binCRC = fields.m_crc;
    std::memcpy(header.m_reserved.data(), fields.m_reserved, header.m_reserved.size());
    return header;
}

} // namespace

SVersion::SVersion(const uint8_t* raw) {
    versionFromRaw(*this, raw);
}

bool readHeader(wxInputStream& stream, SBINHeader& header) {
    // Starting from the caller's values is what lets a read that stops early leave the remaining
    // fields as they were.
    DODIHeader fields = toContainer(header);
    const bool complete = fields.ReadFields(stream, [](uint32_t version) { return version != 0; });
    // The short form has no CRC among its 24 bytes, so the footer supplies it; a truncated header
    // skips this step.
    if (complete && fields.m_headerVersion == 0) {
        Quarn::FileStream::DODIFooter footer;
        footer.Read(stream);
        fields.m_crc = footer.m_crc;
    }
    header = fromContainer(fields);
    return complete;
}

bool writeHeader(wxOutputStream& stream, const SBINHeader& header) {
    const auto bytes = toContainer(header).ToBytes();
    const size_t size = header.m_formatVersion > 0 ? DODIHeader::kSize1 : DODIHeader::kSize0;
    return stream.Write(bytes.data(), size).LastWrite() == size;
}

void versionFromRaw(SVersion& version, const uint8_t* raw) {
    // Bytes 0x00 0x66 give 102, so format 1, revision 2; the largest word, 65535, gives format
    // 655, revision 35.
    const unsigned int word = static_cast<unsigned int>(raw[0]) << 8 | raw[1];
    version.m_format = static_cast<uint16_t>(word / 100);
    version.m_revision = static_cast<uint16_t>(word % 100);
}

void versionToRaw(const SVersion& version, uint8_t* raw) {
    // The modulo stops a large revision from carrying into the format: format 1, revision 205
    // stores 105 and reads back as 1 and 5.
    const auto word = static_cast<uint16_t>(version.m_format * 100u + version.m_revision % 100u);
    raw[0] = static_cast<uint8_t>(word >> 8);
    raw[1] = static_cast<uint8_t>(word);
}

bool versionFromFile(SVersion& version, const std::string& path) {
    wxLogNull quiet; // a file that cannot be opened is answered with false
    wxFFileInputStream stream(wxString(path.c_str(), *wxConvFileName), "rb");
    if (!stream.IsOk())
        return false;
    SBINHeader header;
    uint8_t lead[4];
    // readHeader must run first, since it moves the stream to the data. The version is assigned
    // only after both reads succeed, so a false return leaves it untouched.
    if (!readHeader(stream, header) || stream.Read(lead, sizeof lead).LastRead() != sizeof lead)
        return false;
    versionFromRaw(version, lead + 2);
    return true;
}

std::string to_string(const SBINHeader& header) {
    std::ostringstream text;
    // The tags have no terminator, hence the explicit length. std::hex stays in force until
    // changed, so std::dec has to precede the decimal version.
    text << "{m_formatTag: " << std::string(header.m_formatTag.data(), 4)
         << ", m_formatVersion: " << header.m_formatVersion
         << ", m_binTag: " << std::string(header.m_binTag.data(), 4) << ", m_bank: " << header.m_bank
         << ", m_entry: " << header.m_entry << ", m_category: 0x" << std::hex << header.m_category << std::dec
         << ", m_binVersion: " << header.m_binVersion << ", m_binCRC: 0x" << std::hex << header.m_binCRC
         << "}";
    return text.str();
}

SBINHeader withPlaceOf(SBINHeader header, const SBINHeader& program) {
    header.m_bank = program.m_bank;
    header.m_entry = program.m_entry;
    header.m_category = program.m_category;
    return header;
}

std::string to_string(const SVersion& version) {
    return "format: " + std::to_string(version.m_format) + ", rev: " + std::to_string(version.m_revision);
}

} // namespace file_header
