#include "lib/protocol/filetransfer/FileTransferBase.h"

#include "lib/protocol/filetransfer/Messages.h"
#include "lib/protocol/port/Dispatch.h"

#include <array>

namespace Dufa::Protocol::FileTransfer {

namespace {

using FDecoder = void (*)(CFileTransferBase*, const CBitStreamI&);

template <typename TMsg> void Invalidate(CFileTransferBase* protocol, const CBitStreamI& in) {
    Port::Deliver<TMsg>(protocol, in, [protocol](const TMsg& msg) { protocol->OnInvalidate(msg); });
}

template <typename TMsg> void Request(CFileTransferBase* protocol, const CBitStreamI& in) {
    Port::Deliver<TMsg>(protocol, in, [protocol](const TMsg& msg) { protocol->OnRequest(msg); });
}

template <typename TMsg> void Reply(CFileTransferBase* protocol, const CBitStreamI& in) {
    Port::Deliver<TMsg>(protocol, in, [protocol](const TMsg& msg) { protocol->OnReply(msg); });
}

// By message id.
constexpr std::array<FDecoder, kMsgIDCount> kDecoders = {
    &Request<CQryPartList>,          // 0
    &Reply<CRpyPartList>,            // 1
    &Request<CQryBankList>,          // 2
    &Reply<CRpyBankList>,            // 3
    &Request<CReqBegin>,             // 4
    &Reply<CAckBegin>,               // 5
    &Request<CReqEnd>,               // 6
    &Reply<CAckEnd>,                 // 7
    &Request<CQryPartState>,         // 8
    &Reply<CRpyPartState>,           // 9
    &Request<CReqFileCreate>,        // 10
    &Reply<CAckFileCreate>,          // 11
    &Request<CReqFileOpen>,          // 12
    &Reply<CAckFileOpen>,            // 13
    &Request<CReqFileClose>,         // 14
    &Reply<CAckFileClose>,           // 15
    &Request<CReqFileWrite>,         // 16
    &Reply<CAckFileWrite>,           // 17
    &Request<CReqFileRead>,          // 18
    &Reply<CAckFileRead>,            // 19
    &Request<CReqFileDelete>,        // 20
    &Reply<CAckFileDelete>,          // 21
    &Request<CReqFileCopy>,          // 22
    &Reply<CAckFileCopy>,            // 23
    &Request<CReqFileMove>,          // 24
    &Reply<CAckFileMove>,            // 25
    &Request<CReqFileSwap>,          // 26
    &Reply<CAckFileSwap>,            // 27
    &Request<CReqFileRename>,        // 28
    &Reply<CAckFileRename>,          // 29
    &Request<CQryFileInfo>,          // 30
    &Reply<CRpyFileInfo>,            // 31
    &Request<CQryFileIterate>,       // 32
    &Reply<CRpyFileIterate>,         // 33
    &Request<CReqEraseBlock>,        // 34
    &Reply<CAckEraseBlock>,          // 35
    &Request<CReqEraseAll>,          // 36
    &Reply<CAckEraseAll>,            // 37
    &Request<CQryEraseStatus>,       // 38
    &Reply<CRpyEraseStatus>,         // 39
    &Request<CQryFileGetDependency>, // 40
    &Reply<CRpyFileGetDependency>,   // 41
    &Invalidate<CInvalidatePart>,    // 42
    &Invalidate<CInvalidateBank>,    // 43
    &Invalidate<CInvalidateFile>,    // 44
    &Request<CReqInvalidateEnable>,  // 45
    &Reply<CAckInvalidateEnable>,    // 46
    &Request<CReqFileSetFocus>,      // 47
    &Reply<CAckFileSetFocus>,        // 48
    &Request<CQryFileGetFocus>,      // 49
    &Reply<CRpyFileGetFocus>,        // 50
    &Request<CReqFileSetCategory>,   // 51
    &Reply<CAckFileSetCategory>,     // 52
    &Request<CReqFileSetDependency>, // 53
    &Reply<CAckFileSetDependency>,   // 54
    &Request<CReqEraseCancel>,       // 55
    &Reply<CAckEraseCancel>,         // 56
    &Request<CReqReset>,             // 57
    &Reply<CAckReset>,               // 58
    &Request<CReqFileConvert>,       // 59
    &Reply<CAckFileConvert>,         // 60
    &Request<CQryContentVersion>,    // 61
    &Reply<CRpyContentVersion>,      // 62
};

} // namespace

CFileTransferBase::CFileTransferBase(Port::CPortBase* port, EVersion version) : CProtocolBase(port, version) {
    if (port)
        port->RegisterProtocol(this);
}

CFileTransferBase::~CFileTransferBase() {
    if (GetPort())
        GetPort()->UnregisterProtocol(this);
}

void CFileTransferBase::OnReceive(const CBitStreamI& in, const Port::SInfoI& info) {
    if (!IsSupported(info.version) || info.messageId >= kDecoders.size())
        return;
    kDecoders[info.messageId](this, in);
}

} // namespace Dufa::Protocol::FileTransfer
