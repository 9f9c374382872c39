#pragma once

#include "Src/Framework/AppState.h"
#include "lib/protocolmanager/IProgress.h"

#include <wx/weakref.h>

#include "Src/Framework/ProgressPnl.h"

namespace Progress {

// Passed as the label of SetAppState: the state changes without a new status text.
extern const wxString kNoMsg;

// The one channel that tells the user what the program is doing: status text,
// gauge, cancel button and connected label of the progress panel, and the
// application state sent as events to one receiver. Main thread only.
class CProgress : public Quarn::ProtocolManager::IProgress {
public:
    // Makes a new progress object the current one; every one made lives until the process ends.
    static void S_Init();
    static CProgress* S_Get();
    // Binds the panel "ID_PROGRESS_BASE" of window, or a hidden one made there when it lacks it.
    static CProgress* S_CreateFromXML(wxWindow& window);

    void ConnectPnl(CProgressPnl* panel);
    CProgressPnl* GetPnl() const;
    void Show(bool show);
    // true makes handler the receiver of application-state events; false clears the receiver.
    void AddEvtHandler(bool add, wxEvtHandler* handler);

    void SetAppState(EAppState state, const wxString& label = kNoMsg,
                     int progress = CEventAppState::s_kNoProgress);
    EAppState GetAppState() const { return m_state; }
    void SetLabel(const wxString& label);
    // Why something the user asked for was not done: the panel's label, and the receiver hears it
    // as a refusal, which the single page's status line shows.
    void Refuse(const wxString& why);
    // Answers whether the user cancelled.
    bool SetProgress(int value);
    // What a progress update does for the event loop and the cancel, the gauge left as it is.
    bool Poll();
    void SetConnectedLabel(const wxString& label);
    void CancelEnable(bool enable);
    void Cancel();
    void SoloEnableCancelButton(bool enable);
    void Hack_SetYieldEnabled(bool enable);

    void OnStatusLabel(const wxString& text) override;
    void OnErrorDialog(const wxString& text, const wxString& title) override;
    void OnCancelEnable(bool enable) override;
    void OnSetFocus(const std::vector<Dufa::Protocol::FileTransfer::SFileSpec>& files) override;
    void OnSetView(unsigned partition, unsigned bank) override;
    int32_t OnProgress(const SProgress& progress) override;

private:
    // Sends unless a state change is under way (its text and gauge are not announced again).
    void Emit(CEventAppState& event);
    void Send(CEventAppState& event);

    // The panel and the receiver are windows that may go before this object does.
    wxWeakRef<CProgressPnl> m_panel;
    wxWeakRef<wxEvtHandler> m_receiver;
    EAppState m_state = kAppStateIdle;
    bool m_emitting = true;
};

// Lets progress updates run the event loop for as long as it lives.
class CScopedYieldEnable {
public:
    explicit CScopedYieldEnable(CProgress& progress);
    ~CScopedYieldEnable();
    CScopedYieldEnable(const CScopedYieldEnable&) = delete;
    CScopedYieldEnable& operator=(const CScopedYieldEnable&) = delete;

private:
    CProgress& m_progress;
};

} // namespace Progress
