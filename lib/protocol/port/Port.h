#pragma once

#include "lib/foundation/BitStream.h"
#include "lib/protocol/port/PortTypes.h"

#include <wx/string.h>

#include <array>

namespace Dufa::Port {

class CPortBase;

// One protocol family; it registers itself in its port's slot at its protocol id.
class CProtocolBase {
public:
    CProtocolBase(CPortBase* port, unsigned int version);
    virtual ~CProtocolBase() = default;

    virtual void OnSendDone(int transactionId) {}
    virtual void OnReceive(const CBitStreamI& in, const SInfoI& info) = 0;
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnError(const SResult& result) {}
    virtual EProtocolID GetProtocolID() const = 0;

    // Written into every frame this protocol sends; selects the version-dependent layouts.
    unsigned int GetVersion() const { return m_version; }
    void SetVersion(unsigned int version) { m_version = version; }
    CPortBase* GetPort() const { return m_port; }

    int Send(const CBitStreamO& out);
    int SendAsync(const CBitStreamO& out);
    int Reply(const CBitStreamO& out);
    int ReplyAsync(const CBitStreamO& out);
    void ReplyVoid();
    void MsgProlog(CBitStreamO* out, unsigned int messageId, SInfoO* info) const;
    void MsgEpilog(CBitStreamO* out) const;
    void MsgProlog(const CBitStreamI& in, unsigned int messageId, SInfoI* info) const;
    unsigned int MsgEpilog(const CBitStreamI& in) const;
    wxString GetErrorString(const SResult& result) const;

private:
    unsigned int m_version;
    CPortBase* m_port;
};

// Fills every empty slot; swallows whatever reaches it.
class CProtocolDummy : public CProtocolBase {
public:
    CProtocolDummy() : CProtocolBase(nullptr, 0) {}
    void OnReceive(const CBitStreamI& in, const SInfoI& info) override {}
    EProtocolID GetProtocolID() const override { return kProtocolDummy; }
};

extern CProtocolDummy gDummyProtocol;

// A transport with sixteen protocol slots; the framing is supplied by a derived port.
class CPortBase {
public:
    CPortBase();
    virtual ~CPortBase() = default;
    CPortBase(const CPortBase&) = delete;
    CPortBase& operator=(const CPortBase&) = delete;

    virtual void RegisterProtocol(CProtocolBase* protocol);
    virtual void UnregisterProtocol(CProtocolBase* protocol);
    // Checks one received frame and hands it to its protocol; answers a port code.
    virtual int OnReceive(const CBitStreamI& in) = 0;
    virtual int Send(CProtocolBase* protocol, const CBitStreamO& out) = 0;
    virtual int SendAsync(CProtocolBase* protocol, const CBitStreamO& out) = 0;
    virtual int Reply(CProtocolBase* protocol, const CBitStreamO& out) = 0;
    virtual int ReplyAsync(CProtocolBase* protocol, const CBitStreamO& out) = 0;
    virtual void ReplyVoid() = 0;
    virtual unsigned int GetPrologSize() const = 0;
    virtual unsigned int GetEpilogSize() const = 0;
    virtual unsigned int GetType() const = 0;
    virtual unsigned int GetPeerRecvBufferSize() const = 0;
    virtual wxString GetNativeErrorString(const SResult& result) = 0;
    virtual void MsgProlog(const CProtocolBase* protocol, CBitStreamO* out, unsigned int messageId,
                           SInfoO* info) = 0;
    virtual void MsgEpilog(const CProtocolBase* protocol, CBitStreamO* out) = 0;
    virtual void MsgProlog(const CProtocolBase* protocol, const CBitStreamI& in, unsigned int messageId,
                           SInfoI* info) = 0;
    virtual unsigned int MsgEpilog(const CProtocolBase* protocol, const CBitStreamI& in) = 0;

    bool IsProtocolRegistered(EProtocolID id) const;
    bool IsProtocolHandlerRegistered(const CProtocolBase* protocol) const;
    unsigned int GetProtocolVersion(EProtocolID id) const;
    void OnOpen();
    void OnClose();
    void OnError(const SResult& result);
    wxString GetErrorString(const SResult& result);

protected:
    // The protocol in the slot of an id (0 to 15).
    CProtocolBase* GetSlot(unsigned int id) const { return m_slots[id]; }
    // Records the header of a frame that passed the checks and hands the frame to its slot.
    void Dispatch(const CBitStreamI& in, const SInfoI& info);
    const SInfoI& GetLastInfo() const { return m_info; }

private:
    std::array<CProtocolBase*, kSlotCount> m_slots;
    SInfoI m_info;
};

} // namespace Dufa::Port
