/*
 * Paints buttons, check boxes, a combo and a line into a recording painter and compares the
 * drawing calls with expected text. A test makes its control in the fixture's shown frame, sets a
 * state and calls Record, which yields the shapes of that one paint, so a changed state needs a
 * new recording. Shapes() gives the calls as strings in paint order, optionally of one kind, while
 * Of() gives the operations with their pen, brush, font and text colour. Because lists are
 * compared whole, an extra, missing or reordered shape fails the test.
 */
#include "tests/app/controls/ButtonsFixture.h"

#include "app/controls/Button.h"
#include "app/controls/ButtonSegment3.h"
#include "app/controls/ButtonToggle.h"
#include "app/controls/ButtonTransport.h"
#include "app/controls/ButtonZoom.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Combo.h"
#include "app/controls/Line.h"
#include "app/controls/skin/Colour.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Shapes = std::vector<std::string>;

using ButtonDrawingTest = ButtonsFixture;

TEST_F(ButtonDrawingTest, SymbolButtonsDrawTheirSymbolInsideTheBodyLessTheScale) {
    // The symbols are centred on 11,11, the middle of the 22x22 button: the minus runs from x 6 to
    // 16, five pixels to either side. An arrow is two strokes that share its tip, 7,11 for left
    // and 16,11 for right.
    const std::pair<CButtonSymbol::ESymbol, Shapes> table[] = {
        {CButtonSymbol::kSymbolNone, {}},
        {CButtonSymbol::kSymbolMinus, {"line 6,11 16,11"}},
        {CButtonSymbol::kSymbolPlus, {"line 11,6 11,16", "line 6,11 16,11"}},
        {CButtonSymbol::kSymbolLeft, {"line 15,7 7,11", "line 7,11 15,15"}},
        {CButtonSymbol::kSymbolRight, {"line 8,7 16,11", "line 16,11 8,15"}},
    };
    auto* button = Make<CButtonSymbol>(wxSize(22, 22));
    for (const auto& [symbol, lines] : table) {
        // One button serves all rows, so a row also shows that the lines of the previous symbol
        // are gone.
        button->SetSegment(symbol);
        const CRecordingPainter painter = Record(*button, 22, 22);
        EXPECT_EQ(painter.Shapes("roundrect"), Shapes{"roundrect 1,1 21x21 r5"}) << symbol;
        EXPECT_EQ(painter.Shapes("line"), lines) << symbol;
        // For kSymbolNone there are no lines and this loop does nothing, which is why the full
        // list is compared first.
        for (const auto& op : painter.Of("line")) {
            EXPECT_EQ(op.pen.GetWidth(), 2);
            EXPECT_EQ(op.pen.GetColour(), button->GetColors(0).m_outline);
        }
    }
}

TEST_F(ButtonDrawingTest, PlayButtonShowsATriangleOrAStopSquare) {
    auto* button = Make<CButtonPlay>(wxSize(30, 30));
    // The triangle is closed by repeating its first point, 10,7. Its tip at 20,15 lies at half the
    // height of 30.
    EXPECT_EQ(Record(*button, 30, 30).Shapes(),
              (Shapes{"roundrect 1,1 28x28 r5", "polygon 10,7 10,23 20,15 10,7 +2,0"}));
    button->SetPlaying(true);
    EXPECT_EQ(Record(*button, 30, 30).Shapes(),
              (Shapes{"roundrect 1,1 28x28 r5", "roundrect 10,8 10x14 r1"}));
}

TEST_F(ButtonDrawingTest, RecordLampIsACircleInDarkenedRed) {
    auto* button = Make<CButtonRecord>(wxSize(50, 30));
    const std::pair<std::function<void()>, wxColour> table[] = {
        {[&] { button->SetStop(); }, wxColour(153, 0, 0)},
        {[&] { button->SetRec(); }, wxColour(229, 0, 0)},
    };
    // The setters run in table order on the same button, so the second row also proves that SetRec
    // replaces the look left by SetStop.
    for (const auto& [set, colour] : table) {
        set();
        const CRecordingPainter painter = Record(*button, 50, 30);
        // The circle is centred in the button: 16 + 9 = 25 is half of 50, and 6 + 9 = 15 is half
        // of 30. This is an ASSERT because the next line reads element 0, which must exist.
        ASSERT_EQ(painter.Shapes("ellipse"), Shapes{"ellipse 16,6 18x18"});
        EXPECT_EQ(painter.Of("ellipse")[0].brush.GetColour(), colour);
    }
}

TEST_F(ButtonDrawingTest, VolumeButtonShowsOneArcPerQuarterAndACrossWhenMuted) {
    auto* button = Make<CButtonVolume>(wxSize(30, 30));
    // The rows sit on both sides of the steps: 76 gives three arcs and 75 two, 51 gives two and 50
    // one. The lowest audible value, 1, still has one arc, and 0 has none.
    const std::pair<int, size_t> arcs[] = {{100, 3}, {76, 3}, {75, 2}, {51, 2}, {50, 1}, {1, 1}, {0, 0}};
    for (const auto& [volume, count] : arcs) {
        button->SetVolume(volume);
        const CRecordingPainter painter = Record(*button, 30, 30);
        EXPECT_EQ(painter.Of("ellipse").size(), count) << volume;
        // Compares two truth values: at volume 0 there must be lines, and at any other volume in
        // the table there must be none.
        EXPECT_EQ(painter.Shapes("line").empty(), volume > 0) << volume;
    }
    button->SetVolume(0);
    EXPECT_EQ(Record(*button, 30, 30).Shapes("line"), (Shapes{"line 21,12 27,18", "line 21,18 27,12"}));
}

TEST_F(ButtonDrawingTest, LabelledButtonsCentreTheirLabel) {
    auto* button = Make<CButton>(wxSize(90, 30));
    button->SetText("Zoom");
    // Centred means equal space on both sides: starting at 31 in a width of 90 leaves 28 pixels
    // for the text and 31 after it.
    EXPECT_EQ(Record(*button, 90, 30).Shapes("text"), Shapes{"text 'Zoom' 31,7"});
}

TEST_F(ButtonDrawingTest, ZoomButtonIconTakesAFifthAndMovesTheLabel) {
    auto* button = Make<CButtonZoom>(wxSize(90, 30));
    button->SetText("Zoom");
    // Before an icon is set the label stands at 31, exactly as on a plain button of this size.
    // With a zoom icon it moves to 35.
    EXPECT_EQ(Record(*button, 90, 30).Shapes(), (Shapes{"roundrect 1,1 88x28 r5", "text 'Zoom' 31,7"}));

    // The 12x12 circle at 5,8 has its centre at 11,14, where the handle starts and where the plus
    // and minus strokes cross.
    const Shapes magnifier{"line 11,14 18,21", "ellipse 5,8 12x12"};
    const std::pair<CButtonZoom::EZoomIcon, Shapes> table[] = {
        {CButtonZoom::kIconZoomIn, {"line 8,14 14,14", "line 11,11 11,17"}},
        {CButtonZoom::kIconZoomOut, {"line 8,14 14,14"}},
    };
    for (const auto& [icon, marks] : table) {
        button->SetZoomIcon(icon);
        // Put together in paint order: body, magnifier, marks, label. The comparison fails if the
        // parts are the same but their order differs.
        Shapes expected{"roundrect 1,1 88x28 r5"};
        expected.insert(expected.end(), magnifier.begin(), magnifier.end());
        expected.insert(expected.end(), marks.begin(), marks.end());
        expected.push_back("text 'Zoom' 35,7");
        EXPECT_EQ(Record(*button, 90, 30).Shapes(), expected) << icon;
    }
    button->SetZoomIcon(CButtonZoom::kIconFit);
    const Shapes fit = Record(*button, 90, 30).Shapes("line");
    // The count must hold before elements 1 and 2 are read. Those two are the long strokes through
    // 11,14, eight pixels each, against six for the zoom marks.
    ASSERT_EQ(fit.size(), 11u);
    EXPECT_EQ(fit[1], "line 11,10 11,18");
    EXPECT_EQ(fit[2], "line 7,14 15,14");
}

TEST_F(ButtonDrawingTest, SegmentsSquareTheEndsThatMeetANeighbour) {
    // An end that meets a neighbour is squared by painting a rectangle over the rounded corners.
    // On the left segment the body ends at 1 + 38 = 39 and its radius is 5, so the corners begin
    // at 34, where the 7 pixel rectangle starts and runs to 41, past the edge at 40. The right
    // segment mirrors this from 0 to 7, and the middle one is a plain rectangle from the start.
    const std::pair<int, Shapes> table[] = {
        {CButtonSegment::kLeft,
         {"roundrect 1,1 38x28 r5", "rect 34,1 7x28", "line 34,2 34,27", "text 'Off' 9,7"}},
        {CButtonSegment::kMiddle, {"rect 0,1 41x28", "text 'Off' 9,7"}},
        {CButtonSegment::kRight,
         {"roundrect 1,1 38x28 r5", "rect 0,1 7x28", "line 6,2 6,27", "text 'Off' 9,7"}},
    };
    auto* segment = Make<CButtonSegment>(wxSize(40, 30));
    segment->SetText("Off");
    for (const auto& [position, shapes] : table) {
        segment->SetSegmentPosition(position);
        EXPECT_EQ(Record(*segment, 40, 30).Shapes(), shapes) << position;
    }
    // A selected segment looks pressed, unless it is disabled.
    segment->SetSelected(true);
    // The first operation is the body. No state is passed here, so colour set 2 comes from the
    // selection alone.
    EXPECT_EQ(Record(*segment, 40, 30).ops[0].brush.GetColour(), segment->GetColors(2).m_body);
    segment->Enable(false);
    // The segment is still selected, but state 3 wins over it.
    EXPECT_EQ(Record(*segment, 40, 30, 3).ops[0].brush.GetColour(), segment->GetColors(3).m_body);
}

// Gives the shapes without the first one, which for the toggles is the body. The control must draw
// at least one shape, because erasing from an empty list is undefined.
template <class T> Shapes SymbolOf(T& button, int width, int height) {
    Shapes shapes = Record(button, width, height).Shapes();
    shapes.erase(shapes.begin());
    return shapes;
}

TEST_F(ButtonDrawingTest, ToggleSymbols) {
    auto* fadeIn = Make<CButtonFadeIn>(wxSize(50, 27));
    auto* fadeOut = Make<CButtonFadeOut>(wxSize(50, 27));
    auto* loop = Make<CButtonLoop>(wxSize(45, 27));
    auto* unpitched = Make<CButtonUnpitched>(wxSize(45, 27));
    auto* remove = Make<CButtonRemoveZone>(wxSize(45, 30));
    auto* select = Make<CButtonSelectZone>(wxSize(45, 30));
    auto* selectAll = Make<CButtonSelectZoneAll>(wxSize(45, 30));
    // The fade triangles share the base from 10,19 to 36,19. Fade in has its peak at the right
    // end, 36,6, and fade out at the left end, 10,6.
    EXPECT_EQ(SymbolOf(*fadeIn, 50, 27), Shapes{"polygon 36,6 36,19 10,19 +2,0"});
    EXPECT_EQ(SymbolOf(*fadeOut, 50, 27), Shapes{"polygon 10,6 36,19 10,19 +2,0"});
    // The arrow head starts at 27,20, which is also one end of the arc, so the two must move
    // together if the geometry changes.
    EXPECT_EQ(SymbolOf(*loop, 45, 27), (Shapes{"arc 27,20 18,20 c23,14", "polygon 27,20 33,19 26,14 +-1,1"}));
    EXPECT_EQ(SymbolOf(*unpitched, 45, 27),
              (Shapes{"line 27,6 27,17", "ellipse 18,15 9x5", "line 18,7 33,17"}));
    EXPECT_EQ(SymbolOf(*remove, 45, 30), (Shapes{"line 17,21 29,9", "line 29,21 17,9"}));
    EXPECT_EQ(SymbolOf(*select, 45, 30),
              (Shapes{"roundrect 7,5 32x21 r1.5", "rect 16,8 13x15", "line 20,8 20,17", "line 25,8 25,17"}));
    EXPECT_EQ(SymbolOf(*selectAll, 45, 30),
              (Shapes{"roundrect 7,5 32x21 r1.5", "rect 10,8 26x15", "line 13,8 13,17", "line 17,8 17,17",
                      "line 23,8 23,17", "line 27,8 27,17", "line 31,8 31,17"}));
    // The strokes of the note, the loop's arc, the cross and the gaps are 2 pixels wide.
    for (const auto& op : Record(*unpitched, 45, 27).Of("line")) {
        EXPECT_EQ(op.pen.GetWidth(), 2);
    }
    // wxWidgets fills an arc with the current brush, so it has to be transparent for the loop to
    // stay an open stroke.
    EXPECT_EQ(Record(*loop, 45, 27).Of("arc")[0].brush.IsTransparent(), true);
    // The gaps between the keys are lines in the body colour drawn over the filled rectangle, so
    // they must come after it.
    EXPECT_EQ(Record(*select, 45, 30).Of("line")[0].pen.GetColour(), select->GetColors(0).m_body);
}

TEST_F(ButtonDrawingTest, ToggleColoursFollowValueAndEnabling) {
    auto* button = Make<CButtonFadeIn>(wxSize(50, 27));
    struct SCase {
        bool value;
        bool enabled;
        int state;
        wxColour body;
        wxColour symbol;
    };
    // A switched-on toggle keeps colour set 1 and a black symbol whatever the state, even when
    // disabled. Only the off rows change with enabling: from set 0 with its outline colour to set
    // 3 with its background colour.
    const SCase table[] = {
        {false, true, 0, button->GetColors(0).m_body, button->GetColors(0).m_outline},
        {true, true, 0, button->GetColors(1).m_body, *wxBLACK},
        {true, true, 2, button->GetColors(1).m_body, *wxBLACK},
        {false, false, 3, button->GetColors(3).m_body, button->GetColors(3).m_background},
        {true, false, 3, button->GetColors(1).m_body, *wxBLACK},
    };
    for (const SCase& c : table) {
        button->SetValue(c.value);
        button->Enable(c.enabled);
        const CRecordingPainter painter = Record(*button, 50, 27, c.state);
        // On failure the two flags are printed side by side, so "10" means on and disabled. Both
        // rows that are on and enabled print "11".
        EXPECT_EQ(painter.ops[0].brush.GetColour(), c.body) << c.value << c.enabled;
        EXPECT_EQ(painter.Of("polygon")[0].brush.GetColour(), c.symbol) << c.value << c.enabled;
    }
}

TEST_F(ButtonDrawingTest, OnlyStarredSymbolsShowTheIndeterminateMark) {
    auto* loop = Make<CButtonLoop>(wxSize(45, 27));
    auto* remove = Make<CButtonRemoveZone>(wxSize(45, 30));
    auto* select = Make<CButtonSelectZone>(wxSize(45, 30));
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (CButtonToggle* button : {static_cast<CButtonToggle*>(loop), static_cast<CButtonToggle*>(remove),
                                  static_cast<CButtonToggle*>(select)}) {
        // The value has to be set before the indeterminate mark, because a later SetValue clears
        // the mark even when the value stays the same.
        button->SetValue(true);
        button->SetIndeterminate();
    }
    const CRecordingPainter starred = Record(*loop, 45, 27);
    EXPECT_EQ(starred.Shapes("text"), Shapes{"text '*' 36,0"});
    EXPECT_EQ(starred.Of("text")[0].textColour, *wxBLACK);
    EXPECT_EQ(starred.Of("text")[0].font.GetPointSize(), CSkin::GetFont(kFontNormal).GetPointSize() + 1);
    EXPECT_TRUE(Record(*remove, 45, 30).Shapes("text").empty());
    EXPECT_TRUE(Record(*select, 45, 30).Shapes("text").empty());
    // Setting the same value again removes the star; the value is drawn all along.
    loop->SetValue(true);
    EXPECT_TRUE(Record(*loop, 45, 27).Shapes("text").empty());
}

TEST_F(ButtonDrawingTest, CheckBoxMarksAndLabel) {
    auto* box = Make<CCheckBox>(wxSize(120, 30));
    box->SetText("Dynamics");
    const Shapes body{"roundrect 1,1 28x28 r5"};
    const std::string label = "text 'Dynamics' 43,8";
    EXPECT_EQ(Record(*box, 120, 30).Shapes(), (Shapes{body[0], label}));

    box->SetChecked(true);
    const CRecordingPainter checked = Record(*box, 120, 30);
    // The tick is drawn twice: first a copy one pixel lower, starting at 8,16, then the real one
    // from 8,15 on top of it. The other order would let the shadow cover the tick.
    EXPECT_EQ(checked.Shapes(), (Shapes{body[0], "lines 8,16 12,23 22,9", "lines 8,15 12,22 22,8", label}));
    const auto marks = checked.Of("lines");
    EXPECT_EQ(marks[0].pen.GetColour(), G_Darker(box->GetColors(0).m_body, 0.75));
    EXPECT_EQ(marks[1].pen.GetColour(), box->GetColors(0).m_outline);
    EXPECT_EQ(marks[1].pen.GetWidth(), 3);
    EXPECT_EQ(marks[1].pen.GetCap(), wxCAP_ROUND);

    // The box is still checked from before, so this also shows that the indeterminate square
    // replaces the tick. The square is centred in the body: 8 + 7 = 15 and 1 + 14 = 15.
    box->SetIndeterminate();
    const CRecordingPainter mixed = Record(*box, 120, 30);
    EXPECT_EQ(mixed.Shapes(), (Shapes{body[0], "roundrect 8,8 14x14 r0.5", label}));
    // Element 0 is the body, which is a roundrect too, so the mark is element 1.
    EXPECT_EQ(mixed.Of("roundrect")[1].brush.GetColour(), G_Darker(box->GetColors(0).m_outline, 0.8));

    // Disabled: an empty box and the label in the normal body colour.
    box->Enable(false);
    const CRecordingPainter disabled = Record(*box, 120, 30, 3);
    // The box is still indeterminate here, yet no mark is drawn while it is disabled.
    EXPECT_EQ(disabled.Shapes(), (Shapes{body[0], label}));
    EXPECT_EQ(disabled.Of("text")[0].textColour, box->GetColors(0).m_body);
}

TEST_F(ButtonDrawingTest, CheckBoxTallerThanWideSizesItsBoxFromTheHeight) {
    auto* box = Make<CCheckBox>(wxSize(20, 40));
    box->SetText("x");
    // The side of the box is the height less 2, so 40 gives 38 although the control is just 20
    // wide. The label moves with it: x is 43 at height 30 and 58 at height 40.
    EXPECT_EQ(Record(*box, 20, 40).Shapes(), (Shapes{"roundrect 1,1 38x38 r5", "text 'x' 58,13"}));
}

TEST_F(ButtonDrawingTest, SymbolCheckBoxDrawsItsBarDimmedUntilChecked) {
    auto* box = Make<CCheckBoxSymbol>(wxSize(20, 30));
    EXPECT_EQ(Record(*box, 20, 30).Shapes(), Shapes{"roundrect 1,1 19x19 r5"});
    box->SetSymbol(CCheckBoxSymbol::kSymbolBar);
    const CRecordingPainter off = Record(*box, 20, 30);
    EXPECT_EQ(off.Shapes("line"), Shapes{"line 10,8 10,22"});
    // Unchecked, the bar has the outline colour darkened by 0.6. Checking it changes the colour to
    // the full outline and not the shape.
    EXPECT_EQ(off.Of("line")[0].pen.GetColour(), G_Darker(box->GetColors(0).m_outline, 0.6));
    box->SetChecked(true);
    EXPECT_EQ(Record(*box, 20, 30).Of("line")[0].pen.GetColour(), box->GetColors(0).m_outline);
}

TEST_F(ButtonDrawingTest, ComboCutsItsLabelToFitAndDrawsTheArrow) {
    auto* combo = Make<CCombo>(wxSize(100, 25));
    combo->Append("Output codec long");
    combo->Append("Short");
    // The long entry is cut after ten characters, with no dots added. Selection 2 is one past the
    // two entries and -1 means none; both draw a single space instead of failing, and the arrow
    // stays the same.
    const std::pair<int, std::string> table[] = {
        {0, "text 'Output cod' 10,5"},
        {1, "text 'Short' 10,5"},
        {2, "text ' ' 10,5"},
        {-1, "text ' ' 10,5"},
    };
    for (const auto& [selection, text] : table) {
        combo->SetSelection(selection);
        EXPECT_EQ(Record(*combo, 100, 25).Shapes(),
                  (Shapes{"roundrect 1,1 98x23 r5", text, "polygon 82,10 90,10 86,16 82,10 +0,0"}));
    }
}

TEST_F(ButtonDrawingTest, LineCrossesTheMiddleInTheNormalBodyColour) {
    auto* line = Make<CLine>(wxSize(20, 20));
    // The control is 20 wide but is recorded at 30, and the line reaches 30: the size handed to
    // the paint counts, not the size of the window.
    EXPECT_EQ(Record(*line, 30, 20).Shapes(), Shapes{"line 0,10 30,10"});
    line->SetStyle(CLine::kStyleVertical);
    line->Enable(false);
    const CRecordingPainter painter = Record(*line, 20, 20, 3);
    EXPECT_EQ(painter.Shapes(), Shapes{"line 10,0 10,20"});
    // Even disabled and painted in state 3, the line takes its colour from set 0.
    EXPECT_EQ(painter.ops[0].pen.GetColour(), line->GetColors(0).m_body);
}

} // namespace
