// The sound-library panel's large button: its size from the measured text lines, and the image
// and text colour it draws in each state on the light and the dark appearance.
#include "lib/filemanager/gui/SoundLibraryButton.h"
#include "lib/filemanager/gui/SoundLibraryImages.h"
#include "lib/widget/Appearance.h"
#include "tests/support/GuiEnvironment.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

namespace {

using namespace Quarn::FileManager::View;

// Paints as the button does on the screen, into a picture of its minimum size.
class CButtonPeer : public CSoundLibraryButton {
public:
    // Four images are handed over and none for the pressed state: the state test expects a pressed
    // button to show the colours of the hover case.
    CButtonPeer(wxWindow* parent, const wxString& first, const wxString& second)
        : CSoundLibraryButton(parent, 30010, first, second, Images::ButtonTransferNormal.svg,
                              Images::ButtonTransferHover.svg, Images::ButtonTransferDisabledLight.svg,
                              Images::ButtonTransferDisabledDark.svg) {}
    wxImage Picture() {
        wxBitmap bitmap(GetMinSize());
        {
            // The inner scope ends the DC before the conversion below: a bitmap has to be out of
            // its memory DC before its pixels are read.
            wxMemoryDC dc(bitmap);
            // Pixels the button leaves unpainted stay pure green (0, 255, 0), which is none of the
            // image colours looked for, so an image that was not drawn cannot pass for one.
            dc.SetBackground(*wxGREEN_BRUSH);
            dc.Clear();
            Paint(dc, GetMinSize().x, GetMinSize().y, GetColors(0));
        }
        return bitmap.ConvertToImage();
    }
};

// Whether any pixel of the rows from top to bottom has exactly this colour.
bool Holds(const wxImage& image, int top, int bottom, const wxColour& colour) {
    // bottom is exclusive: 0 and 48 cover rows 0 to 47. The height check keeps a picture shorter
    // than asked for from being read past its end.
    for (int y = top; y < bottom && y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue())
                return true;
    return false;
}

// Runs a fixed number of event passes and checks no condition, so callers still have to assert the
// state they need.
void Settle() {
    TestSupport::RunEventPasses(20);
}

class SoundLibraryButtonTest : public testing::Test {
protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "button", wxPoint(0, 0), wxSize(400, 200));
        m_frame->Show();
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_frame->IsShownOnScreen(); }));
    }
    void TearDown() override {
        // Takes back what the state test overrides, also when an ASSERT has left that test early.
        Quarn::Widget::OverrideAppearance(std::nullopt);
        // A frame's Destroy() only queues it for deletion; the passes that follow let the loop
        // delete it, along with any button still in it.
        m_frame->Destroy();
        Settle();
    }
    wxFrame* m_frame = nullptr;
};

TEST_F(SoundLibraryButtonTest, SizeComesFromTheMeasuredLines) {
    struct SCase {
        const char* first;
        const char* second;
    };
    for (const SCase& c :
         {SCase{"Transfer", "To Instrument"}, SCase{"A", "B"}, SCase{"A rather long first line", "x"}}) {
        auto* button = new CButtonPeer(m_frame, c.first, c.second);
        // The button measures the text itself, so its own font counts. 48, the image's width, is
        // the lower bound.
        const int widest = std::max({button->GetTextSize(c.first).x, button->GetTextSize(c.second).x, 48});
        EXPECT_EQ(button->GetImageSize(), wxSize(48, 48));
        EXPECT_EQ(button->GetMinSize(), wxSize(widest + 10, 88)) << c.first;
        EXPECT_EQ(button->GetSize(), button->GetMinSize()) << c.first;
        EXPECT_EQ(button->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(button->GetLabel(), wxString(c.first) + " " + c.second);
        button->Destroy();
    }
    // Two short lines leave the image the widest part: 48 + 10.
    auto* small = new CButtonPeer(m_frame, "A", "B");
    EXPECT_EQ(small->GetMinSize(), wxSize(58, 88));
    small->Destroy();
}

TEST_F(SoundLibraryButtonTest, EachStateDrawsItsImageAndTextColour) {
    struct SCase {
        bool dark;
        const char* state;
        wxColour image;
        wxColour text;
    };
    const SCase cases[] = {
        {false, "normal", wxColour(0x38, 0x75, 0xd8), kTextNormalLight},
        {true, "normal", wxColour(0x38, 0x75, 0xd8), kTextNormalDark},
        {false, "hover", wxColour(0xdd, 0x51, 0x4a), kTextHoverLight},
        {true, "hover", wxColour(0xdd, 0x51, 0x4a), kTextHoverDark},
        {false, "pressed", wxColour(0xdd, 0x51, 0x4a), kTextHoverLight},
        {false, "disabled", wxColour(0xbf, 0xbf, 0xbf), kTextDisabledLight},
        {true, "disabled", wxColour(0x60, 0x60, 0x60), kTextDisabledDark},
    };
    // The table compares the drawing with the same constants the button's code offers, so literal
    // values are pinned here: 221, 81, 74 is 0xdd, 0x51, 0x4a, the hover image's colour.
    EXPECT_EQ(kTextHoverLight, wxColour(221, 81, 74));
    EXPECT_EQ(kTextDisabledDark, wxColour(96, 96, 96));
    wxUIActionSimulator input;
    for (const SCase& c : cases) {
        // Set before the button is created; the assertion on IsDark() below confirms that the
        // button follows it.
        Quarn::Widget::OverrideAppearance(c.dark);
        auto* button = new CButtonPeer(m_frame, "Transfer", "To Instrument");
        button->Move(20, 20);
        Settle();
        ASSERT_EQ(button->IsDark(), c.dark);
        const std::string state = c.state;
        if (state == "disabled")
            button->Enable(false);
        // The pointer enters the button, and leaves it again but for hover and press.
        input.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(20, 20));
        Settle();
        if (state == "normal" || state == "disabled") {
            input.MouseMove(button->GetScreenRect().GetBottomRight() + wxPoint(80, 40));
            Settle();
        }
        if (state == "pressed") {
            input.MouseDown();
            Settle();
        }
        // The numbers expected of GetColorState(): 0 normal, 1 hover, 2 pressed, 3 disabled.
        const int expectedState = state == "disabled" ? 3 : state == "pressed" ? 2 : state == "hover" ? 1 : 0;
        EXPECT_EQ(button->GetColorState(), expectedState) << c.state;
        const wxImage picture = button->Picture();
        // Image and text are looked for in separate rows, 0 to 47 and 56 to 87. On the light
        // appearance a hovered button has the same colour in both, so a search of the whole
        // picture would not notice if one were missing.
        EXPECT_TRUE(Holds(picture, 0, 48, c.image)) << c.state << (c.dark ? " dark" : " light");
        EXPECT_TRUE(Holds(picture, 56, 88, c.text)) << c.state << (c.dark ? " dark" : " light");
        if (state == "pressed") {
            // The button is held down until the picture is checked, then released before the
            // button is destroyed, so that the next case does not start with it down.
            input.MouseUp();
            Settle();
        }
        button->Destroy();
    }
}

} // namespace
