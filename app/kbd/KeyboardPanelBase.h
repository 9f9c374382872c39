/*
 * Forms the layer through which a keyboard panel paints itself and turns mouse points into keys,
 * takes and zone parts. Points and coordinates are in the painter's pixels, and keys are MIDI
 * notes. The painter belongs to this object, but the engine is only referenced and must outlive
 * it.
 */
#pragma once

#include "app/kbd/KbdTypes.h"
#include "app/kbd/Painter.h"

#include <wx/brush.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <memory>

class wxDC;

namespace Kbd {

class CEngine;

// The engine side of a keyboard panel: it owns the panel's painter and
// answers the panel's geometry questions on the engine's current visual state.
class CKeyboardPanelBase {
public:
    explicit CKeyboardPanelBase(CEngine& engine);
    ~CKeyboardPanelBase();
    CKeyboardPanelBase(const CKeyboardPanelBase&) = delete;
    CKeyboardPanelBase& operator=(const CKeyboardPanelBase&) = delete;

    bool CalcPanelSize(const wxSize& available, SSize* size, wxSize* panelSize) const;
    void SetConfig(const SConfig& config);
    // Applies the record and repaints every panel.
    void SetKbdSize(const SSize& size);
    const SSize& GetKbdSize() const;
    // The key is meaningful only when the result is true.
    bool GetKeyExact(const wxPoint& point, int* key) const;
    bool GetKeyBorder(const wxPoint& point, int* key) const;
    void Paint(wxDC& dc, int width, int height);

    void Visualize_ZoneHeaderHighlight(int key);
    void Visualize_ZoneBorderHighlight(EZoneBorder border);
    void Visualize_SetHoverKey(int key);
    void Visualize_SetTakeHighlight(ETakeArea take, bool active);

    ETakeArea GetTakeArea(const wxPoint& point) const;
    int GetTakeSubArea(const wxPoint& point) const;
    EZoneBorder GetZoneBorder(const wxPoint& point) const;
    bool GetZoneHeader(const wxPoint& point) const;
    bool GetHoverZoneHeader(const wxPoint& point) const;
    // The point has no influence on the result; y is set only when the focused zone has a border.
    bool GetFocusedZoneTopY(const wxPoint& point, int& y) const;
    bool GetRootKeyCircle(const wxPoint& point) const;

    int GetCoord_KeyWidth() const;
    int GetCoord_KeyOffsetY() const;
    int GetCoord_ZoneBegin(int key) const;
    int GetCoord_ZoneEnd(int key) const;
    int GetKeyCentreX(int key) const;
    int GetLowestKey() const;
    int GetHighestKey() const;
    int GetKeyFocused() const;

    // Fetch pens and brushes anew for each drawing, since the colours depend on which visual state
    // has the focus.
    const wxPen& GetZonePen(int key) const;
    const wxBrush& GetZoneBrush(int key) const;
    const wxBrush& GetBrushFocused() const;

    CPainter& GetPainter() { return *m_painter; }
    const CPainter& GetPainter() const { return *m_painter; }

private:
    // Not to be cached, because the engine can switch between its two states at any time between
    // calls.
    const CVisualState& State() const;

    CEngine& m_engine;
    std::unique_ptr<CPainter> m_painter;
};

} // namespace Kbd
