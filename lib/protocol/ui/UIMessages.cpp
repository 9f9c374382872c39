#include "lib/protocol/ui/UIMessages.h"

#include <algorithm>

namespace Dufa::Protocol::UI {

using Port::CFieldReader;

namespace {

// A received text keeps at most 32 characters.
constexpr unsigned int kKeptText = 32;

} // namespace

template <unsigned int Id> unsigned int TAck<Id>::Write(CBitStreamO* out) const {
    MsgProlog(out, Id, nullptr);
    out->Wr_U32(result);
    return EndWrite(out);
}

template <unsigned int Id> unsigned int TAck<Id>::Read(const CBitStreamI& in) {
    MsgProlog(in, Id, nullptr);
    CFieldReader body(in);
    result = body.U32();
    return EndRead(in, body);
}

template class TAck<kAckBegin>;
template class TAck<kAckEnd>;

unsigned int CRpyInfo::Write(CBitStreamO* out) const {
    MsgProlog(out, kRpyInfo, nullptr);
    out->Wr_U32(result);
    out->Wr_U8(static_cast<unsigned char>(count));
    for (unsigned int i = 0; i < std::min(count, kMaxDisplays); ++i) {
        out->Wr_U8(static_cast<unsigned char>(displays[i].attr0));
        out->Wr_U8(static_cast<unsigned char>(displays[i].lines));
        out->Wr_U8(static_cast<unsigned char>(displays[i].columns));
    }
    return EndWrite(out);
}

unsigned int CRpyInfo::Read(const CBitStreamI& in) {
    MsgProlog(in, kRpyInfo, nullptr);
    CFieldReader body(in);
    result = body.U32();
    count = std::min<uint32_t>(body.U8(), kMaxDisplays);
    for (unsigned int i = 0; i < count; ++i) {
        displays[i].attr0 = body.U8();
        displays[i].lines = body.U8();
        displays[i].columns = body.U8();
    }
    return EndRead(in, body);
}

unsigned int CReqText::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqText, nullptr);
    out->Wr_U8(display);
    out->Wr_U8(param1);
    out->Wr_U8(param2);
    Port::WriteText(out, text, kTextSize, kMaxSent);
    return EndWrite(out);
}

unsigned int CReqText::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqText, nullptr);
    CFieldReader body(in);
    display = body.U8();
    param1 = body.U8();
    param2 = body.U8();
    body.Text(text, kKeptText + 1);
    return EndRead(in, body);
}

unsigned int CReqProgress::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqProgress, nullptr);
    out->Wr_U8(display);
    out->Wr_U8(multiLine);
    out->Wr_U8(param);
    out->Wr_U8(percent);
    return EndWrite(out);
}

unsigned int CReqProgress::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqProgress, nullptr);
    CFieldReader body(in);
    display = body.U8();
    multiLine = body.U8();
    param = body.U8();
    percent = body.U8();
    return EndRead(in, body);
}

} // namespace Dufa::Protocol::UI
