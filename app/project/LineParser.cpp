#include "app/project/LineParser.h"

namespace Project {

wxUniChar CLineParser::GetNextChar() {
    if (IsAtEnd())
        return wxUniChar(0);
    return (*m_text)[static_cast<size_t>(m_pos++)];
}

wxString CLineParser::GetNextLine() {
    wxString line;
    while (!IsAtEnd()) {
        const wxUniChar c = (*m_text)[static_cast<size_t>(m_pos++)];
        if (c == '\n')
            break;
        if (c != '\r')
            line += c;
    }
    return line;
}

} // namespace Project
