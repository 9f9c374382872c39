#pragma once

#include "lib/protocol/ctrl/CtrlBase.h"
#include "tests/support/siminstrument/SimFamily.h"

namespace TestSupport::Sim {

// The control family: tells the host which protocols the instrument speaks, in which
// versions. The service requests are taken and not answered.
class CSimCtrl : public Dufa::Protocol::Ctrl::CCtrlBase {
public:
    explicit CSimCtrl(SFamilyContext context);

    void OnRequest(const Dufa::Protocol::Ctrl::CQryVersion& msg) override;
    void OnRequest(const Dufa::Protocol::Ctrl::CQryProtocol& msg) override;
    void OnRequest(const Dufa::Protocol::Ctrl::CReqReboot&) override {}
    void OnRequest(const Dufa::Protocol::Ctrl::CReqBoot&) override {}
    void OnRequest(const Dufa::Protocol::Ctrl::CQryVersionSpec&) override {}
    void OnRequest(const Dufa::Protocol::Ctrl::CReqSetSerial&) override {}
    void OnReply(const Dufa::Protocol::Ctrl::CRpyVersion&) override {}
    void OnReply(const Dufa::Protocol::Ctrl::CRpyProtocol&) override {}
    void OnReply(const Dufa::Protocol::Ctrl::CRpyVersionSpec&) override {}
    void OnReply(const Dufa::Protocol::Ctrl::CAckSetSerial&) override {}

private:
    SFamilyContext m_context;
};

} // namespace TestSupport::Sim
