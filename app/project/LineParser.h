#pragma once

#include <wx/string.h>

#include <cstdint>

namespace Project {

// Walks the text of a project file forward, character by character.
class CLineParser {
public:
    explicit CLineParser(const wxString* text) : m_text(text) {}

    // The next character and one step on, or 0 at the end of the text (where it stays).
    wxUniChar GetNextChar();
    // The characters up to the next line feed, without it and without any
    // carriage return. At the end of the text: an empty line, again and again.
    wxString GetNextLine();
    bool IsAtEnd() const { return m_pos >= static_cast<int64_t>(m_text->length()); }

private:
    const wxString* m_text;
    int64_t m_pos = 0;
};

} // namespace Project
