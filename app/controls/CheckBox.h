#pragma once

#include "app/controls/PaintedWidget.h"

// A square box with a label to its right: checked, unchecked or indeterminate. A click
// flips it (indeterminate becomes checked) before the owner sees the click event.
class CCheckBox : public TPaintedWidget<CWidgetBase> {
public:
    CCheckBox() = default;

    void SetText(const wxString& text);
    const wxString& GetText() const { return m_text; }
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);
    // Keeps the checked value underneath.
    void SetIndeterminate();
    bool IsIndeterminate() const { return m_indeterminate; }
    // The width that shows the whole text beside the box, at the given height.
    int GetWidthForText(int height) const;
    // The room the text has beside the box in a box of the given size.
    int GetTextRoom(const wxSize& size) const { return size.x - TextLeft(BoxSide(size.y)); }

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

protected:
    bool OnClick() override;

private:
    // The box's side at the height, and where the text begins right of it.
    int BoxSide(int height) const { return static_cast<int>(height - 2 * GetScaleFactor()); }
    static int TextLeft(int side) { return static_cast<int>(1.5 * side + 1); }

    wxString m_text;
    bool m_checked = false;
    bool m_indeterminate = false;

    wxDECLARE_DYNAMIC_CLASS(CCheckBox);
};

// A square box that toggles on click and can show a vertical bar.
class CCheckBoxSymbol : public TPaintedWidget<CWidgetBase> {
public:
    enum ESymbol { kSymbolNone = 0, kSymbolBar };

    CCheckBoxSymbol() = default;

    // Shows with the next repaint.
    void SetSymbol(ESymbol symbol) { m_symbol = symbol; }
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

protected:
    bool OnClick() override;

private:
    bool m_checked = false;
    ESymbol m_symbol = kSymbolNone;

    wxDECLARE_DYNAMIC_CLASS(CCheckBoxSymbol);
};
