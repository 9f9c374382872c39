/*
 * Builds a spinner from three owner-drawn segments and turns clicks, the wheel, drags on the text
 * and menu choices into steps of a CSpinCtrlCustomModel and queued events. The model holds the
 * value, its limits and its step; the panel holds the segments, the menu settings and the state of
 * a drag. A user's step changes the model and sends an event but leaves the text alone, as the
 * text is rebuilt from the model only in SetValue and SetIndeterminate. Create must run before any
 * method that touches the segments, because their pointers are null until then.
 */
#include "app/controls/SpinCtrlCustom.h"

#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/project/Project.h"
#include "app/project/UndoHandler.h"

#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/sizer.h>

wxDEFINE_EVENT(EVENT_CUSTOM_SPINCTRL, CSpinCtrlCustomEvent);

wxIMPLEMENT_DYNAMIC_CLASS(CButtonSegment2, CWidgetBase);
wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrlCustom, CPnlCustomBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CSpinCtrlCustom, CPnlCustomBase)
    EVT_BUTTON(CSpinCtrlCustom::kIdLeft, CSpinCtrlCustom::OnBtnLeft)
    EVT_BUTTON(CSpinCtrlCustom::kIdRight, CSpinCtrlCustom::OnBtnRight)
    EVT_MOUSEWHEEL(CSpinCtrlCustom::OnMouseWheel)
    EVT_MENU(CSpinCtrlCustom::kMenuReset, CSpinCtrlCustom::OnMenuReset)
    EVT_MENU(CSpinCtrlCustom::kMenuCustom0, CSpinCtrlCustom::OnMenuCustom0)
    EVT_MENU(CSpinCtrlCustom::kMenuCustom1, CSpinCtrlCustom::OnMenuCustom1)
wxEND_EVENT_TABLE()
    // clang-format on

    CButtonSegment2::CButtonSegment2() {
    SetRepeatEnabled(true);
}

// The kind is not an argument: a new segment draws as a left end until SetKind is called.
CButtonSegment2::CButtonSegment2(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CWidgetBase(parent, id, pos, size, style) {
    SetRepeatEnabled(true);
}

void CButtonSegment2::SetText(const wxString& text) {
    m_text = text;
    Refresh();
}

// The ends are layered: a rounded rectangle, a square over one side of it, the seam line, then the
// sign. The order matters, because each later shape covers part of an earlier one.
void CButtonSegment2::Paint(wxDC& dc, int width, int height, const SColor& colors) {
    const double scale = GetScaleFactor();
    const int a = int(width - scale);
    const int b = int(height - scale);
    const int radius = int(GetButtonRadius());
    const int squareWidth = int(GetButtonRadius() + 2);
    if (m_kind == kMiddle) {
        const int state = GetColorState();
        dc.SetPen(wxPen(colors.m_body, 1));
        dc.SetBrush(state == 1 || state == 2 ? wxBrush(colors.m_body) : *wxTRANSPARENT_BRUSH);
        // One pixel wider than the segment, so the right border is clipped: at a width of 60 it
        // falls on column 60, while the last visible one is 59.
        const wxRect rect(0, 1, width + 1, b);
        dc.DrawRectangle(rect);
        DrawCenteredText(dc, rect, colors.m_text, m_text, 0);
        return;
    }
    dc.SetBrush(wxBrush(colors.m_body));
    dc.SetPen(wxPen(colors.m_edge, 1));
    dc.DrawRoundedRectangle(1, 1, a, b, GetButtonRadius());
    // The end that meets the text segment is squared off; a line in the body colour
    // hides the inner edge of the square.
    const int squareX = m_kind == kLeft ? a - radius : 0;
    // With a = 29 and a radius of 8, the left end's square starts at x = 21 with its seam there;
    // the right end's square covers 0 to 9 with its seam at 9.
    const int seamX = m_kind == kLeft ? squareX : squareWidth - 1;
    dc.DrawRectangle(squareX, 1, squareWidth, b);
    dc.SetPen(wxPen(colors.m_body, 1));
    dc.DrawLine(seamX, 2, seamX, b - 1);
    dc.SetPen(wxPen(colors.m_outline, 2));
    if (m_kind == kLeft) {
        dc.DrawLine(a / 4 + 2, b / 2 + 1, 3 * a / 4 + 2, b / 2 + 1);
        return;
    }
    // The strokes of the plus share a centre: with a = b = 28 both run from 8 to 22 and cross at
    // (15, 15).
    dc.DrawLine(a / 2 + 1, b / 4 + 1, a / 2 + 1, 3 * b / 4 + 1);
    dc.DrawLine(a / 4 + 1, b / 2 + 1, 3 * a / 4 + 1, b / 2 + 1);
}

bool CSpinCtrlCustom::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    wxPanel::Create(parent, id, pos, size, style);
    // The middle takes what the division drops: a width of 103 gives ends of 20 and a middle of
    // 63. ChangeSize must keep the same split.
    const int sideWidth = size.x / 5;
    const int middleWidth = size.x - 2 * sideWidth;
    const CButtonSegment2::EKind kinds[2] = {CButtonSegment2::kLeft, CButtonSegment2::kRight};
    const int ids[2] = {kIdLeft, kIdRight};
    // Owner-drawn windows offer the sizer no size of their own, so each keeps its size as its minimum.
    for (int side = 0; side < 2; ++side) {
        m_sides[side] =
            new CButtonSegment2(this, ids[side], wxDefaultPosition, wxSize(sideWidth, size.y), wxBORDER_NONE);
        m_sides[side]->SetKind(kinds[side]);
        m_sides[side]->SetMinSize(wxSize(sideWidth, size.y));
    }
    m_textSegment =
        new CButtonSegment2(this, kIdText, wxDefaultPosition, wxSize(middleWidth, size.y), wxBORDER_NONE);
    m_textSegment->SetKind(CButtonSegment2::kMiddle);
    m_textSegment->SetMinSize(wxSize(middleWidth, size.y));

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_sides[kButtonLeft]);
    sizer->Add(m_textSegment);
    sizer->Add(m_sides[kButtonRight]);
    SetSizer(sizer);
    Layout();

    // Mouse events do not travel up to a parent as command events do, so the panel binds to the
    // text segment directly. The ends' button events reach the event table without this.
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_RIGHT_DOWN, wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_MOTION}) {
        m_textSegment->Bind(type, &CSpinCtrlCustom::OnTextMouseEvents, this);
    }
    return true;
}

// Leaves the text as it was, so a SetValue should follow to show the value in the new unit.
// noReset turns off both the Reset entry and the double-click.
void CSpinCtrlCustom::Config(EType type, double minimum, double maximum, double step, bool noReset,
                             EIndeterminateDisplay display) {
    m_model.Config(type, minimum, maximum, step, display);
    m_resetEnabled = !noReset;
}

void CSpinCtrlCustom::SetValue(double value) {
    m_model.SetValue(value);
    ShowLabel();
}

// The last value stays in the model, and a later step starts from it.
void CSpinCtrlCustom::SetIndeterminate() {
    m_model.SetIndeterminate();
    ShowLabel();
    Refresh();
}

void CSpinCtrlCustom::ShowLabel() {
    SetLabel(m_model.FormatValue());
}

void CSpinCtrlCustom::SetLabel(const wxString& label) {
    m_textSegment->SetText(label);
}

wxString CSpinCtrlCustom::GetLabel() const {
    return m_textSegment->GetText();
}

void CSpinCtrlCustom::EnableCustomContextItem(int index, const wxString& label, bool enable) {
    if (index != 0 && index != 1) {
        return;
    }
    m_customLabels[index] = label;
    m_customEnabled[index] = enable;
}

// The panel itself is not disabled, so it can still get wheel events; m_enabled is what stops
// those. The three calls are made before their results are combined, so that a false from one
// cannot skip the next.
bool CSpinCtrlCustom::Enable(bool enable) {
    const bool left = m_sides[kButtonLeft]->Enable(enable);
    const bool right = m_sides[kButtonRight]->Enable(enable);
    const bool middle = m_textSegment->Enable(enable);
    m_enabled = enable;
    return left && right && middle;
}

bool CSpinCtrlCustom::SetBackgroundColour(const wxColour& colour) {
    for (CButtonSegment2* segment : {m_sides[kButtonLeft], m_textSegment, m_sides[kButtonRight]}) {
        segment->SetBackgroundColour(colour);
    }
    return CPnlCustomBase::SetBackgroundColour(colour);
}

void CSpinCtrlCustom::ChangeFont(const wxFont& font) {
    m_textSegment->SetFont(font);
}

// The sizer works from minimum sizes, so each segment needs its new minimum as well as its new
// size before Layout runs.
void CSpinCtrlCustom::ChangeSize(const wxSize& size) {
    SetSize(size);
    SetMinSize(size);
    const wxSize side(size.x / 5, size.y);
    const wxSize middle(size.x - 2 * (size.x / 5), size.y);
    for (CButtonSegment2* segment : m_sides) {
        segment->SetSize(side);
        segment->SetMinSize(side);
    }
    m_textSegment->SetSize(middle);
    m_textSegment->SetMinSize(middle);
    Layout();
}

// Lets code act as if an end had been clicked: it steps and reports just as the button handlers
// do.
void CSpinCtrlCustom::VisualInc(EButton button) {
    m_sides[button == kButtonRight ? kButtonRight : kButtonLeft]->AnimateClick();
    if (button == kButtonRight) {
        Inc();
    } else {
        Dec();
    }
    SendEvent(CSpinCtrlCustomEvent::kValueChanged);
}

std::vector<std::pair<int, wxString>> CSpinCtrlCustom::GetContextItems() const {
    std::vector<std::pair<int, wxString>> items;
    if (m_resetEnabled) {
        items.emplace_back(kMenuReset, "Reset");
    }
    for (int index = 0; index < 2; ++index) {
        if (m_customEnabled[index]) {
            // Relies on the two custom menu ids being consecutive: index 1 gives 3, which is
            // kMenuCustom1. The request numbers differ, as kCustom1 is 4.
            items.emplace_back(kMenuCustom0 + index, m_customLabels[index]);
        }
    }
    return items;
}

// The event carries the value as it is now, and its handler runs later from the queue. Reset and
// custom requests carry the value too but do not change it.
void CSpinCtrlCustom::SendEvent(unsigned int request) {
    CSpinCtrlCustomEvent event(EVENT_CUSTOM_SPINCTRL, GetId());
    event.SetEventObject(this);
    event.SetValue(m_model.GetValue());
    event.SetRequest(request);
    GetEventHandler()->AddPendingEvent(event);
}

void CSpinCtrlCustom::OnBtnLeft(wxCommandEvent&) {
    Dec();
    SendEvent(CSpinCtrlCustomEvent::kValueChanged);
}

void CSpinCtrlCustom::OnBtnRight(wxCommandEvent&) {
    Inc();
    SendEvent(CSpinCtrlCustomEvent::kValueChanged);
}

void CSpinCtrlCustom::OnMouseWheel(wxMouseEvent& event) {
    // Skipped before the enabled check, so other handlers get the wheel even when this control
    // ignores it.
    event.Skip();
    if (!m_enabled) {
        return;
    }
    const int rotation = event.GetWheelRotation();
    const int steps = CSpinCtrlCustomModel::WheelSteps(rotation, event.GetWheelDelta());
    for (int step = 0; step < steps; ++step) {
        if (rotation >= 0) {
            Dec();
        } else {
            Inc();
        }
    }
    // One event covers all the steps of a wheel turn, and it is sent even if a limit kept the
    // value where it was.
    SendEvent(CSpinCtrlCustomEvent::kValueChanged);
}

void CSpinCtrlCustom::OnMenuReset(wxCommandEvent&) {
    SendEvent(CSpinCtrlCustomEvent::kReset);
}

void CSpinCtrlCustom::OnMenuCustom0(wxCommandEvent&) {
    SendEvent(CSpinCtrlCustomEvent::kCustom0);
}

void CSpinCtrlCustom::OnMenuCustom1(wxCommandEvent&) {
    SendEvent(CSpinCtrlCustomEvent::kCustom1);
}

// Records the value and the point that OnDragMotion measures from; both stay fixed until the next
// start.
void CSpinCtrlCustom::DragStart(const wxPoint& point) {
    m_dragging = true;
    m_dragOrigin = point;
    m_dragAxis = CSpinCtrlCustomModel::kAxisUndecided;
    m_dragStartValue = m_model.GetValue();
    m_changedByDrag = false;
}

void CSpinCtrlCustom::OnTextMouseEvents(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_RIGHT_DOWN) {
        const std::vector<std::pair<int, wxString>> items = GetContextItems();
        // With nothing to offer, the click ends here without Skip, so no further handler sees it.
        if (items.empty()) {
            return;
        }
        wxMenu menu;
        for (const auto& [id, label] : items) {
            menu.Append(id, label);
        }
        // The menu's events come to this panel, not to the segment it is shown over.
        Quarn::AppLoops().Dialogs(this).PopupMenu(
            *this, menu, ScreenToClient(m_textSegment->ClientToScreen(event.GetPosition())));
        event.Skip();
    } else if (type == wxEVT_LEFT_DCLICK) {
        if (!m_resetEnabled) {
            return;
        }
        SendEvent(CSpinCtrlCustomEvent::kReset);
        event.Skip();
    } else if (type == wxEVT_LEFT_DOWN) {
        // A drag already under way keeps its origin and start value.
        if (!m_dragging) {
            DragStart(event.GetPosition());
        }
        event.Skip();
    } else if (type == wxEVT_LEFT_UP) {
        m_dragging = false;
        // Many motions make one drag, so the undo point is added once, on release, and only if a
        // motion was handled.
        if (m_changedByDrag) {
            m_changedByDrag = false;
            if (CUndoHandler* undo = CUndoHandler::S_Get()) {
                undo->AddUndoPoint();
            }
        }
        event.Skip();
    } else if (type == wxEVT_MOTION) {
        if (event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
            OnDragMotion(event.GetPosition());
        }
        event.Skip();
    }
}

void CSpinCtrlCustom::OnDragMotion(const wxPoint& point) {
    // A motion can come with no drag begun, as after a double-click, whose second press does not
    // call DragStart. This motion then only sets the origin and sends nothing.
    if (!m_dragging) {
        DragStart(point);
        return;
    }
    // Five pixels make a step at a content scale of 1, ten at a scale of 2.
    const int threshold = int(GetContentScaleFactor() * 5);
    const CSpinCtrlCustomModel::SDragSteps steps = CSpinCtrlCustomModel::DragSteps(
        point.x - m_dragOrigin.x, m_dragOrigin.y - point.y, m_dragAxis, threshold);
    m_dragAxis = steps.axis;
    // Each motion replays the whole drag from the start value, so moving back undoes steps exactly
    // even where the step size varies. From 90 ms, three steps up give 95, 100 and 125, if the
    // maximum allows.
    m_model.SetValue(m_dragStartValue);
    for (int step = 0; step < steps.count; ++step) {
        if (steps.down) {
            Dec();
        } else {
            Inc();
        }
    }
    // Called for every motion, before the event is queued, to go with the single undo point added
    // on release.
    if (CUndoHandler* undo = CUndoHandler::S_Get()) {
        undo->InhibitOneUndoPoint();
    }
    m_changedByDrag = true;
    SendEvent(CSpinCtrlCustomEvent::kValueChanged);
}
