/*
 * Drives a CVisualState through its setters and checks the colours, zone lists and flags it
 * reports back. The state asks its host for the properties of a key, so the stub host decides
 * whether a key takes the white or the black variant of a colour, and its log shows which keys
 * were coloured again. Each test starts with a fresh host and state, adds the zones it needs, then
 * reads single keys or whole zones.
 */
#include "app/kbd/VisualState.h"
#include "app/controls/skin/Skin.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kbd;

// A host whose every key is white except the listed black ones, and which
// keeps the keys it was asked about (every colour update asks once).
class CRecordingHost : public IVisualState {
public:
    const CStaticKeyProps& Get(int key) const override {
        asked.push_back(key);
        static const CStaticKeyProps s_kWhite{kKeyWhite, 0};
        static const CStaticKeyProps s_kBlack{kKeyBlack, 0};
        // Only the remainders 1 and 3 are black: 49 and 61 leave 1, while 50, 60 and 62 are white,
        // and so is 70, which leaves 10.
        return key % 12 == 1 || key % 12 == 3 ? s_kBlack : s_kWhite;
    }
    // Mutable because Get is const; a test clears it before a step so that it holds that step's
    // calls alone.
    mutable std::vector<int> asked;
};

class VisualStateTest : public testing::Test {
protected:
    // Declared before the state, which is built from it and goes on asking it: members are
    // constructed in this order and destroyed in reverse.
    CRecordingHost host;
    CVisualState state{host};
};

TEST_F(VisualStateTest, HeaderLabelsAreTheRootName) {
    // The third argument is the root: 61 is 5 * 12 + 1, so C# in octave 5 - 1 = 4, and 17 is 12 +
    // 5, so F0. A root of -1 leaves the label empty.
    state.AddZoneHeader(58, 64, 61);
    state.AddZoneHeader(40, 40, -1);
    state.AddZoneHeader(17, 20, 17);
    ASSERT_EQ(state.GetZones().size(), 3u);
    EXPECT_EQ(state.GetZones()[0].label, "C#4");
    EXPECT_EQ(state.GetZones()[1].label, "");
    EXPECT_EQ(state.GetZones()[2].label, "F0");
    EXPECT_EQ(state.GetZones()[0].first, 58);
    EXPECT_EQ(state.GetZones()[0].last, 64);
}

TEST_F(VisualStateTest, NeighbouringZonesAlternateColourSets) {
    // Key 60 passes 0 as its fourth argument and is expected in brown; 61 and 62 pass 1 and are
    // expected in blue, one with the black and one with the white variant.
    state.AddEnabledKey(60, 60, 0, 0, true, true, false, false, 1);
    state.AddEnabledKey(61, 62, 0, 1, true, false, false, false, 1);
    state.AddEnabledKey(62, 62, 0, 1, false, true, false, false, 1);
    EXPECT_EQ(state.GetColor(60).fill.GetColour(), CSkin::GetColor(kColorKbdBrownWhiteKey)); // 20
    EXPECT_EQ(state.GetColor(60).outline.GetColour(), CSkin::GetColor(kColorKbdBrownPen));   // 22
    EXPECT_EQ(state.GetColor(61).fill.GetColour(), CSkin::GetColor(kColorKbdBlueBlackKey));  // 17
    EXPECT_EQ(state.GetColor(62).fill.GetColour(), CSkin::GetColor(kColorKbdBlueWhiteKey));  // 16
    EXPECT_EQ(state.GetColor(62).outline.GetColour(), CSkin::GetColor(kColorKbdBluePen));    // 18
    EXPECT_EQ(state.GetColor(60).zoneColour, CSkin::GetColor(kColorKbdBrownHeader));
    EXPECT_EQ(state.GetColor(62).zoneColour, CSkin::GetColor(kColorKbdBlueHeader));
    EXPECT_EQ(state.GetColor(60).fill.GetStyle(), wxBRUSHSTYLE_SOLID);
}

TEST_F(VisualStateTest, FocusedAndSelectedZonesTakeTheirHeaderColours) {
    // Key 60 is both focused and selected, 64 only selected: focus wins over selection, and the
    // circle's brush follows the header colour.
    state.AddEnabledKey(60, 60, 0, 0, true, true, true, true, 3);
    state.AddEnabledKey(64, 64, 0, 1, true, true, false, true, 2);
    EXPECT_EQ(state.GetColor(60).zoneColour, CSkin::GetColor(kColorKbdFocusHeader));
    EXPECT_EQ(state.GetColor(64).zoneColour, CSkin::GetColor(kColorKbdSelectHeader));
    EXPECT_EQ(state.GetColor(60).circleBrush.GetColour(), CSkin::GetColor(kColorKbdFocusHeader));
    EXPECT_EQ(state.GetColor(64).circleBrush.GetColour(), CSkin::GetColor(kColorKbdSelectHeader));
    EXPECT_EQ(state.GetColor(60).circlePen.GetColour(), *wxBLACK);
}

TEST_F(VisualStateTest, KeysOutsideZonesAreHatched) {
    EXPECT_EQ(state.GetColor(50).fill.GetStyle(), wxBRUSHSTYLE_FDIAGONAL_HATCH);
    EXPECT_EQ(state.GetColor(50).fill.GetColour(), CSkin::GetColor(kColorKbdDisableWhiteKey));
    EXPECT_EQ(state.GetColor(49).fill.GetColour(), CSkin::GetColor(kColorKbdDisableBlackKey));
    EXPECT_EQ(state.GetColor(50).zoneColour, CSkin::GetColor(kColorKbdDisableHeader));
    EXPECT_FALSE(state.GetColor(50).hasCircle);
}

TEST_F(VisualStateTest, DisabledZonesShowACircleOnTheirRoot) {
    // The unfocused root gets an outline circle with a transparent brush, the focused one a filled
    // circle. The last argument comes back as the disabled stroke count.
    state.AddDisabledZone(70, false, false, 4);
    state.AddDisabledZone(73, true, false, 1);
    EXPECT_TRUE(state.GetColor(70).hasCircle);
    EXPECT_EQ(state.GetColor(70).circleBrush.GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
    EXPECT_EQ(state.GetColor(73).circleBrush.GetColour(), CSkin::GetColor(kColorKbdFocusHeader));
    EXPECT_EQ(state.GetState(70).disabledStrokeCount, 4);
    ASSERT_EQ(state.GetDisabledZones().size(), 2u);
    EXPECT_EQ(state.GetDisabledZones()[0].label, "");

    CVisualState::SZone zone;
    ASSERT_TRUE(state.GetFocusedDisabledZone(zone));
    EXPECT_EQ(zone.root, 73);
    // The focused zone is a disabled one, so the search among the enabled zones finds nothing.
    EXPECT_FALSE(state.GetFocusedZone(zone));
}

TEST_F(VisualStateTest, PlayedAndHighlightedOutsideTheKeysChangeNothing) {
    // Keys run from 0 to 126, so 127 is already outside.
    for (int key : {-1, 127, 200}) {
        EXPECT_FALSE(state.SetKeyPlayed(key, true)) << key;
        EXPECT_FALSE(state.SetKeyHL(key, true)) << key;
    }
    EXPECT_TRUE(state.SetKeyPlayed(126, true));
    // The result tells whether anything changed, so setting the same flag again returns false.
    EXPECT_FALSE(state.SetKeyPlayed(126, true));
    EXPECT_TRUE(state.SetKeyHL(0, true));
    EXPECT_TRUE(state.IsHL(0));
    // Key 126 is still played, so the first call changes something and the second does not.
    EXPECT_TRUE(state.SetAllKeysPlayed(false));
    EXPECT_FALSE(state.SetAllKeysPlayed(false));
}

TEST_F(VisualStateTest, FocusedKeyRecoloursOnlyWhatChanged) {
    EXPECT_TRUE(state.SetKeyFocused(60));
    // Drops what was asked while the state was built and key 60 first took the focus.
    host.asked.clear();
    EXPECT_FALSE(state.SetKeyFocused(60));
    EXPECT_TRUE(host.asked.empty());

    // A focus of -1 means no key: only the key that loses the focus is coloured again.
    EXPECT_TRUE(state.SetKeyFocused(-1));
    EXPECT_EQ(host.asked, std::vector<int>{60});
    EXPECT_EQ(state.GetKeyFocused(), -1);

    host.asked.clear();
    EXPECT_TRUE(state.SetKeyFocused(64));
    EXPECT_EQ(host.asked, std::vector<int>{64});
}

TEST_F(VisualStateTest, ClearKeepsPlayedAndHighlightedFlags) {
    state.AddEnabledKey(60, 60, 0, 0, true, true, true, false, 1);
    state.AddZoneHeader(60, 60, 60);
    state.SetKeyPlayed(61, true);
    state.SetKeyHL(62, true);
    state.SetKeyFocused(60);
    // Clear drops the zones and the key focus, but not the played and highlighted flags.
    state.Clear();
    EXPECT_TRUE(state.IsPlayed(61));
    EXPECT_TRUE(state.IsHL(62));
    EXPECT_EQ(state.GetKeyFocused(), -1);
    EXPECT_TRUE(state.GetZones().empty());
    EXPECT_FALSE(state.GetState(60).inEnabledZone);
    EXPECT_FALSE(state.GetColor(60).hasCircle);
}

TEST_F(VisualStateTest, TakesGoToTheZoneWithThatRoot) {
    state.AddZoneHeader(60, 62, 60);
    state.AddDisabledZone(70, false, false, 1);
    state.AddTake(60, 5, CVisualState::kTakeEnabled);
    state.AddTake(70, 9, CVisualState::kTakeFocused);
    state.AddTake(80, 11, 0); // no zone: nothing
    ASSERT_EQ(state.GetZones()[0].takes.size(), 1u);
    EXPECT_EQ(state.GetZones()[0].takes[0].strokeId, 5);
    ASSERT_EQ(state.GetDisabledZones()[0].takes.size(), 1u);
    // Only the zone rooted at 60 loses its takes; a root without a zone, such as 80, is ignored.
    state.ClearTakes(60);
    state.ClearTakes(80);
    EXPECT_TRUE(state.GetZones()[0].takes.empty());
    EXPECT_EQ(state.GetDisabledZones()[0].takes.size(), 1u);
}
