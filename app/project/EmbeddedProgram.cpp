/*
 * Stores a byte buffer as its size and a text of hexadecimal digits, and builds it again on
 * reading. A line that cannot be read is returned as a failure, while a size and text that do not
 * fit each other only leave the buffer empty.
 */
#include "app/project/EmbeddedProgram.h"

#include "app/project/FileBlock.h"

#include <optional>

namespace Project {

namespace {

constexpr int32_t kMaxBufferSize = 1023;

std::optional<uint8_t> HexDigit(wxUniChar c) {
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c.GetValue() - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c.GetValue() - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c.GetValue() - 'A' + 10);
    return std::nullopt;
}

// The bytes of a text of two hexadecimal digits each, or nothing when any pair is not one.
std::optional<std::vector<uint8_t>> ParseHex(const wxString& text, size_t size) {
    // The caller makes sure that the text holds two digits per byte; the indexing below relies on
    // it.
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        const auto high = HexDigit(text[2 * i]);
        const auto low = HexDigit(text[2 * i + 1]);
        if (!high || !low)
            return std::nullopt;
        // The high digit comes first: "3f" gives 3 << 4 | 15, which is 63.
        bytes[i] = static_cast<uint8_t>(*high << 4 | *low);
    }
    return bytes;
}

} // namespace

uint8_t* CEmbeddedProgram::InitBuffer(uint64_t size) {
    m_buffer.assign(size, 0);
    return m_buffer.data();
}

void CEmbeddedProgram::SetBuffer(const uint8_t* bytes, uint64_t size) {
    // The bytes must not lie inside m_buffer itself, which assign overwrites.
    m_buffer.assign(bytes, bytes + size);
    Modify_SetChanged(true);
}

EFileResult CEmbeddedProgram::WriteTo(CProjectFile& file) const {
    return WriteBlock(file, "default_params {", [&] {
        wxString hex;
        hex.reserve(m_buffer.size() * 2);
        // Two digits even for small values, 5 as "05", or the length test in ReadFrom would reject
        // the text.
        for (uint8_t byte : m_buffer)
            hex += wxString::Format("%02x", byte);
        return Sequence([&] { return file.Write("m_bufferSize", static_cast<int32_t>(m_buffer.size())); },
                        [&] { return file.Write("m_buffer", hex); });
    });
}

EFileResult CEmbeddedProgram::ReadFrom(CProjectFile& file) {
    int32_t size = 0;
    wxString hex;
    const EFileResult result =
        Sequence([&] { return file.Read("default_params {"); },
                 [&] { return file.Read("m_bufferSize", size); }, [&] { return file.Read("m_buffer", hex); });
    if (result != EFileResult::kSuccess)
        return result;
    m_buffer.clear();
    // The range is tested before the cast, so a negative size never becomes a huge length. Size 3
    // needs exactly 6 digits.
    if (size >= 1 && size <= kMaxBufferSize && hex.length() == 2 * static_cast<size_t>(size)) {
        if (auto bytes = ParseHex(hex, static_cast<size_t>(size)))
            m_buffer = std::move(*bytes);
    }
    // Also reached when the bytes were dropped, so reading goes on behind the block.
    return file.Read("}");
}

} // namespace Project
