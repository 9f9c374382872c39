/*
 * Answers a panel's questions by combining its own painter with the shared engine. Pixel geometry
 * and hit tests come from the painter, while the key range, the focused key and the visual state
 * come from the engine. The state is looked up again on each call, so painting and hit tests
 * switch together when the engine moves between project and preview. Of the setters here, only
 * SetKbdSize asks for a refresh itself.
 */
#include "app/kbd/KeyboardPanelBase.h"

#include "app/kbd/Engine.h"

#include <algorithm>

namespace Kbd {

using Quarn::Widget::CRect;

CKeyboardPanelBase::CKeyboardPanelBase(CEngine& engine)
    : m_engine(engine), m_painter(std::make_unique<CPainter>(engine.GetKbdProps())) {}

CKeyboardPanelBase::~CKeyboardPanelBase() = default;

const CVisualState& CKeyboardPanelBase::State() const {
    return m_engine.GetVisualState();
}

bool CKeyboardPanelBase::CalcPanelSize(const wxSize& available, SSize* size, wxSize* panelSize) const {
    return m_painter->CalcPanelSize(available, size, panelSize);
}

void CKeyboardPanelBase::SetConfig(const SConfig& config) {
    m_painter->SetConfig(config);
}

void CKeyboardPanelBase::SetKbdSize(const SSize& size) {
    m_painter->SetKbdSize(size);
    m_engine.Refresh();
}

const SSize& CKeyboardPanelBase::GetKbdSize() const {
    return m_painter->GetKbdSize();
}

bool CKeyboardPanelBase::GetKeyExact(const wxPoint& point, int* key) const {
    return m_painter->GetKey(point, CPainter::kHitExact, key);
}

bool CKeyboardPanelBase::GetKeyBorder(const wxPoint& point, int* key) const {
    return m_painter->GetKey(point, CPainter::kHitNearest, key);
}

void CKeyboardPanelBase::Paint(wxDC& dc, int width, int height) {
    m_painter->Paint(State(), dc, width, height);
}

void CKeyboardPanelBase::Visualize_ZoneHeaderHighlight(int key) {
    m_painter->SetZoneHeaderHighlight(key);
}

void CKeyboardPanelBase::Visualize_ZoneBorderHighlight(EZoneBorder border) {
    m_painter->SetFocusedZoneBorderHighlight(border);
}

void CKeyboardPanelBase::Visualize_SetHoverKey(int key) {
    m_painter->SetHoverKey(key);
}

void CKeyboardPanelBase::Visualize_SetTakeHighlight(ETakeArea take, bool active) {
    m_painter->SetTakeHighlight(take, active);
}

ETakeArea CKeyboardPanelBase::GetTakeArea(const wxPoint& point) const {
    return m_painter->GetTakeArea(State(), point);
}

int CKeyboardPanelBase::GetTakeSubArea(const wxPoint& point) const {
    return m_painter->GetTakeSubArea(State(), point);
}

EZoneBorder CKeyboardPanelBase::GetZoneBorder(const wxPoint& point) const {
    CZoneBorder border;
    // Without a border for the focused zone the point is not tested at all, and the answer is the
    // same as for a miss.
    return m_painter->GetFocusedZoneBorder(State(), border) ? border.GetHit(point) : kBorderNone;
}

bool CKeyboardPanelBase::GetZoneHeader(const wxPoint& point) const {
    CRect header;
    return m_painter->GetFocusedZoneHeader(State(), header) && header.Contains(point);
}

bool CKeyboardPanelBase::GetHoverZoneHeader(const wxPoint& point) const {
    int key = -1;
    CRect header;
    // The order matters: the header is looked up by the key found first, and the short circuit
    // keeps the initial -1 from being used as a key.
    return GetKeyExact(point, &key) && m_painter->GetHoverZoneHeader(State(), key, header) &&
           header.Contains(point);
}

bool CKeyboardPanelBase::GetFocusedZoneTopY(const wxPoint& /*point*/, int& y) const {
    CZoneBorder border;
    // On false, y keeps the caller's value.
    if (!m_painter->GetFocusedZoneBorder(State(), border))
        return false;
    y = border.GetFlagTopY();
    return true;
}

bool CKeyboardPanelBase::GetRootKeyCircle(const wxPoint& point) const {
    return m_painter->GetHoverKeyRootCircle(point);
}

int CKeyboardPanelBase::GetCoord_KeyWidth() const {
    // The white key width is returned whichever key the caller has in mind, black ones included.
    return GetKbdSize().whiteWidth;
}

int CKeyboardPanelBase::GetCoord_KeyOffsetY() const {
    return GetKbdSize().headerHeight;
}

int CKeyboardPanelBase::GetCoord_ZoneBegin(int key) const {
    return m_painter->GetKeyLeftX(key);
}

int CKeyboardPanelBase::GetCoord_ZoneEnd(int key) const {
    return m_painter->GetKeyRightX(key);
}

int CKeyboardPanelBase::GetKeyCentreX(int key) const {
    const int left = GetCoord_ZoneBegin(key);
    // Half the width is added to the left edge and rounded down: edges 34 and 48 give 41, and so
    // do 34 and 49.
    return left + (GetCoord_ZoneEnd(key) - left) / 2;
}

int CKeyboardPanelBase::GetLowestKey() const {
    return m_engine.GetLowestKey();
}

int CKeyboardPanelBase::GetHighestKey() const {
    return m_engine.GetHighestKey();
}

int CKeyboardPanelBase::GetKeyFocused() const {
    return m_engine.GetKeyFocused();
}

const wxPen& CKeyboardPanelBase::GetZonePen(int key) const {
    // The clamp keeps the lookup within the keyboard's notes: -1 gets the pen of key 0, and 130
    // that of key 126.
    return State().GetColor(std::clamp(key, 0, kKeyCount - 1)).outline;
}

const wxBrush& CKeyboardPanelBase::GetZoneBrush(int key) const {
    return State().GetColor(std::clamp(key, 0, kKeyCount - 1)).fill;
}

const wxBrush& CKeyboardPanelBase::GetBrushFocused() const {
    // A focused key outside the notes is caught by the clamp in GetZoneBrush, so no check is
    // needed here.
    return GetZoneBrush(GetKeyFocused());
}

} // namespace Kbd
