#include "lib/widget/FileDialog.h"

#include <wx/app.h>
#include <wx/filename.h>

namespace Quarn::Widget {

CScopedEventBlock::~CScopedEventBlock() {
    if (m_resume && wxTheApp) {
        wxTheApp->ResumeProcessingOfPendingEvents();
    }
}

CFileDialog::CFileDialog(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                         const wxString& defaultFile, const CWildcard& wildcard, long style,
                         const wxPoint& pos)
    : wxFileDialog(parent, message, defaultDir, defaultFile,
                   ChooserFilter(wildcard.GetFormatted(), style & wxFD_SAVE), style, pos, wxDefaultSize,
                   "filedlg"),
      m_wildcard(wildcard), m_save(style & wxFD_SAVE) {}

int CFileDialog::ShowModal(EEventLoop loop) {
    const bool suspend = loop == kSuspendEvents && wxTheApp;
    if (suspend) {
        wxTheApp->SuspendProcessingOfPendingEvents();
    }
    CScopedEventBlock resume(suspend);
    return ShowModal();
}

wxString CFileDialog::GetPath() const {
    const wxString path = HasFlag(wxFD_MULTIPLE) ? wxString() : wxFileDialog::GetPath();
    return m_save ? CorrectSavePath(path, m_wildcard) : path;
}

wxString CFileDialog::CorrectSavePath(const wxString& path, const CWildcard& wildcard) {
    if (path.empty() || wildcard.GetExtensions().empty() || wildcard.Contains(wxFileName(path).GetExt())) {
        return path;
    }
    return path + "." + wildcard.GetExt();
}

} // namespace Quarn::Widget
