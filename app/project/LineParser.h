#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Project {

// Walks the UTF-8 text of a project file forward. The text must be valid UTF-8.
class CLineParser {
public:
    explicit CLineParser(const std::string* text) : m_text(text) {}

    // The next character and one step on, or 0 at the end of the text (where it stays).
    wxUniChar GetNextChar();
    // The characters up to the next line feed, without it and without any
    // carriage return. At the end of the text: an empty line, again and again.
    wxString GetNextLine();
    // The same line as UTF-8 bytes, valid until the next call.
    std::string_view GetNextLineBytes();
    bool IsAtEnd() const { return m_pos >= static_cast<int64_t>(m_text->size()); }

    // UTF-8 bytes as text.
    static wxString Decode(std::string_view bytes);

private:
    const std::string* m_text;
    int64_t m_pos = 0;  // in bytes
    std::string m_line; // a line whose carriage returns were taken out
};

} // namespace Project
