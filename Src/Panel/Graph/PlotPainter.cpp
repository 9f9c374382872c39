/*
 * Draws the whole plot from the model onto one device context, back to front, so the order of the
 * steps decides what covers what. DoPaint fills the background, takes each strip through borders,
 * marker bodies, labels, grid, curves and mouse line, and finishes with the flags, the channel
 * legend and the decorator. The static helpers work out ranges, positions and texts without a
 * device context of their own, and the Paint methods draw the results. Painting also changes the
 * model's curves, which are given colours and ranges on the way.
 */
#include "Src/Panel/Graph/PlotPainter.h"

#include "Src/Panel/Graph/PlotColor.h"
#include "Src/Panel/Graph/PlotScale.h"
#include "app/controls/skin/Colour.h"
#include "app/project/NoteNames.h"

#include <algorithm>

namespace Plot {

namespace {

constexpr int kLineGap = 8;

wxPen BorderPen() {
    return wxPen(Color::kRulerBorder, 1, wxPENSTYLE_SOLID);
}

bool IsLabelled(const CMarker& marker) {
    return marker.IsOfType(kMarkerStroke) && marker.IsVisible();
}

} // namespace

// Cuts the active range out of each selected range that holds one of its ends, and lists the
// pieces from left to right. Selected 10 to 50 with active 20 to 30 gives selected 10 to 20,
// active 20 to 30 and selected 30 to 50; neighbours share their boundary pixel. A selection lying
// strictly inside the active range holds neither end, so it is kept whole and overlaps the active
// entry.
std::vector<SCurveRange> CPlotPainter::S_MakeCurveRanges(const std::vector<SPxlRange>& selected,
                                                         const SPxlRange& active) {
    std::vector<SCurveRange> ranges;
    const auto within = [](int x, const SPxlRange& range) { return x >= range.start && x <= range.stop; };
    for (const SPxlRange& s : selected) {
        if (within(active.start, s) || within(active.stop, s)) {
            if (s.start < active.start)
                ranges.push_back({s.start, active.start, SCurveRange::kKindSelected});
            if (active.stop < s.stop)
                ranges.push_back({active.stop, s.stop, SCurveRange::kKindSelected});
        } else {
            ranges.push_back({s.start, s.stop, SCurveRange::kKindSelected});
        }
    }
    ranges.push_back({active.start, active.stop, SCurveRange::kKindActive});
    // The active entry was appended last, so the pieces are out of order until here; with equal
    // starts the stable sort leaves it behind the selected ones.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const SCurveRange& a, const SCurveRange& b) { return a.start < b.start; });
    return ranges;
}

// Chooses greedily, in the order of S_SortByPrio, the visible stroke markers whose labels do not
// overlap. A label that was dropped blocks nothing: if A overlaps B and B overlaps C, but A and C
// are apart, A and C are picked. The pointers belong to the marker list and last no longer than
// its entries.
std::vector<const CMarker*> CPlotPainter::S_PickLabels(const CPlotModel::CMarkerList& markers,
                                                       const std::function<wxRect(const CMarker&)>& rectOf) {
    std::vector<const CMarker*> strokes;
    for (const auto& marker : markers) {
        if (IsLabelled(*marker))
            strokes.push_back(marker.get());
    }
    std::stable_sort(strokes.begin(), strokes.end(), CMarker::S_SortByPrio);
    std::vector<const CMarker*> picked;
    std::vector<wxRect> drawn;
    for (const CMarker* marker : strokes) {
        const wxRect rect = rectOf(*marker);
        if (std::any_of(drawn.begin(), drawn.end(),
                        [&rect](const wxRect& other) { return other.Intersects(rect); }))
            continue;
        picked.push_back(marker);
        drawn.push_back(rect);
    }
    return picked;
}

std::vector<wxString> CPlotPainter::S_GetRecText(CPlotModel::EGraphRecordMode mode, int note) {
    switch (mode) {
    case CPlotModel::kRecordImporting:
        return {"Importing..."};
    case CPlotModel::kRecordArmed:
        return {note < 0 ? wxString("Recording Armed")
                         : wxString::Format("Recording Armed [%s]", Utilities::GetNoteName(note)),
                "", "Waiting for Input to Exceed Recording Threshold",
                "Press Space or Record to Start Manually", "Press Esc to Abort"};
    case CPlotModel::kRecording:
        return {"Recording"};
    default:
        return {};
    }
}

std::vector<wxString> CPlotPainter::S_GetHelpText() {
    return {"Welcome to Vesk Sample Editor", "", "Drag Audio Files Here For Automatic Import"};
}

// Centres the block vertically and each line horizontally: a block 40 high in a rect 100 high
// starts 30 below its top. Text larger than the rect is pinned to the top or left edge instead, so
// that its beginning stays in view. The block height has to include the gap after each line, as
// the callers add it up.
std::vector<wxPoint> CPlotPainter::S_LayoutText(const wxRect& rect, const std::vector<wxSize>& sizes,
                                                int blockHeight) {
    std::vector<wxPoint> origins;
    const int spare = rect.height - blockHeight;
    int y = spare < -1 ? rect.y : rect.y + spare / 2;
    for (const wxSize& size : sizes) {
        const int free = rect.width - size.x;
        origins.push_back(wxPoint(free < -1 ? rect.x : rect.x + free / 2, y));
        y += size.y + kLineGap;
    }
    return origins;
}

// Gives rows only when exactly two curves are channel curves, so a single-channel plot has no
// legend. The row number comes from the style, which makes the order of the curves irrelevant. The
// rows point into the curve list and must not outlive it.
std::vector<CPlotPainter::SLegendRow>
CPlotPainter::S_LegendRows(const std::vector<std::unique_ptr<CCurve>>& curves) {
    std::vector<SLegendRow> rows;
    const auto channel = [](const auto& curve) {
        return curve->GetStyle() == kCurveFirst || curve->GetStyle() == kCurveSecond;
    };
    if (std::count_if(curves.begin(), curves.end(), channel) != 2)
        return rows;
    for (const auto& curve : curves) {
        if (curve->GetStyle() == kCurveFirst)
            rows.push_back({0, "Left", curve.get()});
        else if (curve->GetStyle() == kCurveSecond)
            rows.push_back({1, "Right", curve.get()});
    }
    return rows;
}

// The band lies directly above the strip and is one pixel wider on both sides. A strip at y 81 has
// its band from y 60, with the lower border line at y 80, just outside the strip.
wxRect CPlotPainter::S_RulerBand(const wxRect& strip) {
    return wxRect(strip.x - 1, strip.y - 1 - CPlotModel::kRulerHeight, strip.width + 2,
                  CPlotModel::kRulerHeight);
}

wxRect CPlotPainter::S_RulerLabelBand(const wxRect& strip, const wxSize& plot) {
    return S_RulerBand(strip).Intersect(wxRect(plot));
}

void CPlotPainter::DoPaint() {
    PaintBackground();
    const unsigned count = m_plot.Strip_GetCount();
    for (unsigned i = 0; i < count; ++i) {
        const wxRect rect = m_plot.Strip_GetInnerArea(i);
        const bool last = i + 1 == count;
        PaintStripArea(rect, last);
        // The border goes first and the labels follow after the marker bodies and take labels, so
        // that those cannot cover the ruler text.
        if (last)
            PaintRuler(rect, kRulerBorder);
        if (m_plot.IsEmpty()) {
            if (m_plot.IsRecordMode())
                PaintRecText(rect, i);
            else if (m_plot.IsHelpTextEnabled())
                PaintHelpText(rect, i);
            else
                PaintGrid(rect, i);
            continue;
        }
        // The stroke labels have their room below the last strip only; above any
        // other lies the next strip's ruler band.
        PaintMainLayer(rect, i);
        if (last) {
            PaintTakeInfo(rect);
            PaintRuler(rect, kRulerLabels);
        }
        PaintGrid(rect, i);
        PaintCurves(rect, i);
        if (last)
            PaintNoteInfo(rect);
        PaintMousePos(rect);
    }
    if (m_plot.IsEmpty())
        return;
    // Flags wait until all strips are done, since they are drawn against the whole client area and
    // a later strip would paint over them.
    if (!m_plot.IsRecordMode())
        PaintFlags();
    const wxRect first = m_plot.Strip_GetInnerArea(0);
    PaintChLegend(first);
    if (IPlotDecorator* decorator = m_plot.GetDecorator())
        decorator->DecoratePlot(m_dc, first, 0);
}

void CPlotPainter::PaintBackground() {
    m_dc.SetPen(wxPen(m_plot.GetBackground(), 1, wxPENSTYLE_SOLID));
    m_dc.SetBrush(wxBrush(m_plot.GetBackground(), wxBRUSHSTYLE_SOLID));
    m_dc.DrawRectangle(0, 0, m_plot.GetWidth(), m_plot.GetHeight());
}

// The rectangle is grown by one pixel so that the lines fall outside the strip's content. For a
// strip at y 81 with height 100 the lower line is at y 182, and the last strip gets a second one
// at y 206.
void CPlotPainter::PaintStripArea(const wxRect& rect, bool last) {
    m_dc.SetPen(BorderPen());
    const wxRect r(rect.x, rect.y, rect.width + 1, rect.height + 1);
    if (m_plot.IsEmpty()) {
        const wxRect band = S_RulerBand(rect);
        m_dc.DrawLine(band.x, band.y, band.x + band.width, band.y);
    } else {
        m_dc.DrawLine(r.x, r.y + r.height, r.x + r.width, r.y + r.height);
    }
    if (last)
        m_dc.DrawLine(r.x, r.y + r.height + 24, r.x + r.width, r.y + r.height + 24);
}

void CPlotPainter::PaintRuler(const wxRect& rect, ERuler ruler) {
    const wxRect band = S_RulerBand(rect);
    if (ruler != kRulerLabels && !m_plot.IsEmpty()) {
        m_dc.SetPen(BorderPen());
        m_dc.DrawLine(band.x, band.y, band.x + band.width, band.y);
        m_dc.DrawLine(band.x, band.y + band.height, band.x + band.width, band.y + band.height);
    }
    if (ruler != kRulerBorder && (!m_plot.IsEmpty() || !m_plot.IsHelpTextEnabled())) {
        const wxRect labels = S_RulerLabelBand(rect, wxSize(m_plot.GetWidth(), m_plot.GetHeight()));
        for (const auto& grid : m_plot.GetFrmGrids())
            grid->DrawRuler(m_dc, labels);
    }
}

void CPlotPainter::PaintGrid(const wxRect& rect, unsigned strip) {
    if (m_plot.GridFrm_IsShown()) {
        // The clip ends with this block, so the level items below are drawn unclipped. Frame items
        // appear in each strip, level items only in their own.
        wxDCClipper clip(m_dc, rect);
        for (const auto& grid : m_plot.GetFrmGrids())
            grid->DrawStrip(m_dc, rect);
    }
    for (const auto& grid : m_plot.GetLvlGrids()) {
        if (grid->GetStrip() == strip)
            grid->Draw(m_dc, rect);
    }
}

// The first curve stands for the data: without a valid one, neither invalid areas nor markers are
// drawn. Hiding the markers leaves the invalid areas visible.
void CPlotPainter::PaintMainLayer(const wxRect& rect, unsigned strip) {
    const auto& curves = m_plot.GetCurves();
    if (curves.empty() || !curves.front()->IsValid())
        return;
    curves.front()->DrawInvalidAreas(m_dc, strip, rect);
    if (!m_plot.Marker_IsShown())
        return;
    for (const auto& marker : m_plot.GetMarkers()) {
        // Back markers are left out of this layer, except the start-stop marker, whose body is
        // drawn whatever its z position.
        if (marker->GetZPos() != kZBack || marker->IsOfType(kMarkerStartStop))
            marker->DrawBody(m_dc, strip, rect);
    }
    // The dragged copy is not in the list, so it needs its own call, and coming last it covers the
    // marker it was taken from.
    if (const CMarker* dragged = m_plot.GetDragMarker())
        dragged->DrawBody(m_dc, strip, rect);
}

bool CPlotPainter::LabelsShown() const {
    const auto& curves = m_plot.GetCurves();
    return !curves.empty() && !m_plot.IsRecordMode() && curves.front()->IsValid();
}

void CPlotPainter::PaintTakeInfo(const wxRect& rect) {
    if (!LabelsShown() || !m_plot.Marker_IsShown())
        return;
    const auto rectOf = [this, &rect](const CMarker& marker) { return marker.GetTakeInfoRect(m_dc, rect); };
    for (const CMarker* marker : S_PickLabels(m_plot.GetMarkers(), rectOf))
        marker->DrawTakeInfo(m_dc, rectOf(*marker));
}

// Unlike the take labels, these stay when the markers are hidden, and they are drawn after the
// curves rather than before them.
void CPlotPainter::PaintNoteInfo(const wxRect& rect) {
    if (!LabelsShown())
        return;
    const auto rectOf = [this, &rect](const CMarker& marker) { return marker.GetNoteInfoRect(m_dc, rect); };
    for (const CMarker* marker : S_PickLabels(m_plot.GetMarkers(), rectOf))
        marker->DrawNoteInfo(m_dc, rectOf(*marker));
}

// Collects the active, loop and selected pixel ranges from the markers, hands them to each curve
// and then draws the curves clipped to the strip. Where several markers set the same end, the
// later one in the list wins, which is how the dragged copy overrides its original. A dragged
// stroke is not added, so the selection stays at the position held in the list.
void CPlotPainter::PaintCurves(const wxRect& rect, unsigned strip) {
    wxDCClipper clip(m_dc, rect);
    SPxlRange active;
    SPxlRange loop;
    std::vector<SPxlRange> selected;
    std::vector<const CMarker*> markers;
    for (const auto& marker : m_plot.GetMarkers())
        markers.push_back(marker.get());
    // The dragged copy counts last, so that the curve follows the drag.
    if (const CMarker* dragged = m_plot.GetDragMarker(); dragged && !dragged->IsOfType(kMarkerStroke))
        markers.push_back(dragged);
    for (const CMarker* marker : markers) {
        const SPxlRange& pxl = marker->GetPxlRange();
        switch (marker->GetType()) {
        case kMarkerStartFlag:
            active.start = pxl.start;
            break;
        case kMarkerLoopStop:
            loop = pxl;
            active.stop = pxl.stop;
            break;
        case kMarkerStartStop:
            active = pxl;
            break;
        case kMarkerStroke:
            if (marker->IsSelected())
                selected.push_back(pxl);
            break;
        default:
            break;
        }
    }
    const std::vector<SCurveRange> ranges = S_MakeCurveRanges(selected, active);
    for (const auto& curve : m_plot.GetCurves()) {
        if (m_plot.GetRecordMode() == CPlotModel::kRecording)
            curve->SetColor(Color::Curve_kGrey);
        if (curve->GetZPos() == kCurveZMain)
            curve->SetActiveRange(active);
        else if (curve->GetStyle() == kCurveMergedOutline)
            curve->SetActiveRange(loop);
        // The same curves come by again for each strip and each paint, so old ranges are cleared
        // before new ones are added.
        curve->ClearSelectedRange();
        // Each curve gets its own copy, so that nothing done to it can reach the next curve.
        std::vector<SCurveRange> own = ranges;
        curve->AddCurveRange(own);
        if (curve->GetZPos() != kCurveZFront)
            curve->Draw(m_dc, strip, rect);
    }
    // Front curves got their colour and ranges in the loop above and are only drawn here, over all
    // the others.
    for (const auto& curve : m_plot.GetCurves()) {
        if (curve->GetZPos() == kCurveZFront)
            curve->Draw(m_dc, strip, rect);
    }
}

void CPlotPainter::PaintFlags() {
    if (!m_plot.Marker_IsShown())
        return;
    const wxRect client(0, 0, m_plot.GetWidth(), m_plot.GetHeight());
    for (const auto& marker : m_plot.GetMarkers())
        marker->DrawFlag(m_dc, client);
    if (const CMarker* dragged = m_plot.GetDragMarker())
        dragged->DrawFlag(m_dc, client);
}

void CPlotPainter::PaintMousePos(const wxRect& rect) {
    const int x = m_plot.GetMouseLineX();
    // The strip's own y is passed so that only the horizontal position is tested; the line shows
    // in each strip at the same x.
    if (x < 0 || !rect.Contains(x, rect.y))
        return;
    m_dc.SetPen(wxPen(Color::kMouseShadow, 1, wxPENSTYLE_SOLID));
    m_dc.DrawLine(x, rect.y, x, rect.y + rect.height);
}

void CPlotPainter::PaintChLegend(const wxRect& strip) {
    const std::vector<SLegendRow> rows = S_LegendRows(m_plot.GetCurves());
    if (rows.empty())
        return;
    const float s = static_cast<float>(S_GetScale());
    const int m = static_cast<int>(5 * s);
    const int k = static_cast<int>(20 * s);
    const int width = static_cast<int>(69 * s);
    const int x = strip.x + m;
    // At scale 1 the margin is 5 and a row 20 high, so the box is 40 high and ends 5 above the
    // bottom of the strip: for a strip at y 81 with height 100 it starts at y 136.
    const int top = strip.y + strip.height - m - 2 * k;
    m_dc.SetPen(wxPen(Color::kRulerBorder, static_cast<int>(s), wxPENSTYLE_SOLID));
    m_dc.SetBrush(wxBrush(Color::kGridBackground, wxBRUSHSTYLE_SOLID));
    m_dc.DrawRoundedRectangle(x, top, width, 2 * k, m);
    m_dc.SetFont(Font::GetGridFont());
    m_dc.SetTextForeground(Color::kGridUnit);
    for (const SLegendRow& row : rows) {
        const wxRect area(x + 2 * m, top + row.row * k, width, k);
        const int centre = area.y + area.height / 2;
        const wxColour& colour = row.curve->GetPen().GetColour();
        m_dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        m_dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        m_dc.DrawEllipse(area.x - 2, centre - 4, 8, 8);
        const wxSize extent = m_dc.GetTextExtent(row.label);
        m_dc.DrawText(row.label, area.x + 12, centre - extent.y / 2);
    }
}

void CPlotPainter::PaintRecText(const wxRect& rect, unsigned strip) {
    // DoPaint calls this for each strip, but the message is to appear once per plot.
    if (strip != 0)
        return;
    const std::vector<wxString> lines = S_GetRecText(m_plot.GetRecordMode(), m_plot.GetRecordNote());
    std::vector<EFont> fonts;
    int blockHeight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        fonts.push_back(i == 0 ? kFontLarger : (i < 3 ? kFontLarge : kFontNormal));
        // GetTextExtent measures with the font currently set, so the font must be selected before
        // each line is added to the height.
        m_dc.SetFont(CSkin::GetFont(fonts.back()));
        blockHeight += m_dc.GetTextExtent(lines[i]).y + kLineGap;
    }
    const bool boxed = m_plot.GetRecordMode() != CPlotModel::kRecordImporting;
    PaintTextBlock(rect, lines, fonts, blockHeight, boxed);
}

void CPlotPainter::PaintHelpText(const wxRect& rect, unsigned strip) {
    if (strip != 0)
        return;
    const std::vector<wxString> lines = S_GetHelpText();
    std::vector<EFont> fonts;
    int blockHeight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        fonts.push_back(i == 0 ? kFontLarger : kFontNormal);
        blockHeight += m_dc.GetTextExtent(lines[i]).y + kLineGap;
    }
    PaintTextBlock(rect, lines, fonts, blockHeight, false);
}

// Measures all lines before drawing, because the layout needs the sizes up front. The fonts run
// parallel to the lines and must have at least as many entries.
void CPlotPainter::PaintTextBlock(const wxRect& rect, const std::vector<wxString>& lines,
                                  const std::vector<EFont>& fonts, int blockHeight, bool boxed) {
    std::vector<wxSize> sizes;
    for (size_t i = 0; i < lines.size(); ++i) {
        m_dc.SetFont(CSkin::GetFont(fonts[i]));
        sizes.push_back(m_dc.GetTextExtent(lines[i]));
    }
    const std::vector<wxPoint> origins = S_LayoutText(rect, sizes, blockHeight);
    m_dc.SetTextForeground(Color::kHelpText);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The measuring loop left the last line's font selected, so each line sets its own again.
        m_dc.SetFont(CSkin::GetFont(fonts[i]));
        // The box is drawn before its text, which would otherwise be hidden under the filled
        // rectangle.
        if (i == 0 && boxed) {
            const wxColour box = G_Darker(*wxWHITE, 0.6);
            m_dc.SetPen(wxPen(box, 1, wxPENSTYLE_SOLID));
            m_dc.SetBrush(wxBrush(box, wxBRUSHSTYLE_SOLID));
            m_dc.DrawRoundedRectangle(origins[i].x - 5, origins[i].y - 1, sizes[i].x + 11, sizes[i].y + 3, 2);
        }
        m_dc.DrawText(lines[i], origins[i]);
    }
}

} // namespace Plot
