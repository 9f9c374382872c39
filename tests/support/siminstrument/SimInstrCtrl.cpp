/*
 * Answers the instrument-control requests of the host from the public fields and sends the strokes
 * played on the instrument. Each request gets one reply through the port: the set requests go
 * through Acknowledge, the queries fill a reply of their own. Both take their result from Result,
 * so a forced result on the port reaches either kind. Strokes go out from Play, and only after the
 * host has enabled them.
 */
#include "tests/support/siminstrument/SimInstrCtrl.h"

#include <cstring>

namespace TestSupport::Sim {

namespace IC = Dufa::Protocol::InstrCtrl;

namespace {

IC::EVersion InstrCtrlVersionOf(const SModel& model) {
    const auto found = model.protocols.find(Dufa::Port::kProtocolInstrCtrl);
    // A version the protocol does not support is treated like a missing entry. The model's default
    // protocols are 6, 7 and 12, so a default model ends up with version 3 here.
    return found != model.protocols.end() && IC::IsSupported(found->second) ? IC::EVersion(found->second)
                                                                            : IC::kVersion3;
}

} // namespace

CSimInstrCtrl::CSimInstrCtrl(SFamilyContext context)
    : CInstrCtrlBase(&context.port, InstrCtrlVersionOf(context.model)), m_context(context) {
    context.port.RegisterProtocol(this);
}

CSimInstrCtrl::~CSimInstrCtrl() {
    m_context.port.UnregisterProtocol(this);
}

bool CSimInstrCtrl::Play(uint8_t kind, uint32_t code, uint8_t aux2, uint8_t aux3) {
    if (!strokeReports)
        return false;
    IC::CStroke msg(this);
    msg.kind = kind;
    // Fixed values, different from one another, so a host that reads the wrong field gets a number
    // the caller did not pass.
    msg.aux1 = 0xA1;
    msg.aux2 = aux2;
    msg.code = code;
    msg.value1 = -1;
    msg.value2 = -2;
    msg.value3 = -3;
    msg.aux3 = aux3;
    m_context.port.Post(msg);
    return true;
}

uint8_t CSimInstrCtrl::Result() const {
    return static_cast<uint8_t>(ForcedResult(m_context.port).value_or(IC::kResultSuccess));
}

template <typename TAck, typename TChange> void CSimInstrCtrl::Acknowledge(TChange change) {
    TAck ack(this);
    ack.result = Result();
    // A request forced to fail is acknowledged with that result and leaves the state untouched.
    if (ack.result == IC::kResultSuccess)
        change();
    m_context.port.Post(ack);
}

// Null means the parameter has no map; callers test for it before they dereference.
IC::NoteMap* CSimInstrCtrl::MapOf(uint8_t param) {
    if (param == IC::kNoteParamTune)
        return &tune;
    if (param == IC::kNoteParamLevel)
        return &level;
    return nullptr;
}

void CSimInstrCtrl::OnRequest(const IC::CReqSetInstr& msg) {
    Acknowledge<IC::CAckSetInstr>([&] { name = msg.name; });
}

void CSimInstrCtrl::OnRequest(const IC::CQryGetInstr&) {
    IC::CRpyGetInstr reply(this);
    reply.result = Result();
    // Longer names are cut to kNameSize - 1 characters.
    std::strncpy(reply.name, name.c_str(), IC::kNameSize - 1);
    m_context.port.Post(reply);
}

void CSimInstrCtrl::OnRequest(const IC::CReqSetInstrParam& msg) {
    Acknowledge<IC::CAckSetInstrParam>([&] {
        if (msg.param == IC::kInstrParamFocus)
            focus = msg.value;
    });
}

void CSimInstrCtrl::OnRequest(const IC::CQryGetInstrParam& msg) {
    IC::CRpyGetInstrParam reply(this);
    // Parameters other than focus answer unset even when a result is forced.
    reply.result = msg.param == IC::kInstrParamFocus ? Result() : uint8_t{IC::kResultUnset};
    reply.value = focus;
    m_context.port.Post(reply);
}

void CSimInstrCtrl::OnRequest(const IC::CReqSetNoteParam& msg) {
    IC::NoteMap* map = MapOf(msg.param);
    Acknowledge<IC::CAckSetNoteParam>([&] {
        // An unknown parameter or a note out of range changes nothing, yet the acknowledgement
        // still carries the result.
        if (map && msg.note < IC::kNoteCount)
            (*map)[msg.note] = msg.value;
    });
}

void CSimInstrCtrl::OnRequest(const IC::CQryGetNoteParam& msg) {
    const IC::NoteMap* map = MapOf(msg.param);
    IC::CRpyGetNoteParam reply(this);
    reply.result = map && msg.note < IC::kNoteCount ? Result() : uint8_t{IC::kResultUnset};
    // Only a success result lets the map be read, which relies on kResultUnset differing from
    // kResultSuccess.
    reply.value = reply.result == IC::kResultSuccess ? (*map)[msg.note] : 0;
    m_context.port.Post(reply);
}

void CSimInstrCtrl::OnRequest(const IC::CReqSetNoteParamMap& msg) {
    IC::NoteMap* map = MapOf(msg.param);
    Acknowledge<IC::CAckSetNoteParamMap>([&] {
        if (map)
            *map = msg.values;
    });
}

void CSimInstrCtrl::OnRequest(const IC::CQryGetNoteParamMap& msg) {
    const IC::NoteMap* map = MapOf(msg.param);
    IC::CRpyGetNoteParamMap reply(this);
    reply.result = map ? Result() : uint8_t{IC::kResultUnset};
    if (reply.result == IC::kResultSuccess)
        reply.values = *map;
    m_context.port.Post(reply);
}

void CSimInstrCtrl::OnRequest(const IC::CReqStrokeEnable& msg) {
    Acknowledge<IC::CAckStrokeEnable>([&] { strokeReports = msg.enable; });
}

} // namespace TestSupport::Sim
