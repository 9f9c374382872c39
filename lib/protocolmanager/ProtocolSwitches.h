#pragma once

#include "lib/protocolmanager/QueueEntry.h"

namespace Quarn::Protocol::InstrCtrl {
class CInstrCtrl;
}
namespace Quarn::Protocol::MIDIX {
class CMIDIX;
}

namespace Quarn::ProtocolManager {

// Switches the instrument's stroke reports on or off; finished by the client's report
// that the message was sent. Never fails here.
class CInstrCtrlEnable : public CQueueEntry {
public:
    CInstrCtrlEnable(Protocol::InstrCtrl::CInstrCtrl* client, bool on) : m_client(client), m_on(on) {}
    int32_t Execute() override;
    bool WasSynchronous() const override { return false; }

private:
    Protocol::InstrCtrl::CInstrCtrl* m_client;
    bool m_on;
};

// Switches the MIDI-extension upstream on or off; finished by the client's reply.
class CMIDIXEnable : public CQueueEntry {
public:
    CMIDIXEnable(Protocol::MIDIX::CMIDIX* client, bool on) : m_client(client), m_on(on) {}
    int32_t Execute() override;
    bool WasSynchronous() const override { return false; }

private:
    Protocol::MIDIX::CMIDIX* m_client;
    bool m_on;
};

} // namespace Quarn::ProtocolManager
