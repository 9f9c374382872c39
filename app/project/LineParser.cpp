/*
 * Steps through a text by byte position and hands it out as decoded characters or whole lines.
 * Both ways advance the same m_pos, so calls can be mixed.
 */
#include "app/project/LineParser.h"

#include <algorithm>
#include <cstring>

namespace Project {

namespace {

// The length of the UTF-8 sequence a byte starts.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0)
        return 4;
    return lead >= 0xE0 ? 3 : 2;
}

} // namespace

wxString CLineParser::Decode(std::string_view bytes) {
    // Pure ASCII takes the simpler conversion; a single byte with the high bit set sends the whole
    // piece through UTF-8.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    return ascii ? wxString::FromAscii(bytes.data(), bytes.size())
                 : wxString::FromUTF8(bytes.data(), bytes.size());
}

wxUniChar CLineParser::GetNextChar() {
    if (IsAtEnd())
        return wxUniChar(0);
    const auto start = static_cast<size_t>(m_pos);
    // A sequence cut off by the end of the text is shortened, so a three-byte lead with one byte
    // left reads just that byte.
    const size_t length =
        std::min(SequenceLength(static_cast<unsigned char>((*m_text)[start])), m_text->size() - start);
    m_pos += static_cast<int64_t>(length);
    const wxString character = Decode(std::string_view(m_text->data() + start, length));
    return character.empty() ? wxUniChar(0) : character[0];
}

wxString CLineParser::GetNextLine() {
    return Decode(GetNextLineBytes());
}

std::string_view CLineParser::GetNextLineBytes() {
    if (IsAtEnd())
        return {};
    const char* start = m_text->data() + m_pos;
    const size_t rest = m_text->size() - static_cast<size_t>(m_pos);
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', rest));
    const size_t length = feed ? static_cast<size_t>(feed - start) : rest;
    m_pos += static_cast<int64_t>(feed ? length + 1 : length);
    // Without a carriage return the view points into the text itself; otherwise into m_line, which
    // the next such line overwrites.
    if (std::memchr(start, '\r', length) == nullptr)
        return {start, length};
    m_line.assign(start, length);
    m_line.erase(std::remove(m_line.begin(), m_line.end(), '\r'), m_line.end());
    return m_line;
}

} // namespace Project
