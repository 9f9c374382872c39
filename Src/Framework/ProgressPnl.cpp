/*
 * Builds the progress panel from its layout resource and turns clicks on the cancel button into a
 * flag that running work reads through Poll. Work calls SetProgress or Poll again and again; the
 * event loop runs inside those calls when yielding is on, which is where a click gets handled. In
 * solo mode the panel captures the mouse and passes on hits on the cancel button itself.
 */
#include "Src/Framework/ProgressPnl.h"

#include "app/core/DialogService.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CProgressPnl, CPnlCustomBase);

namespace {
const char kCancelName[] = "ID_BUTTON_GLOBALPROGRESS_CANCEL";
const int kConnectedLabelExtra = 40;
} // namespace

CProgressPnl::CProgressPnl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style) {
    Create(parent, id, pos, size, style);
}

CProgressPnl::~CProgressPnl() {
    // wxWidgets requires a window to give up the mouse capture before it is destroyed.
    if (HasCapture()) {
        ReleaseMouse();
    }
}

bool CProgressPnl::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                 long style) {
    return Create(parent, id, pos, size, style);
}

bool CProgressPnl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                          long style) {
    CreateControls(parent, id, pos, size, style);
    if (GetSizer()) {
        GetSizer()->Fit(this);
    }
    // Bound after CreateControls because the id comes from the button made there.
    Bind(wxEVT_BUTTON, &CProgressPnl::OnButtonCancelClicked, this, m_cancel->GetId());
    Bind(wxEVT_LEFT_DOWN, &CProgressPnl::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CProgressPnl::OnMouseMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CProgressPnl::OnMouseCaptureLost, this);
    return true;
}

void CProgressPnl::CreateControls(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                  long style) {
    if (!wxXmlResource::Get()->LoadPanel(this, parent, "ID_DIALOG_PROGRESS")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        // Without the layout a plain panel still comes up, and FindControl below fills it with
        // hidden controls.
        wxPanel::Create(parent, id, pos, size, style);
    }
    m_status = FindControl<wxStaticText>("wxID_TEXT_GLOBAL", "wxStaticText");
    m_gauge = FindControl<wxGauge>("ID_GAUGE_GLOBAL", "wxGauge");
    m_cancel = FindControl<wxButton>(kCancelName, "wxButton");
    m_connected = FindControl<wxStaticText>("wxID_STATIC_CONNECTED", "wxStaticText");
    WidenConnectedLabel();
}

// A control that is absent from the layout, or has another class than T, is replaced by a hidden
// one of that name.
template <class T> T* CProgressPnl::FindControl(const char* name, const char* className) {
    if (T* control = wxDynamicCast(FindWindow(wxXmlResource::GetXRCID(name)), T)) {
        return control;
    }
    return wxDynamicCast(CreateHiddenControl(this, className, name), T);
}

// The label is made wider than its first text so that instrument names fit later.
void CProgressPnl::WidenConnectedLabel() {
    // Widened twice, before and after the placeholder text: a label of 100 goes to 140, and if the
    // layout keeps it there, to 180. The minimum size keeps later layouts from shrinking it.
    wxSize size = m_connected->GetSize();
    size.x += kConnectedLabelExtra;
    m_connected->SetMinSize(size);
    m_connected->SetSize(size);
    m_connected->SetLabel("Connected: ----");
    Layout();
    size = m_connected->GetSize();
    size.x += kConnectedLabelExtra;
    m_connected->SetMinSize(size);
    m_connected->SetSize(size);
    Layout();
}

void CProgressPnl::SetStatusLabel(const wxString& text) {
    m_status->SetLabel(text);
}

void CProgressPnl::SetConnectedLabel(const wxString& text) {
    m_connected->SetLabel(text);
}

void CProgressPnl::CancelEnable(bool enable) {
    // Cleared for false as well, so a cancel that has not been polled yet is forgotten.
    m_cancelled = false;
    m_cancel->Enable(enable);
}

void CProgressPnl::Cancel() {
    // Stays set until CancelEnable, so each Poll up to then answers true.
    m_cancelled = true;
    m_cancel->Enable(false);
}

bool CProgressPnl::SetProgress(int value) {
    // The gauge refuses positions outside its range.
    m_gauge->SetValue(std::clamp(value, 0, m_gauge->GetRange()));
    return Poll();
}

bool CProgressPnl::Poll() {
    // The yield may run OnButtonCancelClicked, so the flag is read after it. Other handlers can
    // run here too, before the caller gets control back.
    if (m_yieldEnabled)
        Quarn::AppLoops().Dialogs(nullptr).Yield();
    return m_cancelled;
}

void CProgressPnl::SoloEnableCancelButton(bool enable) {
    m_soloCancel = enable;
    if (enable) {
        // The HasCapture tests keep captures and releases paired when the same value is passed
        // twice.
        if (!HasCapture()) {
            CaptureMouse();
        }
    } else if (HasCapture()) {
        ReleaseMouse();
    }
}

bool CProgressPnl::IsCancelButtonHit(int x, int y) const {
    // Goes through screen coordinates, so the result holds even if the button sits inside another
    // child window. A button at x 10 with width 80 is hit from 10 to 90 inclusive.
    const wxRect button(ScreenToClient(m_cancel->GetScreenPosition()), m_cancel->GetSize());
    return x >= button.x && x <= button.x + button.width && y >= button.y && y <= button.y + button.height;
}

void CProgressPnl::OnButtonCancelClicked(wxCommandEvent&) {
    Cancel();
}

void CProgressPnl::OnLeftDown(wxMouseEvent& event) {
    if (m_soloCancel && HasCapture() && m_cancel->IsEnabled() &&
        IsCancelButtonHit(event.GetX(), event.GetY())) {
        // With the mouse captured the button gets no click of its own, so one is made for it; it
        // travels up from the button to OnButtonCancelClicked.
        wxCommandEvent click(wxEVT_BUTTON, m_cancel->GetId());
        click.SetEventObject(m_cancel);
        m_cancel->GetEventHandler()->ProcessEvent(click);
    }
    event.Skip();
}

void CProgressPnl::OnMouseMotion(wxMouseEvent& event) {
    if (m_soloCancel && HasCapture()) {
        SetCursor(IsCancelButtonHit(event.GetX(), event.GetY()) ? *wxSTANDARD_CURSOR : *wxHOURGLASS_CURSOR);
    }
    event.Skip();
}

// wxWidgets demands a handler for this event from a window that captures the mouse. Nothing needs
// undoing: the mouse handlers test HasCapture themselves.
void CProgressPnl::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}
