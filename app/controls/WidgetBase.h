#pragma once

#include "app/controls/CustomXmlHandler.h"
#include "app/controls/skin/Skin.h"
#include "lib/widget/PressScheme.h"

#include <wx/window.h>

#include <array>

// Base of every owner-drawn control of the editor: four colour states of five skin
// colours each, the shared pointer scheme (click on release as a wxEVT_BUTTON command
// event with the widget's id, processed at once; auto-repeat; pressed-look animation),
// flicker-free painting in two steps and centred text. Subclasses change the look in
// Paint and the behaviour in the empty mouse hooks.
class CWidgetBase : public wxWindow, protected Quarn::Widget::CPressScheme::IHooks {
public:
    struct SColor {
        wxColour m_background;
        wxColour m_edge;
        wxColour m_body;
        wxColour m_outline;
        wxColour m_text;
    };

    CWidgetBase();
    CWidgetBase(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    virtual bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    // Reloads all twenty colours from the skin.
    void UpdateColors();
    // Background of all four states; edge, body and text of the normal state only.
    bool SetBackgroundColour(const wxColour& colour) override;
    void SetEdgeColor(const wxColour& colour);
    void SetBodyColor(const wxColour& colour);
    void SetTextColor(const wxColour& colour);
    bool SetFont(const wxFont& font) override;
    void SetRepeatEnabled(bool enabled) { m_press.SetRepeatEnabled(enabled); }
    // Sets the application's global cursor to the skin's cursor.
    void SetMouseCursor(ECursor cursor);
    bool Enable(bool enable = true) override;
    bool Show(bool show = true) override;

    // 3 disabled, 2 pressed, 1 hover, 0 normal.
    int GetColorState() const { return m_press.GetColorState(IsThisEnabled()); }
    const SColor& GetColors(int state) const { return m_colors.at(state); }
    double GetButtonRadius() const;
    double GetScaleFactor() const;

    void DrawCenteredText(wxDC& dc, const wxRect& rect, const wxColour& colour, const wxString& text,
                          int xOffset);
    // The font the widget draws its text in.
    const wxFont& GetWidgetFont() const { return m_font; }
    void DoClick() override;
    // Shows the pressed look for a moment without a click.
    void AnimateClick() { m_press.AnimateClick(); }

protected:
    virtual void OnMouse(wxMouseEvent& event) { m_press.HandleMouse(event); }
    virtual void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { m_press.Reset(); }
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnEraseBackground(wxEraseEvent&) {}
    virtual void Paint_Background(wxDC& dc, int width, int height, const SColor& colors);
    virtual void Paint(wxDC& dc, int width, int height, const SColor& colors);
    void OnEnter() override {}
    void OnLeave() override {}
    void OnLeftDown() override {}
    void OnLeftUp() override {}
    void OnRightDown() override {}
    void OnRightUp() override {}
    virtual bool OnClick() { return true; }
    void OnDoubleClick() override {}
    void OnMotion(const wxPoint&) override {}
    void OnDrag(const wxPoint&, const wxPoint&) override {}
    // The keyboard focus goes back to the main view after every press.
    void OnPressReleased() override;

    void Repeat_Start() { m_press.Repeat_Start(); }
    void Repeat_Extend() { m_press.Repeat_Extend(); }
    void Repeat_Stop() { m_press.Repeat_Stop(); }
    void OnRepeat(wxTimerEvent&) { m_press.HandleRepeatTimer(); }
    void OnAnimate(wxTimerEvent&) { m_press.HandleAnimateTimer(); }
    const Quarn::Widget::CPressScheme& GetPressScheme() const { return m_press; }

private:
    Quarn::Widget::CPressScheme m_press;
    std::array<SColor, 4> m_colors;
    wxFont m_font;

    wxDECLARE_DYNAMIC_CLASS(CWidgetBase);
    wxDECLARE_EVENT_TABLE();
};

// Creates the layout objects of class "CWidgetBase" as the class named by their subclass.
class CWidgetBaseXmlHandler : public CCustomXmlHandlerBase {
public:
    bool CanHandle(wxXmlNode* node) override;
    wxObject* DoCreateResource() override;

    wxDECLARE_DYNAMIC_CLASS(CWidgetBaseXmlHandler);
};
