#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>

namespace Quarn::FileSystem {

// The four-character type code of an instrument file: the first four characters of
// its extension ("vsmp4" is of type "vsmp"). Packs into 32 bits, first character in
// the most significant byte, for the wire protocol and the file containers. Compared
// exactly (case matters). Type codes are ASCII; a text with any other character among
// its first four gives the invalid (all zero) type.
class CFileType {
public:
    CFileType() { Init(); }
    CFileType(const wxString& text);
    CFileType(unsigned int code);

    void Init() { m_chars.fill(0); }

    bool operator==(const CFileType& other) const { return m_chars == other.m_chars; }
    bool operator!=(const CFileType& other) const { return !(*this == other); }

    wxString GetString() const;
    unsigned int GetType() const { return Ext2Type(m_chars.data()); }
    // The four bytes of the type, zero padded (as the containers store them).
    const char* GetChars() const { return m_chars.data(); }

    static unsigned int Ext2Type(const char* fourBytes);
    static unsigned int Ext2Type(const wxString& text);
    static wxString Type2Ext(unsigned int code);
    static CFileType S_GetAllTypes() { return CFileType(wxString("*")); }

    static const CFileType s_kInvalid;
    static const CFileType s_kVPNO;
    static const CFileType s_kVSP;
    static const CFileType s_kVSMP;
    static const CFileType s_kVPIP;
    static const CFileType s_kVPDL;

private:
    // Four characters and a terminating zero, so the code always reads as a text.
    std::array<char, 5> m_chars;
};

} // namespace Quarn::FileSystem
