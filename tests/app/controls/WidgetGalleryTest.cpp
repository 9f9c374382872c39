/*
 * Fills a panel in the fixture's frame with widgets in several states, stacks them as rows in a
 * vertical sizer, and saves a picture of the frame. Appearance is judged by eye, so the one check
 * is that the screenshot came back with a path. Sizers must be attached and laid out before the
 * picture is taken, and the shared art provider is released after it.
 */
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/TestWidget.h"

#include "lib/widget/Button.h"
#include "lib/widget/LightAndDarkBitmap.h"
#include "lib/widget/StaticText.h"
#include "lib/widget/TabBarButton.h"
#include "lib/widget/art/ArtProvider.h"
#include "tests/support/Screenshot.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/wrapsizer.h>

namespace {

using WidgetGalleryTest = ControlsFixture;

// One of each widget in one window, kept as a picture for a person to look at.
TEST_F(WidgetGalleryTest, OneOfEachWidgetOnScreen) {
    // Raw new needs no delete here: the frame owns the panel, the panel owns its widgets, and the
    // nested sizers belong to the column, which SetSizer hands to the panel.
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(CSkin::GetColor(kColorSurface1));
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* widgets = new wxBoxSizer(wxHORIZONTAL);
    auto* plain = new CTestWidget;
    plain->CreateFromXML(panel, wxID_ANY, wxDefaultPosition, wxSize(60, 26), 0);
    auto* pressed = new CTestWidget;
    pressed->CreateFromXML(panel, wxID_ANY, wxDefaultPosition, wxSize(60, 26), 0);
    pressed->AnimateClick();
    auto* disabled = new CTestWidget;
    disabled->CreateFromXML(panel, wxID_ANY, wxDefaultPosition, wxSize(60, 26), 0);
    disabled->Enable(false);
    for (wxWindow* widget :
         {static_cast<wxWindow*>(plain), static_cast<wxWindow*>(pressed), static_cast<wxWindow*>(disabled)}) {
        widgets->Add(widget, 0, wxALL, 6);
    }
    column->Add(widgets);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new Quarn::Widget::CButton(panel, wxID_ANY, "Button", wxDefaultPosition, wxSize(90, 28)), 0,
                 wxALL, 6);
    auto* active =
        new Quarn::Widget::CTabBarButton(panel, wxID_ANY, "Active", wxDefaultPosition, wxSize(90, 28));
    active->SetActive(true);
    buttons->Add(active, 0, wxALL, 6);
    buttons->Add(new Quarn::Widget::CTabBarButton(panel, wxID_ANY, "Tab", wxDefaultPosition, wxSize(90, 28)),
                 0, wxALL, 6);
    column->Add(buttons);

    auto* texts = new wxBoxSizer(wxHORIZONTAL);
    auto* bold = new Quarn::Widget::CStaticText(panel, wxID_ANY, "Bold label");
    bold->SetBold(true);
    bold->SetForegroundColour(*wxWHITE);
    auto* large = new Quarn::Widget::CStaticText(panel, wxID_ANY, "Larger label");
    large->IncSize(4);
    large->SetForegroundColour(*wxWHITE);
    texts->Add(bold, 0, wxALL, 6);
    texts->Add(large, 0, wxALL, 6);
    Quarn::Art::CArtProvider* art = Quarn::Art::CArtProvider::S_Get();
    texts->Add(new Quarn::Widget::CLightAndDarkBitmap(panel, art->GetBitmapBundle32(Quarn::Art::kSample),
                                                      art->GetBitmapBundle32(Quarn::Art::kSynth)),
               0, wxALL, 6);
    column->Add(texts);

    auto* icons = new wxWrapSizer(wxHORIZONTAL);
    // The cast relies on the icon values running without gaps from 0 to kIconCount - 1.
    for (int icon = 0; icon < Quarn::Art::kIconCount; ++icon) {
        icons->Add(new wxStaticBitmap(panel, wxID_ANY, *art->GetBitmap32(Quarn::Art::EIcon(icon))), 0, wxALL,
                   3);
    }
    // wxEXPAND gives the wrap sizer the column's width, by which it decides where to break the
    // icons into rows.
    column->Add(icons, 0, wxEXPAND);
    panel->SetSizer(column);
    frame->SetClientSize(480, 320);
    frame->Layout();

    const wxString path = TestSupport::SaveScreenshot(*frame, "controls-gallery");
    EXPECT_FALSE(path.empty());
    // Comes last because the art pointer taken from S_Get serves the rows above until the picture
    // is saved.
    Quarn::Art::CArtProvider::S_Destroy();
}

} // namespace
