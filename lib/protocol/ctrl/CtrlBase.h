#pragma once

#include "lib/protocol/port/Port.h"

namespace Dufa::Port {
template <typename TProtocol, unsigned int Id> class TEmptyMsg;
} // namespace Dufa::Port

namespace Dufa::Protocol::Ctrl {

class CCtrlBase;
using CQryVersion = Port::TEmptyMsg<CCtrlBase, 0>;
using CQryProtocol = Port::TEmptyMsg<CCtrlBase, 2>;
class CRpyVersion;
class CRpyProtocol;
class CReqReboot;
class CReqBoot;
class CQryVersionSpec;
class CRpyVersionSpec;
class CReqSetSerial;
class CAckSetSerial;

// The control protocol (id 7, version 0): which protocols the instrument speaks and in
// which versions, plus version reports and service requests. The host client derives it.
class CCtrlBase : public Port::CProtocolBase {
public:
    explicit CCtrlBase(Port::CPortBase* port);
    ~CCtrlBase() override;

    // Frames of another version and unknown messages are dropped without a word.
    void OnReceive(const CBitStreamI& in, const Port::SInfoI& info) override;
    Port::EProtocolID GetProtocolID() const override { return Port::kProtocolCtrl; }

    virtual void OnRequest(const CQryVersion& msg) = 0;
    virtual void OnRequest(const CQryProtocol& msg) = 0;
    virtual void OnRequest(const CReqReboot& msg) = 0;
    virtual void OnRequest(const CReqBoot& msg) = 0;
    virtual void OnRequest(const CQryVersionSpec& msg) = 0;
    virtual void OnRequest(const CReqSetSerial& msg) = 0;
    virtual void OnReply(const CRpyVersion& msg) = 0;
    virtual void OnReply(const CRpyProtocol& msg) = 0;
    virtual void OnReply(const CRpyVersionSpec& msg) = 0;
    virtual void OnReply(const CAckSetSerial& msg) = 0;
};

} // namespace Dufa::Protocol::Ctrl
