/*
 * Takes the host's frames in, applies the fault plan and sends the families' replies to the
 * outbox. Receive notes each request, takes its fault and hands the frame on through OnReceive;
 * whatever a family posts meanwhile passes through Transmit, which may shorten, drop or hold it.
 * The fault is kept only while its request is handled, so messages sent at other times are not
 * affected.
 */
#include "tests/support/siminstrument/SimPort.h"

#include "lib/foundation/CRC.h"

#include <utility>

namespace TestSupport::Sim {

namespace {

// The host reads at most this many bytes per transfer.
constexpr unsigned int kFrameLimit = 0xC000;

// Reads the highest byte first; the caller makes sure that four bytes follow.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
           uint32_t(bytes[at + 3]);
}

// A frame whose body lost its last bytes, with its length and CRC made right again.
std::vector<uint8_t> Shortened(std::vector<uint8_t> frame, uint32_t cut) {
    const size_t body =
        frame.size() - Dufa::Port::CPortUSBBase::kPrologSize - Dufa::Port::CPortUSBBase::kEpilogSize;
    // Drops the old CRC together with the cut, which is limited to the body so the prolog
    // survives.
    frame.resize(frame.size() - Dufa::Port::CPortUSBBase::kEpilogSize - std::min<size_t>(cut, body));
    // The length counts the CRC bytes still to be added, and it is written first because the CRC
    // covers it.
    const uint32_t length = static_cast<uint32_t>(frame.size() + Dufa::Port::CPortUSBBase::kEpilogSize);
    for (int i = 0; i < 4; ++i)
        frame[i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    const uint16_t crc = Dufa::CRC::CCRC16(frame.data(), static_cast<unsigned int>(frame.size())).Get();
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    frame.push_back(static_cast<uint8_t>(crc));
    return frame;
}

} // namespace

CSimPort::CSimPort(CFaultPlan& faults, Outbox outbox, std::function<void()> unplug)
    : m_faults(faults), m_outbox(std::move(outbox)), m_unplug(std::move(unplug)), m_buffer(kFrameLimit) {}

void CSimPort::Receive(const std::vector<uint8_t>& frame) {
    if (frame.size() < kPrologSize + kEpilogSize) {
        ++m_refused;
        return;
    }
    const SReceived received{U32At(frame, 4), U32At(frame, 12)};
    m_received.push_back(received);
    // Late replies go out before the new request is looked at, even if that request then gets no
    // answer.
    for (auto& held : std::exchange(m_held, {}))
        m_outbox(std::move(held));
    m_fault = m_faults.Take(received.protocolId, received.messageId);
    // The family never sees this request, so its state stays as it was; with kReplyLost the
    // request is carried out and only the reply vanishes.
    if (m_fault && m_fault->kind == SFault::kNoReply) {
        m_fault.reset();
        return;
    }
    if (m_fault && m_fault->kind == SFault::kUnplug) {
        m_fault.reset();
        m_unplug();
        return;
    }
    const Dufa::CBitStreamI in(frame.data(), static_cast<unsigned int>(frame.size() * 8));
    m_answered = false;
    if (OnReceive(in) != 0)
        ++m_refused;
    // A reply fault that met no reply goes back to the plan for a later request.
    if (m_fault && m_fault->OnReply() && !m_answered)
        m_faults.Return(received.protocolId, received.messageId, *m_fault);
    m_fault.reset();
}

void CSimPort::Post(const Dufa::Port::CMsgBase& msg) {
    Dufa::CBitStreamO out(m_buffer.data(), static_cast<unsigned int>(m_buffer.size() * 8));
    msg.Write(&out);
    Transmit(out);
}

int CSimPort::Transmit(const Dufa::CBitStreamO& out) {
    std::vector<uint8_t> frame(out.GetBuffer(), out.GetBuffer() + out.GetPos() / 8);
    // Set before the reply can be dropped, so a lost reply still uses up its fault.
    m_answered = true;
    if (m_fault && m_fault->kind == SFault::kShortReply)
        frame = Shortened(std::move(frame), m_fault->value);
    if (m_fault && m_fault->kind == SFault::kReplyLost)
        return 0;
    if (m_fault && m_fault->late)
        m_held.push_back(std::move(frame));
    else
        m_outbox(std::move(frame));
    return 0;
}

wxString CSimPort::GetNativeErrorString(const Dufa::Port::SResult& result) {
    return wxString::Format("simulated %d", result.code);
}

} // namespace TestSupport::Sim
