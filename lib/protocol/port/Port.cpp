/*
 * Connects protocols with the port that carries their frames. A protocol hands its sending and
 * framing calls to the port along with itself, and the port finds the receiver of a frame in a
 * table indexed by protocol id. Empty slots hold one shared dummy, so opening, closing, errors and
 * received frames reach every slot without a null check.
 */
#include "lib/protocol/port/Port.h"

namespace Dufa::Port {

CProtocolDummy gDummyProtocol;

CProtocolBase::CProtocolBase(CPortBase* port, unsigned int version) : m_version(version), m_port(port) {}

int CProtocolBase::Send(const CBitStreamO& out) {
    return m_port->Send(this, out);
}

int CProtocolBase::SendAsync(const CBitStreamO& out) {
    return m_port->SendAsync(this, out);
}

int CProtocolBase::Reply(const CBitStreamO& out) {
    return m_port->Reply(this, out);
}

int CProtocolBase::ReplyAsync(const CBitStreamO& out) {
    return m_port->ReplyAsync(this, out);
}

void CProtocolBase::ReplyVoid() {
    m_port->ReplyVoid();
}

void CProtocolBase::MsgProlog(CBitStreamO* out, unsigned int messageId, SInfoO* info) const {
    m_port->MsgProlog(this, out, messageId, info);
}

void CProtocolBase::MsgEpilog(CBitStreamO* out) const {
    m_port->MsgEpilog(this, out);
}

void CProtocolBase::MsgProlog(const CBitStreamI& in, unsigned int messageId, SInfoI* info) const {
    m_port->MsgProlog(this, in, messageId, info);
}

unsigned int CProtocolBase::MsgEpilog(const CBitStreamI& in) const {
    return m_port->MsgEpilog(this, in);
}

wxString CProtocolBase::GetErrorString(const SResult& result) const {
    return m_port->GetErrorString(result);
}

CPortBase::CPortBase() {
    m_slots.fill(&gDummyProtocol);
}

// The newest registration for an id replaces the one before it, and an id outside the table is
// ignored. The port stores the bare pointer, so the protocol must unregister before it is
// destroyed.
void CPortBase::RegisterProtocol(CProtocolBase* protocol) {
    const unsigned int id = protocol->GetProtocolID();
    if (id < kSlotCount)
        m_slots[id] = protocol;
}

void CPortBase::UnregisterProtocol(CProtocolBase* protocol) {
    // GetProtocolID is virtual, so this has to run while the part of the object that overrides it
    // still exists, as in the derived destructor.
    const unsigned int id = protocol->GetProtocolID();
    if (id < kSlotCount)
        m_slots[id] = &gDummyProtocol;
}

bool CPortBase::IsProtocolRegistered(EProtocolID id) const {
    return id < kSlotCount && m_slots[id] != &gDummyProtocol;
}

bool CPortBase::IsProtocolHandlerRegistered(const CProtocolBase* protocol) const {
    if (protocol == nullptr)
        return false;
    for (const CProtocolBase* slot : m_slots)
        if (slot == protocol)
            return true;
    return false;
}

// A missing protocol answers 0, as does a registered one of version 0; IsProtocolRegistered tells
// them apart.
unsigned int CPortBase::GetProtocolVersion(EProtocolID id) const {
    return IsProtocolRegistered(id) ? m_slots[id]->GetVersion() : 0;
}

void CPortBase::OnOpen() {
    for (CProtocolBase* slot : m_slots)
        slot->OnOpen();
}

void CPortBase::OnClose() {
    for (CProtocolBase* slot : m_slots)
        slot->OnClose();
}

void CPortBase::OnError(const SResult& result) {
    for (CProtocolBase* slot : m_slots)
        slot->OnError(result);
}

wxString CPortBase::GetErrorString(const SResult& result) {
    // The texts follow the order of the codes from kPortFailure to kUnknownMessage; a code added
    // between them needs its text at the same place. Codes outside that range go to the port's own
    // lookup.
    static const char* const kTexts[] = {"Port failure",     "Message CRC error",     "Buffer size error",
                                         "Unknown protocol", "Unregistered protocol", "Send failed",
                                         "Unknown message"};
    if (result.code >= kPortFailure && result.code <= kUnknownMessage)
        return kTexts[result.code - kPortFailure];
    return GetNativeErrorString(result);
}

void CPortBase::Dispatch(const CBitStreamI& in, const SInfoI& info) {
    // The protocol is given the port's copy, so m_info describes the frame when its handling
    // begins.
    m_info = info;
    m_slots[info.protocolId]->OnReceive(in, m_info);
}

} // namespace Dufa::Port
