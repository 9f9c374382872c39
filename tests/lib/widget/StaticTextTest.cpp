/*
 * Checks how bold and size changes rebuild a static text's font, on a label in a frame that is
 * never shown.
 */
#include "lib/widget/StaticText.h"
#include "lib/widget/LightAndDarkBitmap.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

namespace {

TEST(CStaticText, BoldUsesTheSystemFaceAndSizeSteps) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "texts");
    auto* text = new Quarn::Widget::CStaticText(frame, wxID_ANY, "Label");
    wxFont font(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, false, "Serif");
    text->SetFont(font);
    // Only the size of the serif italic font set above survives: 12 points stay, face and slant do
    // not.
    text->SetBold(true);
    EXPECT_EQ(text->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(text->GetFont().GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_EQ(text->GetFont().GetPointSize(), 12);
    EXPECT_EQ(text->GetFont().GetFamily(), wxFONTFAMILY_SWISS);
    text->SetBold(false);
    EXPECT_EQ(text->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    // The step is signed: 12 - 2 = 10.
    text->IncSize(-2);
    EXPECT_EQ(text->GetFont().GetPointSize(), 10);
    EXPECT_EQ(text->GetName(), "staticText");
    EXPECT_NE(wxClassInfo::FindClass("CStaticText"), nullptr);
    frame->Destroy();
    // Destroy only queues the frame; idle processing deletes it.
    wxTheApp->ProcessIdle();
}

} // namespace
