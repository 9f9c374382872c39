/*
 * Stores three percentages in a common panel base and draws them either as a segmented bar or as a
 * circle. SetUsage only keeps the values and asks for a repaint; the drawing follows when the
 * paint event reaches the derived class's OnPaint, which hands the client size to its Paint
 * method. Both Paint methods pass the values through Share, so unusable numbers are dropped at
 * drawing time while the getters still return what was set.
 */
#include "lib/filemanager/gui/UsageBase.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <cmath>

namespace Quarn::FileManager::View {

wxIMPLEMENT_DYNAMIC_CLASS(CUsageBase, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CUsageBar, CUsageBase);
wxIMPLEMENT_DYNAMIC_CLASS(CUsageCircle, CUsageBase);

wxBEGIN_EVENT_TABLE(CUsageBase, wxPanel) EVT_PAINT(CUsageBase::OnPaintEvent) EVT_SIZE(CUsageBase::OnSize)
    wxEND_EVENT_TABLE()

        namespace {

    // A share that is not a number counts as none.
    double Share(double percent) {
        return std::isfinite(percent) && percent > 0.0 ? percent : 0.0;
    }

    // Truncates instead of rounding: 33.4 percent of 50 pixels is 16.7 and gives 16. There is no
    // upper limit, so 150 percent of 100 pixels gives 150.
    int Pixels(double percent, int width) {
        return static_cast<int>(Share(percent) * width / 100.0);
    }

    void FillRect(wxDC & dc, const wxColour& colour, int x, int y, int w, int h) {
        dc.SetPen(wxPen(colour, 1));
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(x, y, w, h);
    }

} // namespace

bool CUsageBase::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    wxPanel::Create(parent, id, pos, size, style, "panel");
    return true;
}

void CUsageBase::SetUsage(double free, double deleted, double used) {
    m_free = free;
    m_deleted = deleted;
    m_used = used;
    Refresh(false);
}

void CUsageBase::OnSize(wxSizeEvent& event) {
    // The segments and the circle scale with the client size, so the whole panel is invalidated,
    // not just the newly exposed strip.
    Refresh(true);
    event.Skip();
}

void CUsageBar::Paint(wxDC& dc, int w, int h, const wxColour& background) const {
    const bool bright = GetBrightColors();
    const wxColour used = bright ? wxColour(255, 0, 0) : wxColour(224, 116, 116);
    const wxColour free = bright ? wxColour(0, 255, 0) : wxColour(116, 224, 116);
    const wxColour deleted = bright ? wxColour(255, 255, 0) : wxColour(224, 224, 116);
    FillRect(dc, background, 0, 0, w, h);

    // With w = 100, used 40, deleted 10 and deleted kept apart, the used segment covers 0 to 39,
    // the deleted one starts at 40, and x moves on to 50, where free begins.
    int x = 0;
    const int usedPx = Pixels(GetUsed(), w);
    if (usedPx >= 1) {
        FillRect(dc, used, 0, 0, usedPx, h);
        x = usedPx == 1 ? 2 : usedPx;
    }
    double freeShare = Share(GetFree());
    if (GetInterpretDeletedAsFree()) {
        freeShare += Share(GetDeleted());
    } else {
        const int deletedPx = Pixels(GetDeleted(), w);
        if (deletedPx >= 1) {
            // Reaches past its share; the free segment covers the rest.
            FillRect(dc, deleted, x, 0, x + deletedPx, h);
            x += deletedPx + (deletedPx == 1 ? 1 : 0);
        }
    }
    if (Pixels(freeShare, w) >= 1)
        FillRect(dc, free, x, 0, w, h);

    // The frame comes last so that no segment covers it. DrawLine leaves out its end point, hence
    // w as the end of the horizontal lines.
    dc.SetPen(wxPen(wxColour(30, 30, 30), 1));
    dc.DrawLine(0, 0, w, 0);
    dc.DrawLine(0, h - 1, w, h - 1);
    dc.DrawLine(0, 0, 0, h - 1);
    dc.DrawLine(w - 1, 0, w - 1, h - 1);
}

void CUsageBar::OnPaint(wxPaintEvent&) {
    // Constructed ahead of the size check because wxWidgets wants a wxPaintDC in every paint
    // handler, even one that draws nothing.
    wxPaintDC window(this);
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC memory(bitmap);
    Paint(memory, size.x, size.y, GetBackgroundColour());
    window.Blit(0, 0, size.x, size.y, &memory, 0, 0);
}

void CUsageCircle::Paint(wxDC& dc, int w, int h, bool dark) const {
    const wxColour grey = dark ? wxColour(172, 172, 172) : wxColour(156, 156, 156);
    const wxColour transparent(0, 0, 0, 0);
    dc.SetPen(wxPen(transparent));
    dc.SetBrush(wxBrush(transparent));
    dc.DrawRectangle(0, 0, w, h);

    dc.SetPen(wxPen(grey, 1));
    dc.DrawEllipse(1, h / 2 - (w / 2 - 1), 2 * (w / 2) - 2, 2 * (w / 2) - 2);

    // Free and deleted are added before truncation, so 0.6 and 0.6 give 1, not 0.
    const double freeShare = std::trunc(Share(GetFree()) + Share(GetDeleted()));
    const double usedShare = std::trunc(Share(GetUsed()));
    // Shares that add up to less than one percent give no angle: the circle shows no data.
    if (freeShare + usedShare <= 0.0 || w < 5 || h < 5)
        return;
    // Free 75 and used 25 give 270 degrees: the unfilled arc runs from 90 to 360, the grey one
    // from 360 to 450.
    const double angle = freeShare / (freeShare + usedShare) * 360.0;
    dc.DrawEllipticArc(1, 1, w - 2, w - 2, 90.0, 90.0 + angle);
    if (angle < 360.0) {
        dc.SetBrush(wxBrush(grey));
        dc.DrawEllipticArc(1, 1, w - 2, w - 2, 90.0 + angle, 450.0);
    }
}

void CUsageCircle::OnPaint(wxPaintEvent&) {
    wxPaintDC window(this);
    PrepareDC(window);
    wxGCDC dc(window);
    const wxSize size = GetClientSize();
    Paint(dc, size.x, size.y, wxSystemSettings::GetAppearance().IsDark());
}

} // namespace Quarn::FileManager::View
