#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

namespace Quarn::Widget {

// A file-dialog filter: a description and the extensions it accepts, each once
// (compared without regard to case).
class CWildcard {
public:
    CWildcard() = default;
    CWildcard(const wxString& description, const wxString& ext) : m_description(description) { AddExt(ext); }
    CWildcard(const wxString& description, const wxString& ext, const wxString& ext2)
        : CWildcard(description, ext) {
        AddExt(ext2);
    }

    void SetDescription(const wxString& description) { m_description = description; }
    const wxString& GetDescription() const { return m_description; }
    void AddExt(const wxString& ext) {
        if (!Contains(ext))
            m_extensions.Add(ext);
    }
    bool Contains(const wxString& ext) const { return m_extensions.Index(ext, false) != wxNOT_FOUND; }
    const wxArrayString& GetExtensions() const { return m_extensions; }
    // The first extension; empty when there is none.
    wxString GetExt() const { return m_extensions.empty() ? wxString() : m_extensions[0]; }
    // The toolkit's filter text: "Sample (*.vsmp;*.vsmp3)|*.vsmp;*.vsmp3"; empty without extensions.
    wxString GetFormatted() const {
        if (m_extensions.empty())
            return wxString();
        wxString patterns;
        for (const wxString& ext : m_extensions)
            patterns += (patterns.empty() ? "*." : ";*.") + ext;
        return (m_description.empty() ? wxString() : m_description + " ") + "(" + patterns + ")|" + patterns;
    }

private:
    wxString m_description;
    wxArrayString m_extensions;
};

// The filter text a chooser hands the toolkit. GTK matches patterns case-sensitively,
// so an open chooser spells each pattern to match any case ("*.[wW][aA][vV]") and lists
// Tone.WAV beside tone.wav. A save chooser keeps its patterns: the toolkit takes the
// extension it appends to a typed name from them.
wxString ChooserFilter(const wxString& filter, bool save);

} // namespace Quarn::Widget
