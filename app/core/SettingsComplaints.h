#pragma once

// What the toolkit says while its store parses a settings file, its log messages and its
// assertions, kept from the user: a file the store complains of is refused like any other
// (SettingsStore.h), with the one warning that names it in the program's words.

#include <wx/debug.h>
#include <wx/log.h>

namespace Quarn::Settings {

// Takes the toolkit's log and assertions on this thread while it lives, then gives them back.
class CToolkitComplaints : public wxLog {
public:
    CToolkitComplaints();
    ~CToolkitComplaints() override;
    CToolkitComplaints(const CToolkitComplaints&) = delete;
    CToolkitComplaints& operator=(const CToolkitComplaints&) = delete;

    // What the first complaint says is wrong, in the toolkit's words without the place it
    // names (the store reads a text, not the file, and counts that text's lines); empty when
    // there was none.
    const wxString& First() const { return m_first; }

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override;

private:
    static void OnAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                            const wxString& msg);

    void Note(const wxString& text);

    wxLog* m_previousTarget;
    wxAssertHandler_t m_previousHandler;
    bool m_logging;
    wxString m_first;
};

} // namespace Quarn::Settings
