#pragma once

#include <wx/string.h>

#include <cstdint>

namespace Quarn::ProtocolManager {

// Why one queue entry failed: a status line, and the caption and body of the error dialog.
struct SQueueError {
    wxString message;
    wxString title;
    wxString text;
};

// One step of a protocol-manager job. Execute answers 0 when the step was started (or
// done) and non-zero when it was refused, after filling the error record.
class CQueueEntry {
public:
    virtual ~CQueueEntry() = default;
    virtual int32_t Execute() = 0;
    // Whether the step is finished when Execute returns; otherwise it waits for a completion.
    virtual bool WasSynchronous() const = 0;

    const SQueueError& GetError() const { return m_error; }

protected:
    SQueueError m_error;
};

} // namespace Quarn::ProtocolManager
