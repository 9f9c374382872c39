#include "tests/Src/Panel/Graph/Canvas.h"
#include "tests/Src/Panel/Graph/PlotFakes.h"

#include "Src/Panel/Graph/Grid.h"

using Plot::CFrmGrid;
using Plot::CLvlGrid;

class GridTest : public testing::Test {
protected:
    void SetUp() override { PlotFakes::EnsureSkin(); }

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
    const wxImage image = DrawOnCanvas(canvas, [&](wxDC& dc) { level.Draw(dc, wxRect(60, 60, 300, 100)); });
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

TEST_F(GridTest, ARulerLabelIsCutAtTheRulersEdge) {
    CFrmGrid line(1300, "a label far too long for the ruler", CFrmGrid::kLine);
    line.Render(&host);
    const wxRect shortRuler(0, 39, 340, 20);
    const wxImage image = DrawOnCanvas(canvas, [&](wxDC& dc) { line.DrawRuler(dc, shortRuler); });
    EXPECT_TRUE(AnyInk(image, wxRect(305, 39, 35, 20)));
    EXPECT_FALSE(AnyInk(image, wxRect(340, 0, 60, 200)));
}

TEST_F(GridTest, AUnitLabelEndsTwoPixelsLeftOfItsFrame) {
    CFrmGrid unit(1300, "ms", CFrmGrid::kUnit);
    unit.Render(&host);
    const wxImage image = DrawOnCanvas(canvas, [&](wxDC& dc) { unit.DrawRuler(dc, ruler); });
    EXPECT_TRUE(AnyInk(image, wxRect(250, 39, 48, 20)));
    EXPECT_FALSE(AnyInk(image, wxRect(298, 0, 102, 200)));
}
