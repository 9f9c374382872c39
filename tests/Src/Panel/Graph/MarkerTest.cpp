/*
 * Checks the markers of the graph in isolation, against a fake host that maps frames to pixels by
 * plain subtraction, so expected positions can be read straight off the frame numbers. Most tests
 * build a marker through Make, which gives it a range and renders it, then drag, draw, copy or hit
 * it and look at its frame range, pixel range or regions. Tests that concern flag boxes or painted
 * bodies draw on a canvas first. The highlighted region is global state shared between markers, so
 * one test follows it from marker to marker and through a marker's destruction.
 */
#include "tests/Src/Panel/Graph/Canvas.h"
#include "tests/Src/Panel/Graph/PlotFakes.h"

#include "Src/Panel/Graph/Marker.h"
#include "app/controls/skin/Palette.h"

#include <memory>

using Plot::CMarker;
using Plot::CMarkerRegion;
using Plot::CPosition;

class MarkerTest : public testing::Test {
protected:
    void SetUp() override { PlotFakes::EnsureSkin(); }

    // The range is set before Render because rendering turns frames into the pixel positions that
    // the hit and drawing tests rely on. The caller owns the marker, which must not outlive the
    // fixture's host.
    std::unique_ptr<CMarker> Make(EMarkerType type, VAudio::SFrmRange range) {
        auto marker = std::make_unique<CMarker>(type, host);
        marker->SetFrmRange(range);
        marker->Render();
        return marker;
    }

    // With the first shown frame at 0, a frame number equals its x coordinate: frame 500 lies at
    // pixel 500. A test that needs another view changes m_shown before it makes its markers.
    PlotFakes::CFakeHost host{{0, 10000}};
};

TEST_F(MarkerTest, FlagBoxesAreEightWiderThanTheirTextAndAtLeastThirty) {
    // A text 10 wide would give 18 and is raised to 30, 40 gives 48, and 22 lands exactly on the
    // minimum. Heights grow from 12 to 16, yet 5 becomes 10 rather than 9, so a low text gets a
    // minimum height too.
    EXPECT_EQ(CMarkerRegion::S_FlagSize(wxSize(10, 12)), wxSize(30, 16));
    EXPECT_EQ(CMarkerRegion::S_FlagSize(wxSize(40, 12)), wxSize(48, 16));
    EXPECT_EQ(CMarkerRegion::S_FlagSize(wxSize(22, 5)), wxSize(30, 10));
    const auto marker = Make(kMarkerStartFlag, {100, 100});
    wxSize text;
    // The size of the real label depends on the skin's font, so the test compares it with
    // S_FlagSize of the measured text instead of with fixed numbers.
    const wxSize flag = marker->Get(Plot::kRegionStart).GetFlagSize(&text);
    EXPECT_GT(text.x, 0);
    EXPECT_EQ(flag, CMarkerRegion::S_FlagSize(text));
}

TEST_F(MarkerTest, TypesCarryTheirLabels) {
    struct SCase {
        EMarkerType type;
        Plot::ERegionType region;
        const char* label;
    };
    const SCase cases[] = {
        {kMarkerStartFlag, Plot::kRegionStart, "START"},
        {kMarkerStartStop, Plot::kRegionStart, "START"},
        {kMarkerStartStop, Plot::kRegionStop, "STOP"},
        {kMarkerLoopStop, Plot::kRegionStart, "LOOP"},
        {kMarkerLoopStop, Plot::kRegionStop, "STOP"},
        {kMarkerSelection, Plot::kRegionBody, "SELECTION"},
        {kMarkerLoopXFade, Plot::kRegionStart, "Thin XFade Line"},
        {kMarkerXFadeLine, Plot::kRegionStart, "Thin XFade Line"},
        {kMarkerFadeOut, Plot::kRegionStart, "Thin FadeOut Line"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.label);
        // No range or Render is needed here, since labels and enabled regions follow from the type
        // alone.
        const CMarker marker(c.type, host);
        EXPECT_EQ(marker.Get(c.region).GetLabel(), c.label);
        EXPECT_TRUE(marker.Get(c.region).IsEnabled());
    }
    // The cursor has neither edge enabled and lies at the back.
    const CMarker cursor(kMarkerCursor, host);
    EXPECT_EQ(cursor.GetZPos(), Plot::kZBack);
    EXPECT_FALSE(cursor.Get(Plot::kRegionStart).IsEnabled());
    EXPECT_FALSE(cursor.Get(Plot::kRegionStop).IsEnabled());
    EXPECT_TRUE(CMarker(kMarkerStart, host).IsSingle());
    EXPECT_FALSE(CMarker(kMarkerStartStop, host).IsSingle());
}

TEST_F(MarkerTest, DraggingStaysWithinTheLimits) {
    // The three drags build on each other. The length of 1500 survives both body drags: a start at
    // 4000 would put the stop at 5500, so the range is pushed back to end at 5000, and a start at
    // 200 is raised to 1000. The stop edge alone then changes the length, held at 5000 when asked
    // for 6000.
    const auto loop = Make(kMarkerLoopStop, {2000, 3500});
    loop->SetLimit({1000, 5000});
    loop->Drag(4000, Plot::kRegionBody);
    EXPECT_EQ(loop->GetFrmRange(), (VAudio::SFrmRange{3500, 5000}));
    loop->Drag(200, Plot::kRegionBody);
    EXPECT_EQ(loop->GetFrmRange(), (VAudio::SFrmRange{1000, 2500}));
    loop->Drag(6000, Plot::kRegionStop);
    EXPECT_EQ(loop->GetFrmRange(), (VAudio::SFrmRange{1000, 5000}));

    // A stop edge dragged left of the start stops there; a selection's follows the pointer.
    const auto startStop = Make(kMarkerStartStop, {1000, 2000});
    startStop->Drag(500, Plot::kRegionStop);
    EXPECT_EQ(startStop->GetFrmRange(), (VAudio::SFrmRange{1000, 1000}));
    const auto selection = Make(kMarkerSelection, {1000, 2000});
    selection->Drag(500, Plot::kRegionStop);
    EXPECT_EQ(selection->GetFrmRange(), (VAudio::SFrmRange{1000, 500}));
    // The frame range of a selection may run backwards, but its pixel range is kept in ascending
    // order, so its start is the dragged edge at 500 and not the anchor at 1000.
    EXPECT_EQ(selection->GetPxlRange().start, 500);

    // A single-frame marker moves whole; a body without limits keeps its length.
    const auto start = Make(kMarkerStartFlag, {300, 300});
    start->Get(Plot::kRegionStart).DragTo(700);
    EXPECT_EQ(start->GetFrmRange(), (VAudio::SFrmRange{700, 700}));
    const auto free = Make(kMarkerStartStop, {1000, 2000});
    // The stop ends up at 10500, past the host's last shown frame of 10000: the view does not
    // limit a drag, only SetLimit does.
    free->Drag(9500, Plot::kRegionBody);
    EXPECT_EQ(free->GetFrmRange(), (VAudio::SFrmRange{9500, 10500}));
}

TEST_F(MarkerTest, EdgesAreHitAroundTheirPoleAndBesideTheirFlag) {
    const auto start = Make(kMarkerStartFlag, {500, 500});
    // The flag is drawn before its box is read, and the box is then asserted to be non-empty,
    // because the heights and the left end tested below are measured from it.
    DrawOnCanvas(wxSize(1000, 300), [&](wxDC& dc) { start->DrawFlag(dc, wxRect(0, 0, 1000, 300)); });
    const CMarkerRegion& edge = start->Get(Plot::kRegionStart);
    const wxRect flag = edge.GetFlagRect();
    ASSERT_FALSE(flag.IsEmpty());
    const int p = edge.GetPxlPosition();
    // Five pixels under the flag only the pole counts, and it reaches seven pixels to either side.
    // The same offset of seven to the right misses at flag level, where the reach is shorter.
    const int below = flag.y + flag.height + 5;
    EXPECT_TRUE(edge.IsHitAt(CPosition{p + 7, below, 0}, Plot::kHitAny));
    EXPECT_FALSE(edge.IsHitAt(CPosition{p + 8, below, 0}, Plot::kHitAny));
    EXPECT_TRUE(edge.IsHitAt(CPosition{p - 7, below, 0}, Plot::kHitAny));
    EXPECT_FALSE(edge.IsHitAt(CPosition{p - 8, below, 0}, Plot::kHitAny));
    // Level with the west flag: from its box's left end to five pixels right of the pole.
    const int level = flag.y + 2;
    EXPECT_TRUE(edge.IsHitAt(CPosition{p + 4, level, -1}, Plot::kHitAny));
    EXPECT_FALSE(edge.IsHitAt(CPosition{p + 5, level, -1}, Plot::kHitAny));
    EXPECT_FALSE(edge.IsHitAt(CPosition{p + 7, level, -1}, Plot::kHitAny));
    EXPECT_TRUE(edge.IsHitAt(CPosition{p - flag.width, level, -1}, Plot::kHitAny));
    EXPECT_FALSE(edge.IsHitAt(CPosition{p - flag.width - 1, level, -1}, Plot::kHitAny));
    EXPECT_FALSE(edge.IsHitAt(CPosition{p, flag.y - 1, -1}, Plot::kHitAny)) << "above the flag";
    // Filters: the edge drags, so it is not a fixed region.
    EXPECT_TRUE(edge.IsHitAt(CPosition{p, below, 0}, Plot::kHitDraggable));
    EXPECT_FALSE(edge.IsHitAt(CPosition{p, below, 0}, Plot::kHitFixed));
}

TEST_F(MarkerTest, AFlagAtTheGraphsEdgeStaysWholeInside) {
    struct SCase {
        EMarkerType type;
        VAudio::SFrmRange range;
        Plot::ERegionType region;
    };
    // A flag box is at least 30 wide, so one hung to the left of frame 2 would begin at -28 or
    // lower, and one hung to the right of frame 998 would end at 1028 or beyond a client of 1000.
    const wxRect client(0, 0, 1000, 300);
    // A west flag at the left end and an east one at the right end, whose boxes would reach out.
    for (const SCase& c : {SCase{kMarkerStartFlag, {2, 2}, Plot::kRegionStart},
                           SCase{kMarkerStartStop, {2, 998}, Plot::kRegionStart},
                           SCase{kMarkerStartStop, {2, 998}, Plot::kRegionStop},
                           SCase{kMarkerLoopStop, {500, 998}, Plot::kRegionStop}}) {
        const auto marker = Make(c.type, c.range);
        DrawOnCanvas(client.GetSize(), [&](wxDC& dc) { marker->DrawFlag(dc, client); });
        const CMarkerRegion& edge = marker->Get(c.region);
        SCOPED_TRACE(edge.GetLabel().utf8_str().data());
        // Comparing the full size as well rules out a box that fits only because it was clipped.
        EXPECT_EQ(edge.GetFlagRect().GetSize(), edge.GetFlagSize(nullptr));
        EXPECT_TRUE(client.Contains(edge.GetFlagRect()));
    }
}

TEST_F(MarkerTest, BodiesAreTestedBeforeEdges) {
    const auto selection = Make(kMarkerSelection, {100, 200});
    // Pixel 200 belongs both to the body, whose last pixel counts, and to the stop edge's pole.
    // The body must win, or a press there would take hold of the edge.
    const CMarkerRegion* hit = selection->IsHit(CPosition{200, 100, 0}, Plot::kHitAny);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetRegionType(), Plot::kRegionBody);
    // Outside every strip the body is not there; the stop edge's pole is.
    hit = selection->IsHit(CPosition{203, 100, -1}, Plot::kHitAny);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetRegionType(), Plot::kRegionStop);
    // The closest region has no reach limit: 4800 pixels to the right of the marker it is still
    // the stop edge.
    EXPECT_EQ(selection->GetClosestRegion(CPosition{5000, 0, -1}), &selection->Get(Plot::kRegionStop));
    // The cursor is never hit: its body inverts.
    const auto cursor = Make(kMarkerCursor, {100, 100});
    EXPECT_EQ(cursor->IsHit(CPosition{100, 100, 0}, Plot::kHitAny), nullptr);
}

TEST_F(MarkerTest, AStartMarkerShowsFromOneFrameAfterTheFirstShownFrame) {
    // Set before the markers are made, since Make renders them against the shown range.
    host.m_shown = {1000, 2000};
    EXPECT_FALSE(Make(kMarkerStart, {1000, 1000})->IsVisible());
    EXPECT_TRUE(Make(kMarkerStart, {1001, 1001})->IsVisible());
    // A START flag right of the shown range counts as visible; its edge does not.
    const auto late = Make(kMarkerStartFlag, {2500, 2500});
    EXPECT_TRUE(late->IsVisible());
    EXPECT_FALSE(late->Get(Plot::kRegionStart).IsVisible());
}

TEST_F(MarkerTest, CopiesLeaveTheStrokeAttributesBehind) {
    const auto stroke = Make(kMarkerStroke, {100, 400});
    const wxString note = "C4";
    const wxString take = "Sample 3";
    // The attributes are chosen to differ from what a copy must report, such as 42 against a
    // stroke id of 0, so one carried over by mistake would show. The style is different: the red
    // brush has to survive the copy.
    stroke->SetCustom(SCustomStyle{*wxRED_BRUSH, *wxBLACK_PEN, *wxWHITE, *wxWHITE, *wxBLUE},
                      SCustomAttr{note, take, 3, false, true, 42});
    EXPECT_EQ(stroke->GetTakeShortStr(), "3");
    const CMarker copy(*stroke);
    EXPECT_EQ(copy.GetFrmRange(), stroke->GetFrmRange());
    EXPECT_EQ(copy.GetPrio(), 0);
    EXPECT_TRUE(copy.IsEnabled());
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_EQ(copy.GetStrokeId(), 0);
    EXPECT_TRUE(copy.GetTakeText().empty());
    EXPECT_EQ(copy.Get(Plot::kRegionBody).GetBrush().GetColour(), *wxRED);
    // Regions point back to their marker. A copied region that kept the old pointer would act on
    // the original and dangle once that is gone.
    EXPECT_EQ(copy.Get(Plot::kRegionBody).GetMarker(), &copy);
}

TEST_F(MarkerTest, OneRegionIsHighlightedAndForgottenWhenItGoes) {
    const auto a = Make(kMarkerStartFlag, {100, 100});
    auto b = Make(kMarkerLoopStop, {200, 300});
    a->Get(Plot::kRegionStart).HighlightEnable();
    // Highlighting a region takes the highlight away from the region that had it, even when that
    // belongs to another marker.
    b->Get(Plot::kRegionStop).HighlightEnable();
    EXPECT_FALSE(a->IsHighlighted());
    EXPECT_TRUE(b->IsHighlighted());
    EXPECT_EQ(Plot::s_highlightRegion, &b->Get(Plot::kRegionStop));
    // The marker goes while one of its regions is highlighted; the global pointer has to be
    // cleared or it would refer to freed memory.
    b.reset();
    EXPECT_EQ(Plot::s_highlightRegion, nullptr);
    // A dragged clone belongs to its caller.
    CMarkerRegion* clone = a->Get(Plot::kRegionStart).Clone();
    clone->DragTo(150);
    EXPECT_EQ(clone->GetFrmRange(), (VAudio::SFrmRange{150, 150}));
    EXPECT_EQ(a->GetFrmRange(), (VAudio::SFrmRange{100, 100}));
    // Clone hands out a raw pointer, and Destroy is how the caller releases it; no smart pointer
    // does so here.
    clone->Destroy();
}

TEST_F(MarkerTest, BodiesInTheRulerBandDrawAboveTheStrip) {
    const auto startStop = Make(kMarkerStartStop, {100, 300});
    const wxImage image = DrawOnCanvas(
        wxSize(400, 200), [&](wxDC& dc) { startStop->DrawBody(dc, 0, wxRect(0, 60, 400, 100)); });
    // The strip begins at y 60 and the ruler band is 20 high, so the body fills y 40 to 59 between
    // x 100 and 299. Not a pixel may be inked from y 60 down.
    EXPECT_TRUE(HasColour(image, wxRect(100, 40, 200, 20), G_Darker(C_kGreyLighter, 0.6)));
    EXPECT_FALSE(AnyInk(image, wxRect(0, 60, 400, 140)));
    EXPECT_TRUE(startStop->Get(Plot::kRegionBody).IsHitAt(CPosition{150, 50, -1}, Plot::kHitAny));
}
