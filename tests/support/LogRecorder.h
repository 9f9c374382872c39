#pragma once

#include <wx/log.h>

#include <vector>

namespace TestSupport {

// Keeps what the toolkit logs while it lives, in place of the log target it found.
class CLogRecorder : public wxLog {
public:
    CLogRecorder();
    ~CLogRecorder() override;
    CLogRecorder(const CLogRecorder&) = delete;
    CLogRecorder& operator=(const CLogRecorder&) = delete;

    // Every message logged so far, in order.
    const std::vector<wxString>& Messages();

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { m_messages.push_back(text); }

private:
    wxLog* m_previous;
    std::vector<wxString> m_messages;
};

} // namespace TestSupport
