#pragma once

#include "lib/foundation/widget/Wildcard.h"

#include <wx/filedlg.h>

namespace Quarn::Widget {

// Resumes the application's processing of queued events when it ends, if it was told to.
class CScopedEventBlock {
public:
    explicit CScopedEventBlock(bool resume) : m_resume(resume) {}
    ~CScopedEventBlock();
    CScopedEventBlock(const CScopedEventBlock&) = delete;
    CScopedEventBlock& operator=(const CScopedEventBlock&) = delete;

private:
    bool m_resume;
};

// The toolkit's file dialog, given its filter as a wildcard; an open dialog lists the
// extensions in any case, a save dialog always answers a name with an accepted extension.
class CFileDialog : public wxFileDialog {
public:
    enum EEventLoop { kProcessEvents = 0, kSuspendEvents = 1 };

    CFileDialog(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                const wxString& defaultFile, const CWildcard& wildcard, long style = wxFD_OPEN,
                const wxPoint& pos = wxDefaultPosition);

    int ShowModal() override { return wxFileDialog::ShowModal(); }
    int ShowModal(EEventLoop loop);
    wxString GetPath() const override;

    // A save dialog's answer: the chosen path, with the wildcard's first extension
    // appended unless the wildcard accepts the path's own extension.
    static wxString CorrectSavePath(const wxString& path, const CWildcard& wildcard);

private:
    CWildcard m_wildcard;
    bool m_save;
};

} // namespace Quarn::Widget
