#pragma once

#include "app/controls/PaintedWidget.h"

// A push button with a centred label.
class CButton : public TPaintedWidget<CWidgetBase> {
public:
    CButton() = default;
    // The label starts as the window's name, the toolkit's default panel name here.
    CButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    void SetText(const wxString& text);
    const wxString& GetText() const { return m_label; }
    // The room of a button of a dialog in the desktop's font: its size, or wider and higher where
    // its text and a margin of half the text's height each side need more.
    wxSize GetRoomForText() const;
    // Takes that room: in a larger font the button grows, its text whole.
    void TakeRoomForText();

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

private:
    wxString m_label;

    wxDECLARE_DYNAMIC_CLASS(CButton);
};

// A button showing a drawn symbol instead of its label; it repeats its clicks while held.
class CButtonSymbol : public CButton {
public:
    enum ESymbol { kSymbolNone = 0, kSymbolMinus, kSymbolPlus, kSymbolLeft, kSymbolRight };

    CButtonSymbol();
    CButtonSymbol(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    // Shows with the next repaint.
    void SetSegment(ESymbol symbol) { m_symbol = symbol; }

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

private:
    ESymbol m_symbol = kSymbolNone;

    wxDECLARE_DYNAMIC_CLASS(CButtonSymbol);
};
