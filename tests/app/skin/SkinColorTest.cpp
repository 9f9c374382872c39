/*
 * Pins the skin's colour arithmetic and its colour table to exact channel values. The first test
 * covers the two helpers that scale a colour; the others read entries from the skin by id and
 * compare them with fixed numbers, with palette constants or with each other.
 */
#include "app/controls/skin/Palette.h"
#include "app/controls/skin/Skin.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Comparing a tuple puts the alpha channel under test too, and a failure prints the four numbers.
std::tuple<int, int, int, int> Channels(const wxColour& colour) {
    return {colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
}

// Each channel is multiplied, cut to a whole number and held within 0 to 255. Brightening 224,
// 136, 54 by 1.2 gives 268.8, 163.2 and 64.8, so 255, 163 and 64. A negative factor ends at 0, and
// the alpha of the input is dropped: 40 and 0 both come out as 255.
TEST(ColourHelpers, MultiplyTruncateAndStayOpaque) {
    const struct {
        wxColour in;
        bool brighter;
        double factor;
        std::tuple<int, int, int, int> out;
    } table[] = {
        {wxColour(224, 136, 54), true, 1.2, {255, 163, 64, 255}},
        {wxColour(10, 20, 30, 40), false, 0.0, {0, 0, 0, 255}},
        {wxColour(93, 102, 107, 0), false, 0.9, {83, 91, 96, 255}},
        {wxColour(164, 175, 183), false, 0.7, {114, 122, 128, 255}},
        {wxColour(164, 175, 183), true, 1.05, {172, 183, 192, 255}},
        {wxColour(200, 100, 0), false, -1.0, {0, 0, 0, 255}},
        {wxColour(200, 100, 0), true, 3.0, {255, 255, 0, 255}},
    };
    for (const auto& row : table) {
        const wxColour result = row.brighter ? G_Brighter(row.in, row.factor) : G_Darker(row.in, row.factor);
        EXPECT_EQ(Channels(result), row.out) << row.in.GetAsString().utf8_str() << " by " << row.factor;
    }
}

// Rounding instead of cutting would move these entries by one. The focused black key is 83, 91,
// 96, the result the helper test gets from 93, 102, 107 by 0.9, where 83.7 and 91.8 lose their
// fractions.
TEST(SkinColors, DerivedEntriesTruncate) {
    const std::pair<EColor, std::tuple<int, int, int, int>> table[] = {
        {kColorKbdSelectHeader, {156, 95, 37, 255}},
        {kColorKbdFocusBlackKey, {83, 91, 96, 255}},
        {kColorKbdBlueBlackKey, {111, 132, 145, 255}},
        {kColorKbdBrownBlackKey, {136, 122, 108, 255}},
        {kColorWidgetPressedEdge, {114, 122, 128, 255}},
        {kColorWidgetPressedBody, {114, 122, 128, 255}},
        {kColorMeterLow, {0, 204, 0, 255}},
        {kColorMeterHigh, {153, 0, 0, 255}},
        {kColorMapZoneBrushFocusedDisabled, {255, 255, 255, 255}},
    };
    for (const auto& [id, rgba] : table) {
        EXPECT_EQ(Channels(CSkin::GetColor(id)), rgba) << id;
    }
    EXPECT_EQ(Channels(C_kOrangeDark), std::make_tuple(112, 58, 22, 255));
}

TEST(SkinColors, EntriesTakeTheirPaletteColours) {
    const std::pair<EColor, wxColour> table[] = {
        {kColorGrey245, kGrey_245},
        {kColorWidgetBackground, kGrey_224},
        {kColorSurface0, C_kRedVesk},
        {kColorSurface4, C_kGreyDark2},
        {kColorMarkerRecord, C_kRedDark},
        {kColorKbdDisableHeader, C_kGreyDarker},
        {kColorKbdDisableWhiteKey, C_kKbdDisableWhiteKey},
        {kColorMapZoneBrushFocused, kYellowDull},
        {kColorBlueLight, kBlueLight},
        {kColorGreenMid, kGreenMid},
        {kColorWidgetText, C_kGreyLighter},
        {kColorWidgetDisabledText, C_kGreyDark},
        {kColorRedLight, C_kRedLight},
        {kColorToolbarGrey, C_kToolbarGrey},
        {kColorMeterMid, C_kOrange},
    };
    // Here the palette constant is the expectation, so a changed constant passes as long as the
    // entry follows it.
    for (const auto& [id, colour] : table) {
        EXPECT_EQ(CSkin::GetColor(id), colour) << id;
    }
}

TEST(SkinColors, SharedValuesAreSeparateEntries) {
    EXPECT_EQ(CSkin::GetColor(kColorSurface0), CSkin::GetColor(kColorRed));
    EXPECT_EQ(Channels(CSkin::GetColor(kColorRed)), std::make_tuple(153, 0, 0, 255));
    for (EColor id :
         {kColorMapZonePenFocused, kColorMapZonePenEnabled, kColorMapZoneBrushEnabled, kColorGrey120}) {
        EXPECT_EQ(Channels(CSkin::GetColor(id)), std::make_tuple(120, 120, 120, 255)) << id;
    }
    // The addresses are compared, not the colours: two ids with equal values must still refer to
    // two objects.
    EXPECT_NE(&CSkin::GetColor(kColorSurface0), &CSkin::GetColor(kColorRed));
}

} // namespace
