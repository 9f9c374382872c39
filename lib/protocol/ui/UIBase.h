#pragma once

#include "lib/protocol/port/Port.h"

namespace Dufa::Port {
template <typename TProtocol, unsigned int Id> class TEmptyMsg;
} // namespace Dufa::Port

namespace Dufa::Protocol::UI {

class CUIBase;
using CReqBegin = Port::TEmptyMsg<CUIBase, 0>;
using CReqEnd = Port::TEmptyMsg<CUIBase, 2>;
using CQryInfo = Port::TEmptyMsg<CUIBase, 4>;
class CAckBegin;
class CAckEnd;
class CRpyInfo;
class CReqText;
class CReqProgress;

// The display protocol (id 6, version 1): texts and progress on the instrument's
// display while the host works. The host client derives it.
class CUIBase : public Port::CProtocolBase {
public:
    explicit CUIBase(Port::CPortBase* port);
    ~CUIBase() override;

    // Frames of another version and unknown messages are dropped without a word.
    void OnReceive(const CBitStreamI& in, const Port::SInfoI& info) override;
    Port::EProtocolID GetProtocolID() const override { return Port::kProtocolUI; }

    virtual void OnRequest(const CReqBegin& msg) = 0;
    virtual void OnRequest(const CReqEnd& msg) = 0;
    virtual void OnRequest(const CQryInfo& msg) = 0;
    virtual void OnRequest(const CReqText& msg) = 0;
    virtual void OnRequest(const CReqProgress& msg) = 0;
    virtual void OnReply(const CAckBegin& msg) = 0;
    virtual void OnReply(const CAckEnd& msg) = 0;
    virtual void OnReply(const CRpyInfo& msg) = 0;
};

} // namespace Dufa::Protocol::UI
