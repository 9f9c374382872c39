#include "lib/foundation/filesystem/FileType.h"

#include <algorithm>

namespace Quarn::FileSystem {

const CFileType CFileType::s_kInvalid;
const CFileType CFileType::s_kVPNO(wxString("vpno"));
const CFileType CFileType::s_kVSP(wxString("vsp"));
const CFileType CFileType::s_kVSMP(wxString("vsmp"));
const CFileType CFileType::s_kVPIP(wxString("vpip"));
const CFileType CFileType::s_kVPDL(wxString("vpdl"));

CFileType::CFileType(const wxString& text) {
    Init();
    // Only the characters taken must be ASCII; what follows them plays no part.
    const wxString taken = text.Left(4);
    for (wxUniChar c : taken)
        if (!c.IsAscii())
            return;
    for (size_t i = 0; i < taken.length(); ++i)
        m_chars[i] = static_cast<char>(taken[i].GetValue());
}

CFileType::CFileType(unsigned int code) {
    Init();
    for (int i = 0; i < 4; ++i)
        m_chars[i] = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
    // The text ends at the first zero byte; what follows it is not part of the type.
    for (int i = 0; i < 4; ++i)
        if (m_chars[i] == 0)
            std::fill(m_chars.begin() + i, m_chars.end(), 0);
}

wxString CFileType::GetString() const {
    // Latin-1 keeps every byte of a code that came from outside as one character.
    return wxString(m_chars.data(), wxConvISO8859_1);
}

unsigned int CFileType::Ext2Type(const char* fourBytes) {
    unsigned int code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | static_cast<unsigned char>(fourBytes[i]);
    return code;
}

unsigned int CFileType::Ext2Type(const wxString& text) {
    return CFileType(text).GetType();
}

wxString CFileType::Type2Ext(unsigned int code) {
    return CFileType(code).GetString();
}

} // namespace Quarn::FileSystem
