/*
 * Turns the available space into a size record, and a size record into the outline of every key.
 * CalcPanelSize only proposes a record; the keys move when it is handed to SetKbdSize, which
 * stores it and then runs CalcDim. CalcDim fills the outlines, flag size and circle radius that
 * hit testing and painting read. The other setters just keep highlight values for the next paint.
 */
#include "app/kbd/Painter.h"

#include <wx/app.h>
#include <wx/window.h>

#include <algorithm>

namespace Kbd {

// Only a reference is kept, so the keyboard record has to outlive the painter.
CPainter::CPainter(const CStaticKeyboardProps& keyboard) : m_keyboard(keyboard) {}

void CPainter::SetKbdSize(const SSize& size) {
    if (size == m_size)
        return;
    m_size = size;
    CalcDim();
}

void CPainter::SetTakeHighlight(ETakeArea take, bool active) {
    m_takeHighlight = take;
    m_takeHighlightActive = active;
}

void CPainter::SetSelectionBox(bool shown, const Quarn::Widget::CRect& box) {
    m_selectionBoxShown = shown;
    m_selectionBox = box;
}

void CPainter::ShowSelectionCursor(ESelectionCursor cursor, const wxPoint& position) {
    m_selectionCursor = cursor;
    m_selectionCursorPos = position;
}

// Goes by the place in the octave: key 62 leaves 2 and gives 61, key 60 leaves 0 and gives none.
// The lowest key has none either, because keys outside the range are not laid out.
int CPainter::GetLeftClippingKey(int key) const {
    switch (key % 12) {
    case 2:
    case 4:
    case 7:
    case 9:
    case 11:
        return key > m_keyboard.lowestKey ? key - 1 : -1;
    default:
        return -1;
    }
}

int CPainter::GetRightClippingKey(int key) const {
    switch (key % 12) {
    case 0:
    case 2:
    case 5:
    case 7:
    case 9:
        return key < m_keyboard.highestKey ? key + 1 : -1;
    default:
        return -1;
    }
}

void CPainter::CalcDim() {
    if (!HasRange())
        return;
    const int lowest = m_keyboard.lowestKey;
    const int highest = m_keyboard.highestKey;
    m_flagSide = m_size.headerHeight + 2 * m_border;
    m_flagSize = wxSize(m_flagSide, m_flagSide);

    const int w = m_size.whiteWidth;
    const int e = w - w / 3;
    // The odd width gives a black key a middle column. For w = 24, e is 16 and bw 17, which makes
    // the circle radius 6. For w = 22, e is already 15, and e % 2 moves the left edge by a pixel
    // instead.
    const int bw = e | 1;
    const int y0 = m_size.takeRowHeight + m_size.headerHeight;
    const int x0 = m_size.x0;
    const bool lowestBlack = IsBlack(lowest);

    const int sb = lowestBlack ? 0 : w / 2 + 1;
    const int hb = m_size.blackHeight;
    // Black keys come first because the white keys take their notches from the finished outlines
    // of their black neighbours.
    for (int key = lowest; key <= highest; ++key) {
        if (!IsBlack(key))
            continue;
        const int x = x0 + sb + w / 6 + e % 2 + w / 2 * m_keyboard.keys[key].position;
        auto& p = m_dims[key].p;
        p[0] = {x, y0};
        p[1] = p[2] = {x, y0 + hb / 2};
        p[3] = {x, y0 + hb};
        p[4] = {x + bw, y0 + hb};
        p[5] = p[6] = {x + bw, y0 + hb / 2};
        p[7] = {x + bw, y0};
        p[8] = {x + bw / 2, y0 + hb / 2};
    }

    const int sw = lowestBlack ? w / 2 + 2 : 1;
    const int hw = m_size.whiteHeight;
    for (int key = lowest; key <= highest; ++key) {
        if (IsBlack(key))
            continue;
        const int x = x0 + sw + w / 2 * m_keyboard.keys[key].position;
        auto& p = m_dims[key].p;
        if (const int left = GetLeftClippingKey(key); left >= 0) {
            const auto& l = m_dims[left].p;
            p[0] = {l[7].x + 1, y0};
            p[1] = {l[7].x + 1, l[4].y + 1};
            p[2] = {x, l[4].y + 1};
        } else {
            p[0] = {x, y0};
            p[1] = p[2] = {x, y0 + hw / 2};
        }
        p[3] = {x, y0 + hw};
        p[4] = {x + w + 1, y0 + hw};
        if (const int right = GetRightClippingKey(key); right >= 0) {
            const auto& r = m_dims[right].p;
            p[5] = {x + w + 1, r[3].y + 1};
            p[6] = {r[3].x - 1, r[3].y + 1};
            p[7] = {r[0].x - 1, y0};
        } else {
            p[5] = p[6] = {x + w + 1, y0 + hw / 2};
            p[7] = {x + w + 1, y0};
        }
        p[8] = {x + w / 2, y0 + hw / 2 + hw / 4};
    }

    m_radius = bw / 2 - 2;
    // Static, so the last layout sets the distance for every zone border.
    CZoneBorder::s_kHitDistance = w / 4;
}

bool CPainter::CalcPanelSize(const wxSize& available, SSize* size, wxSize* panelSize) const {
    const wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return CalcPanelSize(available, top ? top->GetSize().y : 0, size, panelSize);
}

bool CPainter::CalcPanelSize(const wxSize& available, int topWindowHeight, SSize* size,
                             wxSize* panelSize) const {
    int whites = 0;
    if (HasRange())
        for (int key = m_keyboard.lowestKey; key <= m_keyboard.highestKey; ++key)
            whites += IsBlack(key) ? 0 : 1;
    const int wa = std::max(0, available.x);
    const int n = whites + 2;
    // Two spare key widths are kept for the sides, and an even width keeps w / 2 exact in CalcDim.
    // With 74 white keys and 1600 pixels, 1600 / 76 = 21 becomes 20, and half of the remaining 80
    // goes into x0.
    const int w = wa / n & ~1;

    // The proportions of the default record, in single precision.
    const SSize def;
    const float takeRow = static_cast<float>(def.takeRowHeight) / def.whiteWidth;
    const float header = static_cast<float>(def.headerHeight) / def.whiteWidth;
    const float white = static_cast<float>(def.whiteHeight) / def.whiteWidth;
    const float black = static_cast<float>(def.blackHeight) / def.whiteWidth;
    const float font = def.fontSize * 0.8f / def.whiteWidth;

    SSize record;
    // The flag size is the one from the last CalcDim, zero before the first, so x0 can change
    // between two calls with the same space.
    record.x0 = static_cast<int>(1.25 * m_flagSize.x) + (wa - w * n) / 2;
    record.takeRowHeight = w * takeRow < 31 ? 31 : static_cast<int>(std::min(38.0f, w * takeRow));
    record.headerHeight = static_cast<int>(w * header);
    record.whiteHeight = static_cast<int>(w * white);
    record.blackHeight = static_cast<int>(w * black);
    record.whiteWidth = w;
    record.fontSize = w * font < 6 ? 6 : static_cast<int>(std::min(24.0f, w * font));

    // A window 900 high limits white keys to 150, so heights of 200 and 120 become 150 and 90. The
    // black height is scaled first because it needs the old white height; the key width stays.
    const int limit = topWindowHeight / 6;
    if (topWindowHeight > 0 && record.whiteHeight > limit) {
        // Both heights scaled by limit / white height, in exact integers.
        record.blackHeight = record.blackHeight * limit / record.whiteHeight;
        record.whiteHeight = limit;
    }

    *size = record;
    if (record == m_size)
        return false;
    *panelSize = wxSize(wa, record.headerHeight + record.takeRowHeight + record.whiteHeight);
    return true;
}

} // namespace Kbd
