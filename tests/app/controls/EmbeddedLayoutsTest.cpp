/*
 * Checks that layouts compiled into the program load through the wxWidgets resource system and
 * create working controls. The resource object is global and outlives a test, so both tests end by
 * unloading labels.xrc.
 */
#include "app/controls/EmbeddedLayouts.h"
#include "lib/widget/StaticText.h"
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/TestWidget.h"

#include <wx/log.h>

std::span<const SEmbeddedFile> TestLayouts();
std::span<const SEmbeddedFile> BrokenLayouts();

namespace {

using EmbeddedLayoutsTest = ControlsFixture;

TEST_F(EmbeddedLayoutsTest, CompiledInLayoutsCreateTheirCustomClasses) {
    ASSERT_EQ(TestLayouts().size(), 1u);
    EXPECT_STREQ(TestLayouts()[0].m_name, "labels.xrc");
    ASSERT_TRUE(LoadEmbeddedLayouts(TestLayouts()));
    wxPanel* panel = wxXmlResource::Get()->LoadPanel(frame, "ID_LABELS");
    ASSERT_NE(panel, nullptr);
    auto* label = wxDynamicCast(panel->FindWindow(XRCID("ID_LABEL")), Quarn::Widget::CStaticText);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), "Embedded label");
    auto* widget = wxDynamicCast(panel->FindWindow(XRCID("ID_WIDGET")), CTestWidget);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->IsShown());
    wxXmlResource::Get()->Unload("labels.xrc");
}

TEST_F(EmbeddedLayoutsTest, ABrokenLayoutIsReportedAndTheOthersStillLoad) {
    // Discards log messages until the test ends, as a layout that cannot be read is logged as an
    // error.
    wxLogNull quiet;
    EXPECT_FALSE(LoadEmbeddedLayouts(BrokenLayouts()));
    // The false answer covers the list as a whole; the good layout in it is registered all the
    // same.
    EXPECT_NE(wxXmlResource::Get()->LoadPanel(frame, "ID_LABELS"), nullptr);
    wxXmlResource::Get()->Unload("labels.xrc");
}

} // namespace
