#pragma once

#include "app/controls/PnlCustomBase.h"

class wxButton;
class wxGauge;
class wxStaticText;

// The global progress panel: status text, gauge, cancel button and "Connected:" label,
// laid out by the layout panel "ID_DIALOG_PROGRESS".
class CProgressPnl : public CPnlCustomBase {
    wxDECLARE_DYNAMIC_CLASS(CProgressPnl);

public:
    CProgressPnl() = default;
    CProgressPnl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~CProgressPnl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;

    void SetStatusLabel(const wxString& text);
    void SetConnectedLabel(const wxString& text);
    // Clears the cancelled flag and enables or disables the cancel button.
    void CancelEnable(bool enable);
    // What a click on the cancel button does: cancelled, and the button disabled.
    void Cancel();
    bool IsCancelled() const { return m_cancelled; }
    // Sets the gauge, then polls.
    bool SetProgress(int value);
    // Lets the event loop run when yielding is on, and answers whether the user cancelled.
    bool Poll();
    void Hack_SetYieldEnabled(bool enable) { m_yieldEnabled = enable; }
    // While on, the panel holds the mouse and only its cancel button reacts.
    void SoloEnableCancelButton(bool enable);
    // Whether a point in panel coordinates lies on the cancel button, edges included.
    bool IsCancelButtonHit(int x, int y) const;

    wxButton* GetCancelButton() const { return m_cancel; }
    wxStaticText* GetStatusText() const { return m_status; }
    wxStaticText* GetConnectedText() const { return m_connected; }
    wxGauge* GetGauge() const { return m_gauge; }

private:
    void CreateControls(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    template <class T> T* FindControl(const char* name, const char* className);
    void WidenConnectedLabel();

    void OnButtonCancelClicked(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    wxButton* m_cancel = nullptr;
    wxStaticText* m_status = nullptr;
    wxStaticText* m_connected = nullptr;
    wxGauge* m_gauge = nullptr;
    bool m_soloCancel = false;
    bool m_cancelled = false;
    bool m_yieldEnabled = false;
};
