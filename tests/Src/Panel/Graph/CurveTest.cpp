#include "tests/Src/Panel/Graph/PlotFakes.h"

#include "Src/Panel/Graph/Curve.h"

#include <memory>

using Plot::CCurve;
using Plot::SCurveRange;
using PlotFakes::CFakeData;

namespace {

constexpr int kCurveHeight = 101;

struct SRendered {
    std::shared_ptr<CFakeData> data;
    std::unique_ptr<CCurve> curve;
};

SRendered Render(std::shared_ptr<CFakeData> data, const SCurveAttr& attr, unsigned strips,
                 VAudio::SFrmRange frames, int width, VAudio::SLvlRange levels = {-1.0f, 1.0f}) {
    auto curve = std::make_unique<CCurve>(attr, data, strips);
    curve->SetRange(frames, levels);
    curve->SetChannelArea(wxSize(width, kCurveHeight));
    curve->Render(nullptr);
    return {std::move(data), std::move(curve)};
}

std::shared_ptr<CFakeData> Ramp(int32_t channels, int32_t length) {
    return std::make_shared<CFakeData>(CFakeData::kRamp, channels, length);
}

SCurveAttr Style(ECurveStyle style) {
    SCurveAttr attr;
    attr.m_style = style;
    return attr;
}

} // namespace

TEST(CurveTest, TwoFramesPerPixelIsDrawnFrameByFrameAndMoreAsMinMaxPairs) {
    for (const bool stereo : {false, true}) {
        SCOPED_TRACE(stereo ? "stereo" : "mono");
        const unsigned strips = stereo ? 2 : 1;
        const SRendered exact = Render(Ramp(strips, 5000), SCurveAttr(), strips, {0, 200}, 100);
        EXPECT_DOUBLE_EQ(exact.curve->GetFramesPerPixel(), 2.0);
        EXPECT_EQ(exact.data->minMaxReads, 0);
        EXPECT_EQ(exact.curve->Buffer_Length(), 200);
        // Frame 7 lies at x 3 with the ramp's value 0.07 of a 101-pixel strip: -(int(7.07) / 2).
        EXPECT_EQ(*exact.curve->Point_Get(7), wxPoint(3, -3));

        const SRendered wider = Render(Ramp(strips, 5000), SCurveAttr(), strips, {0, 201}, 100);
        EXPECT_EQ(wider.data->bufferReads, 0);
        EXPECT_EQ(wider.data->minMaxReads, 100);
        EXPECT_EQ(wider.curve->Buffer_Length(), 200);
        // Column 0 holds frames 0 and 1 (2.01 frames): minimum 0, maximum 0.01.
        EXPECT_EQ(*wider.curve->Point_Get(0), wxPoint(0, 0));
        EXPECT_EQ(*wider.curve->Point_Get(1), wxPoint(0, 0));
        EXPECT_EQ(wider.curve->Point_Get(3)->x, 1);
        if (stereo) { // the second channel is the first turned upside down
            EXPECT_EQ(*wider.curve->Point_Get(2 * 100 + 3), wxPoint(1, -wider.curve->Point_Get(2)->y));
        }
    }
}

TEST(CurveTest, AreasWithoutDataAreInvalid) {
    // A view from frame -100 at one frame per pixel: 100 pixels without data on the left.
    const SRendered early = Render(Ramp(1, 5000), SCurveAttr(), 1, {-100, 900}, 1000);
    EXPECT_EQ(early.curve->GetInvalidArea(0), wxRect(0, 0, 100, kCurveHeight));
    EXPECT_TRUE(early.curve->GetInvalidArea(1).IsEmpty());

    // Data of 500 frames in a view of 1000: the right half has none.
    const SRendered shortData = Render(Ramp(2, 500), SCurveAttr(), 2, {0, 1000}, 1000);
    EXPECT_TRUE(shortData.curve->GetInvalidArea(0).IsEmpty());
    EXPECT_EQ(shortData.curve->GetInvalidArea(1), wxRect(500, 0, 500, kCurveHeight));
}

TEST(CurveTest, MergedOutlineLiesThreePixelsOutsideTheLargerChannel) {
    // The second channel is 1.6 times the first.
    const auto sine = [] { return std::make_shared<CFakeData>(CFakeData::kSine, 2, 5000, 1.6f); };
    const SRendered each = Render(sine(), Style(kCurveOutline), 2, {0, 4000}, 400);
    const SRendered merged = Render(sine(), Style(kCurveMergedOutline), 1, {0, 4000}, 400);
    EXPECT_EQ(merged.curve->GetStripCount(), 2u);
    ASSERT_EQ(merged.curve->Buffer_Length(), 800);
    ASSERT_EQ(each.curve->Buffer_Length(), 800);
    const wxPoint* first = each.curve->Buffer_Get();
    const wxPoint* second = first + 2 * 400;
    const wxPoint* envelope = merged.curve->Buffer_Get();
    for (int k = 0; k < 400; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(envelope[k].y, std::max(first[k].y, second[k].y) + 3);
        EXPECT_EQ(envelope[400 + k].y, std::min(first[400 + k].y, second[400 + k].y) - 3);
    }
    // Where the sine peaks, the outline is the second channel's.
    EXPECT_EQ(envelope[400 + 1].y, second[400 + 1].y - 3);
}

TEST(CurveTest, OutlineEndingBeforeTheViewRendersNothing) {
    SCurveAttr attr = Style(kCurveOutline);
    attr.m_outlineEnd = 50;
    const SRendered outline = Render(Ramp(1, 5000), attr, 1, {100, 1100}, 1000);
    EXPECT_EQ(outline.curve->Buffer_Length(), 0);
    EXPECT_EQ(outline.data->minMaxReads, 0);
    EXPECT_EQ(outline.curve->GetInvalidArea(0), wxRect(0, 0, 1000, kCurveHeight));
}

TEST(CurveTest, OutlineZoomedInReadsWindowsOfAboutOneCycle) {
    auto data = Ramp(1, 5000);
    data->rootKeyCycle = 100;
    const SRendered outline = Render(data, Style(kCurveOutline), 1, {1000, 1200}, 400);
    // Windows of 105 frames from 105 before the view while they start before its end.
    EXPECT_EQ(outline.data->minMaxReads, 4);
    EXPECT_EQ(outline.curve->Buffer_Length(), 8);
    EXPECT_EQ(outline.curve->Point_Get(0)->x, -210);
    EXPECT_EQ(outline.curve->Point_Get(1)->x, 0);
}

TEST(CurveTest, OneHighlightedRangeDrawsThreeRuns) {
    const SRendered normal = Render(Ramp(1, 5000), SCurveAttr(), 1, {0, 5000}, 500);
    std::vector<SCurveRange> ranges{{200, 300, SCurveRange::kKindActive}};
    normal.curve->AddCurveRange(ranges);
    const std::vector<SCurveRange> expected{{0, 200, SCurveRange::kKindRest},
                                            {200, 300, SCurveRange::kKindActive},
                                            {300, 499, SCurveRange::kKindRest}};
    EXPECT_EQ(normal.curve->GetSegments(), expected);
    const std::vector<CCurve::SRun> runs = CCurve::S_FindRuns(
        normal.curve->Buffer_Get(), normal.curve->Buffer_Length(), normal.curve->GetSegments());
    // Two points per column: each run ends at the first point of the column where its range ends.
    const std::vector<CCurve::SRun> expectedRuns{{0, 400, SCurveRange::kKindRest},
                                                 {400, 600, SCurveRange::kKindActive},
                                                 {600, 998, SCurveRange::kKindRest}};
    EXPECT_EQ(runs, expectedRuns);

    // A range past every point draws nothing.
    EXPECT_TRUE(CCurve::S_FindRuns(normal.curve->Buffer_Get(), normal.curve->Buffer_Length(),
                                   {{600, 700, SCurveRange::kKindActive}})
                    .empty());
}

TEST(CurveTest, EnvelopesAreCutToTheActiveRange) {
    const std::vector<wxPoint> points{{0, 1}, {10, 2}, {20, 3}, {30, 4}};
    std::vector<wxPoint> cut;
    // Ties take the earlier point at both ends.
    CCurve::S_ClipEnvelope(points.data(), 4, 5, 25, cut);
    EXPECT_EQ(cut, (std::vector<wxPoint>{{5, 1}, {10, 2}, {20, 3}, {25, 3}}));
    // A point at the right end closes the walk itself.
    CCurve::S_ClipEnvelope(points.data(), 4, 12, 20, cut);
    EXPECT_EQ(cut, (std::vector<wxPoint>{{12, 2}, {20, 3}}));
    // Points running out before the right end: the last one is carried to it.
    CCurve::S_ClipEnvelope(points.data(), 4, 28, 50, cut);
    EXPECT_EQ(cut, (std::vector<wxPoint>{{28, 4}, {30, 4}, {50, 4}}));
    CCurve::S_ClipEnvelope(points.data(), 4, 31, 50, cut);
    EXPECT_TRUE(cut.empty());
}

TEST(CurveTest, EmptyRangesRenderWithoutDividingByZero) {
    // No frames shown (as before the first range is set): nothing is rendered and the strip is invalid.
    const SRendered none = Render(Ramp(1, 5000), SCurveAttr(), 1, {100, 100}, 500);
    EXPECT_EQ(none.curve->Buffer_Length(), 0);
    EXPECT_EQ(none.curve->GetFramesPerPixel(), 0.0);
    EXPECT_EQ(none.curve->GetInvalidArea(0), wxRect(0, 0, 500, kCurveHeight));
    const SRendered noStrip = Render(Ramp(1, 5000), SCurveAttr(), 1, {0, 1000}, 0);
    EXPECT_EQ(noStrip.curve->Buffer_Length(), 0);
    EXPECT_EQ(noStrip.curve->GetFramesPerPixel(), 0.0);

    // No levels shown: every value lies on the middle line.
    for (ECurveStyle style : {kCurveNormal, kCurveOutline}) {
        const SRendered flat = Render(Ramp(1, 5000), Style(style), 1, {0, 1000}, 100, {0.5f, 0.5f});
        EXPECT_EQ(flat.curve->GetLevelScale(), 0.0f);
        ASSERT_GT(flat.curve->Buffer_Length(), 0);
        for (int i = 0; i < flat.curve->Buffer_Length(); ++i)
            EXPECT_EQ(flat.curve->Point_Get(static_cast<unsigned>(i))->y, 0);
    }
}

TEST(CurveTest, StylesReadTheirChannels) {
    // The louder channel: the second channel is twice the first and wins.
    auto loud = std::make_shared<CFakeData>(CFakeData::kRamp, 2, 5000, -2.0f);
    const SRendered louder = Render(loud, Style(kCurveLouder), 1, {0, 100}, 100);
    EXPECT_EQ(louder.curve->Point_Get(40)->y, -(static_cast<int>(-0.8f * 101) / 2));
    // The second channel alone, in the first block.
    const SRendered second = Render(std::make_shared<CFakeData>(CFakeData::kRamp, 2, 5000, -1.0f),
                                    Style(kCurveSecond), 1, {0, 100}, 100);
    EXPECT_EQ(second.curve->Point_Get(40)->y, -(static_cast<int>(-0.4f * 101) / 2));
    EXPECT_EQ(CCurve::S_GetColor(ECurveColor(42)), CCurve::S_GetColor(kCurveBlack));
}
