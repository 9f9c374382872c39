#pragma once

// Test peers of the wire protocol: a USB and a MIDI port that keep what is sent, and
// protocols of every family that record each message they are handed.
#include "lib/protocol/ctrl/CtrlMessages.h"
#include "lib/protocol/filetransfer/Messages.h"
#include "lib/protocol/instrctrl/InstrCtrlMessages.h"
#include "lib/protocol/midix/MIDIXMessages.h"
#include "lib/protocol/port/PortMIDI.h"
#include "lib/protocol/port/PortUSB.h"
#include "lib/protocol/ui/UIMessages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace ProtocolTest {

namespace FT = Dufa::Protocol::FileTransfer;
namespace Ctrl = Dufa::Protocol::Ctrl;
namespace UI = Dufa::Protocol::UI;
namespace IC = Dufa::Protocol::InstrCtrl;
namespace MX = Dufa::Protocol::MIDIX;
using Bytes = std::vector<uint8_t>;

// The whole frame a message writes.
Bytes Frame(const Dufa::Port::CMsgBase& msg);
// The payload of a USB frame.
Bytes Body(const Bytes& frame);
// A USB frame around a payload, with a correct length and CRC.
Bytes MakeFrame(unsigned int protocolId, unsigned int version, unsigned int messageId, const Bytes& body);
int Receive(Dufa::Port::CPortBase& port, const Bytes& frame);

template <typename TPort> class TTestPort : public TPort {
public:
    using TPort::TPort;

    int Send(Dufa::Port::CProtocolBase* protocol, const Dufa::CBitStreamO& out) override { return Keep(out); }
    int SendAsync(Dufa::Port::CProtocolBase* protocol, const Dufa::CBitStreamO& out) override {
        return Keep(out);
    }
    int Reply(Dufa::Port::CProtocolBase* protocol, const Dufa::CBitStreamO& out) override { return 0; }
    int ReplyAsync(Dufa::Port::CProtocolBase* protocol, const Dufa::CBitStreamO& out) override { return -1; }
    void ReplyVoid() override {}
    wxString GetNativeErrorString(const Dufa::Port::SResult& result) override {
        return wxString::Format("native %d/%u", result.code, result.native);
    }

    std::vector<Bytes> sent;

private:
    int Keep(const Dufa::CBitStreamO& out) {
        sent.emplace_back(out.GetBuffer(), out.GetBuffer() + out.GetPos() / 8);
        return static_cast<int>(sent.size()) - 1;
    }
};

using CTestPort = TTestPort<Dufa::Port::CPortUSBBase>;
using CTestMIDIPort = TTestPort<Dufa::Port::CPortMIDIBase>;

enum EHandler { kNoHandler, kInvalidate, kRequest, kReply, kUnasked };

// What a recording protocol was last handed: the handler group, the message's type,
// and a copy of the message.
struct SRecord {
    EHandler handler = kNoHandler;
    const std::type_info* type = nullptr;
    std::shared_ptr<const Dufa::Port::CMsgBase> message;
    int calls = 0;

    template <typename TMsg> const TMsg& As() const { return dynamic_cast<const TMsg&>(*message); }
};

template <typename TBase> class TRecorder : public TBase {
public:
    using TBase::TBase;
    SRecord record;

protected:
    template <typename TMsg> void Record(EHandler handler, const TMsg& msg) {
        record.handler = handler;
        record.type = &typeid(TMsg);
        record.message = std::make_shared<TMsg>(msg);
        ++record.calls;
    }
};

class CCtrlRecorder : public TRecorder<Ctrl::CCtrlBase> {
public:
    using TRecorder::TRecorder;
    void OnRequest(const Ctrl::CQryVersion& msg) override { Record(kRequest, msg); }
    void OnRequest(const Ctrl::CQryProtocol& msg) override { Record(kRequest, msg); }
    void OnRequest(const Ctrl::CReqReboot& msg) override { Record(kRequest, msg); }
    void OnRequest(const Ctrl::CReqBoot& msg) override { Record(kRequest, msg); }
    void OnRequest(const Ctrl::CQryVersionSpec& msg) override { Record(kRequest, msg); }
    void OnRequest(const Ctrl::CReqSetSerial& msg) override { Record(kRequest, msg); }
    void OnReply(const Ctrl::CRpyVersion& msg) override { Record(kReply, msg); }
    void OnReply(const Ctrl::CRpyProtocol& msg) override { Record(kReply, msg); }
    void OnReply(const Ctrl::CRpyVersionSpec& msg) override { Record(kReply, msg); }
    void OnReply(const Ctrl::CAckSetSerial& msg) override { Record(kReply, msg); }
};

class CUIRecorder : public TRecorder<UI::CUIBase> {
public:
    using TRecorder::TRecorder;
    void OnRequest(const UI::CReqBegin& msg) override { Record(kRequest, msg); }
    void OnRequest(const UI::CReqEnd& msg) override { Record(kRequest, msg); }
    void OnRequest(const UI::CQryInfo& msg) override { Record(kRequest, msg); }
    void OnRequest(const UI::CReqText& msg) override { Record(kRequest, msg); }
    void OnRequest(const UI::CReqProgress& msg) override { Record(kRequest, msg); }
    void OnReply(const UI::CAckBegin& msg) override { Record(kReply, msg); }
    void OnReply(const UI::CAckEnd& msg) override { Record(kReply, msg); }
    void OnReply(const UI::CRpyInfo& msg) override { Record(kReply, msg); }
};

// A recorder of a family whose base leaves registering to the protocol deriving it.
template <typename TBase> class TSelfRegistering : public TRecorder<TBase> {
public:
    template <typename... TArgs>
    explicit TSelfRegistering(Dufa::Port::CPortBase* port, TArgs... args) : TRecorder<TBase>(port, args...) {
        port->RegisterProtocol(this);
    }
    ~TSelfRegistering() override { this->GetPort()->UnregisterProtocol(this); }
};

class CInstrCtrlRecorder : public TSelfRegistering<IC::CInstrCtrlBase> {
public:
    using TSelfRegistering::TSelfRegistering;
    void OnRequest(const IC::CReqSetInstr& msg) override { Record(kRequest, msg); }
    void OnRequest(const IC::CQryGetInstr& msg) override { Record(kRequest, msg); }
    void OnRequest(const IC::CReqSetInstrParam& msg) override { Record(kRequest, msg); }
    void OnRequest(const IC::CQryGetInstrParam& msg) override { Record(kRequest, msg); }
    void OnRequest(const IC::CReqSetNoteParam& msg) override { Record(kRequest, msg); }
    void OnRequest(const IC::CQryGetNoteParam& msg) override { Record(kRequest, msg); }
    void OnRequest(const IC::CReqSetNoteParamMap& msg) override { Record(kRequest, msg); }
    void OnRequest(const IC::CQryGetNoteParamMap& msg) override { Record(kRequest, msg); }
    void OnRequest(const IC::CReqStrokeEnable& msg) override { Record(kRequest, msg); }
    void OnReply(const IC::CAckSetInstr& msg) override { Record(kReply, msg); }
    void OnReply(const IC::CRpyGetInstr& msg) override { Record(kReply, msg); }
    void OnReply(const IC::CAckSetInstrParam& msg) override { Record(kReply, msg); }
    void OnReply(const IC::CRpyGetInstrParam& msg) override { Record(kReply, msg); }
    void OnReply(const IC::CAckSetNoteParam& msg) override { Record(kReply, msg); }
    void OnReply(const IC::CRpyGetNoteParam& msg) override { Record(kReply, msg); }
    void OnReply(const IC::CAckSetNoteParamMap& msg) override { Record(kReply, msg); }
    void OnReply(const IC::CRpyGetNoteParamMap& msg) override { Record(kReply, msg); }
    void OnReply(const IC::CAckStrokeEnable& msg) override { Record(kReply, msg); }
    void OnStroke(const IC::CStroke& msg) override { Record(kUnasked, msg); }
};

class CMIDIXRecorder : public TSelfRegistering<MX::CMIDIXBase> {
public:
    using TSelfRegistering::TSelfRegistering;
    void OnRequest(const MX::CReqUpstreamEnable& msg) override { Record(kRequest, msg); }
    void OnReply(const MX::CAckUpstreamEnable& msg) override { Record(kReply, msg); }
    void OnNoteOn(const MX::CNoteOn& msg) override { Record(kUnasked, msg); }
    void OnRequest(const MX::CReqNoteOn& msg) override { Record(kRequest, msg); }
    void OnReply(const MX::CAckNoteOn& msg) override { Record(kReply, msg); }
    void OnNoteOff(const MX::CNoteOff& msg) override { Record(kUnasked, msg); }
    void OnRequest(const MX::CReqNoteOff& msg) override { Record(kRequest, msg); }
    void OnReply(const MX::CAckNoteOff& msg) override { Record(kReply, msg); }
};

class CFileTransferRecorder : public TRecorder<FT::CFileTransferBase> {
public:
    using TRecorder::TRecorder;
    void OnInvalidate(const FT::CInvalidatePart& msg) override { Record(kInvalidate, msg); }
    void OnInvalidate(const FT::CInvalidateBank& msg) override { Record(kInvalidate, msg); }
    void OnInvalidate(const FT::CInvalidateFile& msg) override { Record(kInvalidate, msg); }
    void OnRequest(const FT::CQryPartList& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CQryBankList& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqBegin& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqEnd& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CQryPartState& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileCreate& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileOpen& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileClose& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileWrite& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileRead& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileDelete& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileCopy& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileMove& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileSwap& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileRename& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CQryFileIterate& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CQryFileInfo& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqEraseBlock& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqEraseAll& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CQryEraseStatus& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqEraseCancel& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqReset& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqInvalidateEnable& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CQryFileGetDependency& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileSetFocus& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CQryFileGetFocus& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileSetCategory& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileSetDependency& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CReqFileConvert& msg) override { Record(kRequest, msg); }
    void OnRequest(const FT::CQryContentVersion& msg) override { Record(kRequest, msg); }
    void OnReply(const FT::CRpyPartList& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CRpyBankList& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckBegin& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckEnd& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CRpyPartState& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileCreate& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileOpen& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileClose& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileWrite& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileRead& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileDelete& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileCopy& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileMove& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileSwap& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileRename& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CRpyFileIterate& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CRpyFileInfo& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckEraseBlock& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckEraseAll& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CRpyEraseStatus& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckEraseCancel& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckReset& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckInvalidateEnable& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CRpyFileGetDependency& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileSetFocus& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CRpyFileGetFocus& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileSetCategory& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileSetDependency& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CAckFileConvert& msg) override { Record(kReply, msg); }
    void OnReply(const FT::CRpyContentVersion& msg) override { Record(kReply, msg); }
};

} // namespace ProtocolTest
