#include "app/kbd/Painter.h"
#include "app/controls/skin/Skin.h"
#include "app/kbd/KeyLayout.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Kbd;
using Quarn::Widget::CRect;

// The editor's keyboard F0..C8 laid out, a painter over it and a visual state.
class PainterTest : public testing::Test, public IVisualState {
protected:
    PainterTest() {
        static CSkin* s_skin = new CSkin;
        (void)s_skin;
        props.lowestKey = props.lowestSynthKey = 17;
        props.highestKey = props.highestSynthKey = 108;
        LayOutKeys(props);
    }

    const CStaticKeyProps& Get(int key) const override { return props.keys[key]; }

    // The record for a 1920-pixel panel in a 1080-pixel window, applied.
    SSize Apply1920() {
        SSize size;
        wxSize panelSize;
        painter.CalcPanelSize(wxSize(1920, 300), 1080, &size, &panelSize);
        painter.SetKbdSize(size);
        return size;
    }

    // An enabled zone with its keys and header, as the engine adds it.
    void AddZone(int first, int last, int root, unsigned ordinal, bool focused, bool selected,
                 int takes = 0) {
        for (int key = first; key <= last; ++key)
            state.AddEnabledKey(key, root, 0, ordinal, key == first, key == last, focused, selected, takes);
        state.AddZoneHeader(first, last, root);
        for (int i = 0; i < takes; ++i)
            state.AddTake(root, i + 1, CVisualState::kTakeEnabled);
    }

    // A focused and selected zone with its takes painted on the 1920-pixel panel; its take area.
    bool PaintFocusedTakes(int first, int last, int root, int takes, CTakeArea& area) {
        Apply1920();
        AddZone(first, last, root, 0, true, true, takes);
        PaintImage(1920, 230);
        return painter.GetTakeArea(state, area);
    }

    wxImage PaintImage(int width, int height) {
        wxBitmap bitmap(width, height);
        {
            wxMemoryDC dc(bitmap);
            painter.Paint(state, dc, width, height);
        }
        return bitmap.ConvertToImage();
    }

    static wxColour Pixel(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    // Any pixel inside the rectangle (its border left out) differs from the colour.
    static bool HasInk(const wxImage& image, const CRect& rect, const wxColour& fill) {
        for (int y = rect.y + 2; y < rect.y + rect.height - 2; ++y)
            for (int x = rect.x + 2; x < rect.x + rect.width - 2; ++x)
                if (Pixel(image, x, y) != fill)
                    return true;
        return false;
    }

    CStaticKeyboardProps props;
    CPainter painter{props};
    CVisualState state{*this};
};

TEST_F(PainterTest, PanelSizeForA1920PixelPanel) {
    SSize size;
    wxSize panelSize(-1, -1);
    ASSERT_TRUE(painter.CalcPanelSize(wxSize(1920, 300), 1080, &size, &panelSize));
    // 54 white keys: n = 56, W = 1920 / 56 = 34.
    EXPECT_EQ(size, (SSize{8, 38, 26, 155, 87, 34, 19}));
    EXPECT_EQ(panelSize, wxSize(1920, 26 + 38 + 155));

    // After the first layout the left origin keeps room for a flag (1.25 x 28).
    painter.SetKbdSize(size);
    ASSERT_TRUE(painter.CalcPanelSize(wxSize(1920, 300), 1080, &size, &panelSize));
    EXPECT_EQ(size.x0, 35 + 8);
    painter.SetKbdSize(size);
    panelSize = wxSize(-1, -1);
    EXPECT_FALSE(painter.CalcPanelSize(wxSize(1920, 300), 1080, &size, &panelSize));
    EXPECT_EQ(size.x0, 43);
    EXPECT_EQ(panelSize, wxSize(-1, -1));
}

TEST_F(PainterTest, PanelSizeOfANarrowPanelKeepsItsMinimums) {
    SSize size;
    wxSize panelSize;
    // W = 571 / 56 = 10: take row 14.3 and font 5.7 are raised.
    painter.CalcPanelSize(wxSize(571, 300), 1080, &size, &panelSize);
    EXPECT_EQ(size, (SSize{5, 31, 7, 45, 25, 10, 6}));
    // W = 1400 / 56 = 25, odd, rounded down to 24: take row capped at 38.
    painter.CalcPanelSize(wxSize(1400, 300), 1080, &size, &panelSize);
    EXPECT_EQ(size.whiteWidth, 24);
    EXPECT_EQ(size.takeRowHeight, 34);
    painter.CalcPanelSize(wxSize(3000, 300), 5000, &size, &panelSize);
    EXPECT_EQ(size.whiteWidth, 52);
    EXPECT_EQ(size.takeRowHeight, 38);
    EXPECT_EQ(size.fontSize, 24);
}

TEST_F(PainterTest, WhiteKeysAreCappedAtASixthOfTheWindow) {
    SSize size;
    wxSize panelSize;
    painter.CalcPanelSize(wxSize(1920, 300), 600, &size, &panelSize);
    EXPECT_EQ(size.whiteHeight, 100);
    EXPECT_EQ(size.blackHeight, 87 * 100 / 155);
    EXPECT_EQ(panelSize.y, 26 + 38 + 100);
}

TEST_F(PainterTest, WhiteKeysStepByTheirWidth) {
    const SSize size = Apply1920();
    int n = 0;
    for (int key = 17; key <= 108; ++key) {
        if (props.keys[key].type == kKeyBlack)
            continue;
        const CPainter::SKeyDim& dim = painter.GetKeyDim(key);
        EXPECT_EQ(dim.p[3].x, size.x0 + 1 + size.whiteWidth * n) << key;
        EXPECT_EQ(dim.p[4].x - dim.p[3].x, size.whiteWidth + 1) << key;
        ++n;
    }
    EXPECT_EQ(n, 54);
    EXPECT_EQ(CZoneBorder::s_kHitDistance, 34 / 4);
    // A black key is odd in width and sits over the gap of its white neighbours.
    const CPainter::SKeyDim& black = painter.GetKeyDim(61);
    EXPECT_EQ((black.p[4].x - black.p[3].x) % 2, 1);
    EXPECT_LT(black.p[0].x, painter.GetKeyDim(62).p[3].x);
    EXPECT_GT(black.p[7].x, painter.GetKeyDim(60).p[4].x - 1);
}

TEST_F(PainterTest, OuterWhiteKeysHaveNoOuterNotch) {
    Apply1920();
    const auto& c8 = painter.GetKeyDim(108).p;
    EXPECT_EQ(c8[5], c8[6]);
    const auto& c4 = painter.GetKeyDim(60).p;
    EXPECT_NE(c4[5], c4[6]);
    EXPECT_EQ(c4[7].x, painter.GetKeyDim(61).p[0].x - 1);

    CStaticKeyboardProps dRange;
    dRange.lowestKey = 26;  // D1: C#1 below is outside
    dRange.highestKey = 38; // D2: D#2 above is outside
    LayOutKeys(dRange);
    CPainter narrow(dRange);
    SSize size;
    size.whiteWidth = 20;
    narrow.SetKbdSize(size);
    EXPECT_EQ(narrow.GetKeyDim(26).p[1], narrow.GetKeyDim(26).p[2]);
    EXPECT_EQ(narrow.GetKeyDim(38).p[5], narrow.GetKeyDim(38).p[6]);
    EXPECT_NE(narrow.GetKeyDim(28).p[1], narrow.GetKeyDim(28).p[2]);
}

TEST_F(PainterTest, KeyHitsInEveryMode) {
    const SSize size = Apply1920();
    const int lowestLeft = painter.GetKeyDim(17).p[0].x;
    const int highestRight = painter.GetKeyDim(108).p[7].x;
    const int keyY = size.takeRowHeight + size.headerHeight + size.whiteHeight - 5;
    const int takeY = size.takeRowHeight - 1;
    const int belowY = size.takeRowHeight + size.headerHeight + size.whiteHeight;
    struct SCase {
        wxPoint point;
        int exact, nearest, clamp; // -1: no key
    };
    const SCase cases[] = {
        {{lowestLeft - 3, keyY}, -1, 17, 17},
        {{highestRight + 3, keyY}, -1, 108, 108},
        {{lowestLeft - 3, takeY}, -1, -1, -1},
        {{painter.GetKeyDim(60).p[8].x, takeY}, -1, -1, -1},
        {{painter.GetKeyDim(60).p[8].x, belowY}, -1, -1, -1},
        {{painter.GetKeyDim(60).p[8].x, keyY}, 60, 60, 60},
        // On the header strip above a key: that key.
        {{painter.GetKeyDim(61).p[8].x, size.takeRowHeight}, 61, 61, 61},
        // On a black key, and below it on the white key under its bottom.
        {{painter.GetKeyDim(61).p[8].x, painter.GetKeyDim(61).p[3].y - 1}, 61, 61, 61},
        {{painter.GetKeyDim(61).p[3].x + 1, painter.GetKeyDim(61).p[3].y + 2}, 60, 60, 60},
        {{painter.GetKeyDim(61).p[4].x - 1, painter.GetKeyDim(61).p[3].y + 2}, 62, 62, 62},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        const int expected[] = {c.exact, c.nearest, c.clamp};
        for (int mode = 0; mode < 3; ++mode) {
            int key = -1;
            const bool found = painter.GetKey(c.point, static_cast<CPainter::EHit>(mode), &key);
            EXPECT_EQ(found ? key : -1, expected[mode]) << "mode " << mode;
        }
    }
}

TEST_F(PainterTest, EveryKeyIsFoundAtItsRootCircle) {
    Apply1920();
    for (int key = 17; key <= 108; ++key) {
        int found = -1;
        EXPECT_TRUE(painter.GetKey(painter.GetKeyDim(key).p[8], CPainter::kHitExact, &found));
        EXPECT_EQ(found, key);
        EXPECT_TRUE(painter.GetHoverKeyRootCircle(painter.GetKeyDim(key).p[8]));
    }
}

TEST_F(PainterTest, HeadersAndTheFocusedBorder) {
    const SSize size = Apply1920();
    AddZone(55, 64, 60, 0, true, true);
    AddZone(65, 70, 67, 1, false, false);
    CRect header;
    ASSERT_TRUE(painter.GetFocusedZoneHeader(state, header));
    // F: left of the left black neighbour's right edge, E: to the right end of the key.
    EXPECT_EQ(header.x, painter.GetKeyDim(54).p[7].x - 1);
    EXPECT_EQ(header.y, size.takeRowHeight);
    EXPECT_EQ(header.height, size.headerHeight + 2);
    EXPECT_EQ(header.x + header.width, painter.GetKeyDim(64).p[7].x);
    ASSERT_TRUE(painter.GetHoverZoneHeader(state, 68, header));
    EXPECT_EQ(header, painter.GetHdrRect(65, 70));
    EXPECT_FALSE(painter.GetHoverZoneHeader(state, 80, header));

    CZoneBorder border;
    ASSERT_TRUE(painter.GetFocusedZoneBorder(state, border));
    EXPECT_EQ(border.points[0], painter.GetKeyDim(55).p[0]);
    EXPECT_EQ(border.points[7], painter.GetKeyDim(64).p[7]);
    EXPECT_EQ(border.flags[kFlagLeft].rect.width, size.headerHeight + 2);

    std::vector<int> roots;
    painter.GetRootKeyVector(painter.GetHdrRect(66, 80), state, roots);
    EXPECT_EQ(roots, std::vector<int>{67});
    painter.GetRootKeyVector(CRect(0, 0, 2000, 300), state, roots);
    EXPECT_EQ(roots, (std::vector<int>{60, 67}));
}

TEST_F(PainterTest, TakeRowThatWouldPassTheRightEdgeIsShiftedLeft) {
    CTakeArea area;
    ASSERT_TRUE(PaintFocusedTakes(106, 108, 107, 16, area));
    EXPECT_EQ(area.GetTakeCnt(), 16);
    EXPECT_EQ(area.GetTotalRect().x + area.GetTotalRect().width, 1920);
    const CRect last = area.GetRect(kTakeLast);
    EXPECT_EQ(painter.GetTakeArea(state, wxPoint(last.x + 1, last.y + 1)), kTakeLast);
    EXPECT_EQ(painter.GetTakeSubArea(state, wxPoint(last.x + last.width - 1, last.y + 1)), 1);

    std::vector<ETakeArea> takes;
    painter.GetTakeVector(CRect(last.x - 2, 0, 4, 10), state, takes);
    EXPECT_EQ(takes, std::vector<ETakeArea>{kTakeLast});
}

TEST_F(PainterTest, ATakesLabelEndsLeftOfItsDotInTheDesktopFont) {
    CTakeArea area;
    ASSERT_TRUE(PaintFocusedTakes(58, 62, 60, 16, area));
    // The row of takes, for a person to see.
    wxRect row = area.GetTotalRect();
    row = row.Inflate(4).Intersect(wxRect(0, 0, 1920, 230));
    EXPECT_FALSE(
        TestSupport::SaveScreenshotImage(PaintImage(1920, 230).GetSubImage(row), "kbd_takes").empty());
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    CTextMetrics text;
    dc.SetFont(TakeLabelFont(dc, text, area.GetRect(kTakeFirst), area.GetTakeCnt()));
    for (int index = 0; index < area.GetTakeCnt(); ++index) {
        const wxRect rect = area.GetRect(static_cast<ETakeArea>(index));
        const wxString label = TakeLabel(index);
        EXPECT_LE(TakeLabelLeft(rect) + dc.GetTextExtent(label).x + kTakeLabelGap, TakeDot(rect).x)
            << label << " in " << wxNORMAL_FONT->GetNativeFontInfoUserDesc();
    }
}

TEST_F(PainterTest, AFocusedZoneInTheMiddleKeepsItsTakesOverIt) {
    Apply1920();
    AddZone(58, 62, 60, 0, true, true, 3);
    PaintImage(1920, 230);
    CTakeArea area;
    ASSERT_TRUE(painter.GetTakeArea(state, area));
    const CRect row = painter.GetHdrRect(58, 62);
    const CRect& total = area.GetTotalRect();
    EXPECT_NEAR(total.x + total.width / 2, row.x + row.width / 2, area.GetRect(kTakeFirst).width);
}

TEST_F(PainterTest, ALabelThatDoesNotFitIsNotDrawn) {
    Apply1920();
    AddZone(55, 60, 57, 0, false, false); // wide: "A3" is drawn
    // One black key (23 px) beside the focused zone, which keeps room for its flag
    // (not drawn here: no zone is selected).
    AddZone(61, 61, 61, 1, false, false);
    AddZone(62, 64, 62, 0, true, false);
    const wxImage image = PaintImage(1920, 230);
    const CRect wide = painter.GetHdrRect(55, 60);
    const CRect narrow = painter.GetHdrRect(61, 61);
    EXPECT_TRUE(HasInk(image, wide, Pixel(image, wide.x + 2, wide.y + 2)));
    EXPECT_FALSE(HasInk(image, narrow, Pixel(image, narrow.x + 2, narrow.y + 2)));
}

TEST_F(PainterTest, BorderFlagsOnlyWithExactlyOneSelectedZone) {
    Apply1920();
    AddZone(55, 64, 60, 0, true, true);
    AddZone(65, 70, 67, 1, false, false);
    const CRect header = painter.GetHdrRect(55, 64);
    // The right flag starts at the header's right end, its corners at the header squared.
    const wxPoint probe(header.x + header.width + 2, header.y + 2);
    const wxColour flag = CSkin::GetColor(kColorGreyLighter);
    EXPECT_EQ(Pixel(PaintImage(1920, 230), probe.x, probe.y), flag);

    state.Clear();
    AddZone(55, 64, 60, 0, true, true);
    AddZone(65, 70, 67, 1, false, true);
    EXPECT_NE(Pixel(PaintImage(1920, 230), probe.x, probe.y), flag);

    state.Clear();
    AddZone(55, 64, 60, 0, true, false);
    EXPECT_NE(Pixel(PaintImage(1920, 230), probe.x, probe.y), flag);
}

// The key bed is kept as a picture between repaints, and only the keys that
// changed, or the strips a larger panel adds, are painted again into it: after every kind of change a
// repaint shows exactly what a painter that never painted before shows.
TEST_F(PainterTest, ARepaintAfterAChangeShowsWhatAFreshPainterShows) {
    Apply1920();
    AddZone(55, 64, 60, 0, true, true, 3);
    AddZone(65, 70, 67, 1, false, false);
    int hover = -1;
    int width = 1920;
    int height = 230;
    const auto same = [](const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"played key", [&] { state.SetKeyPlayed(62, true); }},
        {"hover key", [&] { painter.SetHoverKey(hover = 40); }},
        {"hover moves to a black neighbour", [&] { painter.SetHoverKey(hover = 42); }},
        {"played key in another zone", [&] { state.SetKeyPlayed(66, true); }},
        {"highlighted key", [&] { state.SetKeyHL(68, true); }},
        {"import warning", [&] { state.SetKeyImportWarn(60, true); }},
        {"zone removed",
         [&] {
             state.Clear();
             AddZone(55, 64, 60, 0, true, true, 3);
         }},
        {"panel height", [&] { height = 240; }},
        {"panel lower", [&] { height = 225; }},
        {"panel narrower and higher than ever",
         [&] {
             width = 1700;
             height = 250;
         }},
        {"panel wider than ever", [&] { width = 1930; }},
        {"panel narrower and lower",
         [&] {
             width = 1910;
             height = 229;
         }},
        {"key size",
         [&] {
             SSize size;
             wxSize panelSize;
             painter.CalcPanelSize(wxSize(1600, 300), 1080, &size, &panelSize);
             painter.SetKbdSize(size);
         }},
    };
    wxImage before = PaintImage(width, height);
    for (const auto& [name, change] : changes) {
        change();
        const wxImage image = PaintImage(width, height);
        CPainter fresh(props);
        fresh.SetKbdSize(painter.GetKbdSize());
        fresh.SetHoverKey(hover);
        wxBitmap bitmap(width, height);
        {
            wxMemoryDC dc(bitmap);
            fresh.Paint(state, dc, width, height);
        }
        EXPECT_TRUE(same(image, bitmap.ConvertToImage())) << name;
        EXPECT_EQ(same(image, before), std::string(name) == "nothing") << name;
        before = image;
    }
}

// Narrow zones of one and two keys, white and black, side by side at the keyboard widths of the
// page's layouts: a press anywhere on a neighbour's header is no hit of the focused zone's flags,
// whatever of them is drawn there; where no neighbour lies, each flag is hit.
TEST_F(PainterTest, AFlagIsNoHitOnANeighboursHeader) {
    struct SCase {
        int first, last;
    };
    // The focused zone between its neighbours, each as wide as the case says.
    const std::vector<std::vector<SCase>> rows = {
        {{59, 59}, {60, 60}, {61, 61}}, // white B, white C, black C#
        {{61, 61}, {62, 62}, {63, 63}}, // black, white, black
        {{62, 63}, {64, 64}, {65, 66}}, // two keys, one white key, two keys
        {{60, 61}, {62, 63}, {64, 65}}, // two keys each
        {{63, 63}, {64, 65}, {66, 66}}, // black, two keys, black
    };
    for (const int width : {1000, 1250, 1350, 1920}) {
        SSize size;
        wxSize panelSize;
        painter.CalcPanelSize(wxSize(width, 300), 1080, &size, &panelSize);
        painter.SetKbdSize(size);
        for (const std::vector<SCase>& row : rows) {
            state.Clear();
            for (size_t i = 0; i < row.size(); ++i)
                AddZone(row[i].first, row[i].last, row[i].first, unsigned(i), i == 1, i == 1);
            CZoneBorder border;
            ASSERT_TRUE(painter.GetFocusedZoneBorder(state, border));
            const std::string where =
                "width " + std::to_string(width) + ", focused " + std::to_string(row[1].first);
            int flagOverNeighbour = 0;
            for (const size_t neighbour : {size_t(0), size_t(2)}) {
                const CRect header = painter.GetHdrRect(row[neighbour].first, row[neighbour].last);
                for (int y = header.y; y < header.y + header.height; ++y) {
                    for (int x = header.x; x < header.x + header.width; ++x) {
                        const wxPoint point(x, y);
                        EXPECT_EQ(border.GetHit(point), kBorderNone) << where << " at " << x << "," << y;
                        for (const EFlag flag : {kFlagLeft, kFlagRight})
                            flagOverNeighbour += border.flags[flag].rect.Contains(point) ? 1 : 0;
                    }
                }
            }
            // The flags are drawn over the neighbours' headers: the case is the one a user meets.
            EXPECT_GT(flagOverNeighbour, 0) << where;
            // Each border is still taken at the edge of the zone's own header.
            const CRect own = painter.GetHdrRect(row[1].first, row[1].last);
            for (const EFlag flag : {kFlagLeft, kFlagRight}) {
                const int x = flag == kFlagLeft ? own.x + 2 : own.x + own.width - 3;
                EXPECT_EQ(border.GetHit(wxPoint(x, own.y + own.height / 2)),
                          flag == kFlagLeft ? kBorderLeft : kBorderRight)
                    << where;
            }

            // Alone, the zone's flags are hit at their middle.
            state.Clear();
            AddZone(row[1].first, row[1].last, row[1].first, 0, true, true);
            ASSERT_TRUE(painter.GetFocusedZoneBorder(state, border));
            for (const EFlag flag : {kFlagLeft, kFlagRight}) {
                const CRect& rect = border.flags[flag].rect;
                EXPECT_EQ(border.GetHit(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)),
                          flag == kFlagLeft ? kBorderLeft : kBorderRight)
                    << where;
            }
        }
    }
}
