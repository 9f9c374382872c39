#pragma once

#include "lib/protocol/instrctrl/InstrCtrlBase.h"
#include "lib/protocol/port/EmptyMessage.h"
#include "lib/protocol/port/ResultMessage.h"

#include <array>

namespace Dufa::Protocol::InstrCtrl {

enum EMsgID : unsigned int {
    kReqSetInstr = 0,
    kAckSetInstr = 1,
    kQryGetInstr = 2,
    kRpyGetInstr = 3,
    kReqSetInstrParam = 4,
    kAckSetInstrParam = 5,
    kQryGetInstrParam = 6,
    kRpyGetInstrParam = 7,
    kReqSetNoteParam = 8,
    kAckSetNoteParam = 9,
    kQryGetNoteParam = 10,
    kRpyGetNoteParam = 11,
    kReqSetNoteParamMap = 12,
    kAckSetNoteParamMap = 13,
    kQryGetNoteParamMap = 14,
    kRpyGetNoteParamMap = 15,
    kReqStrokeEnable = 16,
    kAckStrokeEnable = 17,
    kStroke = 256,
};

// Results of the instrument (0 success, any other value its failure code, passed on
// unchanged) and of the host client.
enum EResult : unsigned int {
    kResultSuccess = 0,
    kResultPortError = 1,
    kResultUnset = 3,
    kResultTimeout = 8,
};

// Instrument parameters; the messages' default 1 is never sent.
enum EInstrParam : uint8_t { kInstrParamFocus = 0, kInstrParamUnset = 1 };
// Note parameters; the messages' default 2 is never sent.
enum ENoteParam : uint8_t { kNoteParamTune = 0, kNoteParamLevel = 1, kNoteParamUnset = 2 };

constexpr unsigned int kNoteCount = 128;
using NoteMap = std::array<int32_t, kNoteCount>;

// An instrument or layer name: at most 64 characters and a terminating zero.
constexpr unsigned int kNameSize = 65;

template <unsigned int Id> using TAck = Port::TResultMsg<CInstrCtrlBase, Id, uint8_t, kResultUnset>;

class CAckSetInstr : public TAck<kAckSetInstr> {
public:
    using TResultMsg::TResultMsg;
};
class CAckSetInstrParam : public TAck<kAckSetInstrParam> {
public:
    using TResultMsg::TResultMsg;
};
class CAckSetNoteParam : public TAck<kAckSetNoteParam> {
public:
    using TResultMsg::TResultMsg;
};
class CAckSetNoteParamMap : public TAck<kAckSetNoteParamMap> {
public:
    using TResultMsg::TResultMsg;
};
class CAckStrokeEnable : public TAck<kAckStrokeEnable> {
public:
    using TResultMsg::TResultMsg;
};

class CReqSetInstr : public Port::CMsgBase {
public:
    explicit CReqSetInstr(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    char name[kNameSize] = {};
};

class CRpyGetInstr : public Port::CMsgBase {
public:
    explicit CRpyGetInstr(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t result = kResultUnset;
    char name[kNameSize] = {};
};

class CReqSetInstrParam : public Port::CMsgBase {
public:
    explicit CReqSetInstrParam(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t param = kInstrParamUnset;
    int32_t value = 0;
};

class CQryGetInstrParam : public Port::CMsgBase {
public:
    explicit CQryGetInstrParam(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t param = kInstrParamUnset;
};

// The answer to a query of one value.
template <unsigned int Id> class TValueReply : public Port::CMsgBase {
public:
    explicit TValueReply(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t result = kResultUnset;
    int32_t value = 0;
};

class CRpyGetInstrParam : public TValueReply<kRpyGetInstrParam> {
public:
    using TValueReply::TValueReply;
};
class CRpyGetNoteParam : public TValueReply<kRpyGetNoteParam> {
public:
    using TValueReply::TValueReply;
};

class CReqSetNoteParam : public Port::CMsgBase {
public:
    explicit CReqSetNoteParam(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t note = 0;
    uint8_t param = kNoteParamUnset;
    int32_t value = 0;
};

class CQryGetNoteParam : public Port::CMsgBase {
public:
    explicit CQryGetNoteParam(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t note = 0;
    uint8_t param = kNoteParamUnset;
};

class CReqSetNoteParamMap : public Port::CMsgBase {
public:
    explicit CReqSetNoteParamMap(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t param = kNoteParamUnset;
    NoteMap values{};
};

class CQryGetNoteParamMap : public Port::CMsgBase {
public:
    explicit CQryGetNoteParamMap(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t param = kNoteParamUnset;
};

class CRpyGetNoteParamMap : public Port::CMsgBase {
public:
    explicit CRpyGetNoteParamMap(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t result = kResultUnset;
    NoteMap values{};
};

class CReqStrokeEnable : public Port::CMsgBase {
public:
    explicit CReqStrokeEnable(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    bool enable = false;
};

// A stroke the instrument played, sent unasked while stroke reports are on. The last
// byte travels from version 3 on, as the local protocol object's version says.
class CStroke : public Port::CMsgBase {
public:
    explicit CStroke(CInstrCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t kind = 0;
    uint8_t aux1 = 0;
    uint8_t aux2 = 0;
    uint32_t code = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    uint8_t aux3 = 0;
};

} // namespace Dufa::Protocol::InstrCtrl
