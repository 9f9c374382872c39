#include "app/core/SettingsComplaints.h"

#include <wx/regex.h>
#include <wx/thread.h>

namespace Quarn::Settings {

namespace {

// The collector the toolkit's assertion handler reports to; one lives at a time.
CToolkitComplaints* g_active = nullptr;

wxLog* SetTarget(wxLog* target) {
    return wxThread::IsMain() ? wxLog::SetActiveTarget(target) : wxLog::SetThreadActiveTarget(target);
}

// The message without the place it names ("file 'name', line 3: ") and without the control
// characters and the blanks at the end of the text it quotes.
wxString WithoutPlace(wxString message) {
    static const wxRegEx place("^file '[^']*'(, line [0-9]+)?: *", wxRE_EXTENDED);
    place.Replace(&message, "", 1);
    wxString text;
    for (const wxUniChar c : message)
        if (c >= 0x20)
            text += c;
    return text.Trim();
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

void CToolkitComplaints::DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) {
    Note(WithoutPlace(message));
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
