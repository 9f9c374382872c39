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

wxString Decode(const char* bytes, size_t length) {
    const bool ascii = std::all_of(bytes, bytes + length, [](char c) { return (c & 0x80) == 0; });
    return ascii ? wxString::FromAscii(bytes, length) : wxString::FromUTF8(bytes, length);
}

} // namespace

wxUniChar CLineParser::GetNextChar() {
    if (IsAtEnd())
        return wxUniChar(0);
    const auto start = static_cast<size_t>(m_pos);
    const size_t length =
        std::min(SequenceLength(static_cast<unsigned char>((*m_text)[start])), m_text->size() - start);
    m_pos += static_cast<int64_t>(length);
    const wxString character = Decode(m_text->data() + start, length);
    return character.empty() ? wxUniChar(0) : character[0];
}

wxString CLineParser::GetNextLine() {
    if (IsAtEnd())
        return wxString();
    const char* start = m_text->data() + m_pos;
    const size_t rest = m_text->size() - static_cast<size_t>(m_pos);
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', rest));
    const size_t length = feed ? static_cast<size_t>(feed - start) : rest;
    m_pos += static_cast<int64_t>(feed ? length + 1 : length);
    if (std::memchr(start, '\r', length) == nullptr)
        return Decode(start, length);
    std::string line(start, length);
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    return Decode(line.data(), line.size());
}

} // namespace Project
