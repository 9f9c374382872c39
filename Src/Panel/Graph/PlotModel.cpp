/*
 * Holds the curves, grids and markers of a plot and converts between frames, levels and pixels for
 * them. A new size or range goes through ResolveX or ResolveY, which lay out the strips first and
 * then let the items render against the new mapping, with the model as their host. While frozen,
 * such work is only noted in pending flags and done by Thaw_; while locked, curves wait for
 * UnLock. Refresh gathers the resulting requests into one repaint.
 */
#include "Src/Panel/Graph/PlotModel.h"

#include "app/controls/skin/Skin.h"

#include <algorithm>

namespace Plot {

namespace {

// Frames or levels across an empty range all sit at its start.
double Quotient(double part, double whole) {
    return whole != 0.0 ? part / whole : 0.0;
}

} // namespace

CPlotModel::CPlotModel() : m_background(CSkin::GetColor(kColorGrey245)) {}

CPlotModel::~CPlotModel() = default;

// Height affects only levels and width only frames, so an unchanged axis is not rendered again.
void CPlotModel::Size_Apply(const wxSize& client) {
    if (client.y != m_height) {
        m_height = client.y;
        ResolveY();
    }
    if (client.x != m_width) {
        m_width = client.x;
        ResolveX();
    }
}

// Drops curves and markers but leaves the grid lines and both ranges in place.
void CPlotModel::CloseView() {
    m_empty = true;
    m_curves.clear();
    m_markers.clear();
    MappingChanged();
    Refresh(kRefreshAll);
}

void CPlotModel::SetFrmRange(const VAudio::SFrmRange& range) {
    if (range == m_frmRange)
        return;
    m_frmRange = range;
    ResolveX();
}

void CPlotModel::SetLvlRange(const VAudio::SLvlRange& range) {
    if (range == m_lvlRange)
        return;
    m_lvlRange = range;
    ResolveY();
}

// With frames 0 to 1000 on a strip 801 wide at x 0, frame 500 gives 400.5 and so pixel 400. The
// differences are taken in double, so extreme frame numbers cannot overflow an int.
int CPlotModel::Frame2Coord(int frame) const {
    const wxRect& strip = m_strips[0];
    const double span = static_cast<double>(m_frmRange.m_end) - m_frmRange.m_first;
    return S_ToPixel(strip.width * Quotient(static_cast<double>(frame) - m_frmRange.m_first, span)) + strip.x;
}

// Reads the middle of the pixel and adds half a frame before truncating. With frames 0 to 1000 on
// 801 pixels, x 400 gives 400.5 / 801 * 1000 + 0.5 = 500.5, so frame 500, which Frame2Coord turns
// back into 400. The minimum width of 1 avoids a division by zero before the first layout.
int CPlotModel::Coord2Frame(int x) const {
    const wxRect& strip = m_strips[0];
    const double width = std::max(strip.width, 1);
    const double span = static_cast<double>(m_frmRange.m_end) - m_frmRange.m_first;
    return S_ToPixel(((x - strip.x) + 0.5) / width * span + (m_frmRange.m_first + 0.5));
}

int CPlotModel::Mid2Frame() const {
    const wxRect& strip = m_strips[0];
    const double width = std::max(strip.width, 1);
    const double span = static_cast<double>(m_frmRange.m_end) - m_frmRange.m_first;
    return S_ToPixel((width * 0.5 - strip.x + 0.5) / width * span + (m_frmRange.m_first + 0.5));
}

int CPlotModel::Level2Coord(unsigned strip, float level) const {
    const wxRect& area = Strip_GetInnerArea(strip);
    const float part = level - m_lvlRange.m_min;
    const float whole = m_lvlRange.m_max - m_lvlRange.m_min;
    // An empty level range puts every level on the middle line.
    const double fraction = whole != 0.0f ? static_cast<double>(part) / whole : 0.5;
    // Pixels grow downwards, so the highest level lands at the top. For levels -1 to 1 and a
    // height of 101, level 1 gives 0, level 0 gives 50 and level -1 gives 101, each plus the
    // area's y.
    return S_ToPixel((1.0 - fraction) * area.height) + area.y;
}

CPosition CPlotModel::GetCPosition(wxPoint point) const {
    CPosition position{point.x, point.y, -1};
    // Looks only at strips in use, since the layout fills both rectangles even when one strip is
    // shown.
    for (unsigned i = 0; i < m_stripCount; ++i) {
        if (m_strips[i].Contains(point)) {
            position.strip = static_cast<int32_t>(i);
            break;
        }
    }
    return position;
}

// Needs a strip count of at least 1, as it divides by it. Any height below 25, even a negative one
// from a tiny window, becomes 24, so strips keep a usable size and may reach beyond the plot
// instead.
void CPlotModel::Strip_Layout() {
    const int n = static_cast<int>(m_stripCount);
    int h = (m_height - kRulerHeight * n - 88) / n;
    if (h < 25)
        h = 24;
    m_stripSize = wxSize(m_width, h);
    m_channelArea = wxSize(m_width + 1, h + 1);
    for (int i = 0; i < 2; ++i)
        m_strips[i] = wxRect(0, kTopSpace + i * (h + kRulerHeight), m_width + 1, h + 1);
}

void CPlotModel::ResolveX() {
    Strip_Layout();
    m_framesPerPixel =
        (static_cast<double>(m_frmRange.m_end) - m_frmRange.m_first) / std::max(m_strips[0].width, 1);
    MappingChanged();
    // Nothing is rendered while frozen, but the layout and the frames per pixel above are already
    // current, so conversions stay correct.
    if (IsFrozen()) {
        m_pendingCurves = m_pendingMarkers = m_pendingGridX = true;
        return;
    }
    if (m_locked) {
        m_pendingAll = true;
    } else {
        Curve_RenderAll();
        Marker_RenderAll();
    }
    Grid_RenderX();
}

// Markers are not rendered again here, because their range is in frames and does not depend on the
// levels.
void CPlotModel::ResolveY() {
    Strip_Layout();
    if (IsFrozen()) {
        m_pendingGridY = m_pendingCurves = true;
        return;
    }
    if (m_locked)
        m_pendingAll = true;
    Curve_RenderAll();
    Grid_RenderY();
}

// Freezes nest: with a count of 3 this call only lowers it to 2, and the last one does the noted
// work. The count has to be 0 before that, because the render methods would otherwise just set
// their flags again.
void CPlotModel::Thaw_() {
    if (m_freezeCount > 1) {
        --m_freezeCount;
        return;
    }
    m_freezeCount = 0;
    if (!m_locked && m_pendingAll) {
        Curve_RenderAll();
        Marker_RenderAll();
        m_pendingAll = false;
    }
    // The full pass above clears the curve and marker flags, so nothing is rendered twice. If the
    // plot is still locked, Curve_RenderAll notes the work again for UnLock.
    if (m_pendingCurves)
        Curve_RenderAll();
    if (m_pendingMarkers)
        Marker_RenderAll();
    if (m_pendingGridX)
        Grid_RenderX();
    if (m_pendingGridY)
        Grid_RenderY();
    Refresh(kRefreshAll);
}

void CPlotModel::UnLock() {
    if (!m_locked)
        return;
    // Has to come before the rendering, since Curve_RenderAll puts its work off while the lock is
    // set.
    m_locked = false;
    if (m_pendingAll) {
        Curve_RenderAll();
        Marker_RenderAll();
        m_pendingAll = false;
    }
}

// Requests made while locked or frozen are dropped, not stored; Thaw_ and the render methods ask
// again. While a repaint is pending, a further request can only raise its level.
void CPlotModel::Refresh(ERefresh level) {
    if (m_locked || IsFrozen())
        return;
    if (m_paintOpt.pending) {
        m_paintOpt.level = std::max<int>(m_paintOpt.level, level);
        return;
    }
    m_paintOpt.pending = true;
    m_paintOpt.level = level;
    RequestRepaint();
}

void CPlotModel::Curve_Add(const std::shared_ptr<const VAudio::CAData>& data, const SCurveAttr& attr) {
    SCurveAttr copy = attr;
    const int32_t channels = data ? data->GetChannelCount() : 1;
    // A single channel has no second one to compare with, so this style falls back to the normal
    // one. Missing data counts as one channel.
    if (copy.m_style == kCurveLouder && channels == 1)
        copy.m_style = kCurveNormal;
    // The first curve alone decides the number of strips, and later ones have to fit in. Six
    // channels in the normal style are held to 2 strips.
    if (m_curves.empty()) {
        const bool oneStrip =
            copy.m_style == kCurveLouder || copy.m_style == kCurveFirst || copy.m_style == kCurveSecond;
        m_stripCount = oneStrip ? 1 : static_cast<unsigned>(std::clamp(channels, 1, 2));
    }
    m_empty = false;
    MappingChanged();
    auto curve = std::make_unique<CCurve>(copy, data, m_stripCount);
    // The reference stays valid through the move and the sort, as these move the pointers and not
    // the curve. The stable sort keeps curves of equal depth in the order they were added.
    CCurve& added = *curve;
    m_curves.push_back(std::move(curve));
    std::stable_sort(m_curves.begin(), m_curves.end(),
                     [](const auto& a, const auto& b) { return CCurve::S_SortByZPos(a.get(), b.get()); });
    Curve_Render(added);
}

void CPlotModel::Curve_Remove(ECurveZPos zPos) {
    std::erase_if(m_curves, [zPos](const auto& curve) { return curve->GetZPos() == zPos; });
    Refresh(kRefreshAll);
}

void CPlotModel::Curve_Clear() {
    m_curves.clear();
}

void CPlotModel::Curve_Render(CCurve& curve) {
    if (IsFrozen()) {
        m_pendingCurves = true;
        return;
    }
    curve.SetRange(m_frmRange, m_lvlRange);
    curve.SetChannelArea(m_channelArea);
    curve.Render(this);
    Refresh(kRefreshAll);
}

void CPlotModel::Curve_RenderAll() {
    if (IsFrozen() || m_locked) {
        // Sets both flags, so whichever of Thaw_ and UnLock comes last finds the work.
        m_pendingCurves = m_pendingAll = true;
        return;
    }
    for (const auto& curve : m_curves) {
        curve->SetRange(m_frmRange, m_lvlRange);
        curve->SetChannelArea(m_channelArea);
        curve->Render(this);
    }
    m_pendingCurves = false;
    Refresh(kRefreshAll);
}

void CPlotModel::GridFrm_Add(int frame, const wxString& label) {
    auto grid = std::make_unique<CFrmGrid>(frame, label, CFrmGrid::kLine);
    grid->Render(this);
    m_frmGrids.push_back(std::move(grid));
}

void CPlotModel::GridFrm_Unit(int frame, const wxString& label) {
    auto grid = std::make_unique<CFrmGrid>(frame, label, CFrmGrid::kUnit);
    grid->Render(this);
    m_frmGrids.push_back(std::move(grid));
}

// A level line belongs to one strip, so each strip gets its own. The count is read now, so the
// curve that decides it should be added first.
void CPlotModel::GridLvl_Add(float level, const wxString& label) {
    for (unsigned strip = 0; strip < m_stripCount; ++strip) {
        auto grid = std::make_unique<CLvlGrid>(strip, level, label);
        grid->Render(this);
        m_lvlGrids.push_back(std::move(grid));
    }
}

void CPlotModel::Grid_RenderX() {
    if (IsFrozen()) {
        m_pendingGridX = true;
        return;
    }
    for (const auto& grid : m_frmGrids)
        grid->Render(this);
    m_pendingGridX = false;
    Refresh(kRefreshAll);
}

void CPlotModel::Grid_RenderY() {
    if (IsFrozen()) {
        m_pendingGridY = true;
        return;
    }
    for (const auto& grid : m_lvlGrids)
        grid->Render(this);
    m_pendingGridY = false;
    Refresh(kRefreshAll);
}

CMarker* CPlotModel::Marker_Add(EMarkerType type) {
    return _Marker_Add(type, VAudio::SFrmRange{0, 0});
}

CMarker* CPlotModel::Marker_Add(EMarkerType type, int frame) {
    return _Marker_Add(type, VAudio::SFrmRange{frame, frame});
}

CMarker* CPlotModel::Marker_Add(EMarkerType type, const VAudio::SFrmRange& range) {
    return _Marker_Add(type, range);
}

// Answers null if the type may exist only once and already does, or if a single-position type is
// given a real range. Otherwise the result is owned by the model and stays valid through sorting,
// until the marker is removed.
CMarker* CPlotModel::_Marker_Add(EMarkerType type, const VAudio::SFrmRange& range) {
    if (CMarker::S_AllowOnlyOne(type) && Marker_Find(type) != m_markers.end())
        return nullptr;
    if (CMarker::S_IsSingle(type) && range.m_first != range.m_end)
        return nullptr;
    CMarker marker(type, *this);
    marker.SetFrmRange(range);
    if (IsFrozen())
        m_pendingMarkers = true;
    else
        marker.Render();
    auto stored = std::make_unique<CMarker>(marker);
    CMarker* added = stored.get();
    m_markers.push_back(std::move(stored));
    SortMarkers();
    return added;
}

CMarker* CPlotModel::Marker_AddCustom(const VAudio::SFrmRange& range, const SCustomStyle& style,
                                      const SCustomAttr& attr, bool onTop) {
    CMarker* marker = _Marker_Add(kMarkerStroke, range);
    // The style has to be set on the stored marker, because copying a marker resets texts, colours
    // and stroke id to their defaults. G_Set changes the depth, which makes the second sort
    // necessary.
    marker->SetCustom(style, attr);
    marker->G_Set(onTop ? kZFront : kZMid);
    SortMarkers();
    return marker;
}

void CPlotModel::SortMarkers() {
    std::stable_sort(m_markers.begin(), m_markers.end(),
                     [](const auto& a, const auto& b) { return CMarker::S_SortByZPos(a.get(), b.get()); });
}

CMarker* CPlotModel::Marker_Move(EMarkerType type, int frame) {
    return _Marker_Move(type, VAudio::SFrmRange{frame, frame});
}

CMarker* CPlotModel::Marker_Move(EMarkerType type, const VAudio::SFrmRange& range) {
    return _Marker_Move(type, range);
}

// A range that leaves the limit is ignored whole, not shortened: with a limit of 0 to 1000, moving
// to 1200 changes nothing. The marker is returned even then, so a non-null result does not mean
// that it moved.
CMarker* CPlotModel::_Marker_Move(EMarkerType type, const VAudio::SFrmRange& range) {
    const auto found = Marker_Find(type);
    if (found == m_markers.end())
        return nullptr;
    CMarker& marker = **found;
    const VAudio::SFrmRange& limit = marker.GetLimit();
    if (limit.m_first <= range.m_first && range.m_end <= limit.m_end) {
        marker.SetFrmRange(range);
        Marker_Render(marker);
    }
    return &marker;
}

void CPlotModel::Marker_SetLimit(EMarkerType type, const VAudio::SFrmRange& limit) {
    const auto found = Marker_Find(type);
    if (found != m_markers.end())
        (*found)->SetLimit(limit);
}

// Leaves out untouched when there is no marker of the type.
bool CPlotModel::Marker_GetRange(EMarkerType type, VAudio::SFrmRange* out) const {
    const auto found = Marker_Find(type);
    if (found == m_markers.end())
        return false;
    *out = (*found)->GetFrmRange();
    return true;
}

CPlotModel::CMarkerList::iterator CPlotModel::Marker_Find(EMarkerType type) {
    return std::find_if(m_markers.begin(), m_markers.end(),
                        [type](const auto& marker) { return marker->IsOfType(type); });
}

CPlotModel::CMarkerList::const_iterator CPlotModel::Marker_Find(EMarkerType type) const {
    return std::find_if(m_markers.begin(), m_markers.end(),
                        [type](const auto& marker) { return marker->IsOfType(type); });
}

void CPlotModel::Marker_Remove(EMarkerType type) {
    for (auto it = m_markers.begin(); it != m_markers.end();) {
        if (!(*it)->IsOfType(type)) {
            ++it;
            continue;
        }
        // Continues with the iterator that erase returns, as the old one is no longer valid.
        // Single-position types stop after one removal, other types lose every marker.
        it = m_markers.erase(it);
        Refresh(kRefreshAll);
        if (CMarker::S_IsSingle(type))
            return;
    }
}

void CPlotModel::Marker_Clear() {
    m_markers.clear();
    Refresh(kRefreshAll);
}

void CPlotModel::Marker_Show(bool show) {
    if (show == m_markersShown)
        return;
    m_markersShown = show;
    Refresh(kRefreshAll);
}

// Moves the start and keeps the end, for every marker with this id. The marker's limit is not
// consulted, unlike in _Marker_Move.
void CPlotModel::Marker_UpdateCustomStart(int strokeId, int frame) {
    for (const auto& marker : m_markers) {
        if (marker->GetStrokeId() != strokeId)
            continue;
        marker->SetFrmRange({frame, marker->GetFrmRange().m_end});
        Marker_Render(*marker);
    }
}

void CPlotModel::Marker_Render(CMarker& marker) {
    if (IsFrozen()) {
        m_pendingMarkers = true;
        return;
    }
    marker.Render();
    Refresh(kRefreshAll);
}

void CPlotModel::Marker_RenderAll() {
    if (IsFrozen()) {
        m_pendingMarkers = true;
        return;
    }
    for (const auto& marker : m_markers)
        marker->Render();
    m_pendingMarkers = false;
    Refresh(kRefreshAll);
}

void CPlotModel::SetRecordMode(EGraphRecordMode mode, int note) {
    // The note counts too: the same mode with another note still repaints.
    if (mode == m_recordMode && note == m_recordNote)
        return;
    m_recordMode = mode;
    m_recordNote = note;
    Refresh(kRefreshAll);
}

} // namespace Plot
