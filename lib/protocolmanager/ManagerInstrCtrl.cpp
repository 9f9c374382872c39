// Instrument-control requests: passed to the client only while no run is going on.
#include "lib/protocol/instrctrl/InstrCtrl.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/Manager.h"

namespace Quarn::ProtocolManager {

namespace {

// The client's first two arguments of the note requests.
constexpr int kUnused = 0;

} // namespace

// The gate that the requests below go through. Startup, commands and shutdown all leave m_state
// other than idle, and a request made then is dropped, not kept for later.
Protocol::InstrCtrl::CInstrCtrl* CManager::InstrCtrl_GetSender() const {
    return HasProtocol(kSpecInstrCtrl) && m_state == kIdle ? m_instrCtrl.get() : nullptr;
}

void CManager::InstrCtrl_SendSetFocus(int focus) {
    if (auto* client = InstrCtrl_GetSender())
        client->SendSetFocus(focus);
}

void CManager::InstrCtrl_SendLevel(int note, int value) {
    // With no client to send through, the call simply does nothing and the caller is not told.
    if (auto* client = InstrCtrl_GetSender())
        client->SendLevel(kUnused, kUnused, note, value);
}

void CManager::InstrCtrl_SendTune(int note, int value) {
    if (auto* client = InstrCtrl_GetSender())
        client->SendTune(kUnused, kUnused, note, value);
}

void CManager::InstrCtrl_SendTuneMap(const Dufa::Protocol::InstrCtrl::NoteMap* map) {
    // Both the client and the map must exist; a null map sends nothing. The client is handed a
    // pointer to the map's first note value.
    if (auto* client = InstrCtrl_GetSender(); client && map)
        client->SendTuneMap(kUnused, kUnused, map->data());
}

void CManager::InstrCtrl_SendLevelMap(const Dufa::Protocol::InstrCtrl::NoteMap* map) {
    // Same conditions as for the tune map.
    if (auto* client = InstrCtrl_GetSender(); client && map)
        client->SendLevelMap(kUnused, kUnused, map->data());
}

} // namespace Quarn::ProtocolManager
