/*
 * Checks how a window's position, size and maximised flag are stored in a configuration and
 * brought back within size limits and the displays present. Most cases put raw values under
 * /Window, load them through a newly built placement and compare the result; the saving case goes
 * the other way and reads the keys back. The fixture's display list stands in for the monitors, so
 * a test changes the screen layout by assigning to it.
 */
#include "app/core/WindowPlacement.h"

#include <gtest/gtest.h>
#include <wx/memconf.h>

#include <vector>

using Quarn::CWindowPlacement;

namespace {

// The editor's limits once the main frame exists.
Quarn::SWindowDefaults EditorDefaults() {
    Quarn::SWindowDefaults defaults;
    // Equal to the minimum, so a result of 1024x720 can mean either; the stored size of a case
    // tells which rule applied.
    defaults.m_defaultSize = wxSize(1024, 720);
    defaults.m_minSize = wxSize(1024, 720);
    defaults.m_maxSize = wxSize(1440, 900);
    return defaults;
}

class WindowPlacementTest : public testing::Test {
protected:
    // The lookup reads the list at each call, so a later change to it is seen. It must not outlive
    // the fixture. The right and bottom edges are outside: x = 1920 is not on a display 1920 wide.
    Quarn::DisplayLookup Displays() {
        return [this](const wxPoint& pos) -> std::optional<wxRect> {
            for (wxRect const& display : displays) {
                if (display.Contains(pos)) {
                    return display;
                }
            }
            return std::nullopt;
        };
    }
    CWindowPlacement Placement() { return CWindowPlacement(config, EditorDefaults(), Displays()); }

    // Writes the values unchecked, so that a test can store a placement that is invalid or off
    // every display.
    void Store(long x, long y, long width, long height, bool maximized = false) {
        config.Write("/Window/PosX", x);
        config.Write("/Window/PosY", y);
        config.Write("/Window/SizeX", width);
        config.Write("/Window/SizeY", height);
        config.Write("/Window/IsMaximized", maximized);
    }

    struct SLoaded {
        wxPoint pos;
        wxSize size;
        bool maximized = false;
    };
    SLoaded Load() {
        SLoaded loaded;
        Placement().LoadWindowState(loaded.pos, loaded.size, &loaded.maximized);
        return loaded;
    }

    wxMemoryConfig config;
    std::vector<wxRect> displays{wxRect(0, 0, 1920, 1080)};
};

TEST_F(WindowPlacementTest, WindowIsKeptBelowTheTopBarUnlessMaximised) {
    Store(100, 5, 1200, 800);
    EXPECT_EQ(Load().pos, wxPoint(100, 22));
    Store(100, 5, 1200, 800, true);
    const SLoaded maximized = Load();
    EXPECT_EQ(maximized.pos, wxPoint(100, 5));
    EXPECT_TRUE(maximized.maximized);
}

TEST_F(WindowPlacementTest, SizeIsFittedToTheLimits) {
    Store(0, 40, 3000, 800);
    EXPECT_EQ(Load().size, wxSize(1440, 800)) << "cut to the display, then to the maximum";
    Store(0, 40, 500, 300);
    EXPECT_EQ(Load().size, wxSize(1024, 720)) << "raised to the minimum";
    // Both sides lie between the limits and fit the display, so nothing changes.
    Store(0, 40, 1300, 850);
    EXPECT_EQ(Load().size, wxSize(1300, 850));
}

TEST_F(WindowPlacementTest, InvalidPlacementOpensCentredAtTheDefaultSize) {
    for (const auto& [x, y, width, height] :
         {std::tuple{10L, 10L, 0L, 800L}, {-5L, 10L, 1200L, 800L}, {10L, 10L, 1200L, -1L}}) {
        // Stored as maximised to show that an invalid placement loses that flag too.
        Store(x, y, width, height, true);
        EXPECT_FALSE(Placement().IsWindowStateValid());
        const SLoaded loaded = Load();
        // (1920 - 1024) / 2 = 448 and (1080 - 720) / 2 = 180.
        EXPECT_EQ(loaded.pos, wxPoint(448, 180));
        EXPECT_EQ(loaded.size, wxSize(1024, 720));
        EXPECT_FALSE(loaded.maximized);
    }
    // A missing key makes it invalid as well.
    wxMemoryConfig partial;
    partial.Write("/Window/PosX", 10L);
    EXPECT_FALSE(CWindowPlacement(partial, EditorDefaults(), Displays()).IsWindowStateValid());
}

TEST_F(WindowPlacementTest, PlacementOnAGoneDisplayMovesToTheDefaultPosition) {
    // x = 2500 is past the display's 1920. The height of 1000 fits its 1080, so it is the maximum
    // that makes it 900.
    Store(2500, 300, 1300, 1000);
    SLoaded loaded = Load();
    EXPECT_EQ(loaded.pos, wxPoint(44, 22));
    EXPECT_EQ(loaded.size, wxSize(1300, 900))
        << "cut to the display that holds (44, 22), then to the maximum";

    // Only when no display holds (44, 22) either does the default size apply.
    displays = {wxRect(-1280, 0, 1280, 1024)};
    // The display now ends at x = 0. The stored 1300x1000 is above the minimum, so 1024x720 here
    // is the default size.
    loaded = Load();
    EXPECT_EQ(loaded.pos, wxPoint(44, 22));
    EXPECT_EQ(loaded.size, wxSize(1024, 720));
}

TEST_F(WindowPlacementTest, SavingFitsThePlacementToTheDisplays) {
    displays = {wxRect(0, 0, 1280, 800)};
    Placement().SaveWindowState(wxPoint(5000, 100), wxSize(1400, 500), true);
    EXPECT_TRUE(config.ReadBool("/Window/IsMaximized", false));
    EXPECT_EQ(config.ReadLong("/Window/PosX", -1), 44);
    EXPECT_EQ(config.ReadLong("/Window/PosY", -1), 22);
    EXPECT_EQ(config.ReadLong("/Window/SizeX", -1), 1280) << "cut to the display";
    EXPECT_EQ(config.ReadLong("/Window/SizeY", -1), 720) << "raised to the minimum";

    // The maximum applies when loading, not when saving.
    displays = {wxRect(0, 0, 1920, 1080)};
    Placement().SaveWindowState(wxPoint(10, 30), wxSize(1600, 1000), false);
    EXPECT_EQ(config.ReadLong("/Window/SizeX", -1), 1600);
    EXPECT_EQ(config.ReadLong("/Window/SizeY", -1), 1000);
    EXPECT_EQ(Load().size, wxSize(1440, 900));
}

TEST_F(WindowPlacementTest, ScreenHelpers) {
    const CWindowPlacement placement = Placement();
    wxPoint pos(100, 100);
    // The position passed in just selects the display: (1920 - 920) / 2 = 500 and (1080 - 80) / 2
    // = 500.
    placement.CenterInScreen(pos, wxSize(920, 80));
    EXPECT_EQ(pos, wxPoint(500, 500));
    pos = wxPoint(-50, 10);
    placement.CenterInScreen(pos, wxSize(920, 80));
    EXPECT_EQ(pos, wxPoint(-50, 10)) << "no display, no change";
    placement.RestrictPosToScreen(pos);
    EXPECT_EQ(pos, wxPoint(44, 22));

    // A side below the minimum becomes the minimum even on a smaller display.
    displays = {wxRect(0, 0, 800, 600)};
    wxSize size(500, 2000);
    Placement().RestrictSizeToScreen(wxPoint(0, 0), size);
    // The width of 500 is raised to 1024 though the display has 800. The height of 2000 is cut to
    // 600 and stays there, below the minimum of 720.
    EXPECT_EQ(size, wxSize(1024, 600));
}

} // namespace
