/*
 * Checks how the plot lays out its strips, converts between frames, levels and pixels, and keeps
 * its curves, markers and grid items. Rendering is observed through a shared log: the fake data
 * adds "curve" when a read starts, and the plot adds "x:" or "y:" entries when it is asked for a
 * position. Together with a count of repaints this shows what was rendered, in which order and how
 * often. Freezing and locking put such work off, so several tests change the plot in that state
 * and examine the log after it is released.
 */
#include "tests/Src/Panel/Graph/TestPlot.h"

#include <memory>

using Plot::CMarker;
using PlotFakes::CFakeData;

class PlotModelTest : public testing::Test {
protected:
    void SetUp() override { PlotFakes::EnsureSkin(); }

    static std::shared_ptr<CFakeData> Data(int32_t channels) {
        return std::make_shared<CFakeData>(CFakeData::kRamp, channels, 100000);
    }
    static SCurveAttr Style(ECurveStyle style) {
        SCurveAttr attr;
        attr.m_style = style;
        return attr;
    }

    // A curve over logged data and a start marker at frame 111; from now on the log
    // also records the positions asked of the plot.
    void ShowLogged() {
        // The plot's own log is attached only after the curve and marker are in place, and the log
        // is then cleared, so a test starts with no entries from the setup.
        auto data = Data(1);
        data->log = &log;
        plot.Size_Apply(wxSize(400, 300));
        plot.Curve_Add(data, SCurveAttr());
        plot.Marker_Add(kMarkerStart, 111);
        plot.log = &log;
        log.clear();
    }

    CTestPlot plot;
    std::vector<std::string> log;
};

TEST_F(PlotModelTest, StripsKeepTheirSpacesAndAMinimumHeight) {
    EXPECT_EQ(plot.GetRulerHeight(), 20);
    EXPECT_EQ(plot.GetTopSpace(), 60);
    EXPECT_EQ(plot.GetBottomSpace(), 48);
    // A height of 10 is less than the 60 above and 48 below the strip together, so the strip falls
    // back to its minimum of 25. The inner width is one more than the width applied, here 301 for
    // 300.
    plot.Size_Apply(wxSize(300, 10));
    EXPECT_EQ(plot.Strip_GetInnerArea(0), wxRect(0, 60, 301, 25));

    plot.Curve_Add(Data(2), SCurveAttr());
    plot.Size_Apply(wxSize(300, 400));
    // (400 - 40 - 88) / 2 = 136 high, the second strip a ruler band lower.
    EXPECT_EQ(plot.Strip_GetCount(), 2u);
    EXPECT_EQ(plot.Strip_GetInnerArea(0), wxRect(0, 60, 301, 137));
    // The second strip starts at 60 + 136 + 20 = 216, and 216 + 136 + 48 gives back the full 400.
    EXPECT_EQ(plot.Strip_GetInnerArea(1), wxRect(0, 216, 301, 137));
    EXPECT_EQ(plot.GetChannelArea(), wxSize(301, 137));
    EXPECT_EQ(plot.GetCPosition(wxPoint(10, 100)).strip, 0);
    // The first strip ends near y 196 and the second begins at 216, so y 200 falls in the band
    // between them and belongs to no strip.
    EXPECT_EQ(plot.GetCPosition(wxPoint(10, 200)).strip, -1);
    EXPECT_EQ(plot.GetCPosition(wxPoint(10, 300)).strip, 1);
}

TEST_F(PlotModelTest, FramesMapToPixelsAcrossTheFirstStrip) {
    // A width of 999 gives an inner width of 1000, which makes 1000 shown frames exactly one frame
    // per pixel.
    plot.Size_Apply(wxSize(999, 300));
    plot.SetFrmRange({1000, 2000});
    EXPECT_DOUBLE_EQ(plot.GetFramesPerPixel(), 1.0);
    for (int k : {0, 1, 499, 999})
        EXPECT_EQ(plot.Coord2Frame(k), 1001 + k);
    // The two conversions are not exact inverses: frame 1500 maps to pixel 500, while pixel 500
    // maps back to frame 1501. The first shown frame itself is never returned for a pixel of this
    // view.
    EXPECT_EQ(plot.Frame2Coord(1000), 0);
    EXPECT_EQ(plot.Frame2Coord(2000), 1000);
    EXPECT_EQ(plot.Frame2Coord(1500), 500);
    EXPECT_EQ(plot.Mid2Frame(), 1501);
    // Frames far outside the view stay on the screen's side of the integer range.
    plot.SetFrmRange({0, 10});
    EXPECT_EQ(plot.Frame2Coord(2000000000), 1000000000);

    plot.SetLvlRange({-1.0f, 1.0f});
    const wxRect& strip = plot.Strip_GetInnerArea(0);
    EXPECT_EQ(plot.Level2Coord(0, 1.0f), strip.y);
    EXPECT_EQ(plot.Level2Coord(0, -1.0f), strip.y + strip.height);
    EXPECT_EQ(plot.Level2Coord(0, 0.0f), strip.y + strip.height / 2);
}

TEST_F(PlotModelTest, EmptyRangesMapWithoutDividingByZero) {
    // Before the first range: no frames and no levels are shown.
    plot.Size_Apply(wxSize(400, 300));
    const wxRect& strip = plot.Strip_GetInnerArea(0);
    EXPECT_EQ(plot.GetFramesPerPixel(), 0.0);
    EXPECT_EQ(plot.Frame2Coord(5), 0);
    EXPECT_EQ(plot.Coord2Frame(200), 0);
    EXPECT_EQ(plot.Mid2Frame(), 0);
    // Without a level range any level would divide by zero, so 0.3 is placed at the middle of the
    // strip.
    EXPECT_EQ(plot.Level2Coord(0, 0.3f), strip.y + strip.height / 2);
    plot.Curve_Add(Data(1), SCurveAttr());
    EXPECT_EQ(plot.GetCurves().front()->Buffer_Length(), 0);
    // An empty range that does not begin at 0 maps each tested pixel to its only frame, 700,
    // without the one-frame step seen in a filled range.
    plot.SetFrmRange({700, 700});
    EXPECT_EQ(plot.Frame2Coord(900), 0);
    EXPECT_EQ(plot.Coord2Frame(50), 700);
}

TEST_F(PlotModelTest, TheShownRangeAgainRendersNothing) {
    plot.SetFrmRange({0, 1000});
    ShowLogged();
    // A repaint still pending from the setup could hide a new request, so it is marked as started
    // before the counter is zeroed.
    plot.PaintStarted();
    plot.repaints = 0;
    plot.SetFrmRange({0, 1000});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(plot.repaints, 0);
}

TEST_F(PlotModelTest, ThawRendersOnceInItsOrderAndRepaintsOnce) {
    ShowLogged();
    plot.GridFrm_Add(333, "333");
    plot.GridLvl_Add(0.25f, "0.25");

    // Freezes nest: two of them need two thaws, and the first thaw must neither render nor
    // repaint.
    plot.Freeze_();
    plot.Freeze_();
    plot.SetFrmRange({0, 1000});
    plot.SetLvlRange({-1.0f, 1.0f});
    // The marker and the grid items use different frames, 111 and 333, so their log entries can be
    // told apart.
    plot.Marker_Move(kMarkerStart, 111);
    plot.PaintStarted();
    plot.repaints = 0;
    log.clear();
    plot.Thaw_();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(plot.repaints, 0);
    EXPECT_TRUE(plot.IsFrozen());
    plot.Thaw_();
    EXPECT_FALSE(plot.IsFrozen());
    // The order is curves, markers, frame grid, level grid. The marker asks for its position
    // twice, once for each end of its range, although both ends are frame 111. The two range
    // changes and the move together cause a single pass.
    EXPECT_EQ(log,
              (std::vector<std::string>{"curve", "x:111", "x:111", "x:333", "y:" + std::to_string(0.25f)}));
    EXPECT_EQ(plot.repaints, 1);
    EXPECT_TRUE(plot.GetPaintOpt().pending);
    // A thaw without a freeze only repaints.
    log.clear();
    plot.Thaw_();
    EXPECT_TRUE(log.empty());
}

TEST_F(PlotModelTest, LockingPutsCurvesAndMarkersOff) {
    ShowLogged();
    plot.Lock();
    // While locked, the new range must not read the data or place the marker. Unlocking makes up
    // for it with one pass: one curve read and the two lookups of the marker's ends.
    plot.SetFrmRange({0, 500});
    EXPECT_TRUE(std::find(log.begin(), log.end(), "curve") == log.end());
    EXPECT_TRUE(std::find(log.begin(), log.end(), "x:111") == log.end());
    plot.UnLock();
    EXPECT_EQ(std::count(log.begin(), log.end(), "curve"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "x:111"), 2);
}

TEST_F(PlotModelTest, MarkerListRules) {
    plot.Size_Apply(wxSize(400, 300));
    plot.SetFrmRange({0, 1000});
    ASSERT_NE(plot.Marker_Add(kMarkerStartStop, VAudio::SFrmRange{100, 200}), nullptr);
    // A second start-stop marker is refused even though its range is free, and a start marker is
    // refused when its range covers more than one frame. Both refusals return null and leave the
    // list unchanged.
    EXPECT_EQ(plot.Marker_Add(kMarkerStartStop, VAudio::SFrmRange{300, 400}), nullptr);
    EXPECT_EQ(plot.Marker_Add(kMarkerStart, VAudio::SFrmRange{5, 9}), nullptr);
    ASSERT_NE(plot.Marker_Add(kMarkerStart, 5), nullptr);
    const wxString note = "C4";
    const wxString take = "Sample 1";
    const SCustomStyle style{*wxBLUE_BRUSH, *wxBLACK_PEN, *wxWHITE, *wxWHITE, *wxBLACK};
    // Strokes are the exception to one marker per type. The last argument brings the second of
    // them to the front.
    for (int i = 0; i < 3; ++i) {
        CMarker* stroke = plot.Marker_AddCustom({i * 100, i * 100 + 50}, style,
                                                SCustomAttr{note, take, i, true, false, i}, i == 1);
        ASSERT_NE(stroke, nullptr);
        EXPECT_EQ(stroke->GetZPos(), i == 1 ? Plot::kZFront : Plot::kZMid);
        EXPECT_EQ(stroke->GetStrokeId(), i);
    }
    EXPECT_EQ(plot.GetMarkers().size(), 5u);
    // Painted in z order, lower type first among equals.
    for (size_t i = 1; i < plot.GetMarkers().size(); ++i)
        EXPECT_FALSE(CMarker::S_SortByZPos(plot.GetMarkers()[i].get(), plot.GetMarkers()[i - 1].get()));

    // Only the stroke with id 2 moves its start, from 200 to 170; the others must stay at their id
    // times 100.
    plot.Marker_UpdateCustomStart(2, 170);
    for (const auto& marker : plot.GetMarkers()) {
        if (marker->IsOfType(kMarkerStroke)) {
            EXPECT_EQ(marker->GetFrmRange().m_first,
                      marker->GetStrokeId() == 2 ? 170 : marker->GetStrokeId() * 100);
        }
    }
    plot.Marker_Remove(kMarkerStroke);
    EXPECT_EQ(plot.GetMarkers().size(), 2u);
    plot.Marker_Remove(kMarkerStart);
    EXPECT_EQ(plot.GetMarkers().size(), 1u);
    EXPECT_EQ(plot.Marker_Find(kMarkerStart), plot.GetMarkers().end());

    // Moves outside the limits leave the marker where it is.
    plot.Marker_SetLimit(kMarkerStartStop, {50, 500});
    // The start of 40 lies below the limit of 50. The marker is returned all the same, so a
    // non-null result means that it was found, not that it moved.
    EXPECT_NE(plot.Marker_Move(kMarkerStartStop, VAudio::SFrmRange{40, 300}), nullptr);
    VAudio::SFrmRange range;
    ASSERT_TRUE(plot.Marker_GetRange(kMarkerStartStop, &range));
    EXPECT_EQ(range, (VAudio::SFrmRange{100, 200}));
    plot.Marker_Move(kMarkerStartStop, VAudio::SFrmRange{60, 300});
    ASSERT_TRUE(plot.Marker_GetRange(kMarkerStartStop, &range));
    EXPECT_EQ(range, (VAudio::SFrmRange{60, 300}));
    // An accepted move also updates the pixel range, without a further call by the test.
    EXPECT_EQ((*plot.Marker_Find(kMarkerStartStop))->GetPxlRange().start, plot.Frame2Coord(60));
    // No loop marker was added, so moving it returns null and asking for its range returns false.
    EXPECT_EQ(plot.Marker_Move(kMarkerLoop, 5), nullptr);
    EXPECT_FALSE(plot.Marker_GetRange(kMarkerLoop, &range));
}

TEST_F(PlotModelTest, MarkersAddedWhileFrozenRenderAtTheThaw) {
    plot.Size_Apply(wxSize(999, 300));
    plot.SetFrmRange({0, 1000});
    plot.Freeze_();
    // The pointer is used again after the thaw, which must therefore render the marker in place.
    // With 1000 pixels for 1000 frames it lands at pixel 400.
    CMarker* start = plot.Marker_Add(kMarkerStart, 400);
    plot.Thaw_();
    EXPECT_TRUE(start->IsVisible());
    EXPECT_EQ(start->GetPxlRange().start, 400);
}

TEST_F(PlotModelTest, TheFirstCurveChoosesTheStrips) {
    struct SCase {
        int32_t channels;
        ECurveStyle style;
        unsigned strips;
        ECurveStyle drawn;
    };
    const SCase cases[] = {
        {2, kCurveNormal, 2, kCurveNormal}, {2, kCurveLouder, 1, kCurveLouder},
        {1, kCurveLouder, 1, kCurveNormal}, {2, kCurveFirst, 1, kCurveFirst},
        {1, kCurveNormal, 1, kCurveNormal}, {2, kCurveOutline, 2, kCurveOutline},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, style " << c.style);
        // Each case needs an empty plot, since only the first curve decides on the strips.
        CTestPlot fresh;
        fresh.Curve_Add(Data(c.channels), Style(c.style));
        EXPECT_EQ(fresh.Strip_GetCount(), c.strips);
        EXPECT_EQ(fresh.GetCurves().front()->GetStyle(), c.drawn);
        EXPECT_FALSE(fresh.IsEmpty());
        // Later curves keep the strips.
        fresh.Curve_Add(Data(3 - c.channels), Style(kCurveNormal));
        EXPECT_EQ(fresh.Strip_GetCount(), c.strips);
    }
}

TEST_F(PlotModelTest, CurvesAreKeptInZOrder) {
    // Added as front, back and main, so keeping the order of insertion would fail the checks.
    plot.Curve_Add(Data(1), SCurveAttr(kCurveOrange, kCurveGrey, kCurveZFront, kCurveNormal));
    plot.Curve_Add(Data(1), SCurveAttr(kCurveRed, kCurveGrey, kCurveZBack, kCurveNormal));
    plot.Curve_Add(Data(1), SCurveAttr());
    ASSERT_EQ(plot.GetCurves().size(), 3u);
    EXPECT_EQ(plot.GetCurves()[0]->GetZPos(), kCurveZBack);
    EXPECT_EQ(plot.GetCurves()[1]->GetZPos(), kCurveZMain);
    EXPECT_EQ(plot.GetCurves()[2]->GetZPos(), kCurveZFront);
    // Curves are removed by their z position, not by index or pointer.
    plot.Curve_Remove(kCurveZBack);
    EXPECT_EQ(plot.GetCurves().size(), 2u);
    plot.Marker_Add(kMarkerStart, 5);
    plot.GridFrm_Add(10, "10");
    plot.CloseView();
    EXPECT_TRUE(plot.IsEmpty());
    EXPECT_TRUE(plot.GetCurves().empty());
    EXPECT_TRUE(plot.GetMarkers().empty());
    EXPECT_EQ(plot.GetFrmGrids().size(), 1u) << "grid items survive closing the view";
}
