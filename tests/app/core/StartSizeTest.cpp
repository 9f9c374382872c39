/*
 * Feeds CStartSize sequences of window sizes and checks after each whether it asks for the given
 * size back. Given() sets that size; OnSize() takes the outer size, the frame and the maximised
 * flag, and answers with the size to restore or with nothing. Earlier calls affect later answers,
 * so each sequence gets an object of its own.
 */
#include "app/core/StartSize.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

const wxSize kGiven(1024, 720);
const wxSize kFrame(2, 25);

struct SStep {
    wxSize outer;
    bool maximised;
    std::optional<wxSize> givenBack;
};

struct SRoad {
    const char* name;
    std::vector<SStep> steps;
};

// The sizes as a window manager hands them, each with what the window does about it.
TEST(StartSizeTest, TheSizeGivenBeforeTheShowIsGivenBackUntilTheWindowTakesAnotherOfItsOwn) {
    // With the frame added, 1024x720 becomes 1026x745, the outer size answered with 1024x720. A
    // nudge of 2 pixels leaves that in force, while 1064x750 or a maximised window ends it, so
    // 1026x745 then gets no answer.
    const SRoad roads[] = {
        {"a loaded manager applies the toolkit's early request, a nudge follows",
         {{kGiven, false, {}},
          {kGiven + kFrame, false, kGiven},
          {kGiven + kFrame + wxSize(2, 2), false, {}},
          {kGiven + kFrame, false, kGiven},
          {kGiven, false, {}}}},
        {"the user drags the window larger: from then on its sizes are the user's",
         {{kGiven, false, {}}, {kGiven + wxSize(40, 30), false, {}}, {kGiven + kFrame, false, {}}}},
        {"a maximised window, then unmaximised",
         {{wxSize(1440, 875), true, {}}, {kGiven + kFrame, false, {}}}},
        {"a nudge of the size given is no size of the user's",
         {{kGiven + wxSize(2, 2), false, {}},
          {kGiven - wxSize(2, 2), false, {}},
          {kGiven + kFrame, false, kGiven}}},
    };
    for (const SRoad& road : roads) {
        SCOPED_TRACE(road.name);
        CStartSize start;
        start.Given(kGiven);
        for (const SStep& step : road.steps)
            EXPECT_EQ(start.OnSize(step.outer, kFrame, step.maximised), step.givenBack)
                << step.outer.x << "x" << step.outer.y;
    }
}

TEST(StartSizeTest, NothingIsGivenBackWithoutASizeGivenOrBeforeTheFrameIsKnown) {
    CStartSize none;
    EXPECT_EQ(none.OnSize(kGiven + kFrame, kFrame, false), std::nullopt);
    CStartSize start;
    start.Given(kGiven);
    // A frame of 0x0 counts as not yet known; this call must not use up the given size, which the
    // next one still returns.
    EXPECT_EQ(start.OnSize(kGiven, wxSize(), false), std::nullopt);
    EXPECT_EQ(start.OnSize(kGiven + kFrame, kFrame, false), kGiven);
}

} // namespace
