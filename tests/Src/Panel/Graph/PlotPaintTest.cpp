/*
 * Paints a plot into an image and looks for colours in chosen areas, and checks the painter's
 * static helpers for ranges, texts and layout directly. The fixture owns a 400 by 300 plot without
 * a window; its tests add curves and markers, then call Paint, which runs PaintStarted and
 * CPlotPainter::DoPaint on a canvas. Colour checks tell whether something was drawn in an area,
 * not its exact shape. The last test compares whole images instead, to catch stale content after a
 * change.
 */
#include "tests/Src/Panel/Graph/Canvas.h"
#include "tests/Src/Panel/Graph/TestPlot.h"

#include "Src/Panel/Graph/PlotColor.h"
#include "Src/Panel/Graph/PlotPainter.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using Plot::CMarker;
using Plot::CPlotPainter;
using Plot::SCurveRange;
using PlotFakes::CFakeData;

// Each test gets a new plot, so curves, markers, record mode and decorator do not carry over from
// one test to the next.
class PlotPaintTest : public testing::Test {
protected:
    void SetUp() override {
        // The skin has to exist before the GetColor call below reads a colour from it.
        PlotFakes::EnsureSkin();
        plot.Size_Apply(kSize);
        plot.SetBackground(CSkin::GetColor(kColorSurface1));
    }

    // Every call makes a new image but paints the same plot, so anything the plot keeps between
    // paints stays in play. Tests that paint twice depend on this.
    wxImage Paint() {
        return DrawOnCanvas(kSize, [this](wxDC& dc) {
            plot.PaintStarted();
            CPlotPainter(plot, dc).DoPaint();
        });
    }
    // Despite its name this adds a sine. Showing 4000 of the 100000 frames on a plot 400 pixels
    // wide gives about 10 frames to a pixel, so frame 1000 falls near x = 100.
    void ShowRamp(int32_t channels, ECurveStyle style = kCurveNormal) {
        SCurveAttr attr;
        attr.m_style = style;
        plot.Curve_Add(std::make_shared<CFakeData>(CFakeData::kSine, channels, 100000), attr);
        plot.SetFrmRange({0, 4000});
        plot.SetLvlRange({-1.0f, 1.0f});
    }
    // Passes prio both as the priority and as the last attribute. Returns the plot's own marker,
    // which tests use only for comparing and measuring.
    CMarker* AddStroke(VAudio::SFrmRange range, int prio, bool selected) {
        const SCustomStyle style{*wxBLUE_BRUSH, *wxBLACK_PEN, *wxWHITE, *wxWHITE, *wxRED};
        return plot.Marker_AddCustom(range, style, SCustomAttr{note, take, prio, true, selected, prio},
                                     false);
    }

    const wxSize kSize{400, 300};
    const wxString note = "C4";
    const wxString take = "Sample 12";
    CTestPlot plot;
};

TEST(PlotColorTest, NamedColoursComeFromThePalette) {
    EXPECT_EQ(Plot::Color::Curve_kGrey, wxColour(172, 183, 192));
    EXPECT_EQ(Plot::Color::Curve_kOrangeDark, wxColour(112, 58, 22));
    EXPECT_EQ(Plot::Color::Curve_kRed, wxColour(153, 0, 0));
    EXPECT_EQ(Plot::Color::Curve_kBlack, wxColour(65, 65, 65));
    EXPECT_EQ(Plot::Color::Curve_kInvalid, wxColour(25, 29, 31));
    EXPECT_EQ(Plot::Color::kMouseCursor, wxColour(0, 240, 0));
    EXPECT_EQ(Plot::Color::kMarkerStart2nd, wxColour(0, 140, 0));
    EXPECT_EQ(Plot::Color::kHelpText, wxColour(213, 225, 233));
    EXPECT_EQ(Plot::Color::kRulerBorder, wxColour(93, 102, 107));
    EXPECT_EQ(Plot::Color::kMarkerStartPen().GetStyle(), wxPENSTYLE_TRANSPARENT);
}

TEST(PlotPaintRangesTest, SelectedStrokesAreCutAroundTheActiveRange) {
    // The stroke 100 to 400 is split at both edges of the active range: the pieces outside get 1,
    // the active range itself gets 3, and the result is ordered by start.
    EXPECT_EQ(CPlotPainter::S_MakeCurveRanges({{100, 400}}, {200, 300}),
              (std::vector<SCurveRange>{{100, 200, 1}, {200, 300, 3}, {300, 400, 1}}));
    // A stroke that starts inside the active range does not split it: the active range stays whole
    // and the stroke follows as a piece of its own.
    EXPECT_EQ(CPlotPainter::S_MakeCurveRanges({{250, 280}}, {200, 300}),
              (std::vector<SCurveRange>{{200, 300, 3}, {250, 280, 1}}));
    // A stroke that starts on the same frame as the active range and ends within it adds no piece.
    EXPECT_EQ(CPlotPainter::S_MakeCurveRanges({{200, 260}}, {200, 300}),
              (std::vector<SCurveRange>{{200, 300, 3}}));
    // The active range is returned even when it is empty and there are no strokes, so the result
    // has at least one entry here.
    EXPECT_EQ(CPlotPainter::S_MakeCurveRanges({}, {0, 0}), (std::vector<SCurveRange>{{0, 0, 3}}));
}

TEST(PlotPaintTextTest, RecordAndWelcomeTexts) {
    using Plot::CPlotModel;
    EXPECT_EQ(CPlotPainter::S_GetRecText(CPlotModel::kRecordImporting, -1),
              std::vector<wxString>{"Importing..."});
    EXPECT_EQ(
        CPlotPainter::S_GetRecText(CPlotModel::kRecordArmed, 60),
        (std::vector<wxString>{"Recording Armed [C4]", "", "Waiting for Input to Exceed Recording Threshold",
                               "Press Space or Record to Start Manually", "Press Esc to Abort"}));
    // A note of -1 means that there is none, which drops the bracketed name. While recording, the
    // note is ignored even when it is given, as the next check shows.
    EXPECT_EQ(CPlotPainter::S_GetRecText(CPlotModel::kRecordArmed, -1).front(), "Recording Armed");
    EXPECT_EQ(CPlotPainter::S_GetRecText(CPlotModel::kRecording, 60), std::vector<wxString>{"Recording"});
    EXPECT_EQ(CPlotPainter::S_GetHelpText(),
              (std::vector<wxString>{"Welcome to Vesk Sample Editor", "",
                                     "Drag Audio Files Here For Automatic Import"}));
}

TEST(PlotPaintTextTest, TextBlocksAreCentredAndStartAtTheEdgeWhenTooBig) {
    const wxRect rect(0, 60, 400, 200);
    const std::vector<wxSize> sizes{{100, 20}, {0, 10}, {300, 12}};
    // Each line counts with 8 pixels of spacing, the last one included, so the block is 66 high
    // and starts at 60 + (200 - 66) / 2 = 127. The second line follows 20 + 8 = 28 lower, the
    // third at 28 + 10 + 8 = 46.
    const int block = 20 + 8 + 10 + 8 + 12 + 8;
    const std::vector<wxPoint> origins = CPlotPainter::S_LayoutText(rect, sizes, block);
    EXPECT_EQ(origins, (std::vector<wxPoint>{{150, 60 + (200 - block) / 2},
                                             {200, 60 + (200 - block) / 2 + 28},
                                             {50, 60 + (200 - block) / 2 + 46}}));
    // The text is wider than the rectangle and the block higher. Plain centring would give
    // negative offsets and start outside, so both coordinates are held at the rectangle's top left
    // corner.
    const std::vector<wxPoint> cramped = CPlotPainter::S_LayoutText(wxRect(10, 60, 50, 20), {{100, 30}}, 38);
    EXPECT_EQ(cramped.front(), wxPoint(10, 60));
}

TEST_F(PlotPaintTest, TheRulerBandLiesAboveTheLastStrip) {
    // The strip's inner area begins at y = 60, so the band starts 21 pixels above it. It also
    // reaches one pixel past the strip on either side.
    EXPECT_EQ(CPlotPainter::S_RulerBand(plot.Strip_GetInnerArea(0)), wxRect(-1, 39, 403, 20));
    ShowRamp(1);
    const wxImage image = Paint();
    EXPECT_TRUE(HasColour(image, wxRect(0, 39, 400, 1), Plot::Color::kRulerBorder));
    EXPECT_TRUE(HasColour(image, wxRect(0, 59, 400, 1), Plot::Color::kRulerBorder));
    // Rows 40 to 58 lie between the two border lines at 39 and 59, so the border colour must not
    // appear there.
    EXPECT_FALSE(HasColour(image, wxRect(0, 40, 400, 19), Plot::Color::kRulerBorder));
}

TEST_F(PlotPaintTest, OfTwoOverlappingStrokeLabelsOnlyTheHigherPriorityIsDrawn) {
    ShowRamp(1);
    // At about 10 frames a pixel the first two strokes share the stretch from x = 100 to 150,
    // while the third starts at 300, clear of both. It is kept although its priority is the
    // lowest: priority only decides between labels that collide.
    const CMarker* low = AddStroke({100, 1500}, 1, false);
    const CMarker* high = AddStroke({1000, 2500}, 3, false);
    const CMarker* apart = AddStroke({3000, 3900}, 0, false);
    const wxRect strip = plot.Strip_GetInnerArea(0);
    wxBitmap bitmap(kSize);
    // Nothing is drawn here. The labels are measured with a device context, and a wxMemoryDC needs
    // a bitmap selected into it before it can be used.
    wxMemoryDC dc(bitmap);
    const auto picked = CPlotPainter::S_PickLabels(
        plot.GetMarkers(), [&](const CMarker& marker) { return marker.GetTakeInfoRect(dc, strip); });
    EXPECT_EQ(picked, (std::vector<const CMarker*>{high, apart}));
    EXPECT_EQ(std::count(picked.begin(), picked.end(), low), 0);
    // The labels sit between the strip's two bottom lines.
    const wxRect label = high->GetTakeInfoRect(dc, strip);
    EXPECT_EQ(label.y, strip.y + strip.height + 3);
    EXPECT_EQ(label.height, 26);
}

TEST_F(PlotPaintTest, EmptyPlotShowsTheWelcomeTextOrTheRecordText) {
    const wxRect strip = plot.Strip_GetInnerArea(0);
    const wxImage welcome = Paint();
    EXPECT_TRUE(HasColour(welcome, strip, Plot::Color::kHelpText));
    // The darkened white is the fill of the box behind the record text. Its presence tells the
    // armed and recording states from the welcome and importing texts, which have no box.
    const wxColour box = G_Darker(*wxWHITE, 0.6);
    EXPECT_FALSE(HasColour(welcome, strip, box));

    plot.SetRecordMode(Plot::CPlotModel::kRecordImporting, -1);
    EXPECT_FALSE(HasColour(Paint(), strip, box));
    plot.SetRecordMode(Plot::CPlotModel::kRecordArmed, 60);
    EXPECT_TRUE(HasColour(Paint(), strip, box));
    plot.SetRecordMode(Plot::CPlotModel::kRecording, -1);
    EXPECT_TRUE(HasColour(Paint(), strip, box));

    plot.EnableHelpText(false);
    // The record mode is reset as well, so that the plot is back in the state that would show the
    // welcome text if it were enabled.
    plot.SetRecordMode(Plot::CPlotModel::kRecordNone, -1);
    EXPECT_FALSE(HasColour(Paint(), strip, Plot::Color::kHelpText));
}

TEST_F(PlotPaintTest, RecordingPaintsEveryCurveGrey) {
    ShowRamp(2);
    plot.Curve_Add(std::make_shared<CFakeData>(CFakeData::kRamp, 1, 100000),
                   SCurveAttr(kCurveGreen, kCurveGrey, kCurveZFront, kCurveNormal));
    // A curve's pen is read only after a paint, here to show that the colours differ from grey
    // before recording starts. Otherwise the check below would prove nothing.
    Paint();
    EXPECT_EQ(plot.GetCurves()[0]->GetPen().GetColour(), Plot::Color::Curve_kOrange);
    plot.SetRecordMode(Plot::CPlotModel::kRecording, -1);
    const wxImage image = Paint();
    for (const auto& curve : plot.GetCurves())
        EXPECT_EQ(curve->GetPen().GetColour(), Plot::Color::Curve_kGrey);
    EXPECT_TRUE(HasColour(image, plot.Strip_GetInnerArea(0), Plot::Color::Curve_kGrey));
}

TEST_F(PlotPaintTest, TheLegendNamesTheLeftAndRightChannels) {
    ShowRamp(2, kCurveFirst);
    plot.Curve_Add(std::make_shared<CFakeData>(CFakeData::kSine, 2, 100000),
                   SCurveAttr(kCurveGreen, kCurveGrey, kCurveZMain, kCurveSecond));
    const auto rows = CPlotPainter::S_LegendRows(plot.GetCurves());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].label, "Left");
    EXPECT_EQ(rows[0].row, 0);
    EXPECT_EQ(rows[1].label, "Right");
    EXPECT_EQ(rows[1].row, 1);
    const wxRect strip = plot.Strip_GetInnerArea(0);
    const wxImage image = Paint();
    EXPECT_TRUE(
        HasColour(image, wxRect(strip.x, strip.GetBottom() - 50, 90, 50), Plot::Color::kGridBackground));
    EXPECT_TRUE(HasColour(image, wxRect(strip.x, strip.GetBottom() - 50, 90, 50), Plot::Color::Curve_kGreen));
    // Without the second curve there is nothing to tell apart, so the legend loses all its rows,
    // not just one.
    plot.Curve_Remove(kCurveZMain);
    EXPECT_TRUE(CPlotPainter::S_LegendRows(plot.GetCurves()).empty());
}

TEST_F(PlotPaintTest, ActiveRangeDrawsInTheMainPenAndTheRestDarker) {
    ShowRamp(1);
    plot.Marker_Add(kMarkerStartStop, VAudio::SFrmRange{1000, 2000});
    const wxImage image = Paint();
    const wxRect strip = plot.Strip_GetInnerArea(0);
    const int start = plot.Frame2Coord(1000);
    const int stop = plot.Frame2Coord(2000);
    // The areas stay 2 pixels away from the range's edges, so that pixels of the marker lines and
    // of the neighbouring curve section are not counted.
    EXPECT_TRUE(HasColour(image, wxRect(start + 2, strip.y, stop - start - 4, strip.height),
                          Plot::Color::Curve_kOrange));
    EXPECT_FALSE(HasColour(image, wxRect(stop + 2, strip.y, 400 - stop - 2, strip.height),
                           Plot::Color::Curve_kOrange));
    EXPECT_TRUE(HasColour(image, wxRect(stop + 2, strip.y, 400 - stop - 2, strip.height),
                          G_Darker(Plot::Color::Curve_kGrey, 0.7)));
    // The START and STOP flags stand above the strip.
    EXPECT_TRUE(HasColour(image, wxRect(0, 0, 400, strip.y), Plot::Color::kMarkerStartBrush));

    // Hidden markers draw no flags but still shape the curve.
    plot.Marker_Show(false);
    const wxImage hidden = Paint();
    EXPECT_FALSE(HasColour(hidden, wxRect(0, 0, 400, strip.y), Plot::Color::kMarkerStartBrush));
    EXPECT_TRUE(HasColour(hidden, wxRect(start + 2, strip.y, stop - start - 4, strip.height),
                          Plot::Color::Curve_kOrange));
}

TEST_F(PlotPaintTest, TheDecoratorPaintsLastOverAPlotWithData) {
    // Records its arguments to show how often it was called and with what. The red line at y = 5
    // lies above the strips, and finding it in the image shows that nothing painted over it
    // afterwards.
    struct SDecorator : IPlotDecorator {
        void DecoratePlot(wxDC& dc, const wxRect& firstStrip, unsigned phase) override {
            strips.push_back(firstStrip);
            phases.push_back(phase);
            dc.SetPen(*wxRED_PEN);
            dc.DrawLine(0, 5, 400, 5);
        }
        std::vector<wxRect> strips;
        std::vector<unsigned> phases;
    } decorator;
    plot.SetDecorator(&decorator);
    Paint();
    EXPECT_TRUE(decorator.strips.empty()) << "not over the empty plot";
    ShowRamp(2);
    const wxImage image = Paint();
    // Comparing with a list of one element also proves that one paint calls the decorator once,
    // although the plot has two strips.
    EXPECT_EQ(decorator.strips, std::vector<wxRect>{plot.Strip_GetInnerArea(0)});
    EXPECT_EQ(decorator.phases, std::vector<unsigned>{0});
    EXPECT_TRUE(HasColour(image, wxRect(0, 5, 400, 1), *wxRED));
}

// A curve keeps a picture of each strip between repaints: after each change a repaint
// shows exactly what a plot that never painted before shows.
TEST_F(PlotPaintTest, ARepaintAfterAChangeShowsWhatAFreshPlotShows) {
    // The entries build on each other: the plot keeps each change while the next is applied.
    // "nothing" must stay first, because the loop expects index 0 alone to leave the image
    // unchanged.
    const std::vector<std::pair<const char*, std::function<void(CTestPlot&)>>> changes = {
        {"nothing", [](CTestPlot&) {}},
        {"frames",
         [](CTestPlot& p) {
             p.SetFrmRange({500, 4500});
         }},
        {"levels",
         [](CTestPlot& p) {
             p.SetLvlRange({-0.5f, 0.5f});
         }},
        {"active range",
         [](CTestPlot& p) {
             p.Marker_Add(kMarkerStartStop, VAudio::SFrmRange{1000, 2000});
         }},
        {"size", [](CTestPlot& p) { p.Size_Apply(wxSize(380, 280)); }},
    };
    const auto paint = [this](CTestPlot& p) {
        // The canvas stays 400 by 300 even after the size change shrinks the plot to 380 by 280,
        // so images from before and after can still be compared byte by byte.
        return DrawOnCanvas(kSize, [&p](wxDC& dc) {
            p.PaintStarted();
            CPlotPainter(p, dc).DoPaint();
        });
    };
    const auto same = [](const wxImage& a, const wxImage& b) {
        // Sizes are compared first, since std::equal is given no end for the second image and
        // would read past it if that one were smaller. wxImage holds three bytes for each pixel.
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    };
    ShowRamp(2);
    wxImage before = Paint();
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i].second(plot);
        const wxImage image = Paint();
        // The new plot repeats SetUp and ShowRamp(2) by hand and must be kept in step with them.
        // It then receives the changes 0 to i before its first paint, so it cannot hold a picture
        // from an earlier state.
        CTestPlot fresh;
        fresh.Size_Apply(kSize);
        fresh.SetBackground(CSkin::GetColor(kColorSurface1));
        fresh.Curve_Add(std::make_shared<CFakeData>(CFakeData::kSine, 2, 100000), SCurveAttr());
        fresh.SetFrmRange({0, 4000});
        fresh.SetLvlRange({-1.0f, 1.0f});
        for (size_t k = 0; k <= i; ++k)
            changes[k].second(fresh);
        EXPECT_TRUE(same(image, paint(fresh))) << changes[i].first;
        // Every change but the first must alter the image. A change without visible effect would
        // let the comparison above pass even if the old picture were shown again.
        EXPECT_EQ(same(image, before), i == 0) << changes[i].first;
        before = image;
    }
}
