#include "app/controls/TextCtrl.h"

#include "app/controls/FieldHelpers.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CTextCtrl, CWidgetBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CTextCtrl, CWidgetBase)
    EVT_CHAR(CTextCtrl::OnChar)
    EVT_TIMER(CTextCtrl::kBlinkTimerId, CTextCtrl::OnTimer)
    EVT_KILL_FOCUS(CTextCtrl::OnLostFocus)
wxEND_EVENT_TABLE()
    // clang-format on

    CTextCtrl::CTextCtrl() {
    Init();
}

CTextCtrl::CTextCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CWidgetBase(parent, id, pos, size, style) {
    Init();
}

void CTextCtrl::Init() {
    SetFont(CSkin::GetFont(kFontNormal));
    m_blink.SetOwner(this, kBlinkTimerId);
    m_blink.Start(kBlinkMs);
}

void CTextCtrl::ChangeValue(const wxString& text) {
    m_model.ChangeValue(text);
    Refresh();
}

void CTextCtrl::SetInsertionPoint(int index) {
    if (m_model.SetInsertionPoint(index)) {
        Refresh();
    }
}

int CTextCtrl::TextWidth(int from, int to) const {
    return GetTextExtent(m_model.GetText().Mid(from, to - from)).x;
}

// Measured from the first letter shown, as the shown letters are drawn.
int CTextCtrl::GetCursorCoord(int index) {
    index = std::clamp(index, 0, m_model.GetLength());
    const int first = std::min(m_firstShown, m_model.GetLength());
    return index >= first ? m_leftMargin + TextWidth(first, index) : m_leftMargin - TextWidth(index, first);
}

int CTextCtrl::GetCursorPos(int x) {
    return CTextFieldModel::IndexAtPixel(x, GetCursorCoord(0), m_model.GetLength(),
                                         [this](int index) { return GetCursorCoord(index); });
}

int CTextCtrl::TextRoom() const {
    return std::max(0, GetClientSize().x - 2 * m_leftMargin);
}

int CTextCtrl::GetShownLength() const {
    const int length = m_model.GetLength();
    const int first = std::min(m_firstShown, length);
    const int room = TextRoom();
    int shown = 0;
    while (first + shown < length && TextWidth(first, first + shown + 1) <= room) {
        ++shown;
    }
    return shown;
}

// The letters on either side of the caret stay in sight, and no room is left unused at the end
// while letters before the first shown are out of sight.
void CTextCtrl::ScrollToCaret() {
    const int length = m_model.GetLength();
    const int caret = std::clamp(m_model.GetCaret(), 0, length);
    const int from = std::max(0, caret - 1);
    const int to = std::min(length, caret + 1);
    const int room = TextRoom();
    int first = std::min({m_firstShown, from});
    while (first < from && TextWidth(first, to) > room) {
        ++first;
    }
    while (first > 0 && TextWidth(first - 1, length) <= room) {
        --first;
    }
    m_firstShown = first;
}

void CTextCtrl::S_CopyToClipboard(const wxString& text) {
    if (text.empty() || !wxTheClipboard->Open()) {
        return;
    }
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

void CTextCtrl::OnCopy() {
    S_CopyToClipboard(m_model.Selection_GetText());
}

void CTextCtrl::OnCut() {
    OnCopy();
    m_model.Selection_Delete();
}

void CTextCtrl::OnPaste() {
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data)) {
            text = data.GetText();
        }
        wxTheClipboard->Close();
    }
    // Only characters that cannot act as keys are fed, so a paste never re-enters itself.
    for (wxUniChar c : CTextFieldModel::FilterPasted(text)) {
        HackProcessChar(c);
    }
}

wxKeyEvent CTextCtrl::GetFakeKeyEvent(wxUniChar c) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = int(c.GetValue());
    event.m_uniChar = wxChar(c.GetValue());
    event.m_controlDown = false;
    event.m_shiftDown = false;
    event.m_altDown = false;
    event.SetEventObject(this);
    return event;
}

void CTextCtrl::HackProcessChar(wxUniChar c) {
    wxKeyEvent event = GetFakeKeyEvent(c);
    OnChar(event);
}

void CTextCtrl::OnChar(wxKeyEvent& event) {
    const CTextFieldModel::SKeyResult result =
        m_model.HandleKey(event.GetKeyCode(), event.GetUnicodeKey(), event.ControlDown(), event.ShiftDown());
    switch (result.action) {
    case CTextFieldModel::kActionFocusAway:
        StealFocusToMainView();
        break;
    case CTextFieldModel::kActionCopy:
        OnCopy();
        break;
    case CTextFieldModel::kActionPaste:
        OnPaste();
        break;
    case CTextFieldModel::kActionCut:
        OnCut();
        break;
    case CTextFieldModel::kActionPass:
        event.Skip();
        return;
    case CTextFieldModel::kActionNone:
        break;
    }
    OnUserEvent();
    if (result.changed) {
        PostTextEvent();
    }
}

void CTextCtrl::PostTextEvent() {
    wxCommandEvent event(wxEVT_TEXT, GetId());
    event.SetEventObject(this);
    event.SetString(m_model.GetText());
    GetEventHandler()->AddPendingEvent(event);
}

void CTextCtrl::OnUserEvent() {
    m_caretShown = true;
    m_blink.Start(kBlinkMs);
    Refresh();
}

void CTextCtrl::OnTimer(wxTimerEvent&) {
    m_caretShown = !m_caretShown;
    Refresh();
}

void CTextCtrl::OnLostFocus(wxFocusEvent& event) {
    if (!m_dragSelecting && !m_multiClicked) {
        m_model.Selection_Abort();
        Refresh();
    }
    event.Skip();
}

bool CTextCtrl::IsThirdClick(const wxMouseEvent& press) const {
    const wxPoint moved = press.GetPosition() - m_clickAt;
    return m_clicks == 2 &&
           press.GetTimestamp() - m_clickTime <= wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) &&
           std::abs(moved.x) <= wxSystemSettings::GetMetric(wxSYS_DCLICK_X) &&
           std::abs(moved.y) <= wxSystemSettings::GetMetric(wxSYS_DCLICK_Y);
}

// The toolkit reports the second press of a double click as a double click and the third of a
// triple click as a plain press.
void CTextCtrl::OnMouse(wxMouseEvent& event) {
    m_lastMouse = event.GetPosition();
    const wxEventType type = event.GetEventType();
    const bool again = event.GetTimestamp() == m_clickTime && event.GetPosition() == m_clickAt;
    if (type == wxEVT_LEFT_DOWN && !(again && m_clicks == 3)) {
        m_clicks = IsThirdClick(event) ? 3 : 1;
    } else if (type == wxEVT_LEFT_DCLICK) {
        m_clicks = 2;
    }
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
        m_clickAt = event.GetPosition();
        m_clickTime = event.GetTimestamp();
        m_dragAnchor = GetCursorPos(event.GetPosition().x - 5);
    }
    if (type == wxEVT_LEFT_DOWN && m_clicks == 3) {
        m_multiClicked = true;
        m_model.Selection_SelectAll();
        m_model.SetCaret(m_model.GetLength());
        OnUserEvent();
    }
    CWidgetBase::OnMouse(event);
}

void CTextCtrl::OnEnter() {
    SetMouseCursor(kCursorIBeam2);
}

void CTextCtrl::OnLeave() {
    SetMouseCursor(kCursorArrow);
}

void CTextCtrl::OnDoubleClick() {
    m_multiClicked = true;
    // The character under the pointer is the one before the caret index of its place.
    m_model.Selection_SelectWordAt(GetCursorPos(m_lastMouse.x) - 1);
    OnUserEvent();
}

void CTextCtrl::OnDrag(const wxPoint&, const wxPoint& current) {
    const int from = m_dragAnchor;
    const int to = GetCursorPos(current.x - 5);
    if (from == to) {
        return;
    }
    m_dragSelecting = true;
    const CTextFieldModel::SSelection& selection = m_model.GetSelection();
    if (!selection.active || selection.start != from || selection.stop != to) {
        m_model.Selection_Set(from, to);
        m_model.SetCaret(to);
        OnUserEvent();
    }
}

// The pointer's position comes from the release itself, which is where the pointer is.
void CTextCtrl::OnLeftUp() {
    SetFocus();
    if (!m_dragSelecting && !m_multiClicked) {
        m_model.Selection_Abort();
        m_model.SetCaret(GetCursorPos(m_lastMouse.x));
    }
    m_dragSelecting = false;
    m_multiClicked = false;
    OnUserEvent();
}

void CTextCtrl::Paint(wxDC& dc, int width, int height, const SColor& colors) {
    const int state = GetColorState();
    const bool active = state == 1 || state == 2 || (IsEnabled() && HasFocus());
    SColor used = colors;
    if (active) {
        used = GetColors(0);
        used.m_edge = used.m_outline;
    }
    dc.SetBrush(wxBrush(used.m_body));
    dc.SetPen(wxPen(used.m_edge, 1));
    dc.DrawRoundedRectangle(1, 1, width - 2, height - 2, GetButtonRadius());
    dc.SetFont(GetFont());
    dc.SetTextForeground(used.m_text);
    const int y = (height - 2 - dc.GetCharHeight()) / 2 + 1;
    ScrollToCaret();
    const int shown = GetShownLength();
    const int left = m_leftMargin;
    const int right = m_leftMargin + TextWidth(m_firstShown, m_firstShown + shown);
    const CTextFieldModel::SSelection& selection = m_model.GetSelection();
    if (selection.active) {
        const int startX = std::clamp(GetCursorCoord(selection.start), left, right);
        const int stopX = std::clamp(GetCursorCoord(selection.stop), left, right);
        dc.SetBrush(wxBrush(used.m_background));
        dc.SetPen(wxPen(used.m_background, 1));
        dc.DrawRectangle(std::min(startX, stopX), 3, std::abs(stopX - startX), height - 6);
        dc.SetBrush(wxBrush(used.m_body));
        dc.SetPen(wxPen(used.m_edge, 1));
    }
    // Only whole letters: those beyond the room wait until the caret takes the text there.
    dc.DrawText(m_model.GetText().Mid(m_firstShown, shown), m_leftMargin, y);
    if (!selection.active && HasFocus() && m_caretShown) {
        const int caretX = GetCursorCoord(m_model.GetCaret());
        dc.SetPen(wxPen(used.m_text, 1));
        dc.DrawLine(caretX + 1, 3, caretX + 1, height - 3);
    }
}
