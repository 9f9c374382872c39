/*
 * Checks that the cross-fade handler reduces a stroke's loop settings to a whole percentage and
 * keeps it until the next call. One handler instance is fed several strokes in a row, then a plain
 * number, between its creation and its destruction.
 */
#include "app/singlepage/XFadeHandler.h"

#include "app/project/Stroke.h"

#include <gtest/gtest.h>

using Project::EParamStroke;
using Project::SValue;

namespace {

Project::CStroke Stroke(bool shortLoop, double xfadeShort, double xfadeLong, double lengthLong) {
    Project::CStroke stroke;
    for (const auto& [p, value] : {std::pair{EParamStroke::m_shortLoopEnabled, shortLoop ? 1.0 : 0.0},
                                   {EParamStroke::m_loopXFadeShort, xfadeShort},
                                   {EParamStroke::m_loopXFadeLengthLong, xfadeLong},
                                   {EParamStroke::m_loopLengthLong, lengthLong}})
        stroke.SetDirect(p, SValue(stroke.Get(p).GetType(), value));
    return stroke;
}

TEST(XFadeHandler, RemembersTheCrossFadeOfAStroke) {
    CXFadeHandler::S_Create();
    CXFadeHandler& handler = *CXFadeHandler::S_Get();
    EXPECT_EQ(handler.GetXFadePercent(), 0);
    // With the short loop off, the result is the long cross-fade over the long loop length, cut
    // and not rounded: 255 of 1000 gives 25, and 999 of 1000 gives 99. With it on, the short value
    // counts as it stands.
    const struct {
        Project::CStroke stroke;
        int32_t percent;
    } cases[] = {
        {Stroke(false, 10, 255, 1000), 25},
        {Stroke(true, 40, 255, 1000), 40},
        {Stroke(false, 10, 999, 1000), 99},
        {Stroke(false, 10, 255, 0), 0}, // a long loop without length
    };
    for (const auto& c : cases) {
        handler.SetXFadePercent(c.stroke);
        EXPECT_EQ(handler.GetXFadePercent(), c.percent);
    }
    handler.SetXFadePercent(15);
    EXPECT_EQ(handler.GetXFadePercent(), 15);
    CXFadeHandler::S_Destroy();
    EXPECT_EQ(CXFadeHandler::S_Get(), nullptr);
}

} // namespace
