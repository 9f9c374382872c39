/*
 * Checks that CRect counts its right and bottom edges as inside, for points and for whole
 * rectangles.
 */
#include "lib/widget/Geometry.h"

#include <gtest/gtest.h>

namespace {

using Quarn::Widget::CRect;

TEST(CRect, HitTestsTakeTheRightAndBottomEdgesIn) {
    const CRect rect(0, 0, 10, 10);
    const struct {
        int x, y;
        bool inside;
    } points[] = {{0, 0, true},   {10, 10, true}, {10, 0, true},
                  {11, 5, false}, {5, 11, false}, {-1, 5, false}};
    for (const auto& p : points) {
        EXPECT_EQ(rect.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;
        EXPECT_EQ(rect.Contains(wxPoint(p.x, p.y)), p.inside) << p.x << "," << p.y;
    }
    // A wxRect 11 wide from 0 ends at x = 10, still inside; 12 wide ends at 11.
    EXPECT_TRUE(rect.Contains(wxRect(0, 0, 11, 11)));
    EXPECT_FALSE(rect.Contains(wxRect(0, 0, 12, 11)));
    EXPECT_EQ(CRect(wxSize(4, 5)), wxRect(0, 0, 4, 5));
}

} // namespace
