#pragma once

#include "lib/protocol/instrctrl/InstrCtrlMessages.h"
#include "tests/support/siminstrument/SimFamily.h"

#include <string>

namespace TestSupport::Sim {

// The instrument-control family: the instrument's focus, name and per-note tune and level,
// set and read by the host, and the strokes the instrument plays, reported to the host
// while it has the reports switched on. It speaks the version the model gives protocol 10
// (3 when the model gives none).
class CSimInstrCtrl : public Dufa::Protocol::InstrCtrl::CInstrCtrlBase {
public:
    explicit CSimInstrCtrl(SFamilyContext context);
    ~CSimInstrCtrl() override;

    bool strokeReports = false;
    int32_t focus = 0;
    std::string name;
    Dufa::Protocol::InstrCtrl::NoteMap tune{};
    Dufa::Protocol::InstrCtrl::NoteMap level{};

    // A stroke played on the instrument (the fields the host reads; the others carry
    // markers of their own); answers whether it was reported to the host.
    bool Play(uint8_t kind, uint32_t code, uint8_t aux2, uint8_t aux3);

    void OnRequest(const Dufa::Protocol::InstrCtrl::CReqSetInstr& msg) override;
    void OnRequest(const Dufa::Protocol::InstrCtrl::CQryGetInstr& msg) override;
    void OnRequest(const Dufa::Protocol::InstrCtrl::CReqSetInstrParam& msg) override;
    void OnRequest(const Dufa::Protocol::InstrCtrl::CQryGetInstrParam& msg) override;
    void OnRequest(const Dufa::Protocol::InstrCtrl::CReqSetNoteParam& msg) override;
    void OnRequest(const Dufa::Protocol::InstrCtrl::CQryGetNoteParam& msg) override;
    void OnRequest(const Dufa::Protocol::InstrCtrl::CReqSetNoteParamMap& msg) override;
    void OnRequest(const Dufa::Protocol::InstrCtrl::CQryGetNoteParamMap& msg) override;
    void OnRequest(const Dufa::Protocol::InstrCtrl::CReqStrokeEnable& msg) override;
    void OnReply(const Dufa::Protocol::InstrCtrl::CAckSetInstr&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CRpyGetInstr&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CAckSetInstrParam&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CRpyGetInstrParam&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CAckSetNoteParam&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CRpyGetNoteParam&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CAckSetNoteParamMap&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CRpyGetNoteParamMap&) override {}
    void OnReply(const Dufa::Protocol::InstrCtrl::CAckStrokeEnable&) override {}
    void OnStroke(const Dufa::Protocol::InstrCtrl::CStroke&) override {}

private:
    // The forced result of the request at hand, or success.
    uint8_t Result() const;
    // Answers with the result alone; the change is made only when the request succeeds.
    template <typename TAck, typename TChange> void Acknowledge(TChange change);
    Dufa::Protocol::InstrCtrl::NoteMap* MapOf(uint8_t param);

    SFamilyContext m_context;
};

} // namespace TestSupport::Sim
