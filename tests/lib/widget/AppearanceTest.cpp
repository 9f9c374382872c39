/*
 * Checks that widgets pick the bitmap or colours of the light or dark appearance when they are
 * made and again after a change. The tests force the appearance with an override and then send the
 * window a system colour event, as a real change of theme would. Since the override outlives a
 * single widget, the fixture lifts it after each test.
 */
#include "lib/widget/Appearance.h"
#include "lib/widget/LightAndDarkBitmap.h"
#include "lib/widget/TabBarButton.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

namespace {

using Quarn::Widget::OverrideAppearance;

class AppearanceTest : public testing::Test {
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "appearance"); }
    void TearDown() override {
        // Clears the override so that the next test does not inherit it.
        OverrideAppearance(std::nullopt);
        frame->Destroy();
        // Destroy() only queues a top window for deletion; idle processing carries it out.
        wxTheApp->ProcessIdle();
    }
    static void ChangeAppearance(wxWindow& window, bool dark) {
        // The override comes before the event, so a handler that asks for the appearance gets the
        // new one.
        OverrideAppearance(dark);
        wxSysColourChangedEvent event;
        event.SetEventObject(&window);
        window.ProcessWindowEvent(event);
    }
    static wxBitmapBundle Plain(const wxColour& colour) {
        wxImage image(8, 8);
        image.SetRGB(wxRect(0, 0, 8, 8), colour.Red(), colour.Green(), colour.Blue());
        return wxBitmapBundle(wxBitmap(image));
    }
    // One pixel is enough, because Plain() fills the whole image with a single colour.
    static wxColour Shown(const wxStaticBitmap& bitmap) {
        const wxImage image = bitmap.GetBitmap().ConvertToImage();
        return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    }

    wxFrame* frame = nullptr;
};

TEST_F(AppearanceTest, BitmapShowsTheBundleOfTheAppearanceAtOnceAndAfterEveryChange) {
    const wxColour light(250, 250, 250), dark(10, 10, 10);
    // Set before the bitmap is made, so the first check covers the constructor and not the event
    // handler.
    OverrideAppearance(true);
    auto* bitmap = new Quarn::Widget::CLightAndDarkBitmap(frame, Plain(light), Plain(dark));
    EXPECT_EQ(Shown(*bitmap), dark);
    ChangeAppearance(*bitmap, false);
    EXPECT_EQ(Shown(*bitmap), light);
    ChangeAppearance(*bitmap, true);
    EXPECT_EQ(Shown(*bitmap), dark);
}

TEST_F(AppearanceTest, InactiveTabsDrawInTheAppearancesForeground) {
    OverrideAppearance(false);
    auto* tab = new Quarn::Widget::CTabBarButton(frame, wxID_ANY, "Tab");
    EXPECT_EQ(tab->GetColors(0).m_text, wxColour(0, 0, 0));
    ChangeAppearance(*tab, true);
    EXPECT_TRUE(tab->IsDark());
    EXPECT_EQ(tab->GetColors(0).m_text, wxColour(255, 255, 255));
    EXPECT_EQ(tab->GetColors(2).m_background, wxColour(255, 255, 255, 56));
}

} // namespace
