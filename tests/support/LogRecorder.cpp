/*
 * Puts itself in as the wxWidgets log target and restores the earlier one; reading flushes
 * buffered messages first.
 */
#include "tests/support/LogRecorder.h"

namespace TestSupport {

CLogRecorder::CLogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}

CLogRecorder::~CLogRecorder() {
    wxLog::SetActiveTarget(m_previous);
}

const std::vector<wxString>& CLogRecorder::Messages() {
    wxLog::FlushActive();
    return m_messages;
}

} // namespace TestSupport
