#include "lib/protocolmanager/ProtocolSwitches.h"

#include "lib/protocol/instrctrl/InstrCtrl.h"
#include "lib/protocol/midix/MIDIX.h"

namespace Quarn::ProtocolManager {

int32_t CInstrCtrlEnable::Execute() {
    m_client->SendStrokePlayedEnable(m_on);
    return 0;
}

int32_t CMIDIXEnable::Execute() {
    m_client->Enable(m_on);
    return 0;
}

} // namespace Quarn::ProtocolManager
