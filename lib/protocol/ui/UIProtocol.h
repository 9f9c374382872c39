#pragma once

#include "lib/protocol/port/SendBuffer.h"
#include "lib/protocol/port/TimeoutHandler.h"
#include "lib/protocol/ui/UIFinish.h"

#include <array>

namespace Quarn::Protocol::UI {

// The host side of the display protocol: claims the instrument's display between a
// begin and an end request, asks which displays there are, and shows a text and a
// progress value there. One timed request at a time; texts and progress are sent
// without an answer.
class CUIProtocol : public Dufa::Protocol::UI::CUIBase, public Port::CTimeoutHandler {
public:
    static constexpr unsigned int kSendBufferSize = 4096;

    // Answers of the Send operations.
    enum ESendResult { kSent = 0, kBusy = 2, kNoDisplay = 3 };
    enum EState { kReady = 1, kInfoAsked = 2, kBeginSent = 3, kEndSent = 4, kFailed = 5 };

    CUIProtocol(Dufa::Port::CPortBase* port, IUIFinish* callback);
    ~CUIProtocol() override;

    int SendBeginAsync();
    int SendEndAsync();
    int SendQueryInfoAsync();
    // To display 0; refused until the instrument reported a display.
    int SendTextAsync(const wxString& text);
    // To one of the reported displays; the text goes in the C library's multibyte encoding.
    int SendTextAsync(const wxString& text, unsigned int display);
    int SendProgressAsync(int value);
    int SendProgressAsync(int value, unsigned int display);
    // Sends a frame written on this client's send buffer and waits for its answer.
    int SendAsyncTimeout(const Dufa::CBitStreamO& out);

    EState GetState() const { return m_state; }
    unsigned int GetDisplayCount() const { return m_displayCount; }

    void OnError(const Dufa::Port::SResult& result) override;
    void OnTimeout() override;

    void OnRequest(const Dufa::Protocol::UI::CReqBegin&) override {}
    void OnRequest(const Dufa::Protocol::UI::CReqEnd&) override {}
    void OnRequest(const Dufa::Protocol::UI::CQryInfo&) override {}
    void OnRequest(const Dufa::Protocol::UI::CReqText&) override {}
    void OnRequest(const Dufa::Protocol::UI::CReqProgress&) override {}
    void OnReply(const Dufa::Protocol::UI::CAckBegin& msg) override;
    void OnReply(const Dufa::Protocol::UI::CAckEnd& msg) override;
    void OnReply(const Dufa::Protocol::UI::CRpyInfo& msg) override;

private:
    // The refusal code of an operation in the current state, or kSent when it may send.
    int Refusal(bool needsDisplay, unsigned int display) const;
    // Sends a request and waits in waitState for its answer.
    int SendTimed(const Dufa::Port::CMsgBase& msg, EState waitState);

    IUIFinish* m_callback;
    Dufa::Port::CSendBuffer m_sendBuffer{kSendBufferSize};
    EState m_state = kReady;
    unsigned int m_displayCount = 0;
    std::array<Dufa::Protocol::UI::SDispAttr, Dufa::Protocol::UI::CRpyInfo::kMaxDisplays> m_displays{};
};

} // namespace Quarn::Protocol::UI
