#pragma once

#include "lib/protocol/midix/MIDIXEvent.h"
#include "lib/protocol/midix/MIDIXMessages.h"

namespace Quarn::Protocol::MIDIX {

// Receives the answer to the upstream switch and every note event.
class IMIDIX {
public:
    virtual void MIDIX_OnEnableReply(Dufa::Protocol::MIDIX::EResult result) = 0;
    virtual void MIDIX_OnMsg(CMIDIXEvent& event) = 0;
    virtual ~IMIDIX() = default;
};

} // namespace Quarn::Protocol::MIDIX
