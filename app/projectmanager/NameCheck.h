#pragma once

#include <wx/string.h>

// Whether a name is taken.
class IGetGlobalName {
public:
    virtual ~IGetGlobalName() = default;
    virtual bool DoesExist(const wxString& name) const = 0;
};

// A project name is taken in a folder when a folder of that name or a file of
// that name with the extension lies there. The name joins the folder only
// through the file-name sanitiser.
class CCheckName : public IGetGlobalName {
public:
    CCheckName(const wxString& folder, const wxString& extension);
    bool DoesExist(const wxString& name) const override;

private:
    wxString m_folder;
    wxString m_extension;
};

// The name a project's files and its sample on the instrument take of a name: accents folded,
// every other character outside ASCII "_", safe as a file name, cut to what the instrument keeps
// of a sample's name, and without the blanks such a cut leaves at its end.
wxString S_GetKeptName(const wxString& name);
