#pragma once

#include "app/controls/PaintedWidget.h"

// A two-state button showing a symbol. It never changes its own state: a click only
// sends the base's button event, and the owner reads the value and sets the new one.
// A mixed selection is shown by the indeterminate mark, a star in the top right corner.
class CButtonToggle : public TPaintedWidget<CWidgetBase> {
public:
    CButtonToggle() = default;

    bool GetValue() const { return m_value; }
    // Also removes the indeterminate mark.
    void SetValue(bool value);
    void SetIndeterminate();
    bool IsIndeterminate() const { return m_indeterminate; }

    // The body alone; the symbol classes draw their symbol over it.
    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

protected:
    // Draws the body and selects the symbol's pen and brush; answers the symbol colour.
    wxColour DrawBody(IPainter& painter, int width, int height, const SColor& colors);
    // The star, when the indeterminate flag is set.
    void DrawIndeterminate(IPainter& painter, const wxColour& colour, int x, int y);
    // The symbol area: the size less the scale factor.
    int SymbolWidth(int width) const;
    int SymbolHeight(int height) const;
    // The current pen, 2 pixels wide.
    static void WidenPen(IPainter& painter);

private:
    bool m_value = false;
    bool m_indeterminate = false;

    wxDECLARE_DYNAMIC_CLASS(CButtonToggle);
};

#define VESK_TOGGLE_SYMBOL(name)                                                                             \
    class name : public CButtonToggle {                                                                      \
    public:                                                                                                  \
        void Draw(IPainter& painter, int width, int height, const SColor& colors) override;                  \
                                                                                                             \
    private:                                                                                                 \
        wxDECLARE_DYNAMIC_CLASS(name);                                                                       \
    }

VESK_TOGGLE_SYMBOL(CButtonFadeIn);
VESK_TOGGLE_SYMBOL(CButtonFadeOut);
VESK_TOGGLE_SYMBOL(CButtonUnpitched);
VESK_TOGGLE_SYMBOL(CButtonLoop);
VESK_TOGGLE_SYMBOL(CButtonRemoveZone);
VESK_TOGGLE_SYMBOL(CButtonSelectZone);
VESK_TOGGLE_SYMBOL(CButtonSelectZoneAll);
// Only the text "Show in Finder"; the value is not shown.
VESK_TOGGLE_SYMBOL(CButtonShowFile);

#undef VESK_TOGGLE_SYMBOL
