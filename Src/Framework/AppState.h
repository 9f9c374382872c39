#pragma once

#include <wx/event.h>

#include <cstdint>

// What the program is doing, as the status machine of the single-page editor sees it.
enum EAppState : int32_t {
    kAppStateIdle = 0,
    kAppStateProjectOpened = 1,
    kAppStateGenerating = 2,
    kAppStateGenerateComplete = 3,
    kAppStateDownloading = 4,
    kAppStateDownloadComplete = 5,
    kAppStateProjectClosed = 6,
    kAppStateError = 7,
    kAppStateCancel = 8,
    kAppStateCnt = 9, // the number of states; in an event it means "no state"
};

class CEventAppState;
wxDECLARE_EVENT(wxEVT_APPSTATE, CEventAppState);

// An application-state event: a state, a message and a progress value, each of
// which may be absent. A refusal's message says why something the user asked for was not done.
class CEventAppState : public wxEvent {
public:
    static const wxString s_kUndefinedMsg; // "no message"
    static constexpr int s_kNoProgress = -1;

    CEventAppState();
    explicit CEventAppState(EAppState state);
    CEventAppState(EAppState state, const wxString& msg);
    CEventAppState(EAppState state, int progress);
    CEventAppState(const CEventAppState&) = default;

    wxEvent* Clone() const override { return new CEventAppState(*this); }

    bool IsAppState() const { return m_state != kAppStateCnt; }
    EAppState GetAppState() const { return m_state; }
    bool IsMsg() const { return m_msg != s_kUndefinedMsg; }
    const wxString& GetMsg() const { return m_msg; }
    bool IsProgress() const { return m_progress != s_kNoProgress; }
    int GetProgress() const { return m_progress; }
    void SetMsg(const wxString& msg) { m_msg = msg; }
    void SetProgress(int progress) { m_progress = progress; }
    bool IsRefusal() const { return m_refusal; }
    void SetRefusal() { m_refusal = true; }

    static wxString S_GetStatusString(EAppState state);

private:
    EAppState m_state;
    wxString m_msg;
    int m_progress;
    bool m_refusal = false;
};
