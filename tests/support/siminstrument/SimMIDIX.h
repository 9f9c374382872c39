#pragma once

#include "lib/protocol/midix/MIDIXBase.h"
#include "tests/support/siminstrument/SimFamily.h"

namespace TestSupport::Sim {

// The MIDI-extension family: the instrument's keyboard, whose notes go up to the host
// while the host has the upstream switched on.
class CSimMIDIX : public Dufa::Protocol::MIDIX::CMIDIXBase {
public:
    explicit CSimMIDIX(SFamilyContext context);
    ~CSimMIDIX() override;

    bool upstream = false;

    // A key played on the instrument; answers whether its note went up to the host.
    bool Press(uint32_t note, uint32_t velocity);
    bool Release(uint32_t note, uint32_t velocity);

    void OnRequest(const Dufa::Protocol::MIDIX::CReqUpstreamEnable& msg) override;
    void OnReply(const Dufa::Protocol::MIDIX::CAckUpstreamEnable&) override {}
    void OnNoteOn(const Dufa::Protocol::MIDIX::CNoteOn&) override {}
    void OnRequest(const Dufa::Protocol::MIDIX::CReqNoteOn& msg) override;
    void OnReply(const Dufa::Protocol::MIDIX::CAckNoteOn&) override {}
    void OnNoteOff(const Dufa::Protocol::MIDIX::CNoteOff&) override {}
    void OnRequest(const Dufa::Protocol::MIDIX::CReqNoteOff& msg) override;
    void OnReply(const Dufa::Protocol::MIDIX::CAckNoteOff&) override {}

private:
    template <typename TNote> bool Play(uint32_t note, uint32_t velocity);
    template <typename TAck> void Acknowledge();

    SFamilyContext m_context;
};

} // namespace TestSupport::Sim
