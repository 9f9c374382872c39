#pragma once

#include "app/controls/PaintedWidget.h"

// A static text, as large as its text. It draws in the window's foreground colour, so
// SetForegroundColour recolours it.
class CText : public TPaintedWidget<CWidgetBase> {
public:
    CText() = default;
    CText(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void Config(const wxString& text, const wxColour& colour, const wxFont& font);
    void SetText(const wxString& text);
    const wxString& GetText() const { return m_string; }
    // Sizes the control to the extent of its text in its font.
    void UpdateSize();

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

private:
    wxString m_string;

    wxDECLARE_DYNAMIC_CLASS(CText);
};
