/*
 * Checks where grid lines and their labels are drawn, by painting them on a canvas and looking for
 * ink in chosen rectangles. An item takes its position from the host in Render and uses it in the
 * later draw calls, so the tests render first. The rule tested hardest is that a ruler label is
 * drawn whole or not at all, first on single lines and then on full layouts built with
 * S_FrameGrid.
 */
#include "tests/Src/Panel/Graph/Canvas.h"
#include "tests/Src/Panel/Graph/PlotFakes.h"
#include "tests/Src/Panel/Graph/TestPlot.h"

#include "Src/Panel/Graph/GraphSpan.h"
#include "Src/Panel/Graph/Grid.h"
#include "Src/Panel/Graph/PlotPainter.h"
#include "Src/Panel/Graph/PlotScale.h"
#include "app/controls/skin/Skin.h"

#include <utility>

using Plot::CFrmGrid;
using Plot::CLvlGrid;

namespace {

// The extent of a ruler label in the grid font.
wxSize LabelExtent(const wxString& label) {
    // The bitmap exists only to give the text measurement a device context, so one pixel is
    // enough. The font must be the grid font, or the widths would not match the drawn labels.
    wxBitmap bitmap(1, 1, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(Plot::Font::GetGridFont());
    return dc.GetTextExtent(label);
}

// Whether both images hold the same pixels inside rect.
bool SamePixels(const wxImage& a, const wxImage& b, const wxRect& rect) {
    // GetBottom and GetRight name the last row and column inside the rectangle, so the + 1 brings
    // them into the comparison.
    for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
        for (int x = rect.x; x < rect.GetRight() + 1; ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                return false;
    return true;
}

} // namespace

class GridTest : public testing::Test {
protected:
    void SetUp() override { PlotFakes::EnsureSkin(); }

    // The host shows frames 1000 to 1400 at one pixel a frame, so frame 1100 lies at x = 100 and
    // 1300 at x = 300.
    PlotFakes::CFakeHost host{{1000, 1400}};
    const wxSize canvas{400, 200};
    const wxRect ruler{0, 39, 400, 20};
    const wxRect strip{0, 60, 400, 100};
};

TEST_F(GridTest, ItemsTakeTheirPositionsFromTheHost) {
    CFrmGrid line(1100, "100 ms", CFrmGrid::kLine);
    line.Render(&host);
    EXPECT_EQ(line.GetX(), 100);
    CLvlGrid level(1, 0.5f, "0.5");
    level.Render(&host);
    EXPECT_EQ(level.GetY(), 145);
}

TEST_F(GridTest, ATimeLineOfKindOneDrawsNothing) {
    CFrmGrid none(1100, "100 ms", CFrmGrid::kNone);
    none.Render(&host);
    const wxImage image = DrawOnCanvas(canvas, [&](wxDC& dc) {
        none.DrawStrip(dc, strip);
        none.DrawRuler(dc, ruler);
    });
    EXPECT_FALSE(AnyInk(image, wxRect(canvas)));

    // The same frame drawn as a real line shows that the empty picture above comes from the kind
    // and not from the position or the canvas.
    CFrmGrid line(1100, "100 ms", CFrmGrid::kLine);
    line.Render(&host);
    const wxImage drawn = DrawOnCanvas(canvas, [&](wxDC& dc) {
        line.DrawStrip(dc, strip);
        line.DrawRuler(dc, ruler);
    });
    EXPECT_TRUE(AnyInk(drawn, wxRect(100, 60, 1, 100)));
    EXPECT_TRUE(AnyInk(drawn, wxRect(101, 39, 60, 20))) << "the label right of the line";
}

TEST_F(GridTest, AnEmptyLevelLabelDrawsOnlyItsLine) {
    CLvlGrid level(0, 0.0f, "");
    level.Render(&host);
    // The rectangle gives the line its left and right ends, but its height comes from the host:
    // level 0 of channel 0 is at y = 50, above the rectangle's top at 60.
    const wxImage image = DrawOnCanvas(canvas, [&](wxDC& dc) { level.Draw(dc, wxRect(60, 60, 300, 100)); });
    // Ink is expected in row 50 from x = 60 on; the next three checks cover the areas above, below
    // and left of it.
    EXPECT_TRUE(AnyInk(image, wxRect(60, 50, 300, 1)));
    EXPECT_FALSE(AnyInk(image, wxRect(0, 0, 400, 50)));
    EXPECT_FALSE(AnyInk(image, wxRect(0, 51, 400, 149)));
    EXPECT_FALSE(AnyInk(image, wxRect(0, 50, 60, 1)));

    CLvlGrid labelled(0, 0.0f, "0.0");
    labelled.Render(&host);
    const wxImage withLabel =
        DrawOnCanvas(canvas, [&](wxDC& dc) { labelled.Draw(dc, wxRect(60, 60, 300, 100)); });
    EXPECT_TRUE(AnyInk(withLabel, wxRect(0, 40, 55, 20))) << "the label ends five pixels left of the strip";
    EXPECT_FALSE(AnyInk(withLabel, wxRect(55, 40, 5, 20)));
}

TEST_F(GridTest, ARulerLabelIsDrawnWholeInsideTheRulerOrLeftOut) {
    // The line lies at x = 300 and its label starts five pixels right of it; each ruler
    // ends some pixels after (drawn) or before (left out) the label's end would.
    const std::pair<const char*, int> cases[] = {
        {"1000 ms", 10}, {"1000 ms", 0},
        {"1000 ms", -1}, {"1000 ms", -30},
        {"2.5 s", 0},    {"2.5 s", -4},
        {"20 smp", -1},  {"-1 min", 1},
        {"0.5 ms", -6},  {"a label far too long for the ruler", -20},
    };
    const wxSize wide(800, 100);
    const wxRect wideRuler(0, 39, 800, 20);
    for (const auto& [label, rulerEndsAfterLabel] : cases) {
        SCOPED_TRACE(label);
        CFrmGrid line(1300, label, CFrmGrid::kLine);
        line.Render(&host);
        // The line's x of 300, the gap of 5 and the text's width give the first column past the
        // label.
        const int labelEnd = 305 + LabelExtent(label).x;
        ASSERT_LT(labelEnd, wide.x) << "the label lies whole inside the wide ruler";
        // This hides the fixture's ruler. It starts at x = 0, so its width is also the column
        // where it ends.
        const wxRect ruler(0, 39, labelEnd + rulerEndsAfterLabel, 20);
        const wxImage cut = DrawOnCanvas(wide, [&](wxDC& dc) { line.DrawRuler(dc, ruler); });
        const wxImage whole = DrawOnCanvas(wide, [&](wxDC& dc) { line.DrawRuler(dc, wideRuler); });
        // The comparison starts one column right of the line, because the tick is there whether or
        // not the label is.
        const wxRect rightOfLine(301, 0, wide.x - 301, wide.y);
        EXPECT_TRUE(AnyInk(cut, wxRect(300, 49, 1, 10))) << "the tick is drawn in every case";
        if (rulerEndsAfterLabel >= 0)
            EXPECT_TRUE(SamePixels(cut, whole, rightOfLine)) << "the label is drawn whole";
        else
            EXPECT_FALSE(AnyInk(cut, rightOfLine)) << "no part of the label is drawn";
    }
}

TEST_F(GridTest, ALabelThatWouldStartLeftOfTheRulerIsLeftOut) {
    // The line is at x = 30 and its label would start at 35. A ruler from 36 on therefore shows
    // nothing, the tick being outside it too, while one from 35 on has room for the label.
    CFrmGrid line(1030, "100 ms", CFrmGrid::kLine);
    line.Render(&host);
    const wxImage image =
        DrawOnCanvas(canvas, [&](wxDC& dc) { line.DrawRuler(dc, wxRect(36, 39, 300, 20)); });
    EXPECT_FALSE(AnyInk(image, wxRect(canvas)));
    const wxImage inside =
        DrawOnCanvas(canvas, [&](wxDC& dc) { line.DrawRuler(dc, wxRect(35, 39, 300, 20)); });
    EXPECT_TRUE(AnyInk(inside, wxRect(35, 39, 300, 20)));
}

// Graph widths and shown ranges at which the last line's label, drawn right of its line,
// would reach past the ruler's right edge, in every kind of time label.
TEST(RulerLayoutTest, EveryRulerLabelDrawnLiesWholeInsideTheRuler) {
    PlotFakes::EnsureSkin();
    struct SCase {
        int width;
        VAudio::SFrmRange shown;
        double rate;
    };
    const SCase cases[] = {
        {1024, {-2205, 46305}, 44100.0},
        {1440, {-2205, 45700}, 44100.0},
        {1024, {-2400, 50200}, 48000.0},
        {700, {0, 10300}, 44100.0},
        {1024, {0, 100}, 44100.0},
        {1024, {0, 26}, 44100.0},
        {1440, {0, 14 * 48000 + 4800}, 48000.0},
        {900, {0, 211 * 44100}, 44100.0},
        {800, {0, 302 * 44100}, 44100.0},
        {640, {0, 2450}, 48000.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " pixels wide, frames " << c.shown.m_first << " to " << c.shown.m_end);
        // A new plot for each case keeps the grid lines of the one before out of the count.
        CTestPlot plot;
        plot.Size_Apply(wxSize(c.width, 300));
        plot.SetFrmRange(c.shown);
        const GraphSpan::SFrameGrid grid = GraphSpan::S_FrameGrid(c.shown, c.rate);
        for (const GraphSpan::SGridLine& line : grid.lines)
            plot.GridFrm_Add(static_cast<int>(line.value), line.label);
        // The band is worked out from the lowest strip and the picture size, by the same function
        // the screenshot test of the right edge uses.
        const wxRect band = Plot::CPlotPainter::S_RulerLabelBand(
            plot.Strip_GetInnerArea(plot.Strip_GetCount() - 1), wxSize(c.width, 300));
        ASSERT_TRUE(wxRect(0, 0, c.width, 300).Contains(band));
        const auto& items = plot.GetFrmGrids();
        ASSERT_GE(items.size(), 2u);
        const double s = Plot::S_GetScale();
        const CFrmGrid& last = *items.back();
        // Guards the case itself: five scaled pixels right of its line, the last label must end
        // past the band. If a font or width change made it fit, the case would no longer test the
        // edge.
        EXPECT_GT(static_cast<int>(5 * s + last.GetX()) + LabelExtent(last.GetLabel()).x, band.x + band.width)
            << "the case puts the last label " << last.GetLabel() << " past the edge";
        for (const auto& item : items) {
            const wxSize extent = LabelExtent(item->GetLabel());
            const auto at = CFrmGrid::S_RulerLabelAt(item->GetX(), extent, band, s);
            // Labels before the last must all have a place. The last may have none, but if it is
            // given one, the check below still requires it to fit.
            if (item != items.back()) {
                EXPECT_TRUE(at) << item->GetLabel() << " keeps its place";
            }
            if (at) {
                EXPECT_TRUE(band.Contains(wxRect(*at, extent))) << item->GetLabel() << " at " << at->x;
            }
        }
    }
}

TEST_F(GridTest, AUnitLabelEndsTwoPixelsLeftOfItsFrame) {
    CFrmGrid unit(1300, "ms", CFrmGrid::kUnit);
    unit.Render(&host);
    const wxImage image = DrawOnCanvas(canvas, [&](wxDC& dc) { unit.DrawRuler(dc, ruler); });
    // Frame 1300 is at x = 300, so the text ends with column 297. Nothing may be drawn from 298
    // on, which also rules out a tick at the frame itself.
    EXPECT_TRUE(AnyInk(image, wxRect(250, 39, 48, 20)));
    EXPECT_FALSE(AnyInk(image, wxRect(298, 0, 102, 200)));
}
