/*
 * Checks the keyboard's small value types by themselves, with no project or engine: note names,
 * modifier bits, the row of take buttons, and the flags and hit areas of a zone's border. Expected
 * places are worked out from the input rectangles, so a change in a margin or a gap shows up as a
 * wrong number. The border tests share one thing, the static hit distance, which stays set after a
 * test; a test that depends on it has to set it first.
 */
#include "app/kbd/KbdTypes.h"
#include "app/kbd/KbdModifier.h"
#include "app/kbd/TakeArea.h"
#include "app/kbd/ZoneBorder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kbd;
using Quarn::Widget::CRect;

// The key is the remainder of the note by 12: 60 gives 0, 17 gives 5 and 107 gives 11.
TEST(KbdNoteNames, KeyOfANoteIsItsPlaceInTheOctave) {
    EXPECT_EQ(S_GetKey(60), kC);
    EXPECT_EQ(S_GetKey(61), kCs);
    EXPECT_EQ(S_GetKey(17), kF);
    EXPECT_EQ(S_GetKey(107), kB);
}

TEST(KbdNoteNames, NamesWithSharpsAndXForOtherValues) {
    const char* const expected[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Wrapped in std::string so that the characters are compared and not the pointers.
    for (int key = 0; key < 12; ++key)
        EXPECT_EQ(std::string(S_GetStr(static_cast<EKey>(key))), expected[key]);
    // 12 and -1 lie just outside the range at either end.
    EXPECT_EQ(std::string(S_GetStr(static_cast<EKey>(12))), "X");
    EXPECT_EQ(std::string(S_GetStr(static_cast<EKey>(-1))), "X");
}

TEST(KbdModifierTest, BitsOfControlShiftAndAlt) {
    EXPECT_EQ(CKbdModifier::kCtrl, 2u);
    EXPECT_EQ(CKbdModifier::kShift, 4u);
    EXPECT_EQ(CKbdModifier::kAlt, 8u);
    CKbdModifier mod(CKbdModifier::kCtrl | CKbdModifier::kShift);
    EXPECT_TRUE(mod.IsCtrl());
    // Shift is held too, so the question whether Ctrl is held alone gets no, while the plain one
    // gets yes.
    EXPECT_FALSE(mod.IsCtrl(CKbdModifier::kOnly));
    EXPECT_TRUE(mod.IsShift(CKbdModifier::kSet));
    EXPECT_FALSE(mod.IsAlt());
    // Bits 2 and 4 make 6; clearing 4 leaves 2, which is Ctrl alone.
    mod.Clr(CKbdModifier::kShift);
    EXPECT_TRUE(mod.IsSetOnly(CKbdModifier::kCtrl));
    // Set with false clears the bit, and none are left.
    mod.Set(CKbdModifier::kCtrl, false);
    EXPECT_TRUE(mod.IsNone());
    mod.Add(CKbdModifier::kAlt);
    EXPECT_EQ(mod, CKbdModifier(8));
    EXPECT_NE(mod, CKbdModifier(2));
}

TEST(KbdModifierTest, KeyboardMeaningsNeedTheKeyAlone) {
    struct SCase {
        unsigned bits;
        bool copy, toggle, range, split;
    };
    // Copy and split both answer to Alt, so the place under the mouse decides which one is meant.
    // The last two rows hold two keys each and mean nothing.
    const SCase cases[] = {
        {0, false, false, false, false},
        {CKbdModifier::kAlt, true, false, false, true},
        {CKbdModifier::kCtrl, false, true, false, false},
        {CKbdModifier::kShift, false, false, true, false},
        {CKbdModifier::kCtrl | CKbdModifier::kShift, false, false, false, false},
        {CKbdModifier::kAlt | CKbdModifier::kShift, false, false, false, false},
    };
    for (const SCase& c : cases) {
        const CKbdModifier_Kbd mod(c.bits);
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(mod.IsCopy(), c.copy);
        EXPECT_EQ(mod.Selection_IsToggle(), c.toggle);
        EXPECT_EQ(mod.Selection_IsRange(), c.range);
        EXPECT_EQ(mod.Border_IsSplit(), c.split);
    }
}

TEST(KbdTakeArea, FiveTakesInAShrunkHeightOf16) {
    // Shrunk by 4 on every side: 92 x 16 at (104, 4).
    const CTakeArea area(CRect(100, 0, 100, 24), 5);
    ASSERT_EQ(area.GetTakeCnt(), 5);
    const CRect first = area.GetRect(kTakeFirst);
    EXPECT_EQ(first.width, 48);
    EXPECT_EQ(first.height, 12);
    // Centred in the shrunk height: 4 + (16 - 12) / 2 = 6.
    EXPECT_EQ(first.y, 6);
    // Centred: (104 + 46) - 5 x 54 / 2 = 15.
    EXPECT_EQ(first.x, 15);
    // The step from one button to the next is its width of 48 and a gap of 6.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(area.GetRect(static_cast<ETakeArea>(i)).x - area.GetRect(static_cast<ETakeArea>(i - 1)).x,
                  54);
    // Index 5 is one past the last button and gives an empty rectangle.
    EXPECT_EQ(area.GetRect(static_cast<ETakeArea>(5)), CRect());
    // The total starts 8 left of the first button, 15 - 8 = 7. The last button ends at 15 + 4 x 54
    // + 48 = 279 and the total at 7 + 278 = 285, 6 further on.
    EXPECT_EQ(area.GetTotalRect(), CRect(7, 0, 54 + 4 * 54 + 8, 24));
}

TEST(KbdTakeArea, FirstButtonStaysFourPixelsFromTheLeft) {
    // Sixteen buttons are far wider than the area: centring would put the first at 20 - 16 x 54 /
    // 2 = -412, so the left limit of 4 applies.
    const CTakeArea area(CRect(0, 0, 40, 24), 16);
    EXPECT_EQ(area.GetRect(kTakeFirst).x, 4);
}

TEST(KbdTakeArea, HitsAndSubAreas) {
    CTakeArea area(CRect(100, 0, 100, 24), 5);
    const CRect second = area.GetRect(static_cast<ETakeArea>(1));
    const wxPoint inside(second.x + 1, second.y + 1);
    EXPECT_EQ(area.GetHit(inside), 1);
    EXPECT_EQ(area.GetHitSubArea(inside), 0);
    // The right quarter starts at left + 3 x (48 / 4) = left + 36.
    EXPECT_EQ(area.GetHitSubArea(wxPoint(second.x + 35, second.y)), 0);
    EXPECT_EQ(area.GetHitSubArea(wxPoint(second.x + 36, second.y)), 1);
    EXPECT_EQ(area.GetHitSubArea(wxPoint(second.x + 47, second.y + 11)), 1);
    // A button covers left <= x < left + width only.
    EXPECT_EQ(area.GetHit(wxPoint(second.x + 48, second.y)), kTakeNone);
    EXPECT_EQ(area.GetHitSubArea(wxPoint(second.x + 48, second.y)), 2);
    EXPECT_EQ(area.GetHitSubArea(wxPoint(0, 0)), 2);

    // The offset shifts the buttons and the total together. The second button now covers x 59 to
    // 106, so the old point at x 70 still hits it.
    area.Offset(-10);
    EXPECT_EQ(area.GetRect(static_cast<ETakeArea>(1)).x, second.x - 10);
    EXPECT_EQ(area.GetTotalRect().x, -3);
    EXPECT_EQ(area.GetHit(inside), 1);
}

TEST(KbdTakeArea, NoTakesLeaveEverythingEmpty) {
    const CTakeArea area(CRect(0, 0, 100, 24), 0);
    EXPECT_EQ(area.GetTakeCnt(), 0);
    // With no buttons there is not even a margin left, so the total is empty too.
    EXPECT_EQ(area.GetTotalRect(), CRect());
    EXPECT_EQ(area.GetHit(wxPoint(0, 0)), kTakeNone);
}

namespace {

// A zone from x 100 to 200 with its keys' tops at y 30, flags of 20 x 20.
CZoneBorder MakeBorder() {
    CZoneBorder border;
    // Points 0 and 7 are the outer top corners that carry the flags, 3 and 4 the bottom ones. The
    // order runs down the left side and up the right.
    border.points = {wxPoint(100, 30), wxPoint(100, 60), wxPoint(100, 60), wxPoint(100, 90),
                     wxPoint(200, 90), wxPoint(200, 60), wxPoint(200, 60), wxPoint(200, 30)};
    border.CalcFlags(wxSize(20, 20));
    return border;
}

} // namespace

TEST(KbdZoneBorder, FlagsSitAboveTheOuterTopCorners) {
    const CZoneBorder border = MakeBorder();
    // The left flag ends on the border's own column: 100 - 20 + 1 = 81, covering x 81 to 100. The
    // right one starts at 200. Both stand on the keys' top, 30 - 20 = 10.
    EXPECT_EQ(border.flags[kFlagLeft].rect, CRect(81, 10, 20, 20));
    EXPECT_EQ(border.flags[kFlagRight].rect, CRect(200, 10, 20, 20));
    EXPECT_EQ(border.flags[kFlagLeft].lineStart, wxPoint(100, 30));
    // Start and end are equal, so this border's line has no length, which matters for the hit
    // tests below.
    EXPECT_EQ(border.flags[kFlagLeft].lineEnd, wxPoint(100, 30));
    EXPECT_EQ(border.GetFlagTopY(), 10);
    EXPECT_EQ(border.GetBodyTopY(), 30);
}

TEST(KbdZoneBorder, FlagsNeverReachAboveTheTop) {
    CZoneBorder border;
    border.points[0] = wxPoint(10, 5);
    border.points[7] = wxPoint(40, 5);
    border.CalcFlags(wxSize(20, 20));
    // 5 - 20 would be -15; the flag is held at 0 instead.
    EXPECT_EQ(border.flags[kFlagLeft].rect.y, 0);
}

TEST(KbdZoneBorder, CollapsedBottomTakesTheNotchCorners) {
    CZoneBorder border;
    // Points 3 and 4 coincide, which marks the bottom as collapsed. They then take the values of
    // their neighbours 2 and 5.
    border.points = {wxPoint(0, 0), wxPoint(1, 1), wxPoint(2, 2), wxPoint(5, 5),
                     wxPoint(5, 5), wxPoint(6, 6), wxPoint(7, 7), wxPoint(8, 8)};
    border.CalcFlags(wxSize(4, 4));
    EXPECT_EQ(border.points[3], wxPoint(2, 2));
    EXPECT_EQ(border.points[4], wxPoint(6, 6));
}

// The flags' hit areas grow on both sides, into the zone's own header too, where the border is
// taken beside a neighbour's header; no further.
TEST(KbdZoneBorder, HitDistanceGrowsBothSides) {
    CZoneBorder::s_kHitDistance = 5;
    const CZoneBorder border = MakeBorder();
    const CRect& left = border.flags[kFlagLeft].rect;
    const CRect& right = border.flags[kFlagRight].rect;
    EXPECT_EQ(border.GetHit(wxPoint(left.x - 4, left.y + 5)), kBorderLeft);
    // The flag ends before x 101, so with a distance of 5 x 105 still hits and 107 does not.
    EXPECT_EQ(border.GetHit(wxPoint(left.x + left.width + 4, left.y + 5)), kBorderLeft);
    EXPECT_EQ(border.GetHit(wxPoint(left.x + left.width + 6, left.y + 5)), kBorderNone);
    EXPECT_EQ(border.GetHit(wxPoint(right.x + right.width + 4, right.y + 5)), kBorderRight);
    EXPECT_EQ(border.GetHit(wxPoint(right.x - 4, right.y + 5)), kBorderRight);
    // The right flag starts at x 200, so 196 still hits and 194 is too far into the zone.
    EXPECT_EQ(border.GetHit(wxPoint(right.x - 6, right.y + 5)), kBorderNone);
    // d above and below.
    EXPECT_EQ(border.GetHit(wxPoint(left.x, left.y - 5)), kBorderLeft);
    EXPECT_EQ(border.GetHit(wxPoint(left.x, left.y + left.height + 5)), kBorderLeft);
    // The flag's lower end is at y 30, so 35 is the last row that hits.
    EXPECT_EQ(border.GetHit(wxPoint(left.x, left.y + left.height + 6)), kBorderNone);
}

TEST(KbdZoneBorder, AZeroLengthLineHitsOnlyThroughTheFlag) {
    CZoneBorder::s_kHitDistance = 5;
    const CZoneBorder border = MakeBorder();
    // Below the grown flag, on the border line's x.
    EXPECT_FALSE(border.IsHit(wxPoint(101, 40), kFlagLeft));
    CZoneBorder longLine = border;
    // Now the line runs from y 30 to 90 at x 100, and the same point is one pixel beside it.
    longLine.flags[kFlagLeft].lineEnd = wxPoint(100, 90);
    EXPECT_TRUE(longLine.IsHit(wxPoint(101, 40), kFlagLeft));
}
