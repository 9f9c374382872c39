/*
 * Draws and places a balloon window whose tail points at a spot on the screen. The font, icon and
 * timeout have to be set before ShowInside, which measures the content, takes the first place that
 * fits and stores the tail's side and position. DrawBalloon reads that stored state for both the
 * window's shape and its painting, so the two agree. A timeout, a click and an outside call all
 * end in Hide, which reports to the handler once and destroys the window.
 */
#include "app/controls/TooltipPopup.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/region.h>
#include <wx/settings.h>

#include <algorithm>

namespace Tooltip {

namespace {

constexpr int kPadding = 10;
constexpr int kIconGap = 8;
constexpr int kRadius = 6;

} // namespace

CToolTipPopup::CToolTipPopup(IToolTipHandler& handler, const wxString& title, const wxString& message)
    : wxPopupWindow(nullptr, wxBORDER_NONE | wxFRAME_SHAPED), m_handler(handler), m_title(title),
      m_message(message), m_titleFont(*wxNORMAL_FONT), m_timer(this) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CToolTipPopup::OnPaint, this);
    Bind(wxEVT_TIMER, &CToolTipPopup::OnTimer, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Hide(); });
    // The handler learns of the popup before it has a size or a place, and is kept by reference,
    // so it must outlive the popup.
    m_handler.OnCreate(this);
}

void CToolTipPopup::SetIcon(const wxBitmap& icon, const wxString& name) {
    m_icon = icon;
    m_iconName = name;
}

wxSize CToolTipPopup::Measure() {
    wxClientDC dc(this);
    dc.SetFont(m_titleFont);
    const wxSize title = dc.GetTextExtent(m_title);
    dc.SetFont(*wxNORMAL_FONT);
    const wxSize message = dc.GetMultiLineTextExtent(m_message);
    const int iconWidth = m_icon.IsOk() ? m_icon.GetWidth() + kIconGap : 0;
    const int iconHeight = m_icon.IsOk() ? m_icon.GetHeight() : 0;
    const int width = std::max(iconWidth + title.x, message.x) + 2 * kPadding;
    const int height = std::max(iconHeight, title.y) + message.y + 2 * kPadding + kTailHeight;
    // The lower limit is 2 * 18 + 10 = 46 pixels, which leaves room for the tail however short the
    // text is.
    return wxSize(std::max(width, 2 * kTailInset + kTailHeight), height);
}

std::optional<wxRect> CToolTipPopup::Fit(const wxSize& size, const SPlace& place, const wxRect& bounds) {
    const int preferredX =
        IsTailOnRight(place.kind) ? place.target.x - size.x + kTailInset : place.target.x - kTailInset;
    const int y = IsTailOnTop(place.kind) ? place.target.y : place.target.y - size.y;
    // The tail keeps clear of the body's rounded corners.
    const int tailMargin = kTailHeight;
    // GetRight is the last column inside, hence the + 1. With bounds 0 to 300, a width of 200 and
    // a top-left tail at x 250, the preferred x is 232 and the range 60 to 100, so the body moves
    // to 100 and the tail sits at 150 within it. A target at x 5 gives the range 0 to -5, which
    // means no fit.
    const int minX = std::max(bounds.x, place.target.x - size.x + tailMargin);
    const int maxX = std::min(bounds.GetRight() + 1 - size.x, place.target.x - tailMargin);
    if (minX > maxX || y < bounds.y || y + size.y > bounds.GetBottom() + 1) {
        return std::nullopt;
    }
    return wxRect(wxPoint(std::clamp(preferredX, minX, maxX), y), size);
}

bool CToolTipPopup::ShowInside(const wxRect& bounds, const std::vector<SPlace>& places) {
    const wxSize size = Measure();
    for (const SPlace& place : places) {
        if (const std::optional<wxRect> rect = Fit(size, place, bounds)) {
            // Outline draws with m_kind and m_tailX, so both must be set before SetShape.
            m_kind = place.kind;
            m_target = place.target;
            m_tailX = place.target.x - rect->x;
            SetSize(*rect);
            SetShape(Outline(rect->GetSize()));
            Show();
            if (m_timeoutMs > 0) {
                m_timer.StartOnce(m_timeoutMs);
            }
            return true;
        }
    }
    // The popup still exists after a failure; Hide is what releases it and tells the handler.
    return false;
}

void CToolTipPopup::Hide() {
    if (m_dismissed) {
        return;
    }
    // Set before the handler is called, so a Hide from within OnDestroy returns at once.
    m_dismissed = true;
    m_timer.Stop();
    m_handler.OnDestroy(this);
    Show(false);
    Destroy();
}

void CToolTipPopup::OnTimer(wxTimerEvent&) {
    Hide();
}

void CToolTipPopup::DrawBalloon(wxDC& dc, const wxSize& size) const {
    const int bodyTop = IsTailOnTop() ? kTailHeight : 0;
    dc.DrawRoundedRectangle(0, bodyTop, size.x, size.y - kTailHeight, kRadius);
    // With a height of 80 and the tail below, the body covers rows 0 to 69 and the tail's base
    // lies on row 69, so they join without a gap.
    const int baseY = IsTailOnTop() ? kTailHeight : size.y - kTailHeight - 1;
    const int tipY = IsTailOnTop() ? 0 : size.y - 1;
    const wxPoint tail[3] = {
        {m_tailX - kTailHeight / 2, baseY}, {m_tailX, tipY}, {m_tailX + kTailHeight / 2, baseY}};
    dc.DrawPolygon(3, tail);
}

wxRegion CToolTipPopup::Outline(const wxSize& size) const {
    // The balloon drawn white on black: the black, its rounded corners and both sides of its
    // tail, lies outside the window and shows what is under it.
    wxBitmap mask(size, 24);
    {
        // The inner block ends this dc, which releases the bitmap before the region reads it.
        wxMemoryDC dc(mask);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        DrawBalloon(dc, size);
    }
    return wxRegion(mask, *wxBLACK);
}

void CToolTipPopup::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    dc.SetPen(wxPen(text, 1));
    dc.SetBrush(wxBrush(background));
    DrawBalloon(dc, size);

    const int bodyTop = IsTailOnTop() ? kTailHeight : 0;
    int x = kPadding;
    int y = bodyTop + kPadding;
    if (m_icon.IsOk()) {
        dc.DrawBitmap(m_icon, x, y, true);
        x += m_icon.GetWidth() + kIconGap;
    }
    dc.SetTextForeground(text);
    dc.SetFont(m_titleFont);
    dc.DrawText(m_title, x, y);
    // Must follow the same sums as Measure, or the message would run out of the balloon.
    const int titleHeight = std::max(m_icon.IsOk() ? m_icon.GetHeight() : 0, dc.GetTextExtent(m_title).y);
    dc.SetFont(*wxNORMAL_FONT);
    dc.DrawText(m_message, kPadding, y + titleHeight);
}

} // namespace Tooltip
