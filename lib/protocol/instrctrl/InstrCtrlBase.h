#pragma once

#include "lib/protocol/port/Port.h"

namespace Dufa::Port {
template <typename TProtocol, unsigned int Id> class TEmptyMsg;
} // namespace Dufa::Port

namespace Dufa::Protocol::InstrCtrl {

enum EVersion : unsigned int { kVersion2 = 2, kVersion3 = 3 };

// True for the versions this host speaks (2 and 3).
bool IsSupported(unsigned int version);

class CInstrCtrlBase;
class CReqSetInstr;
class CAckSetInstr;
using CQryGetInstr = Port::TEmptyMsg<CInstrCtrlBase, 2>;
class CRpyGetInstr;
class CReqSetInstrParam;
class CAckSetInstrParam;
class CQryGetInstrParam;
class CRpyGetInstrParam;
class CReqSetNoteParam;
class CAckSetNoteParam;
class CQryGetNoteParam;
class CRpyGetNoteParam;
class CReqSetNoteParamMap;
class CAckSetNoteParamMap;
class CQryGetNoteParamMap;
class CRpyGetNoteParamMap;
class CReqStrokeEnable;
class CAckStrokeEnable;
class CStroke;

// The instrument-control protocol (id 10, versions 2 and 3): focus, per-note tune and
// level, and the reports of the strokes the instrument plays. The protocol that
// derives it registers itself with the port once it is whole, so that an open port's
// OnOpen reaches it.
class CInstrCtrlBase : public Port::CProtocolBase {
public:
    CInstrCtrlBase(Port::CPortBase* port, EVersion version) : CProtocolBase(port, version) {}

    // Frames of an unsupported version and unknown messages are dropped without a word.
    void OnReceive(const CBitStreamI& in, const Port::SInfoI& info) override;
    Port::EProtocolID GetProtocolID() const override { return Port::kProtocolInstrCtrl; }

    virtual void OnRequest(const CReqSetInstr& msg) = 0;
    virtual void OnRequest(const CQryGetInstr& msg) = 0;
    virtual void OnRequest(const CReqSetInstrParam& msg) = 0;
    virtual void OnRequest(const CQryGetInstrParam& msg) = 0;
    virtual void OnRequest(const CReqSetNoteParam& msg) = 0;
    virtual void OnRequest(const CQryGetNoteParam& msg) = 0;
    virtual void OnRequest(const CReqSetNoteParamMap& msg) = 0;
    virtual void OnRequest(const CQryGetNoteParamMap& msg) = 0;
    virtual void OnRequest(const CReqStrokeEnable& msg) = 0;
    virtual void OnReply(const CAckSetInstr& msg) = 0;
    virtual void OnReply(const CRpyGetInstr& msg) = 0;
    virtual void OnReply(const CAckSetInstrParam& msg) = 0;
    virtual void OnReply(const CRpyGetInstrParam& msg) = 0;
    virtual void OnReply(const CAckSetNoteParam& msg) = 0;
    virtual void OnReply(const CRpyGetNoteParam& msg) = 0;
    virtual void OnReply(const CAckSetNoteParamMap& msg) = 0;
    virtual void OnReply(const CRpyGetNoteParamMap& msg) = 0;
    virtual void OnReply(const CAckStrokeEnable& msg) = 0;
    virtual void OnStroke(const CStroke& msg) = 0;
};

} // namespace Dufa::Protocol::InstrCtrl
