/*
 * Wraps calls to the instrument's display as queue entries. Execute makes the call and hands its
 * return code with a fixed message to Check, which passes the code back unchanged. The info, begin
 * and end requests keep the base's answer that they are not synchronous, while the entries built
 * on the NoAck calls override it.
 */
#pragma once

#include "lib/protocolmanager/QueueEntry.h"
#include "lib/protocolmanager/UIManager.h"

namespace Quarn::ProtocolManager {

// A request to the instrument's display; it waits for the display client's reply.
class CUIReqBase : public CQueueEntry {
public:
    explicit CUIReqBase(UIManager::ICommand* display) : m_display(display) {}
    bool WasSynchronous() const override { return false; }

protected:
    // 0 when the call answered 0; otherwise the failure with its message.
    int32_t Check(int32_t result, const wxString& failure);

    // Not owned: nothing here deletes it, so the display must outlive the entries that point at
    // it.
    UIManager::ICommand* m_display;
};

// Asks for the display's attributes; the only display entry that tolerates no display client.
class CUIReqInfo : public CUIReqBase {
public:
    using CUIReqBase::CUIReqBase;
    int32_t Execute() override;
};

class CUIReqBegin : public CUIReqBase {
public:
    using CUIReqBase::CUIReqBase;
    int32_t Execute() override { return Check(m_display->SendBeginAsync(), "Unable to execute UIBegin"); }
};

class CUIReqEnd : public CUIReqBase {
public:
    using CUIReqBase::CUIReqBase;
    int32_t Execute() override { return Check(m_display->SendEndAsync(), "Unable to execute UIEnd"); }
};

class CUIReqText : public CUIReqBase {
public:
    // The entry keeps its own copy of the text, so the caller's string may change or go away
    // before Execute runs.
    CUIReqText(UIManager::ICommand* display, const wxString& text) : CUIReqBase(display), m_text(text) {}
    int32_t Execute() override {
        return Check(m_display->SendTextAsyncNoAck(m_text), "Unable to execute UIReqText");
    }
    bool WasSynchronous() const override { return true; }

private:
    wxString m_text;
};

class CUIReqProgress : public CUIReqBase {
public:
    CUIReqProgress(UIManager::ICommand* display, int32_t value) : CUIReqBase(display), m_value(value) {}
    int32_t Execute() override {
        return Check(m_display->SendProgressAsyncNoAck(m_value), "Unable to execute UIReqProgress");
    }
    // No acknowledgement follows a progress value, so the entry counts as finished once Execute
    // returns.
    bool WasSynchronous() const override { return true; }

private:
    int32_t m_value;
};

class CUIShutdownNoAck : public CUIReqBase {
public:
    using CUIReqBase::CUIReqBase;
    int32_t Execute() override { return Check(m_display->ShutdownNoAck(), "Unable to execute UIShutdown"); }
    bool WasSynchronous() const override { return true; }
};

} // namespace Quarn::ProtocolManager
