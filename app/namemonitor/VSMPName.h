#pragma once

#include "lib/codec/VeskSmp.h"

#include <wx/string.h>

#include <cstdint>

namespace NameMonitor {

// A sample-file name split into main, sub and aux names, with the format generation and
// revision its suffix gives (" v2" format 1 revision 20, " 2.3" format 2 revision 30,
// " 3.25" format 3 revision 25). The editor's own reading of names, which the pages use; the
// codec reads names with a splitter of its own (Quarn::Codec::Util::SmpName_Split).
class CVSMPName {
public:
    explicit CVSMPName(const wxString& name);

    const wxString& GetName() const { return m_name; }
    const wxString& GetMainName() const { return m_main; }
    const wxString& GetSubName() const { return m_sub; }
    const wxString& GetAuxName() const { return m_aux; }
    Dufa::VeskSmp::EFormat GetFormat() const { return m_format; }
    uint32_t GetRevision() const { return m_revision; }

    // The name of the parts for the format generation; "ERROR" for a format other than 1 to 4.
    // Formats 3 and 4 leave the sub name out.
    static wxString GetProjectName(Dufa::VeskSmp::EFormat format, const wxString& main, const wxString& sub,
                                   const wxString& aux, uint32_t revision);

private:
    void SplitSuffix();

    wxString m_name;
    wxString m_main;
    wxString m_sub;
    wxString m_aux;
    Dufa::VeskSmp::EFormat m_format = Dufa::VeskSmp::kFormatNone;
    uint32_t m_revision = 0;
};

} // namespace NameMonitor
