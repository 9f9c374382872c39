#include "lib/protocolmanager/UIManager.h"

#include "lib/protocol/ui/UIProtocol.h"

namespace Quarn::UIManager {

namespace {

// The start-up text may be cut to fit a narrow display in mode 1.
const wxString kStartupTextPrefix = "Synchronizing";
constexpr uint32_t kCutWidthLimit = 15;
constexpr uint32_t kCutDisplayMode = 1;

int32_t Answer(int clientResult) {
    return clientResult != 0 ? ICommand::kRefused : ICommand::kSuccess;
}

} // namespace

CUIManager::CUIManager(Dufa::Port::CPortBase* port)
    : m_client(std::make_unique<Protocol::UI::CUIProtocol>(port, this)) {}

CUIManager::~CUIManager() = default;

int32_t CUIManager::SendInitAsync() {
    return Answer(m_client->SendQueryInfoAsync());
}

int32_t CUIManager::SendBeginAsync() {
    if (m_client->SendBeginAsync() != 0)
        return ICommand::kRefused;
    ++m_openBrackets;
    return ICommand::kSuccess;
}

int32_t CUIManager::SendEndAsync() {
    if (m_client->SendEndAsync() != 0)
        return ICommand::kRefused;
    --m_openBrackets;
    return ICommand::kSuccess;
}

int32_t CUIManager::SendTextAsyncNoAck(const wxString& text) {
    wxString shown = text;
    if (m_displayMode == kCutDisplayMode && m_textWidth <= kCutWidthLimit &&
        shown.StartsWith(kStartupTextPrefix))
        shown.Truncate(m_textWidth);
    if (shown.length() > m_textWidth)
        return ICommand::kSuccess;
    return Answer(m_client->SendTextAsync(shown));
}

int32_t CUIManager::SendProgressAsyncNoAck(int32_t value) {
    if (value != m_lastProgress) {
        m_client->SendProgressAsync(value);
        m_lastProgress = value;
    }
    return ICommand::kSuccess;
}

int32_t CUIManager::ShutdownNoAck() {
    if (m_openBrackets > 0) {
        m_shuttingDown = true;
        SendEndAsync();
    }
    return ICommand::kSuccess;
}

ICallback::EResult CUIManager::TranslateResult(int32_t result) {
    return result < ICallback::kOther ? static_cast<ICallback::EResult>(result) : ICallback::kOther;
}

void CUIManager::OnBeginSent(Protocol::UI::IUIFinish::EResult result) {
    if (m_callback)
        m_callback->OnBeginSent(TranslateResult(result));
}

void CUIManager::OnEndSent(Protocol::UI::IUIFinish::EResult result) {
    if (!m_shuttingDown && m_callback)
        m_callback->OnEndSent(TranslateResult(result));
}

void CUIManager::OnInfoRecevied(Protocol::UI::IUIFinish::EResult result, int count,
                                const Dufa::Protocol::UI::SDispAttr* displays) {
    if (result == Protocol::UI::IUIFinish::kSuccess && count > 0) {
        m_textWidth = displays[0].columns;
        m_displayMode = displays[0].lines;
        if (m_callback)
            m_callback->OnInitSent(ICallback::kSuccess);
        return;
    }
    if (m_callback)
        m_callback->OnInitSent(TranslateResult(result));
}

} // namespace Quarn::UIManager
