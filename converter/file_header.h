#pragma once

#include <array>
#include <cstdint>
#include <string>

class wxInputStream;
class wxOutputStream;

// The TBIN header of a program file and the program version that the program data
// carries in its bytes 2 and 3.
namespace file_header {

using STag = std::array<char, 4>;

// A tag from its four letters, as in makeTag("vk4p").
constexpr STag makeTag(const char (&text)[5]) {
    return {text[0], text[1], text[2], text[3]};
}

// The header as it lies in the file (all integers little-endian there). Format version 0
// is the 24-byte short form whose file ends in a CRC-16 of everything before it, kept
// here in m_binCRC; any other format version reads the 44-byte long form with the
// CRC-32 of the program data, though only a positive one is written long.
struct SBINHeader {
    STag m_formatTag = makeTag("TBIN");
    int32_t m_formatVersion = 0;
    STag m_binTag = {};
    uint16_t m_bank = 0;
    int16_t m_entry = 0;
    uint32_t m_category = 0;
    uint32_t m_binVersion = 0;
    uint32_t m_binCRC = 0;
    std::array<uint8_t, 16> m_reserved = {};

    constexpr SBINHeader() = default;
    constexpr SBINHeader(int32_t formatVersion, STag binTag, uint16_t bank, uint16_t entry, uint32_t category,
                         uint32_t binVersion)
        : m_formatVersion(formatVersion), m_binTag(binTag), m_bank(bank),
          m_entry(static_cast<int16_t>(entry)), m_category(category), m_binVersion(binVersion) {}

    bool operator==(const SBINHeader&) const = default;
};
static_assert(sizeof(SBINHeader) == 44);

// Format number and revision. The raw word holds format * 100 + revision in two bytes,
// high byte first; the functions below take a pointer to those two bytes.
struct SVersion {
    uint16_t m_format = 0;
    uint16_t m_revision = 0;

    constexpr SVersion() = default;
    constexpr SVersion(uint16_t format, uint16_t revision) : m_format(format), m_revision(revision) {}
    explicit SVersion(const uint8_t* raw);

    bool operator==(const SVersion&) const = default;
};

// Reads a header from the stream's position (the start of the file), testing nothing:
// the long form for any format version but 0, and for 0 the CRC-16 from the file's
// last two bytes (0 when they cannot be read), the stream left on the first data
// byte. False when the file ends inside the header; the fields not read keep their values.
bool readHeader(wxInputStream& stream, SBINHeader& header);
// Writes the header as the record holds it, computing nothing; false when a write fails.
bool writeHeader(wxOutputStream& stream, const SBINHeader& header);

void versionFromRaw(SVersion& version, const uint8_t* raw);
// Keeps the revision modulo 100 and the low 16 bits of the word.
void versionToRaw(const SVersion& version, uint8_t* raw);

// The version of a program file, read without loading it. False when the file cannot
// be opened or is too short to hold its header and the version word.
bool versionFromFile(SVersion& version, const std::string& path);

// The header with the bank, entry and category of the program's header: a converted or
// upgraded program keeps its place and category under its new layout's header.
SBINHeader withPlaceOf(SBINHeader header, const SBINHeader& program);

std::string to_string(const SBINHeader& header);
std::string to_string(const SVersion& version);

} // namespace file_header
