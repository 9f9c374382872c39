/*
 * Drives the slider and the combo with simulated mouse, wheel and key input and checks values,
 * painted shapes and events. The fixture collects the events in one list: the base button's click
 * arrives during the input, while slider and choice events wait until DeliverQueued runs. Slider
 * tests paint first, because mouse positions are judged against the painted geometry. Combo tests
 * either answer the menu through an overridden ShowMenu or open the real GTK menu and steer it
 * with keys.
 */
#include "tests/app/controls/ButtonsFixture.h"
#include "tests/app/controls/DisplayLook.h"

#include "app/controls/Combo.h"
#include "app/controls/Slider.h"
#include "app/controls/skin/Colour.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace {

class SliderComboTest : public ButtonsFixture {
protected:
    // A slider painted at the given width, so its geometry is that of the screen.
    CSlider* MakeSlider(int maxValue, int width, int value = 0) {
        // The value is set before Record so that the painted handle already stands at it. At width
        // 120 the handle's centre runs from x 5 to x 115, 110 pixels for the whole range.
        auto* slider = new CSlider(maxValue);
        slider->CreateFromXML(frame, 4700, wxDefaultPosition, wxSize(width, 25), 0);
        slider->SetValue(value);
        Record(*slider, width, 25);
        return slider;
    }
    // A combo of the three sample formats.
    template <class T> T* MakeFormats() {
        // T is CCombo for the real menu or CTestCombo for the recorded one. The order of the texts
        // fixes the indices: WAV 0, AIFF 1, VSMP 2.
        auto* combo = Make<T>(wxSize(170, 25), 4800);
        wxArrayString texts;
        for (const char* text : {"WAV", "AIFF", "VSMP"}) {
            texts.Add(text);
        }
        combo->SetStrings(texts);
        return combo;
    }
};

TEST_F(SliderComboTest, ClickMovesTheValueToThePointerAndQueuesIt) {
    struct SCase {
        int maxValue;
        int x;
        int value;
    };
    // With a maximum of 100 a click at 60 gives (60 - 5) * 100 / 110 = 50, and 114 gives 99.09,
    // cut to 99. With a maximum of 10 the same 114 gives 9.9, cut to 9. Positions left of 5 or
    // right of 115 end at the limits.
    const SCase table[] = {{100, 4, 0},     {100, 5, 0},     {100, 60, 50}, {100, 114, 99},
                           {100, 115, 100}, {100, 200, 100}, {10, 115, 10}, {10, 114, 9}};
    for (const SCase& c : table) {
        // The handle starts at 30 %, away from every probe.
        CSlider* slider = MakeSlider(c.maxValue, 120, c.maxValue * 3 / 10);
        events.clear();
        Click(*slider, wxPoint(c.x, 12));
        EXPECT_EQ(slider->GetValue(), c.value) << c.maxValue << " " << c.x;
        EXPECT_EQ(events, (std::vector<SEvent>{{wxEVT_BUTTON, 4700, 0, ""}}));
        DeliverQueued();
        EXPECT_EQ(events,
                  (std::vector<SEvent>{{wxEVT_BUTTON, 4700, 0, ""}, {wxEVT_SLIDER, 4700, c.value, ""}}))
            << "the base's click comes at once, the slider's event when the loop runs";
        slider->Destroy();
    }
}

TEST_F(SliderComboTest, WheelStepsGrowWithTheTurn) {
    struct SCase {
        int from;
        int steps;
        int to;
    };
    // A negative turn raises the value and a positive one lowers it. Small turns move by one,
    // while a turn of 8 moves by 4, from 50 to 46. The rows 98 by -6 and 1 by 8 end at the limits,
    // and the event carries the value that was kept.
    const SCase table[] = {{98, -3, 99}, {98, -6, 100}, {50, 2, 49}, {50, 8, 46}, {1, 8, 0}};
    CSlider* slider = MakeSlider(100, 120);
    for (const SCase& c : table) {
        events.clear();
        slider->SetValue(c.from);
        TurnWheel(*slider, c.steps);
        DeliverQueued();
        EXPECT_EQ(slider->GetValue(), c.to) << c.from << " " << c.steps;
        EXPECT_EQ(events, (std::vector<SEvent>{{wxEVT_SLIDER, 4700, c.to, ""}}));
    }
    events.clear();
    slider->Enable(false);
    // The value is 0 after the last row, so this turn would raise it if the slider were enabled.
    TurnWheel(*slider, -3);
    DeliverQueued();
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderComboTest, SetterClampsAndQueuesNothing) {
    CSlider* slider = MakeSlider(100, 120);
    for (const auto& [given, kept] : {std::pair{-5, 0}, std::pair{40, 40}, std::pair{250, 100}}) {
        slider->SetValue(given);
        EXPECT_EQ(slider->GetValue(), kept);
    }
    DeliverQueued();
    EXPECT_TRUE(events.empty());
    // The centre for 50 is 5 + 50 * 110 / 100 = 60. The value is passed in, so the answer does not
    // depend on the slider itself, which stands at 100 here.
    EXPECT_EQ(slider->GetHandleX(50), 60);
}

TEST_F(SliderComboTest, OnlyAPressOnTheHandleDrags) {
    CSlider* slider = MakeSlider(100, 120);
    // At value 0 the handle is 9 pixels wide around its centre at 5, so it covers x 1 to 9.
    EXPECT_EQ(slider->GetHandleRect(), wxRect(1, 1, 9, 23));
    // Beside the handle: the value jumps, and moving on drags nothing even once repainted.
    SendMouse(*slider, wxEVT_LEFT_DOWN, wxPoint(60, 12), true);
    Record(*slider, 120, 25);
    SendMouse(*slider, wxEVT_MOTION, wxPoint(90, 12), true);
    SendMouse(*slider, wxEVT_LEFT_UP, wxPoint(90, 12));
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_FALSE(slider->IsDragging());

    // On the handle: the press keeps the value, the drag follows the pointer.
    SendMouse(*slider, wxEVT_LEFT_DOWN, wxPoint(60, 12), true);
    // After the repaint the handle covers x 56 to 64, so the same point that made the value jump
    // before now grabs it.
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(slider->GetValue(), 50);
    // Each 11 pixels are 10 units: 71 gives 60 and 82 gives 70. The point 300 lies far beyond the
    // track and stops at 100.
    for (int x : {71, 82, 300}) {
        SendMouse(*slider, wxEVT_MOTION, wxPoint(x, 12), true);
    }
    SendMouse(*slider, wxEVT_LEFT_UP, wxPoint(300, 12));
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(slider->GetValue(), 100);
    DeliverQueued();
    std::vector<int> values;
    for (const SEvent& event : events) {
        if (event.type == wxEVT_SLIDER) {
            values.push_back(event.value);
        }
    }
    // The queue keeps the changes in order: 50 from the jump, then one for each move of the drag.
    // The press on the handle and both releases add none.
    EXPECT_EQ(values, (std::vector<int>{50, 60, 70, 100}));
}

TEST_F(SliderComboTest, HandleLightsUpUnderThePointer) {
    CSlider* slider = MakeSlider(100, 120);
    SendMouse(*slider, wxEVT_MOTION, wxPoint(5, 12));
    // The highlight shows only in a new painting, so each mouse event here is followed by another
    // Record.
    const CRecordingPainter lit = Record(*slider, 120, 25);
    EXPECT_EQ(lit.Of("roundrect").back().brush.GetColour(), G_Brighter(slider->GetColors(0).m_outline, 1.2));
    SendMouse(*slider, wxEVT_LEAVE_WINDOW, wxPoint(5, 12));
    const CRecordingPainter plain = Record(*slider, 120, 25);
    EXPECT_EQ(plain.Of("roundrect").back().brush.GetColour(), slider->GetColors(0).m_outline);
    // Track: the empty wedge, the filled part up to the handle and the segment gaps.
    slider->SetValue(50);
    const CRecordingPainter half = Record(*slider, 120, 25);
    // The filled wedge ends at x 61, one pixel past the handle's centre at 60 and within the
    // handle's box from 56 to 64.
    EXPECT_EQ(half.Shapes("polygon"), (std::vector<std::string>{"polygon 5,13 115,7 115,18 5,13 +0,0 winding",
                                                                "polygon 5,13 61,16 61,10 5,13 +0,0"}));
    EXPECT_EQ(half.Shapes("line").size(), 12u);
    EXPECT_EQ(half.Shapes("roundrect"), std::vector<std::string>{"roundrect 56,1 9x23 r2"});
}

// A combo whose pop-up menu is answered by the test instead of a person.
class CTestCombo : public CCombo {
public:
    // Menu id to answer with; a negative one leaves the menu without a choice.
    int choose = -1;
    // One text per item: its id, the word checked if it is ticked, then its label.
    std::vector<std::string> shownItems;
    wxPoint shownAt;

protected:
    // Takes the place of the pop-up and its loop: it records the items and the position, then
    // sends the chosen id to the combo itself. All of this happens inside the click, so the new
    // selection is in place when Click returns.
    void ShowMenu(wxMenu& menu, const wxPoint& at) override {
        shownAt = at;
        for (wxMenuItem* item : menu.GetMenuItems()) {
            shownItems.push_back(std::to_string(item->GetId()) +
                                 (item->IsCheckable() && item->IsChecked() ? " checked " : " ") +
                                 item->GetItemLabelText().ToStdString());
        }
        if (choose >= 0) {
            wxCommandEvent chosen(wxEVT_MENU, choose);
            ProcessWindowEvent(chosen);
        }
    }
};

TEST_F(SliderComboTest, ComboClickShowsEveryEntryAndAChoiceQueuesItsIndex) {
    auto* combo = MakeFormats<CTestCombo>();
    combo->SetSelection(1);
    // Menu ids are kMenuIdFirst plus the index, so this picks entry 2, VSMP. It has to be set
    // before the click, because ShowMenu answers within it.
    combo->choose = CCombo::kMenuIdFirst + 2;
    Click(*combo);
    const std::string first = std::to_string(CCombo::kMenuIdFirst);
    EXPECT_EQ(
        combo->shownItems,
        (std::vector<std::string>{first + " WAV", std::to_string(CCombo::kMenuIdFirst + 1) + " checked AIFF",
                                  std::to_string(CCombo::kMenuIdFirst + 2) + " VSMP"}));
    // The combo is 25 pixels high, so the menu opens 4 pixels below its lower edge.
    EXPECT_EQ(combo->shownAt, wxPoint(0, 29));
    EXPECT_EQ(combo->GetSelection(), 2);
    DeliverQueued();
    EXPECT_EQ(events, (std::vector<SEvent>{{wxEVT_BUTTON, 4800, 0, ""}, {wxEVT_CHOICE, 4800, 2, ""}}));
    events.clear();
    // A selection set by code queues no event, unlike one picked from the menu.
    combo->SetSelection(0);
    DeliverQueued();
    EXPECT_TRUE(events.empty());
}

// The user clicks the combo and picks an entry of its menu with the keys: the menu runs as a loop
// the application owns, which the loop rule lets pass, and the choice comes as the combo's event.
TEST_F(SliderComboTest, TheUserPicksAnEntryFromTheCombosMenu) {
    auto* combo = MakeFormats<CCombo>();
    wxUIActionSimulator keys;
    bool opened = false;
    combo->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        event.Skip();
        opened = true;
        // The widget pointer is copied out because the event ends with this handler, while the
        // function passed to CallAfter runs later, from the loop the open menu keeps going.
        GtkWidget* menu = event.GetMenu()->m_menu;
        wxTheApp->CallAfter([&keys, menu] {
            // The keys go to the menu once the display has mapped it.
            EXPECT_TRUE(TestSupport::RunEventsUntil([menu] {
                GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(menu));
                return window && !(gdk_window_get_state(window) & GDK_WINDOW_STATE_WITHDRAWN);
            }));
            // The first Down reaches entry 0 and the second entry 1, which Return picks.
            for (const int key : {WXK_DOWN, WXK_DOWN, WXK_RETURN}) {
                keys.Char(key);
            }
        });
    });
    TestSupport::ClickAndWait(*combo);
    EXPECT_TRUE(opened) << "no menu";
    DeliverQueued();
    EXPECT_EQ(combo->GetSelection(), 1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), (SEvent{wxEVT_CHOICE, 4800, 1, ""}));
}

// GTK shows the stock shortcut of a stock id beside a menu entry with that id (wxID_OPEN: "Ctrl+O"):
// a list, however long, shows each entry's own text and nothing else.
TEST_F(SliderComboTest, EveryEntryOfAListLongerThanTheStockIdsShowsItsTextAlone) {
    auto* combo = Make<CCombo>(wxSize(170, 25), 4800);
    // In wxWidgets the stock ids run from 4999 to 5999, 1001 ids, so the list gets 1101 entries,
    // 100 more than that range holds.
    const int count = wxID_HIGHEST - wxID_LOWEST + 101;
    wxArrayString texts;
    for (int i = 0; i < count; ++i) {
        texts.Add(wxString::Format("Piano %d.wav", i));
    }
    combo->SetStrings(texts);
    combo->SetSelection(1);
    wxUIActionSimulator keys;
    // Faults are gathered instead of checked one by one, so a single run names each bad entry.
    std::vector<std::string> faults;
    // Counts the entries seen and is also the index the next one should have: a wrong order shows
    // up as a wrong text, a missing entry as a wrong count.
    int checked = 0;
    combo->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        event.Skip();
        GtkWidget* menu = event.GetMenu()->m_menu;
        wxTheApp->CallAfter([&, menu] {
            GdkWindow* window = nullptr;
            EXPECT_TRUE(TestSupport::RunEventsUntil([menu, &window] {
                window = gtk_widget_get_window(gtk_widget_get_toplevel(menu));
                return window && gdk_window_is_viewable(window);
            }));
            GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
            for (GList* item = items; item; item = item->next) {
                GtkWidget* entry = GTK_WIDGET(item->data);
                GtkWidget* label = gtk_bin_get_child(GTK_BIN(entry));
                // An entry without a child widget, such as a separator, reads as empty text and so
                // counts as a fault.
                const std::string text = label ? gtk_label_get_text(GTK_LABEL(label)) : "";
                const std::string expected = "Piano " + std::to_string(checked) + ".wav";
                GList* shortcuts = gtk_widget_list_accel_closures(entry);
                // A shortcut can show in two ways: as an accelerator bound to the entry, or as
                // text the label keeps width for.
                const bool hasShortcut =
                    shortcuts != nullptr || (GTK_IS_ACCEL_LABEL(label) &&
                                             gtk_accel_label_get_accel_width(GTK_ACCEL_LABEL(label)) > 0);
                // GTK hands over the list nodes but not what they point to, so only the nodes are
                // freed, here and for the items below.
                g_list_free(shortcuts);
                if (text != expected || hasShortcut) {
                    faults.push_back(expected + " reads \"" + text + "\"" +
                                     (hasShortcut ? " with a shortcut" : ""));
                }
                ++checked;
            }
            g_list_free(items);
            if (window) {
                TestSupport::SaveScreenshotImage(DisplayLook::Capture(window), "combo_long_list");
            }
            // Escape closes the menu without a choice, so the selection set before the click must
            // still be there.
            keys.Char(WXK_ESCAPE);
        });
    });
    TestSupport::ClickAndWait(*combo);
    EXPECT_EQ(checked, count);
    EXPECT_EQ(faults, std::vector<std::string>{});
    DeliverQueued();
    EXPECT_EQ(combo->GetSelection(), 1) << "closed without a choice";
}

TEST_F(SliderComboTest, ComboOwnsItsClientData) {
    // Counts its living objects through the shared counter, so alive tells at each point how many
    // the combo has not yet deleted.
    struct CTracked : wxClientData {
        explicit CTracked(int& alive) : m_alive(alive) { ++m_alive; }
        ~CTracked() override { --m_alive; }
        int& m_alive;
    };
    int alive = 0;
    auto* combo = Make<CCombo>(wxSize(170, 25));
    auto* first = new CTracked(alive);
    combo->Append("one", first);
    combo->Append("two", new CTracked(alive));
    combo->Append("three");
    EXPECT_EQ(combo->GetClientObject(0), first);
    // Entry 2 was appended without data and entry 7 does not exist; both give null.
    EXPECT_EQ(combo->GetClientObject(2), nullptr);
    EXPECT_EQ(combo->GetClientObject(7), nullptr);
    wxArrayString one;
    one.Add("only");
    // Entry 0 keeps its data although its text changes. The data of the dropped entry 1 is
    // deleted, which takes alive from 2 to 1.
    combo->SetStrings(one);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(combo->GetClientObject(0), first);
    combo->Clear();
    EXPECT_EQ(alive, 0);
    // An empty combo reports 0 too, so a selection of 0 does not prove that there is an entry.
    EXPECT_EQ(combo->GetSelection(), 0);
    combo->Append("again", new CTracked(alive));
    combo->Destroy();
    // Covers a deletion that the toolkit puts off until idle time.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(alive, 0);
}

} // namespace
