/*
 * Paints one frame: the key bed, the zone headers, the take row, the selection cursor and the
 * selection box, each over the ones before it. GetKeyBed gathers what the bed is painted from into
 * one comparable record, and m_bed holds the record that m_bedPicture shows. UpdateKeyBedPicture
 * compares the two and paints nothing, new strips, changed keys or the whole bed.
 * Paint_KeyBedDirect does that drawing, into the picture or straight onto the target. Everything
 * above the bed is drawn anew in each frame.
 */
#include "app/kbd/Painter.h"

#include "app/controls/FieldHelpers.h"
#include "app/controls/skin/Colour.h"
#include "app/controls/skin/Skin.h"

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <cairo.h>

namespace Kbd {

using Quarn::Widget::CRect;

namespace {

const wxColour& Skin(EColor colour) {
    return CSkin::GetColor(colour);
}

// A rounded bar between two corner points, both included.
void DrawBar(wxDC& dc, int cx, int cy, int halfWidth, int halfHeight, double radius) {
    dc.DrawRoundedRectangle(
        wxRect(wxPoint(cx - halfWidth, cy - halfHeight), wxPoint(cx + halfWidth, cy + halfHeight)), radius);
}

} // namespace

void CPainter::Paint(const CVisualState& state, wxDC& dc, int width, int height) {
    // Stored before anything else because the bed's extent, the shift of the take row and the
    // limits of the cursor icons are all computed from it, as are later hit tests on the takes.
    m_panelSize = wxSize(width, height);
    if (!HasRange()) {
        Paint_Background(dc, m_panelSize);
        return;
    }
    Paint_KeyBed(dc, GetKeyBed(state));
    Paint_ZoneHeaders(dc, state);
    Paint_Takes(dc, state);
    Paint_SelectionCursor(dc);
    Paint_SelectionBox(dc);
}

CPainter::SKeyLook CPainter::GetKeyLook(const CVisualState& state, int key, bool hoverSuspended) const {
    const SKeyColor& colour = state.GetColor(key);
    SKeyLook look;
    look.fill = colour.fill.GetColour();
    // A played key is darkened even while it is hovered or highlighted. Otherwise the focused key
    // is brightened more than the rest, so that it still stands out.
    if (state.IsPlayed(key))
        look.fill = G_Darker(look.fill, 0.8);
    else if ((key == m_hoverKey && !hoverSuspended) || state.IsHL(key))
        look.fill = G_Brighter(look.fill, key == state.GetKeyFocused() ? 1.3 : 1.2);
    look.hatch = colour.fill.GetStyle();
    look.outline = colour.outline.GetColour();
    // Radius 1 is first reached at a white key width of 8; narrower keys have no room for a
    // circle.
    look.circle = colour.hasCircle && m_radius >= 1;
    // The circle and count fields keep their defaults, so a change in a count that is not shown
    // leaves the looks equal and causes no repaint.
    if (!look.circle)
        return look;
    const SKeyState& keyState = state.GetState(key);
    look.circlePen = colour.circlePen;
    look.circleBrush = colour.circleBrush;
    const int count = keyState.inEnabledZone ? keyState.strokeCount : keyState.disabledStrokeCount;
    look.count = keyState.importWarning ? wxString("!") : wxString::Format("%d", count);
    look.countColour =
        Skin(keyState.inEnabledZone && keyState.zoneSelected ? kColorGreyDark : kColorGreyLighter);
    // Moves a lone "1" one pixel to the left at this one radius; Paint_RootCircle subtracts the
    // shift from the centre.
    look.countShift = count == 1 && m_radius == 6 ? 1 : 0;
    return look;
}

// Whatever the bed painting reads has to be part of this record. A value left out could change
// without the comparison noticing, and the kept picture would go on showing the old one.
CPainter::SKeyBed CPainter::GetKeyBed(const CVisualState& state) const {
    SKeyBed bed;
    bed.panel = m_panelSize;
    bed.size = m_size;
    bed.lowest = m_keyboard.lowestKey;
    bed.highest = m_keyboard.highestKey;
    bed.scale = AppScaleFactor();
    bed.labelFont = m_text.GetLabelFont(m_size.fontSize);
    // The painting methods fetch these colours from the skin themselves; the copies exist so that
    // a changed skin makes the record differ. A further colour used in the bed belongs in this
    // list too.
    bed.skin = {Skin(kColorSurface4), Skin(kColorKbdMarkerPen), Skin(kColorKbdFocusPen),
                Skin(kColorGreyDark)};
    bool hoverSuspended = false;
    // One highlighted key anywhere in the range turns off the brightening of the hovered key.
    for (int key = bed.lowest; key <= bed.highest; ++key)
        hoverSuspended = hoverSuspended || state.IsHL(key);
    bed.keys.reserve(static_cast<size_t>(bed.highest - bed.lowest + 1));
    for (int key = bed.lowest; key <= bed.highest; ++key)
        bed.keys.push_back(GetKeyLook(state, key, hoverSuspended));
    for (const CVisualState::SZone& zone : state.GetZones())
        bed.zones.emplace_back(zone.first, zone.last);
    return bed;
}

// The key bed changes far less often than the headers and takes over it, so
// its last picture is kept and copied while nothing it is painted from changes.
// The panel's four corner pixels are left to the background painted directly:
// the toolkit's pen joins there come out differently on a window than in a
// bitmap. Device contexts that scale or move their drawing, or draw without a
// graphics context, are painted directly.
void CPainter::Paint_KeyBed(wxDC& dc, SKeyBed bed) {
    const int w = m_panelSize.x;
    const int h = m_panelSize.y;
    double scaleX = 0.0;
    double scaleY = 0.0;
    dc.GetUserScale(&scaleX, &scaleY);
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // The renderer check comes first in importance: the native context is cast to cairo_t below,
    // which holds only for the Cairo renderer. A missing graphics context ends the condition
    // before it is used.
    const bool plain = gc && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer() &&
                       dc.GetContentScaleFactor() == 1.0 && dc.GetDeviceOrigin() == wxPoint(0, 0) &&
                       dc.GetLogicalOrigin() == wxPoint(0, 0) && scaleX == 1.0 && scaleY == 1.0;
    if (!plain || w < 3 || h < 3) {
        Paint_KeyBedDirect(dc, bed);
        return;
    }
    UpdateKeyBedPicture(*gc, std::move(bed));
    Paint_Background(dc, m_panelSize);
    auto* target = static_cast<cairo_t*>(gc->GetNativeContext());
    // Drawing goes past the wxDC here, so the clip and source are undone afterwards; otherwise the
    // headers and takes would inherit them.
    cairo_save(target);
    // The two overlapping rectangles cover the panel except its corner pixels: for 100 by 50 they
    // are 100 by 48 from (0, 1) and 98 by 50 from (1, 0).
    cairo_rectangle(target, 0, 1, w, h - 2);
    cairo_rectangle(target, 1, 0, w - 2, h);
    cairo_clip(target);
    cairo_set_source_surface(target, m_bedPicture.get(), 0, 0);
    cairo_paint(target);
    cairo_restore(target);
}

// The picture's pixels do not depend on its extent: a panel that shrinks shows
// part of the picture, and one that grows gets a larger picture in which only
// the new strips are painted.
void CPainter::UpdateKeyBedPicture(const wxGraphicsContext& gc, SKeyBed bed) {
    const wxSize panel = bed.panel;
    if (m_bedPicture) {
        const wxSize picture = m_bed.panel;
        // The comparison uses the larger of both extents, so a panel that only shrank yields an
        // equal record and no painting.
        bed.panel = wxSize(std::max(panel.x, picture.x), std::max(panel.y, picture.y));
        if (bed == m_bed)
            return;
        // The old record with the new extent equals the new record only if nothing but the extent
        // changed.
        SKeyBed grown = m_bed;
        grown.panel = bed.panel;
        if (grown == bed) {
            // A margin of the old picture's edge is painted again with the strips.
            constexpr int kMargin = 2;
            std::vector<wxRect> strips;
            // A picture 800 wide for a panel of 900 gets a strip from x = 798, 102 wide. If the
            // height grows as well, the two strips overlap in the corner, which is simply painted
            // twice.
            if (bed.panel.x > picture.x)
                strips.emplace_back(picture.x - kMargin, 0, bed.panel.x - picture.x + kMargin, bed.panel.y);
            if (bed.panel.y > picture.y)
                strips.emplace_back(0, picture.y - kMargin, bed.panel.x, bed.panel.y - picture.y + kMargin);
            Paint_KeyBedPicture(gc, std::move(bed), &strips);
            return;
        }
        if (bed.panel == picture)
            if (const std::optional<wxRect> keys = GetChangedKeysRect(bed)) {
                const std::vector<wxRect> dirty{*keys};
                Paint_KeyBedPicture(gc, std::move(bed), &dirty);
                return;
            }
    }
    // A full repaint returns to the panel's own extent, so a picture that had been larger gets
    // smaller again.
    bed.panel = panel;
    Paint_KeyBedPicture(gc, std::move(bed), nullptr);
}

void CPainter::Paint_KeyBedPicture(const wxGraphicsContext& gc, SKeyBed bed,
                                   const std::vector<wxRect>* dirty) {
    // With dirty rectangles and an unchanged extent the existing picture is painted on in place;
    // otherwise a new surface is needed.
    if (!dirty || bed.panel != m_bed.panel) {
        std::unique_ptr<cairo_surface_t, SSurfaceRelease> picture(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, bed.panel.x, bed.panel.y));
        // The copy has to be made before the assignment below, which releases the old picture.
        if (dirty && m_bedPicture) {
            cairo_t* copy = cairo_create(picture.get());
            cairo_set_source_surface(copy, m_bedPicture.get(), 0, 0);
            cairo_paint(copy);
            cairo_destroy(copy);
        }
        m_bedPicture = std::move(picture);
    }
    cairo_t* cr = cairo_create(m_bedPicture.get());
    wxGraphicsContext* own = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
    // Takes over the target's half-pixel setting for lines, so that outlines fall on the same
    // pixels in the picture as in direct painting.
    own->EnableOffset(gc.OffsetEnabled());
    {
        // The wxGCDC owns the graphics context, and the block ends both before the cairo context
        // beneath them is released.
        wxGCDC picture(own);
        if (!dirty) {
            Paint_KeyBedDirect(picture, bed);
        } else {
            for (const wxRect& rect : *dirty) {
                // Clipping regions of a device context intersect, so each one is removed before
                // the next; a second strip would otherwise be cut down to its overlap with the
                // first. The clip also confines the background and zone outlines, which are not
                // filtered by rectangle.
                picture.SetClippingRegion(rect);
                Paint_KeyBedDirect(picture, bed, &rect);
                picture.DestroyClippingRegion();
            }
        }
    }
    cairo_destroy(cr);
    // Completes pending drawing before the surface serves as a source in Paint_KeyBed.
    cairo_surface_flush(m_bedPicture.get());
    // Replaced last, because the extent of the old record is still needed above to decide whether
    // the picture can be reused.
    m_bed = std::move(bed);
}

void CPainter::SSurfaceRelease::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

std::optional<wxRect> CPainter::GetChangedKeysRect(const SKeyBed& bed) const {
    // With the old looks put in, the copy matches the old record only if the looks are all that
    // changed.
    SKeyBed sameKeys = bed;
    sameKeys.keys = m_bed.keys;
    if (!(sameKeys == m_bed) || bed.keys.size() != m_bed.keys.size())
        return std::nullopt;
    // The result is one rectangle around all changed keys, so changes at keys 40 and 80 also
    // repaint the keys between them.
    wxRect dirty;
    for (int key = bed.lowest; key <= bed.highest; ++key) {
        const auto i = static_cast<size_t>(key - bed.lowest);
        if (!(bed.keys[i] == m_bed.keys[i]))
            dirty.Union(GetKeyRect(key));
    }
    return dirty;
}

// A key's body with the width of its outline and of the zone outlines around it.
wxRect CPainter::GetKeyRect(int key) const {
    const auto& p = m_dims[key].p;
    // Three pixels at a scale of 1 or 1.5, four at 2. The rectangle serves both as dirty area and
    // as skip test, so a neighbour whose outline reaches into the area is painted again as well.
    const int margin = static_cast<int>(AppScaleFactor()) + 2;
    return wxRect(p[3].x, p[0].y, p[4].x - p[3].x, p[4].y - p[0].y).Inflate(margin);
}

void CPainter::Paint_KeyBedDirect(wxDC& dc, const SKeyBed& bed, const wxRect* only) const {
    // Uses the record's extent, not m_panelSize, since the picture may be larger than the panel.
    Paint_Background(dc, bed.panel);
    dc.SetFont(bed.labelFont);
    const auto skipped = [&](int key) { return only && !only->Intersects(GetKeyRect(key)); };
    // White keys are painted as full rectangles without their notches, so the black keys have to
    // follow in a loop of their own.
    for (int key = bed.lowest; key <= bed.highest; ++key) {
        if (IsBlack(key) || skipped(key))
            continue;
        Paint_Key(dc, key, bed.keys[static_cast<size_t>(key - bed.lowest)]);
        // Only the first key of each octave is named: key 60 becomes C4 and key 0 becomes C-1.
        if (key % 12 == 0) {
            const wxPoint& bottomLeft = m_dims[key].p[3];
            dc.SetTextForeground(Skin(kColorGreyDark));
            Paint_Label(dc, wxString::Format("C%d", key / 12 - 1), bottomLeft.x + m_size.whiteWidth / 2 - 1,
                        bottomLeft.y - 2);
        }
    }
    for (int key = bed.lowest; key <= bed.highest; ++key)
        if (IsBlack(key) && !skipped(key))
            Paint_Key(dc, key, bed.keys[static_cast<size_t>(key - bed.lowest)]);
    Paint_ZoneOutlines(dc, bed.zones);
}

void CPainter::Paint_Background(wxDC& dc, const wxSize& size) const {
    dc.SetPen(wxPen(Skin(kColorSurface4)));
    dc.SetBrush(wxBrush(Skin(kColorSurface4)));
    dc.DrawRectangle(0, 0, size.x, size.y);
}

void CPainter::Paint_Label(wxDC& dc, const wxString& text, int x, int y) const {
    // x is the middle of the text and y its bottom. The extent is that of the label slot, so the
    // bed's label font must already be set.
    const wxSize extent = m_text.GetExtent(dc, CTextMetrics::kSlotLabel, text);
    dc.DrawText(text, x - extent.x / 2, y - extent.y);
}

void CPainter::Paint_Key(wxDC& dc, int key, const SKeyLook& look) const {
    const double scale = AppScaleFactor();
    const auto& p = m_dims[key].p;
    const int penWidth = static_cast<int>(scale);
    dc.SetPen(wxPen(look.outline, penWidth));
    const wxRect body(p[3].x, p[0].y, p[4].x - p[3].x, p[4].y - p[0].y);
    const double radius = static_cast<int>(scale) + 1;
    dc.SetBrush(wxBrush(look.fill, wxBRUSHSTYLE_SOLID));
    dc.DrawRoundedRectangle(body, radius);
    // The hatch goes over the solid fill in a second pass, because a hatched brush covers only its
    // lines.
    if (look.hatch != wxBRUSHSTYLE_SOLID) {
        dc.SetBrush(wxBrush(Skin(kColorKbdMarkerPen), look.hatch));
        dc.DrawRoundedRectangle(body, radius);
    }
    // Squares the top corners.
    const int x1 = p[3].x + (key == m_keyboard.lowestKey ? penWidth : 0);
    // At the two ends of the keyboard the line stops one pen width short of the outer side.
    const int x2 = p[3].x + body.width - (key == m_keyboard.highestKey ? penWidth : 0);
    dc.DrawLine(x1, p[0].y, x2, p[0].y);

    if (look.circle)
        Paint_RootCircle(dc, key, look);
}

void CPainter::Paint_RootCircle(wxDC& dc, int key, const SKeyLook& look) const {
    const int r = m_radius;
    const wxPoint& centre = m_dims[key].p[8];
    dc.SetPen(look.circlePen);
    dc.SetBrush(look.circleBrush);
    dc.DrawRoundedRectangle(centre.x - r, centre.y - r, 2 * r + 1, 2 * r + 1, 3);
    dc.SetTextForeground(look.countColour);
    // The bottom of the text relative to the centre: 6 below it for radius 5, 6 for radius 6 and 7
    // for radius 8.
    const int y = centre.y + r - (r >= 8 ? 1 : 0) + (r < 6 ? 1 : 0);
    Paint_Label(dc, look.count, centre.x - look.countShift, y);
}

void CPainter::Paint_ZoneOutlines(wxDC& dc, const std::vector<std::pair<int, int>>& zones) const {
    dc.SetPen(wxPen(Skin(kColorKbdFocusPen), 1));
    for (const auto& [zoneFirst, zoneLast] : zones) {
        // A zone reaching beyond the keyboard is cut to the range; one wholly outside gets first >
        // last and draws nothing.
        const int first = std::max(zoneFirst, m_keyboard.lowestKey);
        const int last = std::min(zoneLast, m_keyboard.highestKey);
        for (int key = first; key <= last; ++key) {
            const auto& p = m_dims[key].p;
            if (key == first)
                Paint_ZoneOutlines_LeftEdge(dc, key);
            if (!IsBlack(key))
                dc.DrawLine(p[3].x, p[3].y - 1, p[4].x - 1, p[4].y - 1);
            // The right border is the left border of the following key, so a zone from 60 to 64
            // ends with the left edge of 65. The highest key has no successor and gets a straight
            // line.
            if (key == last) {
                if (key == m_keyboard.highestKey)
                    dc.DrawLine(p[7].x - 1, p[7].y - 1, p[4].x - 1, p[4].y - 1);
                else
                    Paint_ZoneOutlines_LeftEdge(dc, key + 1);
            }
        }
    }
}

void CPainter::Paint_ZoneOutlines_LeftEdge(wxDC& dc, int key) const {
    const auto& p = m_dims[key].p;
    if (IsBlack(key)) {
        // For the highest key the neighbour is the key itself, and the second and third lines
        // shrink to a point.
        const auto& next = m_dims[std::min(key + 1, m_keyboard.highestKey)].p;
        dc.DrawLine(p[0].x, p[0].y, p[3].x, p[3].y - 1);
        dc.DrawLine(p[3].x, p[3].y - 1, next[2].x, p[3].y - 1);
        dc.DrawLine(next[2].x, p[3].y - 1, next[3].x, next[3].y - 1);
    } else if (const int left = GetLeftClippingKey(key); left >= 0) {
        const auto& l = m_dims[left].p;
        // The black key on the left belongs to the other side of the border: the line follows its
        // right side down, steps back under it to the white key's own left side and goes on to the
        // bottom.
        dc.DrawLine(l[7].x - 1, l[7].y - 1, l[4].x - 1, l[4].y - 1);
        dc.DrawLine(l[4].x - 1, l[4].y - 1, p[3].x, l[4].y - 1);
        dc.DrawLine(p[3].x, l[4].y - 1, p[3].x, p[3].y - 1);
    } else {
        dc.DrawLine(p[0].x, p[0].y, p[3].x, p[3].y - 1);
    }
}

void CPainter::Paint_ZoneHeaders(wxDC& dc, const CVisualState& state) const {
    // The strip is painted first across the whole keyboard, so it stays visible wherever no zone
    // header covers it.
    const CRect strip = GetHdrRect(m_keyboard.lowestKey, m_keyboard.highestKey);
    dc.SetPen(wxPen(Skin(kColorBlack), 1));
    dc.SetBrush(wxBrush(Skin(kColorKbdDisableHeader)));
    dc.DrawRectangle(strip);
    const std::vector<CVisualState::SZone>& zones = state.GetZones();
    if (zones.empty()) {
        dc.SetFont(CTextMetrics::GetFont(CTextMetrics::kSlotSmall));
        dc.SetTextForeground(G_Darker(Skin(kColorKbdDisableWhiteKey), 0.9));
        dc.DrawLabel("Drag Audio Files to Keys for Direct Import", strip, wxALIGN_CENTER);
    }

    dc.SetTextForeground(Skin(kColorGreyDark));
    // A zone counts as selected by the state of its first key. The total decides below whether
    // flags are drawn and whether labels leave room for them.
    int selectedCount = 0;
    for (const CVisualState::SZone& zone : zones)
        selectedCount += state.GetState(zone.first).zoneSelected ? 1 : 0;

    // Every header is as high as the strip, so they share one font.
    const CTextMetrics::ESlot slot = strip.height > 19 ? CTextMetrics::kSlotNormal : CTextMetrics::kSlotSmall;
    dc.SetFont(CTextMetrics::GetFont(slot));
    CRect focusedHeader;
    for (size_t i = 0; i < zones.size(); ++i) {
        const CVisualState::SZone& zone = zones[i];
        const CRect header = GetHdrRect(zone.first, zone.last);
        // The colour is taken from the root key; a root outside the valid keys falls back to the
        // zone's first key.
        const int colourKey = zone.root >= 0 && zone.root < kKeyCount ? zone.root : zone.first;
        wxColour colour = state.GetColor(colourKey).zoneColour;
        if (m_headerHighlight >= zone.first && m_headerHighlight <= zone.last)
            colour = G_Brighter(colour, 1.2);
        if (state.GetState(zone.first).zoneFocused)
            focusedHeader = header;
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(header);
        Paint_ZoneLabel(dc, slot, state, i, header, selectedCount);
    }
    // Flags stick out over the neighbouring headers, so they wait until all headers are painted.
    // They appear only with a single selected zone; an empty rectangle means no zone is focused.
    if (focusedHeader.width > 0 && selectedCount == 1) {
        Paint_HeaderFlag(dc, focusedHeader.x + m_border, focusedHeader.y, kHeaderFlagLeft);
        Paint_HeaderFlag(dc, focusedHeader.x + focusedHeader.width - m_border, focusedHeader.y,
                         kHeaderFlagRight);
    }
}

// The root-key name, drawn only when it fits whole: a side whose neighbouring
// zone is focused keeps room for that zone's border flag.
void CPainter::Paint_ZoneLabel(wxDC& dc, CTextMetrics::ESlot slot, const CVisualState& state, size_t index,
                               const CRect& header, int selectedCount) const {
    const std::vector<CVisualState::SZone>& zones = state.GetZones();
    const auto focused = [&](size_t i) { return state.GetState(zones[i].first).zoneFocused; };
    int leftReserve = index > 0 && focused(index - 1) ? m_flagSide : 0;
    int rightReserve = index + 1 < zones.size() && focused(index + 1) ? m_flagSide : 0;
    // With two or more zones selected no flags are drawn, so no room is kept for them.
    if (selectedCount >= 2)
        leftReserve = rightReserve = 0;

    const wxSize extent = m_text.GetExtent(dc, slot, zones[index].label);
    if (extent.x >= header.width - (leftReserve + rightReserve + 2 * m_border))
        return;
    // Centred in the whole header first, and in the free part only if that runs into a reserve.
    // For x = 100, width 80, a left reserve of 22 and a label of 50, the first try gives 115,
    // which is below 122, so the label moves to 126.
    int x = header.x + (header.width - extent.x) / 2;
    if (x < header.x + leftReserve || x + extent.x > header.x + header.width - rightReserve)
        x = header.x + leftReserve + (header.width - leftReserve - rightReserve - extent.x) / 2;
    dc.DrawText(zones[index].label, x, header.y + (header.height - extent.y) / 2);
}

void CPainter::Paint_HeaderFlag(wxDC& dc, int x, int y, EHeaderFlag side) const {
    const int f = m_flagSide;
    const bool left = side == kHeaderFlagLeft;
    const int fx = left ? x - f : x;
    wxColour body = Skin(kColorGreyLighter);
    // Compares two different enums by number, so both must number the left and right sides alike.
    if (static_cast<int>(m_borderHighlight) == static_cast<int>(side))
        body = G_Brighter(body, 1.2);
    dc.SetPen(wxPen(Skin(kColorKbdMarkerPen), 1));
    dc.SetBrush(wxBrush(body));
    dc.DrawRoundedRectangle(fx, y, f, f, 4);

    // Squares the two corners that touch the header.
    const int shift = left ? -(4 + 2 * m_border) : 0;
    // The left flag ends at x and the right one begins there, so the shift of -6 at border 1 puts
    // the small squares at x - 5 or at x + 1, inside the flag in either case.
    dc.SetPen(wxPen(body, 1));
    dc.DrawRectangle(x + m_border + shift, y + m_border, 4, 4);
    dc.DrawRectangle(x + m_border + shift, y + f - m_border - 4, 4, 4);

    dc.SetPen(wxPen(Skin(kColorKbdMarkerSymbol), 2));
    // The arrow points away from the header. For a flag of 22 the left one has its tip at (7, 11)
    // and its ends at (14, 7) and (14, 14).
    const int near = f / 3;
    const int far = 2 * f / 3;
    const int tipX = left ? near : far;
    const int baseX = left ? far : near;
    dc.DrawLine(fx + baseX, y + near, fx + tipX, y + f / 2);
    dc.DrawLine(fx + tipX, y + f / 2, fx + baseX, y + far);
}

void CPainter::Paint_Takes(wxDC& dc, const CVisualState& state) const {
    CVisualState::SZone zone;
    bool disabled = false;
    CTakeArea area;
    // GetTakeArea picks its zone through GetTakeZone as well, so the buttons and the takes read
    // below belong to the same zone.
    if (!GetTakeZone(state, zone, disabled) || !GetTakeArea(state, area))
        return;
    // The buttons are all of a size; their labels share one font.
    const wxFont font = TakeLabelFont(dc, m_text, area.GetRect(kTakeFirst), area.GetTakeCnt());
    for (int i = 0; i < area.GetTakeCnt(); ++i) {
        // The active state applies to the highlighted button alone.
        const bool highlighted = i == m_takeHighlight;
        Paint_Take(dc, font, area.GetRect(static_cast<ETakeArea>(i)), i, zone.takes[i], highlighted,
                   highlighted && m_takeHighlightActive, disabled);
    }
}

void CPainter::Paint_SelectionCursor(wxDC& dc) const {
    if (m_selectionCursor == kSelectionNone)
        return;
    const double s = AppScaleFactor();
    // The icon sits beside the stored position, 12 pixels to the right and 2 above at scale 1.
    const int cx = m_selectionCursorPos.x + static_cast<int>(12 * s);
    const int cy = m_selectionCursorPos.y + static_cast<int>(-2 * s);
    // The bars of the icons are filled shapes; any visible pen would thicken them and hide the
    // white rim.
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (m_selectionCursor == kSelectionPlus)
        Paint_PlusIcon(dc, cx, cy);
    else
        Paint_PlusMinusIcon(dc, cx, cy);
}

namespace {

// The plus sign at (cx, cy): white bars under black bars.
void DrawPlus(wxDC& dc, int cx, int cy, double s, int a) {
    // At scale 1 the white bars are 9 by 3 and the black ones 7 by 1, which leaves a rim of one
    // pixel that shows on dark keys.
    dc.SetBrush(*wxWHITE_BRUSH);
    DrawBar(dc, cx, cy, static_cast<int>(4 * s), a, s);
    DrawBar(dc, cx, cy, a, static_cast<int>(4 * s), s);
    dc.SetBrush(*wxBLACK_BRUSH);
    DrawBar(dc, cx, cy, static_cast<int>(3 * s), static_cast<int>(s - 1), s);
    DrawBar(dc, cx, cy, static_cast<int>(s - 1), static_cast<int>(3 * s), s);
}

} // namespace

void CPainter::Paint_PlusIcon(wxDC& dc, int cx, int cy) const {
    const double s = AppScaleFactor();
    const int a = static_cast<int>(2 * s - 1);
    // At scale 1 the limit is 4, the reach of the plus, so cy stays between 4 and height - 5 and
    // the icon is not cut off at top or bottom. x is not limited.
    const int lim = static_cast<int>(1 + s + 2 * a);
    cy = std::max(lim, std::min(cy, m_panelSize.y - lim - 1));
    DrawPlus(dc, cx, cy, s, a);
}

void CPainter::Paint_PlusMinusIcon(wxDC& dc, int cx, int cy) const {
    const double s = AppScaleFactor();
    const int a = static_cast<int>(2 * s - 1);
    const int lim = static_cast<int>(1 + s + 2 * a);
    const int five = static_cast<int>(5 * s);
    // The minus sits lower than the plus, so more room is kept below: at scale 1 cy goes no
    // further than height - 14, and the minus, 11 below it, ends at height - 2.
    cy = cy < lim ? lim : std::min(cy, m_panelSize.y - lim - 2 * five);
    DrawPlus(dc, cx, cy, s, a);

    // The start of the slash between the signs; at scale 1 it runs from (cx + 3, cy + 9) up to (cx
    // + 10, cy + 2).
    const int fx = static_cast<int>(cx + five - 2 * s);
    const int fy = static_cast<int>(4 * s + five + cy);
    const int seven = static_cast<int>(7 * s);
    dc.SetPen(*wxMEDIUM_GREY_PEN);
    dc.DrawLine(fx, fy, fx + seven, fy - seven);
    // The slash needed a pen; it is taken away again before the minus is filled.
    dc.SetPen(*wxTRANSPARENT_PEN);
    const int mx = static_cast<int>(five + s + cx + five);
    const int my = static_cast<int>(cy + five + five + s);
    dc.SetBrush(*wxWHITE_BRUSH);
    DrawBar(dc, mx, my, static_cast<int>(4 * s), a, s);
    dc.SetBrush(*wxBLACK_BRUSH);
    DrawBar(dc, mx, my, static_cast<int>(3 * s), static_cast<int>(s - 1), s);
}

void CPainter::Paint_SelectionBox(wxDC& dc) const {
    if (!m_selectionBoxShown)
        return;
    // Without a fill the keys and headers inside the box remain visible.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SHORT_DASH));
    dc.DrawRoundedRectangle(m_selectionBox, 3 * AppScaleFactor());
}

} // namespace Kbd
