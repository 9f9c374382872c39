#pragma once

#include "lib/protocol/ui/UIFinish.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace Dufa::Port {
class CPortBase;
}
namespace Quarn::Protocol::UI {
class CUIProtocol;
}

namespace Quarn::UIManager {

// What the queue entries ask of the instrument's display. Each answers 0 when done or
// sent, 2 when the display client refused.
class ICommand {
public:
    enum EResult : int32_t { kSuccess = 0, kRefused = 2 };

    virtual int32_t SendInitAsync() = 0;
    virtual int32_t SendBeginAsync() = 0;
    virtual int32_t SendEndAsync() = 0;
    virtual int32_t SendTextAsyncNoAck(const wxString& text) = 0;
    virtual int32_t SendProgressAsyncNoAck(int32_t value) = 0;
    virtual int32_t ShutdownNoAck() = 0;
    virtual ~ICommand() = default;
};

// The replies of the display requests, 0 on success.
class ICallback {
public:
    // The display client's result, with every value from 4 up folded into 4.
    enum EResult : int32_t { kSuccess = 0, kRefused = 1, kOther = 4 };

    virtual void OnInitSent(EResult result) = 0;
    virtual void OnBeginSent(EResult result) = 0;
    virtual void OnEndSent(EResult result) = 0;
    virtual ~ICallback() = default;
};

// The protocol manager's client of the instrument's display: counts the open begin/end
// brackets, closes them quietly at shutdown, drops repeated progress values and sends no
// text that the display cannot show.
class CUIManager : public Protocol::UI::IUIFinish, public ICommand {
public:
    explicit CUIManager(Dufa::Port::CPortBase* port);
    ~CUIManager() override;

    void Temp_SetInterface(ICallback* callback) { m_callback = callback; }

    int32_t SendInitAsync() override;
    int32_t SendBeginAsync() override;
    int32_t SendEndAsync() override;
    int32_t SendTextAsyncNoAck(const wxString& text) override;
    int32_t SendProgressAsyncNoAck(int32_t value) override;
    int32_t ShutdownNoAck() override;
    // The next progress value is sent even when it repeats the last one.
    void ResetProgressMemory() { m_lastProgress = -1; }

    // Takes the client's raw value: a newer instrument may report codes the client does not name.
    static ICallback::EResult TranslateResult(int32_t result);

    void OnBeginSent(Protocol::UI::IUIFinish::EResult result) override;
    void OnEndSent(Protocol::UI::IUIFinish::EResult result) override;
    void OnInfoRecevied(Protocol::UI::IUIFinish::EResult result, int count,
                        const Dufa::Protocol::UI::SDispAttr* displays) override;

private:
    ICallback* m_callback = nullptr;
    std::unique_ptr<Protocol::UI::CUIProtocol> m_client;
    int32_t m_lastProgress = -1;
    int32_t m_openBrackets = 0;
    bool m_shuttingDown = false;
    uint32_t m_textWidth = 0;
    uint32_t m_displayMode = 0;
};

} // namespace Quarn::UIManager
