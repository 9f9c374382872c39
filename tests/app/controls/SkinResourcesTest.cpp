/*
 * Checks the fonts, cursors and current skin that the controls draw with. Two font sizes are read
 * and the others derived from them, so the test holds for whatever size the desktop sets. The skin
 * is a global that its constructor installs, which the last test uses to swap it.
 */
#include "tests/app/controls/ControlsFixture.h"

#include "app/controls/skin/SystemCursor.h"

namespace {

using SkinResourcesTest = ControlsFixture;

TEST_F(SkinResourcesTest, FontsAreTheSystemFontsResized) {
    const int small = CSkin::GetFont(kFontSmall).GetPointSize();
    const int normal = CSkin::GetFont(kFontNormal).GetPointSize();
    EXPECT_LE(small, normal);
    const std::pair<EFont, int> table[] = {{kFontSmaller, small - 1},
                                           {kFontSmall, small},
                                           {kFontNormal, normal},
                                           {kFontLarge, normal + 4},
                                           {kFontLarger, normal + 8}};
    for (const auto& [font, points] : table) {
        EXPECT_EQ(CSkin::GetFont(font).GetPointSize(), points) << font;
    }
    // Addresses are compared, so the plot must hand out the skin's own small font and not an equal
    // copy.
    EXPECT_EQ(&Plot::Font::GetGridFont(), &CSkin::GetFont(kFontSmall));
    EXPECT_EQ(&Plot::Font::GetUnitFont(), &CSkin::GetFont(kFontSmall));
}

TEST_F(SkinResourcesTest, EveryCursorExistsAndTheListOutsideTheSystemSetIsEmpty) {
    for (int cursor = 0; cursor < kCursorCount; ++cursor) {
        EXPECT_TRUE(CSkin::GetCursor(ECursor(cursor)).IsOk()) << cursor;
    }
    EXPECT_FALSE(CSystemCursor(ESystemCursor(8)).IsOk());
}

TEST_F(SkinResourcesTest, ASecondSkinReplacesTheFirst) {
    CSkin* first = CSkin::S_Get();
    // The constructor alone makes the new skin current.
    auto* second = new CSkin;
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(CSkin::S_Get(), second);
    EXPECT_TRUE(CSkin::GetFont(kFontNormal).IsOk());
}

} // namespace
