#pragma once

#include <wx/string.h>

namespace Quarn::FileSystem {

// A file name extension without the dot. Kept as given; compared without regard to case.
// An empty text means no extension; "*" stands for every extension.
class CFileExtension {
public:
    CFileExtension() = default;
    CFileExtension(const wxString& text) : m_text(text) {}

    bool operator==(const CFileExtension& other) const {
        return m_text.length() == other.m_text.length() && m_text.CmpNoCase(other.m_text) == 0;
    }
    bool operator!=(const CFileExtension& other) const { return !(*this == other); }

    wxString GetString() const { return m_text; }
    static CFileExtension S_GetAllExtensions() { return CFileExtension("*"); }

private:
    wxString m_text;
};

// The extensions of the instrument files.
static const CFileExtension FileExtension_kVPNO("vpno"); // piano sounds
static const CFileExtension FileExtension_kVSP("vsp");   // files in the TVSP container
static const CFileExtension FileExtension_kVSMP("vsmp"); // sample files, first format generation
static const CFileExtension FileExtension_kVSMP3("vsmp3");
static const CFileExtension FileExtension_kVSMP4("vsmp4");
static const CFileExtension FileExtension_kVPIP("vpip"); // pipe sounds
static const CFileExtension FileExtension_kVPDL("vpdl"); // pedal noises

} // namespace Quarn::FileSystem
