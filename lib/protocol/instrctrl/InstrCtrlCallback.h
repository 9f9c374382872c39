#pragma once

#include "lib/protocol/instrctrl/InstrCtrlMessages.h"
#include "lib/protocol/instrctrl/StrokeEvent.h"

#include <wx/string.h>

namespace Quarn::Protocol::InstrCtrl {

// Receives the results of the instrument-control client's timed requests and the
// strokes the instrument plays.
class IInstrCtrl {
public:
    virtual void InstrCtrl_OnMessageSent(Dufa::Protocol::InstrCtrl::EResult result, wxString text) = 0;
    virtual void InstrCtrl_OnStroke(CStrokeEvent& event) = 0;
    virtual ~IInstrCtrl() = default;
};

} // namespace Quarn::Protocol::InstrCtrl
