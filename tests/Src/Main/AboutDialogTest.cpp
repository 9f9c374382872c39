// The About box in the desktop's font (VESK_TEST_DESKTOP_FONT: the program runs again in Sans 13
// and Sans 14): the system versions stand in one column beside the names, and every line is whole
// without scrolling.
#include "Src/Main/AboutDialog.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/stattext.h>

#include <set>

namespace {

std::vector<CAboutDialog::SGroup> Groups() {
    // Nine products, used in all three groups, give 27 version texts. Their names begin with a
    // capital V, which keeps them apart from the versions in the test below.
    const std::vector<std::pair<wxString, wxString>> products = {
        {"Vesk Fenwy 7", "v1.00"}, {"Vesk Lumbra 3", "v2.02"}, {"Vesk Holmi 2", "v1.10"},
        {"Vesk Zenta 2", "v3.00"}, {"Vesk Korvo 3", "v1.04"},  {"Vesk Qorin 3", "v2.40"},
        {"Vesk Fenwy 3", "v1.12"}, {"Vesk Fenwy 4", "v1.50"},  {"Vesk Fenwy 5", "v4.00"}};
    return {{"- VSMP 4 Products -", products},
            {"- VSMP 3 Products -", products},
            {"- VSMP 2 Products -", products}};
}

TEST(AboutDialogTest, TheVersionsStandInAColumnAndEveryLineIsWhole) {
    CAboutDialog about(nullptr, "About Vesk Sample Editor",
                       "Vesk Sample Editor v4.00 build 1 [Linux].\n\nSupported Products:", Groups());
    about.Show();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return about.IsShownOnScreen(); }));
    // A few more passes let the layout settle before sizes and positions are read.
    TestSupport::RunEventPasses(5);
    std::set<int> versionColumn;
    int rows = 0;
    for (const wxWindow* child : about.GetChildren()) {
        const auto* text = dynamic_cast<const wxStaticText*>(child);
        if (!text)
            continue;
        // Measures the text in the control's own font; a control narrower than this would cut its
        // line.
        const wxSize extent = text->GetTextExtent(text->GetLabelText());
        EXPECT_GE(text->GetSize().x, extent.x) << text->GetLabelText();
        EXPECT_TRUE(wxRect(about.GetClientSize()).Contains(text->GetRect())) << text->GetLabelText();
        // The comparison is case-sensitive, so "v1.00" matches and "Vesk Fenwy 7" does not. The 27
        // versions and three "Min OS" headings make the 30 rows expected below.
        if (text->GetLabelText().StartsWith("v") || text->GetLabelText() == "Min OS") {
            // A set keeps equal positions once, so a single entry at the end means that all rows
            // share one left edge.
            versionColumn.insert(text->GetPosition().x);
            ++rows;
        }
    }
    EXPECT_EQ(rows, 30);
    EXPECT_EQ(versionColumn.size(), 1u) << "the versions line up";
    // The client area leaves out desktop panels, so the box has to fit the space that is really
    // free.
    const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(&about)).GetClientArea();
    EXPECT_LE(about.GetSize().y, screen.height) << "every line shows without scrolling";
    EXPECT_FALSE(TestSupport::SaveScreenshot(about, "about_box").empty());
}

} // namespace
