#pragma once

#include "lib/protocol/ctrl/CtrlBase.h"
#include "lib/protocol/port/TimeoutHandler.h"

#include <memory>
#include <vector>

namespace Quarn::Protocol::Ctrl {

// Told once the instrument has said which protocols it speaks.
class ICtrlProtocol {
public:
    enum EResult { kInfoStored = 0, kNoReply = 1 };
    virtual ~ICtrlProtocol() = default;
    virtual void OnProtocolInfo(EResult result) = 0;
};

// The host side of the control protocol: asks the instrument once for its protocol list
// and answers IsSupported and GetVersion from the copy of the reply.
class CCtrlProtocol : public Dufa::Protocol::Ctrl::CCtrlBase, public Port::CTimeoutHandler {
public:
    static constexpr size_t kSendBufferSize = 16384;

    CCtrlProtocol(Dufa::Port::CPortBase* port, ICtrlProtocol* callback);
    ~CCtrlProtocol() override;

    // 0 when the query was sent; 2 while an earlier one waits for its reply.
    int GetProtocolInfoAsync();
    bool IsSupported(Dufa::Port::EProtocolID id) const;
    // 0xFFFFFFFF while no list is stored.
    unsigned int GetVersion(Dufa::Port::EProtocolID id) const;
    void Reset();
    int SendAsyncTimeout(const Dufa::CBitStreamO& out);

    void OnOpen() override;
    void OnClose() override;
    void OnTimeout() override;

    void OnRequest(const Dufa::Protocol::Ctrl::CQryVersion&) override {}
    void OnRequest(const Dufa::Protocol::Ctrl::CQryProtocol&) override {}
    void OnRequest(const Dufa::Protocol::Ctrl::CReqReboot&) override {}
    void OnRequest(const Dufa::Protocol::Ctrl::CReqBoot&) override {}
    void OnRequest(const Dufa::Protocol::Ctrl::CQryVersionSpec&) override {}
    void OnRequest(const Dufa::Protocol::Ctrl::CReqSetSerial&) override {}
    void OnReply(const Dufa::Protocol::Ctrl::CRpyVersion&) override {}
    void OnReply(const Dufa::Protocol::Ctrl::CRpyProtocol& msg) override;
    void OnReply(const Dufa::Protocol::Ctrl::CRpyVersionSpec&) override {}
    void OnReply(const Dufa::Protocol::Ctrl::CAckSetSerial&) override {}

private:
    ICtrlProtocol* m_callback;
    std::vector<unsigned char> m_sendBuffer;
    bool m_queryPending = false;
    // A copy of the last reply; none while no list is valid.
    std::unique_ptr<Dufa::Protocol::Ctrl::CRpyProtocol> m_protocols;
};

} // namespace Quarn::Protocol::Ctrl
