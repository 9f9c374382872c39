#pragma once

#include "Src/Framework/Progress.h"
#include "app/singlepage/Status.h"

#include <wx/event.h>

namespace TestSupport {

// Hands the global progress's state events to the status machine, as the single page does.
class CStatusForwarder : public wxEvtHandler {
public:
    explicit CStatusForwarder(Status::CStatus& status) : m_status(status) {
        Bind(wxEVT_APPSTATE, [this](CEventAppState& event) { m_status.OnEvent(event); });
    }

private:
    Status::CStatus& m_status;
};

} // namespace TestSupport
