#pragma once

#include "Src/Panel/Graph/PlotHost.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <optional>

class wxDC;

namespace Plot {

// A vertical line at a frame of the time axis with its label in the ruler band.
class CFrmGrid {
public:
    enum EType : int {
        kLine = 0, // line with a ruler label
        kNone = 1, // nothing is drawn
        kUnit = 2, // unit label in the ruler
    };

    CFrmGrid(int frame, const wxString& label, EType kind) : m_kind(kind), m_frame(frame), m_label(label) {}

    void Render(IHost* host) { m_x = host->Frame2Coord(m_frame); }
    void DrawStrip(wxDC& dc, const wxRect& strip) const;
    void DrawRuler(wxDC& dc, const wxRect& ruler) const;

    // Where a ruler label of that extent starts for a line at x: a little right of the
    // line at scale s, or nowhere when it would not lie whole, from left to right,
    // inside the ruler (the last label at the right edge is left out, not cut).
    static std::optional<wxPoint> S_RulerLabelAt(int x, const wxSize& extent, const wxRect& ruler, double s);

    EType GetKind() const { return m_kind; }
    int GetX() const { return m_x; }
    int GetFrame() const { return m_frame; }
    const wxString& GetLabel() const { return m_label; }

private:
    EType m_kind;
    int m_frame;
    wxString m_label;
    int m_x = 0;
};

// A horizontal line at a level of one channel strip with its label left of the strip.
class CLvlGrid {
public:
    CLvlGrid(unsigned strip, float level, const wxString& label)
        : m_strip(strip), m_level(level), m_label(label) {}

    void Render(IHost* host) { m_y = host->Level2Coord(m_strip, m_level); }
    void Draw(wxDC& dc, const wxRect& strip) const;

    unsigned GetStrip() const { return m_strip; }
    int GetY() const { return m_y; }
    float GetLevel() const { return m_level; }
    const wxString& GetLabel() const { return m_label; }

private:
    unsigned m_strip;
    float m_level;
    wxString m_label;
    int m_y = 0;
};

} // namespace Plot
