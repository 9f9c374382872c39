#pragma once

#include "app/controls/PnlCustomBase.h"

#include <wx/bitmap.h>
#include <wx/timer.h>

class CButtonBitmap;
class CText;

// A toolbar button: an icon above a caption, both clickable, with a hover look (the
// icon's second bitmap and a brighter caption) and an enabled state of its own. A click
// on the icon, the caption or the panel sends one wxEVT_BUTTON with the panel's id.
class CButtonToolbar : public CPnlCustomBase {
public:
    enum EState { kStateNormal = 0, kStateHover };
    static constexpr int kIconId = 30510;
    static constexpr int kCaptionId = 30511;
    static constexpr int kCaptionGap = 5;
    // How often a button in its hover look looks whether the pointer is still over it.
    static constexpr int kHoverCheckMs = 100;

    CButtonToolbar() = default;
    CButtonToolbar(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    // Creates the icon and the caption; a second call only updates them.
    void Config(const wxBitmap& bitmap, const wxBitmap& bitmapHover, const wxString& text,
                const wxColour& textColour, const wxFont& font);
    void SetBitmaps(const wxBitmap& bitmap, const wxBitmap& bitmapHover);
    void SetForceOn(bool on);
    void SetHoverEnable(bool enable);
    // The panel's own background; the children keep the colour given at Config.
    bool SetBackgroundColour(const wxColour& colour) override;
    // Switches the button's own enabled state; the panel window stays enabled. Always true.
    bool Enable(bool enable = true) override;
    bool IsButtonEnabled() const { return m_enabled; }

    CButtonBitmap* GetIcon() const { return m_pBitmap; }
    CText* GetCaption() const { return m_pText; }
    const wxTimer& GetHoverCheck() const { return m_hoverCheck; }

protected:
    void SetState(EState state);
    void MyUpdate();
    void SendEvent();
    void OnBtnEvent(wxCommandEvent& event);
    void OnMouseEventPanel(wxMouseEvent& event);
    void OnMouseEventBmp(wxMouseEvent& event);
    void OnMouseEventText(wxMouseEvent& event);
    void OnHoverCheck(wxTimerEvent& event);

private:
    CButtonBitmap* m_pBitmap = nullptr;
    CText* m_pText = nullptr;
    wxBitmap m_bitmap;
    wxBitmap m_bitmapHover;
    wxColour m_textColour;
    wxColour m_bgColour;
    bool m_hoverPanel = false;
    bool m_hoverText = false;
    bool m_hoverBitmap = false;
    bool m_pressed = false;
    bool m_forceOn = false;
    bool m_hoverEnable = true;
    bool m_enabled = false;
    wxTimer m_hoverCheck;

    wxDECLARE_DYNAMIC_CLASS(CButtonToolbar);
    wxDECLARE_EVENT_TABLE();
};
