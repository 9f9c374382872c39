#include "Src/Framework/Progress.h"

#include "app/core/DialogService.h"

#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace Progress {

const wxString kNoMsg = "__no_msg__";

namespace {

// Every progress object made stays alive until the process ends: windows and
// pages keep the pointer they were given.
std::vector<std::unique_ptr<CProgress>>& Instances() {
    static std::vector<std::unique_ptr<CProgress>> s_instances;
    return s_instances;
}

// Restores emitting when SetAppState leaves, also by an exception out of the yield.
class CEmitPause {
public:
    explicit CEmitPause(bool& emitting) : m_emitting(emitting), m_was(emitting) { m_emitting = false; }
    ~CEmitPause() { m_emitting = m_was; }

private:
    bool& m_emitting;
    bool m_was;
};

} // namespace

void CProgress::S_Init() {
    Instances().push_back(std::make_unique<CProgress>());
}

CProgress* CProgress::S_Get() {
    return Instances().empty() ? nullptr : Instances().back().get();
}

CProgress* CProgress::S_CreateFromXML(wxWindow& window) {
    CProgress* progress = S_Get();
    wxWindow* found = window.FindWindow(wxXmlResource::GetXRCID("ID_PROGRESS_BASE"));
    auto* panel = wxDynamicCast(found, CProgressPnl);
    if (!panel) {
        panel = wxDynamicCast(CreateHiddenControl(&window, "CProgressPnl", "ID_PROGRESS_BASE"), CProgressPnl);
    }
    progress->ConnectPnl(panel);
    return progress;
}

void CProgress::ConnectPnl(CProgressPnl* panel) {
    m_panel = panel;
}

CProgressPnl* CProgress::GetPnl() const {
    return m_panel.get();
}

void CProgress::Show(bool show) {
    if (!m_panel) {
        return;
    }
    m_panel->Show(show);
    if (wxWindow* parent = m_panel->GetParent()) {
        parent->Layout();
    }
}

void CProgress::AddEvtHandler(bool add, wxEvtHandler* handler) {
    m_receiver = add ? handler : nullptr;
}

void CProgress::Emit(CEventAppState& event) {
    if (m_emitting) {
        Send(event);
    }
}

void CProgress::Send(CEventAppState& event) {
    if (m_receiver) {
        m_receiver->ProcessEvent(event);
    }
}

void CProgress::SetAppState(EAppState state, const wxString& label, int progress) {
    m_state = state;
    CEventAppState event(state, progress);
    if (label != kNoMsg) {
        event.SetMsg(label);
    }
    // Always sent: a change made by an event handled while an outer change yields is a state of
    // its own, and the receiver must not be left believing the outer one.
    Send(event);

    // The text and the gauge change as well, but the receiver has heard of it once.
    CEmitPause pause(m_emitting);
    if (label != kNoMsg) {
        SetLabel(label);
    }
    if (progress != CEventAppState::s_kNoProgress) {
        SetProgress(progress);
    }
}

void CProgress::SetLabel(const wxString& label) {
    CEventAppState event(m_state, label);
    Emit(event);
    if (m_panel) {
        m_panel->SetStatusLabel(label);
    }
}

void CProgress::Refuse(const wxString& why) {
    CEventAppState event(m_state, why);
    event.SetRefusal();
    Emit(event);
    if (m_panel) {
        m_panel->SetStatusLabel(why);
    }
}

bool CProgress::SetProgress(int value) {
    CEventAppState event(m_state, value);
    Emit(event);
    return m_panel && m_panel->SetProgress(value);
}

bool CProgress::Poll() {
    return m_panel && m_panel->Poll();
}

void CProgress::SetConnectedLabel(const wxString& label) {
    if (m_panel) {
        m_panel->SetConnectedLabel(label);
    }
}

void CProgress::CancelEnable(bool enable) {
    if (m_panel) {
        m_panel->CancelEnable(enable);
    }
}

void CProgress::Cancel() {
    if (m_panel) {
        m_panel->Cancel();
    }
}

void CProgress::SoloEnableCancelButton(bool enable) {
    if (m_panel) {
        m_panel->SoloEnableCancelButton(enable);
    }
}

void CProgress::Hack_SetYieldEnabled(bool enable) {
    if (m_panel) {
        m_panel->Hack_SetYieldEnabled(enable);
    }
}

void CProgress::OnStatusLabel(const wxString& text) {
    SetLabel(text);
}

void CProgress::OnErrorDialog(const wxString& text, const wxString& title) {
    if (!text.empty() && !title.empty()) {
        Quarn::GetDialogService().MessageBox(text, title, wxOK | wxICON_ERROR | wxCENTRE, nullptr);
    }
}

void CProgress::OnCancelEnable(bool enable) {
    CancelEnable(enable);
}

void CProgress::OnSetFocus(const std::vector<Dufa::Protocol::FileTransfer::SFileSpec>&) {}

void CProgress::OnSetView(unsigned, unsigned) {}

int32_t CProgress::OnProgress(const SProgress& progress) {
    // Cut towards zero; a value no integer can hold is brought into range first.
    double percent = std::isfinite(progress.m_percent) ? std::trunc(progress.m_percent) : 0.0;
    percent =
        std::clamp(percent, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return SetProgress(static_cast<int>(percent)) ? 1 : 0;
}

CScopedYieldEnable::CScopedYieldEnable(CProgress& progress) : m_progress(progress) {
    m_progress.Hack_SetYieldEnabled(true);
}

CScopedYieldEnable::~CScopedYieldEnable() {
    m_progress.Hack_SetYieldEnabled(false);
}

} // namespace Progress
