#include "Src/Panel/Keyboard/DropTarget.h"
#include "Src/Panel/Keyboard/PnlKeyboard.h"
#include "Src/Panel/TopPanel.h"
#include "Src/Tab/Simple/SimpleControls.h"
#include "app/audio/ThumbCache.h"
#include "app/controls/Button.h"
#include "app/controls/CheckBox.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/controls/Text.h"
#include "lib/product/Product.h"
#include "lib/widget/StaticText.h"
#include "tests/Src/Tab/Simple/Page/PageFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/OutsideResize.h"
#include "tests/support/Screenshot.h"

#include <gtk/gtk.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

#include <string>
#include <utility>
#include <vector>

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

// Every line of the text, measured in the font, is as wide as the area at most, and all its lines
// are as tall as the area at most.
::testing::AssertionResult ShowsWhole(const wxFont& font, const wxString& text, const wxSize& area) {
    wxMemoryDC dc;
    dc.SetFont(font);
    int lines = 0;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        ++lines;
        if (const int width = dc.GetTextExtent(line).x; width > area.x)
            return ::testing::AssertionFailure() << '"' << line << "\" is " << width << " wide in " << area.x;
    }
    if (const int height = lines * dc.GetTextExtent("X").y; height > area.y)
        return ::testing::AssertionFailure() << lines << " lines need " << height << " in " << area.y;
    return ::testing::AssertionSuccess();
}

// The label's text in its drawn area.
::testing::AssertionResult ShowsWhole(const wxStaticText& label) {
    return ShowsWhole(label.GetFont(), label.GetLabelText(), label.GetClientSize());
}

TEST_F(PageSizeTest, TheStatusLineShowsItsLongestTextsWholeAtEveryLayout) {
    // The longest last, for the picture.
    const char* const texts[] = {
        "Not changed: the project is being generated.", "Not imported: the project is being generated.",
        "Transfer lost: the instrument was disconnected.", "Sent, not selected: instrument disconnected."};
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

// The window's sizes of the three layouts: the smallest, the default, and the largest the window
// takes, which every maximised window on a larger screen shows.
struct SLayout {
    wxSize window;
    CTabSimple::EUISize size;
    const char* name;
};
const SLayout kSmall{{1024, 720}, CTabSimple::kSizeSmall, "small"};
const SLayout kMedium{{1280, 900}, CTabSimple::kSizeMedium, "medium"};
const SLayout kLarge{{1440, 900}, CTabSimple::kSizeLarge, "large"};

// Where each control of the page is, in the order the page holds them.
struct SPlace {
    wxString name;
    bool shown;
    wxRect rect;
    bool operator==(const SPlace&) const = default;
};
using Places = std::vector<SPlace>;

// The page in a window of the program's sizes, with a menu bar as the program's window has.
class PageLayoutTest : public PageTest {
protected:
    VAudio::CThumbCache thumbs;
    void SetUp() override {
        PageTest::SetUp();
        auto* bar = new wxMenuBar;
        bar->Append(new wxMenu, "File");
        host->SetMenuBar(bar);
    }
    // A page made in a window of the layout's size, as at the program's start.
    void StartAt(const SLayout& layout) {
        if (page) {
            host->SetSizer(nullptr);
            page->Destroy();
            page = nullptr;
            wxTheApp->ProcessIdle();
        }
        host->SetSize(layout.window);
        TestSupport::RunEventsUntil([&] { return host->GetSize() == layout.window; });
        CreatePage();
        page->OnProjectOpen(Project());
        TestSupport::CPageRelay(*page).OnSynchronize(Project(), Project::CSync(Project::ESync::kAll));
        Deliver();
        Settle(layout);
    }
    void ResizeTo(const SLayout& layout) {
        host->SetSize(layout.window);
        Settle(layout);
    }
    // The window resized from outside the program, as a window manager or another X client does:
    // the toolkit hears of the new size in its configure event.
    void ResizeFromOutside(const SLayout& layout) {
        ASSERT_TRUE(TestSupport::ResizeFromOutside(*host, layout.window));
        Settle(layout);
    }
    // Waits until the page fills the window in the layout and its controls stay where they are.
    void Settle(const SLayout& layout) {
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
            return host->GetSize() == layout.window && page->GetSize() == host->GetClientSize() &&
                   page->GetUISize() == layout.size;
        })) << layout.name;
        Places before;
        for (int passes = 0; passes < 50 && (before.empty() || before != Where()); ++passes) {
            before = Where();
            TestSupport::RunEventPasses(3);
        }
    }
    Places Where() const {
        Places places;
        Collect(*page, places);
        return places;
    }
    void Collect(const wxWindow& parent, Places& places) const {
        for (const wxWindow* child : parent.GetChildren()) {
            wxRect rect = child->GetScreenRect();
            rect.Offset(-page->GetScreenPosition());
            // Where a hidden control lies shows nowhere.
            const bool shown = child->IsShownOnScreen();
            places.push_back({child->GetName(), shown, shown ? rect : wxRect()});
            Collect(*child, places);
        }
    }
    // The controls whose place differs between the two.
    static ::testing::AssertionResult SamePlaces(const Places& expected, const Places& actual) {
        if (expected.size() != actual.size())
            return ::testing::AssertionFailure() << expected.size() << " controls, now " << actual.size();
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        int differing = 0;
        for (size_t index = 0; index < expected.size(); ++index) {
            const SPlace& was = expected[index];
            const SPlace& is = actual[index];
            if (was == is)
                continue;
            if (differing++ == 0)
                result = ::testing::AssertionFailure();
            result << "\n"
                   << was.name << ": (" << was.rect.x << "," << was.rect.y << " " << was.rect.width << "x"
                   << was.rect.height << (was.shown ? "" : " hidden") << ") now (" << is.rect.x << ","
                   << is.rect.y << " " << is.rect.width << "x" << is.rect.height
                   << (is.shown ? "" : " hidden") << ")";
        }
        return result;
    }
    void Screenshot(const wxString& name) { EXPECT_FALSE(TestSupport::SaveScreenshot(*host, name).empty()); }
    // The size of the sample file whole, with its unit, inside the window and clear of its
    // neighbours, for each size: the widest in kilobytes, sizes of ten megabytes and more and the
    // largest an instrument holds, the widest last for the pictures.
    void ExpectSizeWhole(const char* where) {
        auto* text = Find<wxStaticText>("ID_TEXT_INSTR_SIZE");
        for (const uint32_t bytes : {1023999u, 10485760u, 56518246u, 2147483647u}) {
            Project().System_Set(Project::EParamSystem::vsmpSize, Project::SValue(bytes));
            TestSupport::CPageRelay(*page).OnSynchronize(Project(), Project::CSync(Project::ESync::kAll));
            TestSupport::RunEventPasses(3);
            const wxString shown = text->GetLabel();
            EXPECT_TRUE(shown == CTopPanel::S_GetSizeStr(bytes, CTopPanel::kLengthLong) ||
                        shown == CTopPanel::S_GetSizeStr(bytes, CTopPanel::kLengthShort))
                << shown << " " << where;
            EXPECT_TRUE(ShowsWhole(*text)) << where;
            wxRect drawn = text->GetScreenRect();
            drawn.Offset(-page->GetScreenPosition());
            EXPECT_TRUE(page->GetClientRect().Contains(drawn)) << shown << " " << where;
            for (const wxWindow* other : text->GetParent()->GetChildren()) {
                EXPECT_TRUE(other == text || !other->IsShownOnScreen() ||
                            !other->GetRect().Intersects(text->GetRect()))
                    << shown << " " << where << " over " << other->GetName();
            }
        }
    }
};

TEST_F(PageLayoutTest, ASizeGivesOneLayoutWhicheverSizeTheWindowCameFrom) {
    for (const SLayout* larger : {&kMedium, &kLarge}) {
        StartAt(*larger);
        const Places freshLarger = Where();
        StartAt(kSmall);
        const Places freshSmall = Where();
        ResizeTo(*larger);
        EXPECT_TRUE(SamePlaces(freshLarger, Where())) << "small to " << larger->name;
        Screenshot(wxString("simple_page_small_to_") + larger->name);
        ResizeTo(kSmall);
        EXPECT_TRUE(SamePlaces(freshSmall, Where())) << larger->name << " back to small";
        Screenshot(wxString("simple_page_") + larger->name + "_back_to_small");
    }
}

// The area a control draws its text in: a label its whole client area, a button its body within
// its one-pixel edge, a check box what lies right of its box.
wxSize TextArea(const wxWindow& control) {
    const wxSize size = control.GetClientSize();
    if (dynamic_cast<const CCheckBox*>(&control)) {
        const int side = size.y - 2;
        return wxSize(size.x - static_cast<int>(1.5 * side + 1), size.y);
    }
    if (dynamic_cast<const CButton*>(&control))
        return size - wxSize(2, 2);
    return size;
}

// The texts a control of the page shows, in the font it draws them in; the transfer button shows
// one of its four labels by the project's state.
std::vector<std::pair<wxString, wxFont>> Texts(const wxWindow& control) {
    if (const auto* label = dynamic_cast<const wxStaticText*>(&control))
        return {{label->GetLabelText(), label->GetFont()}};
    if (const auto* box = dynamic_cast<const CCheckBox*>(&control))
        return {{box->GetText(), box->GetWidgetFont()}};
    if (const auto* button = dynamic_cast<const CButton*>(&control)) {
        if (button->GetName() != "ID_BUTTON_SAMPLE_TRANSFER")
            return {{button->GetText(), button->GetWidgetFont()}};
        std::vector<std::pair<wxString, wxFont>> labels;
        for (const char* text : {CTabSimple::s_kSaveAndTransfer, CTabSimple::s_kGenerateAndTransfer,
                                 CTabSimple::s_kSave, CTabSimple::s_kGenerate})
            labels.emplace_back(text, button->GetWidgetFont());
        return labels;
    }
    if (const auto* caption = dynamic_cast<const CText*>(&control))
        return {{caption->GetText(), caption->GetWidgetFont()}};
    if (const auto* segment = dynamic_cast<const CButtonSegment2*>(&control))
        return {{segment->GetText(), segment->GetWidgetFont()}};
    return {};
}

// Every text of every shown control whole, the status line's aside (it ends in an ellipsis by
// design when a text is longer than its room; see the status tests).
void ExpectEveryTextWhole(const wxWindow& parent, const char* where) {
    for (const wxWindow* child : parent.GetChildren()) {
        if (!child->IsShownOnScreen())
            continue;
        if (child->GetName() != "ID_TEXT_STATUS") {
            for (const auto& [text, font] : Texts(*child)) {
                if (!text.empty()) {
                    EXPECT_TRUE(ShowsWhole(font, text, TextArea(*child))) << child->GetName() << " " << where;
                }
            }
        }
        ExpectEveryTextWhole(*child, where);
    }
}

// The widest text in kilobytes, rounded up to a thousand, and the free space of the instruments
// with the most memory, 512 MB and 2 GB, the widest last for the pictures.
const uint64_t kFreeSpaces[] = {1023999, uint64_t(512) << 20, uint64_t(2048) << 20};

// The free-space text whole, inside the window and clear of its neighbours, for each free space.
void ExpectFreeSpaceWhole(CTabSimple& page, const char* where) {
    auto* free = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("ID_TEXT_AVAILABLE_SPACE", &page));
    ASSERT_NE(free, nullptr);
    for (const uint64_t bytes : kFreeSpaces) {
        page.ShowFreeSpace(bytes);
        TestSupport::RunEventPasses(3);
        const wxString shown = free->GetLabel();
        EXPECT_TRUE(shown == CTabSimple::S_FreeSpaceText(bytes, true) ||
                    shown == CTabSimple::S_FreeSpaceText(bytes, false))
            << shown << " " << where;
        EXPECT_TRUE(ShowsWhole(*free)) << where;
        wxRect drawn = free->GetScreenRect();
        drawn.Offset(-page.GetScreenPosition());
        EXPECT_TRUE(page.GetClientRect().Contains(drawn)) << shown << " " << where;
        for (const wxWindow* other : free->GetParent()->GetChildren()) {
            EXPECT_TRUE(other == free || !other->IsShownOnScreen() ||
                        !other->GetRect().Intersects(free->GetRect()))
                << shown << " " << where << " over " << other->GetName();
        }
    }
}

TEST_F(PageLayoutTest, EveryTextIsWholeInEveryLayout) {
    for (const SLayout* layout : {&kSmall, &kMedium, &kLarge}) {
        StartAt(*layout);
        ExpectEveryTextWhole(*page, layout->name);
        ExpectFreeSpaceWhole(*page, layout->name);
        ExpectSizeWhole(layout->name);
        Screenshot(wxString("simple_page_free_space_") + layout->name);
        // Nothing of the page lies outside the window.
        EXPECT_LE(page->GetSizer()->CalcMin().x, page->GetClientSize().x) << layout->name;
        EXPECT_LE(page->GetSizer()->CalcMin().y, page->GetClientSize().y) << layout->name;
        Screenshot(wxString("simple_page_fresh_") + layout->name);
    }
    // The way a person goes: the program starts small and the window is maximised.
    StartAt(kSmall);
    ResizeTo(kLarge);
    ExpectEveryTextWhole(*page, "large after small");
    ExpectFreeSpaceWhole(*page, "large after small");
    ExpectSizeWhole("large after small");
    ResizeTo(kMedium);
    ExpectEveryTextWhole(*page, "medium after large");
    ExpectFreeSpaceWhole(*page, "medium after large");
    ExpectSizeWhole("medium after large");
}

// Windows of the widths at the layouts' thresholds and between them.
const SLayout kWidest1249{{1249, 900}, CTabSimple::kSizeSmall, "1249"};
const SLayout kBetween1300{{1300, 900}, CTabSimple::kSizeMedium, "1300"};
const SLayout kNarrowest1350{{1350, 900}, CTabSimple::kSizeLarge, "1350"};

TEST_F(PageLayoutTest, AOneStepChangeGivesThePageOfAFreshStartAtItsSize) {
    // A window manager's maximise and unmaximise, and a size another program sets, reach the page
    // as one step from any layout to any other.
    const std::pair<const SLayout*, const SLayout*> changes[] = {{&kSmall, &kLarge},
                                                                 {&kLarge, &kSmall},
                                                                 {&kWidest1249, &kNarrowest1350},
                                                                 {&kNarrowest1350, &kWidest1249},
                                                                 {&kBetween1300, &kSmall},
                                                                 {&kSmall, &kBetween1300}};
    for (const auto& [from, to] : changes) {
        StartAt(*to);
        const Places fresh = Where();
        StartAt(*from);
        ResizeFromOutside(*to);
        const std::string where = std::string(from->name) + " to " + to->name;
        EXPECT_TRUE(SamePlaces(fresh, Where())) << where;
        ExpectEveryTextWhole(*page, where.c_str());
        Screenshot(wxString("simple_page_step_") + from->name + "_to_" + to->name);
    }
}

// Connected, the instrument's name stays whole through each step into the small layout, and the
// page is that of a fresh start connected at its size.
TEST_F(PageLayoutTest, AOneStepChangeWhileConnectedKeepsTheInstrumentsNameWhole) {
    for (const SLayout* from : {&kLarge, &kNarrowest1350, &kBetween1300}) {
        StartAt(kSmall);
        page->OnUSBReady();
        Settle(kSmall);
        const Places fresh = Where();
        StartAt(*from);
        page->OnUSBReady();
        Settle(*from);
        ResizeFromOutside(kSmall);
        const std::string where = std::string(from->name) + " to small, connected";
        auto* connected = Find<wxStaticText>("ID_TEXT_CONNECTED");
        const wxString name = Quarn::Product::Get()->GetName();
        EXPECT_TRUE(connected->GetLabel() == name || connected->GetLabel() == "Connected to " + name)
            << connected->GetLabel() << " " << where;
        EXPECT_TRUE(ShowsWhole(*connected)) << where;
        EXPECT_TRUE(SamePlaces(fresh, Where())) << where;
        Screenshot(wxString("simple_page_connected_step_") + from->name + "_to_small");
    }
}

// Every shown control inside the window and its parent, and clear of its shown siblings.
void ExpectEveryControlApartInsideTheWindow(const wxWindow& page, const wxWindow& parent, const char* where) {
    std::vector<const wxWindow*> shown;
    for (const wxWindow* child : parent.GetChildren()) {
        if (child->IsShownOnScreen() && !child->GetRect().IsEmpty())
            shown.push_back(child);
    }
    for (const wxWindow* child : shown) {
        wxRect onPage = child->GetScreenRect();
        onPage.Offset(-page.GetScreenPosition());
        EXPECT_TRUE(page.GetClientRect().Contains(onPage))
            << child->GetName() << " leaves the window " << where;
        EXPECT_TRUE(wxRect(parent.GetClientSize()).Contains(child->GetRect()))
            << child->GetName() << " leaves " << parent.GetName() << " " << where;
        for (const wxWindow* other : shown) {
            EXPECT_TRUE(other <= child || !other->GetRect().Intersects(child->GetRect()))
                << child->GetName() << " over " << other->GetName() << " " << where;
        }
        ExpectEveryControlApartInsideTheWindow(page, *child, where);
    }
}

// The desktop's font is the test process's (VESK_TEST_DESKTOP_FONT, see docs/testing.md): in the
// default one and one or two steps larger, every text is whole and every control in its place.
TEST_F(PageLayoutTest, EveryControlIsWholeApartAndInsideTheWindowInTheDesktopFont) {
    const wxString font = wxNORMAL_FONT->GetNativeFontInfoUserDesc();
    for (const SLayout* layout : {&kSmall, &kMedium, &kLarge}) {
        StartAt(*layout);
        const wxString where = wxString(layout->name) + " in " + font;
        ExpectEveryTextWhole(*page, where.utf8_str());
        ExpectFreeSpaceWhole(*page, where.utf8_str());
        ExpectSizeWhole(where.utf8_str());
        ExpectEveryControlApartInsideTheWindow(*page, *page, where.utf8_str());
        Screenshot(wxString("simple_page_in_desktop_font_") + layout->name);
    }
}

TEST_F(PageLayoutTest, TheKeyboardIsWholeInsideTheWindowAtEverySize) {
    for (const SLayout* layout : {&kSmall, &kMedium, &kLarge}) {
        StartAt(*layout);
        CPnlKeyboard* keyboard = Find<CTopPanel>("ID_SIMPLE_KBD")->GetKeyboardPanel();
        ASSERT_NE(keyboard, nullptr);
        const wxRect window = page->GetClientRect();
        wxRect onPage = keyboard->GetScreenRect();
        onPage.Offset(-page->GetScreenPosition());
        EXPECT_TRUE(window.Contains(onPage)) << layout->name;
        // The white keys' outline runs along their bottom row, and the octave labels sit above it.
        const Kbd::CPainter& painter = keyboard->GetBase().GetPainter();
        const int bottom = painter.GetKeyDim(60).p[3].y;
        EXPECT_LT(bottom, keyboard->GetClientSize().y) << layout->name;
        EXPECT_GT(bottom, 0) << layout->name;
        Screenshot(wxString("simple_page_keyboard_") + layout->name);
    }
}

// Whether the toolkit draws the label's text cut short with an ellipsis.
bool DrawnEllipsized(wxStaticText& label) {
    return pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(label.GetHandle()))) != 0;
}

TEST_F(PageLayoutTest, ALongStatusTextStaysInItsRoomAndEndsInAnEllipsis) {
    const wxString longest = wxString(Kbd::CDropTarget::kRefusedText) + " " + Kbd::CDropTarget::kRefusedText;
    // The groups left and right of the status line's; the transfer button and size text below the
    // text move with it.
    const char* const neighbours[] = {"ID_BUTTON_MANAGE_VESK", "ID_TEXT_AVAILABLE_SPACE", "ID_TEXT_CONNECTED",
                                      "ID_CHECKBOX_DYNAMICS", "ID_TEXT_DYNAMICS"};
    for (const SLayout* layout : {&kSmall, &kMedium, &kLarge}) {
        StartAt(*layout);
        auto* status = Find<wxStaticText>("ID_TEXT_STATUS");
        const wxRect row = Find("ID_PANEL_INSTR")->GetScreenRect();
        std::vector<wxRect> places;
        for (const char* name : neighbours)
            places.push_back(Find(name)->GetScreenRect());
        for (const wxString& text : {wxString(Kbd::CDropTarget::kRefusedText), longest}) {
            CEventAppState refusal(kAppStateCnt, text);
            refusal.SetRefusal();
            page->GetEventHandler()->ProcessEvent(refusal);
            Settle(*layout);
            const wxString where = text.Left(24) + "... at " + layout->name;
            EXPECT_EQ(status->GetLabel(), text) << where;
            // The text takes no room the row lacks: the groups beside it stay where they were and
            // it covers none of them.
            const wxRect drawn = status->GetScreenRect();
            EXPECT_TRUE(row.Contains(drawn)) << where;
            for (size_t index = 0; index < places.size(); ++index) {
                EXPECT_EQ(Find(neighbours[index])->GetScreenRect(), places[index])
                    << where << ": " << neighbours[index];
            }
            for (const wxWindow* other : status->GetParent()->GetChildren()) {
                EXPECT_TRUE(other == status || !other->IsShownOnScreen() ||
                            !other->GetScreenRect().Intersects(drawn))
                    << where << " over " << other->GetName();
            }
            // Drawn whole where it fits, else cut with an ellipsis.
            const bool fits = status->GetTextExtent(text).x <= status->GetClientSize().x;
            EXPECT_EQ(DrawnEllipsized(*status), !fits) << where;
            if (text == longest) {
                EXPECT_FALSE(fits) << where;
            }
        }
        Screenshot(wxString("simple_page_long_status_") + layout->name);
    }
    // The text keeps to the room of a narrower window too.
    ResizeTo(kSmall);
    const wxRect drawn = Find("ID_TEXT_STATUS")->GetScreenRect();
    EXPECT_FALSE(Find("ID_BUTTON_MANAGE_VESK")->GetScreenRect().Intersects(drawn));
    EXPECT_LE(page->GetSizer()->CalcMin().x, page->GetClientSize().x);
    Screenshot("simple_page_long_status_large_to_small");
}

TEST_F(PageTest, SizeEventsBeforeTheControlsExistChooseNoLayout) {
    CTabSimple early;
    wxSizeEvent event(wxSize(1400, 800));
    early.HandleUISize(event);
    EXPECT_EQ(early.GetUISize(), CTabSimple::kSizeNone);
}

} // namespace
} // namespace SimplePage
