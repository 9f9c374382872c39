/*
 * Checks TestSupport::SaveScreenshot by showing real wxWidgets frames, saving a picture of them
 * and reading the PNG back. The first two tests measure what share of the pixels has exactly the
 * expected colour. The last one expects the call itself to report a test failure and to return an
 * empty path. Frames are made through ShowFrame, which hands them to the fixture for destruction
 * in TearDown.
 */
#include "tests/support/Screenshot.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Windows the test made are destroyed at its end, whatever it asserted.
class ScreenshotTest : public testing::Test {
protected:
    void TearDown() override {
        for (wxFrame* frame : m_frames) {
            frame->Destroy();
        }
    }

    wxFrame* ShowFrame(const wxColour& colour, const wxPoint& position, const wxSize& size) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "screenshot check", position, size);
        frame->SetBackgroundColour(colour);
        frame->Show();
        // TearDown knows a frame only through this list, so a frame made without ShowFrame would
        // outlive its test.
        m_frames.push_back(frame);
        return frame;
    }

    static wxImage Load(const wxString& path) {
        // wxImage takes ownership of the handler, and the check keeps later loads from adding
        // another.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
            wxImage::AddHandler(new wxPNGHandler);
        }
        return wxImage(path, wxBITMAP_TYPE_PNG);
    }

    // Share of the pixels in [x0, x1) of the picture that are exactly colour.
    static double ShareOf(const wxImage& image, const wxColour& colour, int x0, int x1) {
        long hits = 0;
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = x0; x < x1; ++x) {
                // The comparison counts as 1 or 0, so an anti-aliased or blended pixel is no hit.
                hits += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                        image.GetBlue(x, y) == colour.Blue();
            }
        }
        return static_cast<double>(hits) / (static_cast<double>(x1 - x0) * image.GetHeight());
    }

private:
    std::vector<wxFrame*> m_frames;
};

// Both frames have the same place and size, so the blue one covers the red one. The red picture
// can pass only if it shows the window's own content and not what is visible at that place.
TEST_F(ScreenshotTest, EachOfTwoStackedWindowsShowsItsOwnColour) {
    const wxColour red(200, 30, 30);
    const wxColour blue(30, 40, 210);
    wxFrame* below = ShowFrame(red, wxPoint(40, 40), wxSize(320, 200));
    wxFrame* above = ShowFrame(blue, wxPoint(40, 40), wxSize(320, 200));
    above->Raise();

    for (const auto& [frame, colour, name] : {std::tuple{below, red, "screenshot-check-below"},
                                              std::tuple{above, blue, "screenshot-check-above"}}) {
        const wxImage image = Load(TestSupport::SaveScreenshot(*frame, name));
        ASSERT_TRUE(image.IsOk()) << name;
        EXPECT_EQ(image.GetSize(), frame->GetSize()) << name;
        EXPECT_GT(ShareOf(image, colour, 0, image.GetWidth()), 0.99) << name;
    }
}

TEST_F(ScreenshotTest, PartsOfAWindowOffTheScreenArePainted) {
    // The display is 1,920 pixels wide: the right half of this window lies beyond it.
    wxFrame* frame = ShowFrame(wxColour(240, 240, 240), wxPoint(1720, 100), wxSize(400, 160));
    auto* left = new wxPanel(frame);
    auto* right = new wxPanel(frame);
    const wxColour green(20, 180, 60);
    right->SetBackgroundColour(green);
    new wxStaticText(left, wxID_ANY, "on the screen", wxPoint(10, 10));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(left, 1, wxEXPAND);
    sizer->Add(right, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();

    const wxImage image = Load(TestSupport::SaveScreenshot(*frame, "screenshot-check-off-screen"));
    ASSERT_TRUE(image.IsOk());
    const int width = image.GetWidth();
    // In a picture 400 pixels wide this measures columns 202 to 399, and the next check columns 0
    // to 197. The two pixels left out on each side of the middle allow for rounding where the
    // panels meet.
    EXPECT_GT(ShareOf(image, green, width / 2 + 2, width), 0.99);
    EXPECT_LT(ShareOf(image, green, 0, width / 2 - 2), 0.01);
}

wxFrame* s_blankFrame = nullptr;
wxString s_blankPath;

TEST_F(ScreenshotTest, APictureOfOneColourFromAWindowWithControlsFailsAndIsNotKept) {
    // A control that paints nothing but the frame's own background.
    const wxColour grey(90, 90, 90);
    s_blankFrame = ShowFrame(grey, wxPoint(40, 300), wxSize(200, 120));
    auto* control = new wxPanel(s_blankFrame);
    control->SetBackgroundColour(grey);
    s_blankFrame->Layout();

    // A value that is not empty beforehand, so that the last check proves the call returned an
    // empty path.
    s_blankPath = "unset";
    EXPECT_NONFATAL_FAILURE(s_blankPath =
                                TestSupport::SaveScreenshot(*s_blankFrame, "screenshot-check-blank"),
                            "is a single colour although the window holds controls");
    EXPECT_TRUE(s_blankPath.empty());
}

} // namespace
