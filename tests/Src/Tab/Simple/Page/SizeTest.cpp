#include "Src/Tab/Simple/SimpleControls.h"
#include "app/audio/ThumbCache.h"
#include "app/controls/CheckBox.h"
#include "lib/widget/StaticText.h"
#include "tests/Src/Tab/Simple/Page/PageFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

namespace SimplePage {
namespace {

// The page over the fixture's project, synchronised as the view does once the project is open,
// so that the layouts are seen with the texts they show.
class PageSizeTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        CreatePage();
        page->OnProjectOpen(Project());
        TestSupport::CPageRelay(*page).OnSynchronize(Project(), Project::CSync(Project::ESync::kAll));
        Deliver();
    }
    VAudio::CThumbCache thumbs;
    // The page as wide as given, once its size event has been handled.
    void Widen(int width) {
        host->SetClientSize(width, 860);
        host->Layout();
        TestSupport::RunEventsUntil([this, width] { return page->GetSize().x == width; });
        Settle(60);
    }
};

TEST_F(PageSizeTest, TheWidthPicksTheLayoutAtItsThresholds) {
    struct SCase {
        int width;
        CTabSimple::EUISize size;
        bool logo;
        const char* monitor;
        int wavFile;
        int spin;
        const char* screenshot;
    };
    for (const SCase& row :
         {SCase{1249, CTabSimple::kSizeSmall, false, "THRESH", 150, 81, "simple_page_small"},
          SCase{1250, CTabSimple::kSizeMedium, false, "THRESHOLD", 230, 105, nullptr},
          SCase{1349, CTabSimple::kSizeMedium, false, "THRESHOLD", 230, 105, "simple_page_medium"},
          SCase{1350, CTabSimple::kSizeLarge, true, "THRESHOLD", 290, 125, "simple_page_large"}}) {
        Widen(row.width);
        EXPECT_EQ(page->GetUISize(), row.size) << row.width;
        EXPECT_EQ(Find("ID_BITMAP_LOGO")->IsShown(), row.logo) << row.width;
        EXPECT_EQ(Find<CCheckBox>("ID_TOGGLEBUTTON_MONITOR")->GetText(), row.monitor) << row.width;
        EXPECT_EQ(Find("ID_COMBO_WAVFILE")->GetSize().x, row.wavFile) << row.width;
        EXPECT_EQ(Find("ID_SPIN_SAMPLE_GAIN")->GetSize().x, row.spin) << row.width;
        // The size, free-space and connection texts are refitted to their new widths.
        for (const char* name : {"ID_TEXT_INSTR_SIZE", "ID_TEXT_AVAILABLE_SPACE", "ID_TEXT_CONNECTED"}) {
            const auto* text = Find<Quarn::Widget::CStaticText>(name);
            EXPECT_TRUE(TabSimple::S_Fits(*text, text->GetLabel())) << name << " " << row.width;
        }
        if (row.screenshot) {
            EXPECT_FALSE(TestSupport::SaveScreenshot(*host, row.screenshot).empty());
        }
    }
}

// Every line of the label's text is as wide as its drawn area at most, and all its lines are as
// tall as that area at most, measured with the label's own font.
::testing::AssertionResult ShowsWhole(const wxStaticText& label) {
    const wxSize area = label.GetClientSize();
    const wxSize text = label.GetTextExtent("X");
    int lines = 0;
    for (const wxString& line : wxSplit(label.GetLabelText(), '\n', '\0')) {
        ++lines;
        if (const int width = label.GetTextExtent(line).x; width > area.x)
            return ::testing::AssertionFailure() << '"' << line << "\" is " << width << " wide in " << area.x;
    }
    if (lines * text.y > area.y)
        return ::testing::AssertionFailure() << lines << " lines need " << lines * text.y << " in " << area.y;
    return ::testing::AssertionSuccess();
}

TEST_F(PageSizeTest, TheStatusLineShowsItsLongestTextsWholeAtEveryLayout) {
    // The longest last, for the picture.
    const char* const texts[] = {"Not changed: the project is being generated.",
                                 "Not imported: the project is being generated.",
                                 "Transfer lost: the instrument was disconnected."};
    auto* status = Find<Quarn::Widget::CStaticText>("ID_TEXT_STATUS");
    const wxWindow* transfer = Find("ID_BUTTON_SAMPLE_TRANSFER");
    for (const int width : {1024, 1249, 1300, 1350}) {
        Widen(width);
        for (const char* text : texts) {
            CEventAppState refusal(kAppStateCnt, text);
            refusal.SetRefusal();
            page->GetEventHandler()->ProcessEvent(refusal);
            Settle(30);
            EXPECT_EQ(status->GetLabelText(), text) << width;
            EXPECT_TRUE(ShowsWhole(*status)) << text << " at " << width;
            // The transfer button stays under the label, clear of it.
            EXPECT_GE(transfer->GetPosition().y, status->GetRect().GetBottom()) << text << " at " << width;
            for (const wxWindow* other : status->GetParent()->GetChildren()) {
                EXPECT_TRUE(other == status || !other->IsShown() ||
                            !other->GetRect().Intersects(status->GetRect()))
                    << text << " at " << width << " over " << other->GetName();
            }
        }
        if (width == 1024) {
            EXPECT_FALSE(TestSupport::SaveScreenshot(*host, "simple_page_status_1024").empty());
        }
    }
}

TEST_F(PageSizeTest, ALayoutIsAppliedOnlyWhenItChanges) {
    Widen(1300);
    ASSERT_EQ(page->GetUISize(), CTabSimple::kSizeMedium);
    auto* monitor = Find<CCheckBox>("ID_TOGGLEBUTTON_MONITOR");
    wxWindow* dynamics = Find("ID_CHECKBOX_DYNAMICS");
    const wxFont probe = wxFont(wxFontInfo(21));
    monitor->SetText("probe");
    dynamics->SetFont(probe);
    Widen(1320);
    EXPECT_EQ(monitor->GetText(), "probe");
    EXPECT_EQ(dynamics->GetFont(), probe);
    Widen(1200);
    EXPECT_EQ(monitor->GetText(), "THRESH");
    EXPECT_NE(dynamics->GetFont(), probe);
    EXPECT_EQ(Find("ID_TEXT_CTRL_CUSTOM")->GetSize(), wxSize(150, 23));
}

TEST_F(PageTest, SizeEventsBeforeTheControlsExistChooseNoLayout) {
    CTabSimple early;
    wxSizeEvent event(wxSize(1400, 800));
    early.HandleUISize(event);
    EXPECT_EQ(early.GetUISize(), CTabSimple::kSizeNone);
}

} // namespace
} // namespace SimplePage
