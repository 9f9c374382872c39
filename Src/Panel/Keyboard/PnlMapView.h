#pragma once

#include "app/controls/PnlCustomBase.h"

#include <array>

namespace Kbd {
class CKeyboardPanelBase;
}
namespace Project {
class CProject;
class CSync;
class CZone;
} // namespace Project

// The largest peak magnitude of the media files of the enabled strokes of the
// enabled zones; 0 when there is none.
double Media_GetGlobalPeakLvl(const Project::CProject& project);

// The level of every enabled zone's sample, aligned under the keys, on a scale of
// -20 to +14 dB with lines every 6 dB from +12 to -18 dB: each zone is a box over
// its keys in the zone's keyboard colour with a black line at its sample's level
// relative to the loudest sample of the instrument. A click focuses the zone.
// Created by layouts as "CPnlMapView"; its page initialises it and forwards the
// project's change sets.
class CPnlMapView : public CPnlCustomBase {
public:
    CPnlMapView();
    CPnlMapView(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(828, 50), long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void Init(Kbd::CKeyboardPanelBase* keyboard) { m_keyboard = keyboard; }

    void OnProjectOpen(const Project::CProject& project);
    void OnProjectClose(const Project::CProject& project);
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync);

    double GetGlobalPeakLevel() const { return m_globalPeak; }
    // Draws the whole view for a window of the size into the device context.
    void Paint(wxDC& dc, const wxSize& size);

private:
    void AdjustCells(int height);
    void DrawScale(wxDC& dc, int x0, int x1, int height) const;
    void DrawZone(wxDC& dc, const Project::CProject& project, const Project::CZone& zone, int height) const;
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    std::array<int, 6> m_levelLines{};
    Kbd::CKeyboardPanelBase* m_keyboard = nullptr;
    double m_globalPeak = 1.0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CPnlMapView);
};
