/*
 * Joins an icon and a caption into one button whose look follows flags shared by all mouse
 * handlers. Each handler updates its hover or pressed flag and calls MyUpdate, which picks the
 * look through SetState, while clicks from any part end in SendEvent. Create must run before
 * Config, which fills the sizer made there. The button starts disabled, so it neither sends clicks
 * nor shows hover until Enable(true). A timer runs while a part counts as hovered and clears flags
 * left over when a leave event was missed.
 */
#include "app/controls/ButtonToolbar.h"

#include "app/controls/ButtonBitmap.h"
#include "app/controls/PointerWindow.h"
#include "app/controls/Text.h"
#include "app/controls/skin/Colour.h"
#include "app/controls/skin/Skin.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CButtonToolbar, CPnlCustomBase);

wxBEGIN_EVENT_TABLE(CButtonToolbar, CPnlCustomBase) EVT_MOUSE_EVENTS(CButtonToolbar::OnMouseEventPanel)
    EVT_MAGNIFY(CButtonToolbar::OnMouseEventPanel) wxEND_EVENT_TABLE()

        CButtonToolbar::CButtonToolbar(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                       long style) {
    Create(parent, id, pos, size, style);
}

bool CButtonToolbar::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
    SetSizer(new wxBoxSizer(wxVERTICAL));
    // SetOwner settles the timer's id, so it has to come before the Bind that asks for that id.
    m_hoverCheck.SetOwner(this);
    Bind(wxEVT_TIMER, &CButtonToolbar::OnHoverCheck, this, m_hoverCheck.GetId());
    return true;
}

bool CButtonToolbar::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                   long style) {
    return Create(parent, id, pos, size, style);
}

void CButtonToolbar::Config(const wxBitmap& bitmap, const wxBitmap& bitmapHover, const wxString& text,
                            const wxColour& textColour, const wxFont& font) {
    m_bitmap = bitmap;
    m_bitmapHover = bitmapHover;
    m_textColour = textColour;
    m_bgColour = GetBackgroundColour();
    // Later calls stop in this branch; going on would add a second pair of children, bindings and
    // sizer items.
    if (m_pBitmap) {
        m_pBitmap->Config(bitmap, bitmapHover, textColour);
        m_pText->Config(text, textColour, font);
        Layout();
        MyUpdate();
        return;
    }
    m_pBitmap = new CButtonBitmap(this, kIconId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_pBitmap->Config(bitmap, bitmapHover, textColour);
    m_pBitmap->SetBackgroundColour(m_bgColour);
    m_pText = new CText(this, kCaptionId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_pText->Config(text, textColour, font);
    m_pText->SetBackgroundColour(m_bgColour);

    m_pBitmap->Bind(wxEVT_BUTTON, &CButtonToolbar::OnBtnEvent, this);
    // Mouse events do not travel up to the parent window, so the panel must listen on each child
    // itself.
    for (const auto& type : {wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        m_pBitmap->Bind(type, &CButtonToolbar::OnMouseEventBmp, this);
    }
    m_pText->Bind(wxEVT_BUTTON, &CButtonToolbar::OnBtnEvent, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        m_pText->Bind(type, &CButtonToolbar::OnMouseEventText, this);
    }

    wxSizer* sizer = GetSizer();
    sizer->Add(m_pBitmap, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    sizer->AddSpacer(kCaptionGap);
    sizer->Add(m_pText, 0, 0, 0);
    Layout();
}

// Before Config this just stores the bitmaps, and Config then replaces them with its own
// arguments.
void CButtonToolbar::SetBitmaps(const wxBitmap& bitmap, const wxBitmap& bitmapHover) {
    m_bitmap = bitmap;
    m_bitmapHover = bitmapHover;
    if (m_pBitmap) {
        m_pBitmap->SetBitmaps(bitmap, bitmapHover);
    }
}

void CButtonToolbar::SetForceOn(bool on) {
    m_forceOn = on;
    MyUpdate();
}

void CButtonToolbar::SetHoverEnable(bool enable) {
    m_hoverEnable = enable;
    MyUpdate();
}

bool CButtonToolbar::SetBackgroundColour(const wxColour& colour) {
    return CPnlCustomBase::SetBackgroundColour(colour);
}

// The base Enable is not called, so mouse events still reach the panel and the hover flags stay
// current while disabled. The caption window stays enabled too; its clicks are stopped in
// SendEvent.
bool CButtonToolbar::Enable(bool enable) {
    if (m_pBitmap) {
        if (enable) {
            m_pText->SetForegroundColour(m_textColour);
        } else {
            m_pBitmap->SetHover(false);
            m_pText->SetForegroundColour(m_textColour);
            m_pText->SetForegroundColour(CSkin::GetColor(kColorWidgetBody));
        }
        m_pBitmap->Enable(enable);
    }
    m_enabled = enable;
    Layout();
    return true;
}

void CButtonToolbar::SetState(EState state) {
    if (!m_pBitmap) {
        return;
    }
    switch (state) {
    case kStateHover:
        m_pBitmap->SetHover(true);
        // Brightens the configured colour, not the current one, so repeated hover updates do not
        // add up.
        m_pText->SetForegroundColour(G_Brighter(m_textColour, 1.05));
        break;
    case kStateNormal:
        m_pBitmap->SetHover(false);
        m_pText->SetForegroundColour(m_textColour);
        break;
    }
}

void CButtonToolbar::MyUpdate() {
    if (m_hoverPanel || m_hoverText || m_hoverBitmap) {
        // The panel handler comes here on every mouse move. Starting a running timer begins its
        // interval anew, so a moving pointer would keep putting the check off.
        if (!m_hoverCheck.IsRunning()) {
            m_hoverCheck.Start(kHoverCheckMs);
        }
    }
    // Comes after the timer start, so a disabled button also notices a pointer that left
    // unreported.
    if (!m_enabled) {
        return;
    }
    // With hover off, m_forceOn alone decides. With hover on, a press drops the hover look even if
    // forced: m_forceOn and m_pressed both true give the normal look.
    if (!m_hoverEnable) {
        SetState(m_forceOn ? kStateHover : kStateNormal);
    } else if (!m_pressed && (m_forceOn || m_hoverPanel || m_hoverText || m_hoverBitmap)) {
        SetState(kStateHover);
    } else {
        SetState(kStateNormal);
    }
    Refresh();
}

void CButtonToolbar::SendEvent() {
    if (!m_enabled) {
        return;
    }
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    // Runs the handlers before returning; as a command event it also travels up to the parents if
    // not handled here.
    ProcessWindowEvent(event);
}

void CButtonToolbar::OnBtnEvent(wxCommandEvent&) {
    // The child's own click ends here: the ids of the children mean other things further up.
    SendEvent();
}

void CButtonToolbar::OnMouseEventPanel(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ENTER_WINDOW) {
        m_hoverPanel = true;
        // Entering and leaving both cancel a press, so a click counts when button down and up
        // happen without the pointer leaving the panel: down, leave, enter, up sends nothing.
        m_pressed = false;
    } else if (type == wxEVT_LEAVE_WINDOW) {
        m_hoverPanel = false;
        m_pressed = false;
    } else if (type == wxEVT_LEFT_DOWN) {
        m_pressed = true;
    } else if (type == wxEVT_LEFT_UP) {
        if (m_pressed) {
            SendEvent();
        }
        m_pressed = false;
    }
    MyUpdate();
    event.Skip();
}

void CButtonToolbar::OnMouseEventBmp(wxMouseEvent& event) {
    if (event.GetEventType() == wxEVT_ENTER_WINDOW) {
        m_hoverBitmap = true;
    } else {
        // Just enter and leave are bound to this handler, so this branch is the leave.
        m_hoverBitmap = false;
        m_pressed = false;
    }
    MyUpdate();
    event.Skip();
}

void CButtonToolbar::OnMouseEventText(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        // Tracks the press for the look alone; the caption's click arrives through OnBtnEvent, so
        // sending here too would report it twice.
        m_pressed = true;
    } else if (type == wxEVT_LEFT_UP) {
        m_pressed = false;
    } else if (type == wxEVT_ENTER_WINDOW) {
        m_hoverText = true;
    } else {
        m_hoverText = false;
        m_pressed = false;
    }
    MyUpdate();
    event.Skip();
}

// GTK reports a pointer that a grab took away (a chooser or a box the button opened takes the
// pointer) with a crossing the toolkit drops, and the pointer may be far away when the grab ends:
// a button that believes itself hovered looks, and gives itself and its parts the leave they missed.
void CButtonToolbar::OnHoverCheck(wxTimerEvent&) {
    if (PointerWindow::IsOver(*this)) {
        return;
    }
    // Stopped before the leaves go out, because they run MyUpdate, which starts the timer again
    // while another flag is set. With icon and panel both hovered, the icon's leave restarts it,
    // and the next tick outside stops it for good.
    m_hoverCheck.Stop();
    // Sent through each part's own event handler, so the part's handlers see the leave as well as
    // those bound by Config. The panel comes last.
    for (wxWindow* part :
         {static_cast<wxWindow*>(m_pBitmap), static_cast<wxWindow*>(m_pText), static_cast<wxWindow*>(this)}) {
        // The icon and caption are null until Config.
        if (part) {
            wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
            leave.SetEventObject(part);
            part->GetEventHandler()->ProcessEvent(leave);
        }
    }
}
