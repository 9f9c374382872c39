#pragma once

#include "lib/protocol/instrctrl/InstrCtrlCallback.h"
#include "lib/protocol/port/SendBuffer.h"
#include "lib/protocol/port/TimeoutHandler.h"

namespace Quarn::Protocol::InstrCtrl {

// The host side of the instrument-control protocol: sets the focus, sends per-note
// tune and level values and their 128-note maps, and switches the stroke reports of
// the instrument, which reach a callback object or, queued, an event handler.
class CInstrCtrl : public Dufa::Protocol::InstrCtrl::CInstrCtrlBase, public Port::CTimeoutHandler {
public:
    // A map message with its frame is 531 bytes long.
    static constexpr unsigned int kSendBufferSize = 1024;

    enum EState : int {
        kIdle = 0,
        kClosed = 1,
        kTimedOut = 2,
        kWaitStrokeEnable = 18,
        kWaitInstrParam = 22,
    };

    CInstrCtrl(Dufa::Port::CPortBase* port, Dufa::Protocol::InstrCtrl::EVersion version,
               IInstrCtrl* callback);
    CInstrCtrl(Dufa::Port::CPortBase* port, Dufa::Protocol::InstrCtrl::EVersion version,
               wxEvtHandler* handler);
    ~CInstrCtrl() override;

    // Timed requests; sent in any state.
    void SendStrokePlayedEnable(bool enable);
    void SendSetFocus(int focus);
    // Unanswered; nothing is sent while the port is closed. The first two arguments
    // are not used.
    void SendTune(int, int, int note, int value);
    void SendLevel(int, int, int note, int value);
    // values holds one value for each of the notes 0 to 127.
    void SendTuneMap(int, int, const int* values);
    void SendLevelMap(int, int, const int* values);
    // Sends a frame written on the caller's buffer and waits for its answer.
    int SendAsyncTimeout(const Dufa::CBitStreamO& out);
    void Reset() {}

    EState GetState() const { return m_state; }

    void OnOpen() override;
    void OnClose() override;
    void OnError(const Dufa::Port::SResult& result) override;
    void OnTimeout() override;

    void OnRequest(const Dufa::Protocol::InstrCtrl::CReqSetInstr&) override {}
    void OnRequest(const Dufa::Protocol::InstrCtrl::CQryGetInstr&) override {}
    void OnRequest(const Dufa::Protocol::InstrCtrl::CReqSetInstrParam&) override {}
    void OnRequest(const Dufa::Protocol::InstrCtrl::CQryGetInstrParam&) override {}
    void OnRequest(const Dufa::Protocol::InstrCtrl::CReqSetNoteParam&) override {}
    void OnRequest(const Dufa::Protocol::InstrCtrl::CQryGetNoteParam&) override {}
    void OnRequest(const Dufa::Protocol::InstrCtrl::CReqSetNoteParamMap&) override {}
    void OnRequest(const Dufa::Protocol::InstrCtrl::CQryGetNoteParamMap&) override {}
    void OnRequest(const Dufa::Protocol::InstrCtrl::CReqStrokeEnable&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CAckSetInstr&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CRpyGetInstr&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CAckSetInstrParam& msg) override;
    void OnReply(const Dufa::Protocol::InstrCtrl::CRpyGetInstrParam&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CAckSetNoteParam&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CRpyGetNoteParam&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CAckSetNoteParamMap&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CRpyGetNoteParamMap&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CAckStrokeEnable& msg) override;
    void OnStroke(const Dufa::Protocol::InstrCtrl::CStroke& msg) override;

private:
    CInstrCtrl(Dufa::Port::CPortBase* port, Dufa::Protocol::InstrCtrl::EVersion version, IInstrCtrl* callback,
               wxEvtHandler* handler);

    void SendTimed(const Dufa::Port::CMsgBase& msg, EState waitState);
    void SendNoteParam(Dufa::Protocol::InstrCtrl::ENoteParam param, int note, int value);
    void SendNoteParamMap(Dufa::Protocol::InstrCtrl::ENoteParam param, const int* values);
    void Report(Dufa::Protocol::InstrCtrl::EResult result, const wxString& text);

    EState m_state = kClosed;
    IInstrCtrl* m_callback;
    wxEvtHandler* m_handler;
    Dufa::Port::CSendBuffer m_sendBuffer{kSendBufferSize};
};

} // namespace Quarn::Protocol::InstrCtrl
