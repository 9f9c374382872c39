#pragma once

#include <wx/panel.h>

namespace Kbd {
class CKeyboardPanelBase;
}

// The per-key gain of the instrument as a step graph under the keyboard: the
// width from the lowest key's left edge to the highest key's right edge is
// divided evenly among all keys, each drawn at the height of its final gain in
// dB, with a 0 dB line, a grid line at every C and a dB legend on the left. A
// click focuses the key whose bottom edge lies under the mouse. Created by
// layouts as "CPnlNoteAttrGraph" and initialised by its page.
class CPnlNoteAttrGraph : public wxPanel {
public:
    // Modes 0 and 2 draw the graph; in the others nothing is painted.
    enum EMode : int { kModeGain = 0, kModeBlank = 1, kModeGainAlt = 2, kModeNotInit = 3 };
    static constexpr int kRangeDb = 9;

    CPnlNoteAttrGraph();
    CPnlNoteAttrGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(828, 50), long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void Init(EMode mode, Kbd::CKeyboardPanelBase* keyboard);
    EMode GetMode() const { return m_mode; }
    // Draws the whole graph for a window of the size into the device context.
    void Paint(wxDC& dc, const wxSize& size) const;

private:
    bool IsDrawing() const { return m_mode == kModeGain || m_mode == kModeGainAlt; }
    void DrawLegend(wxDC& dc, int height) const;
    void DrawGraph(wxDC& dc, int height) const;
    void DrawBox(wxDC& dc, int height) const;
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    EMode m_mode = kModeNotInit;
    int m_legendRight = 0;
    int m_range = 0;
    Kbd::CKeyboardPanelBase* m_keyboard = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CPnlNoteAttrGraph);
};
