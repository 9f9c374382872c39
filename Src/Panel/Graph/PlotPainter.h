#pragma once

#include "Src/Panel/Graph/PlotModel.h"

#include <wx/dc.h>

#include <functional>
#include <vector>

namespace Plot {

// Paints a plot in its fixed order of layers from what its curves, grid items and
// markers rendered beforehand; painting itself renders nothing.
class CPlotPainter {
public:
    enum ERuler : int {
        kRulerBorder = 0,
        kRulerLabels = 1,
        kRulerBoth = 2,
    };

    CPlotPainter(CPlotModel& plot, wxDC& dc) : m_plot(plot), m_dc(dc) {}

    void DoPaint();

    // The ranges the curves paint: the selected strokes around the active range (kind
    // 1), the active range (kind 3), sorted by start.
    static std::vector<SCurveRange> S_MakeCurveRanges(const std::vector<SPxlRange>& selected,
                                                      const SPxlRange& active);
    // The stroke markers whose labels are drawn, by priority, highest first; a label
    // whose rectangle meets one drawn before is left out.
    static std::vector<const CMarker*> S_PickLabels(const CPlotModel::CMarkerList& markers,
                                                    const std::function<wxRect(const CMarker&)>& rectOf);
    // The lines of the empty plot's record text and of its welcome text.
    static std::vector<wxString> S_GetRecText(CPlotModel::EGraphRecordMode mode, int note);
    static std::vector<wxString> S_GetHelpText();
    // Where each line of a centred text block starts, for lines of those sizes.
    static std::vector<wxPoint> S_LayoutText(const wxRect& rect, const std::vector<wxSize>& sizes,
                                             int blockHeight);
    // The channel legend's rows: label and the curve it names, by row.
    struct SLegendRow {
        int row;
        wxString label;
        const CCurve* curve;
    };
    static std::vector<SLegendRow> S_LegendRows(const std::vector<std::unique_ptr<CCurve>>& curves);
    // The ruler band above a strip.
    static wxRect S_RulerBand(const wxRect& strip);
    // The part of that band inside a plot of that size, where its labels are drawn.
    static wxRect S_RulerLabelBand(const wxRect& strip, const wxSize& plot);

private:
    void PaintBackground();
    // The line below the strip and, below the last, the line under the stroke labels.
    void PaintStripArea(const wxRect& rect, bool last);
    void PaintRuler(const wxRect& rect, ERuler ruler);
    void PaintGrid(const wxRect& rect, unsigned strip);
    void PaintMainLayer(const wxRect& rect, unsigned strip);
    bool LabelsShown() const;
    void PaintTakeInfo(const wxRect& rect);
    void PaintNoteInfo(const wxRect& rect);
    void PaintCurves(const wxRect& rect, unsigned strip);
    void PaintFlags();
    void PaintMousePos(const wxRect& rect);
    void PaintChLegend(const wxRect& strip);
    void PaintRecText(const wxRect& rect, unsigned strip);
    void PaintHelpText(const wxRect& rect, unsigned strip);
    void PaintTextBlock(const wxRect& rect, const std::vector<wxString>& lines,
                        const std::vector<EFont>& fonts, int blockHeight, bool boxed);

    CPlotModel& m_plot;
    wxDC& m_dc;
};

} // namespace Plot
