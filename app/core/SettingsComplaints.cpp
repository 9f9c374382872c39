#include "app/core/SettingsComplaints.h"

#include <wx/thread.h>

namespace Quarn::Settings {

namespace {

// The collector the toolkit's assertion handler reports to; one lives at a time.
CToolkitComplaints* g_active = nullptr;

wxLog* SetTarget(wxLog* target) {
    return wxThread::IsMain() ? wxLog::SetActiveTarget(target) : wxLog::SetThreadActiveTarget(target);
}

} // namespace

CToolkitComplaints::CToolkitComplaints()
    : m_previousTarget(SetTarget(this)), m_previousHandler(wxSetAssertHandler(&OnAssertion)),
      // A complaint must be heard even where the caller keeps the log quiet.
      m_logging(wxLog::EnableLogging(true)) {
    g_active = this;
}

CToolkitComplaints::~CToolkitComplaints() {
    g_active = nullptr;
    wxLog::EnableLogging(m_logging);
    wxSetAssertHandler(m_previousHandler);
    SetTarget(m_previousTarget);
}

void CToolkitComplaints::DoLogTextAtLevel(wxLogLevel, const wxString& text) {
    Note(text);
}

void CToolkitComplaints::OnAssertion(const wxString&, int, const wxString&, const wxString& cond,
                                     const wxString& msg) {
    if (g_active)
        g_active->Note("an assertion failed: " + (msg.empty() ? cond : msg));
}

void CToolkitComplaints::Note(const wxString& text) {
    if (!m_first.empty())
        return;
    m_first = text.empty() ? wxString("a complaint without words") : text;
    // It ends the refusal's sentence.
    if (m_first.EndsWith("."))
        m_first.RemoveLast();
}

} // namespace Quarn::Settings
