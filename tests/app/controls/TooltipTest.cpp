/*
 * Checks how a tooltip picks its help text, follows the pointer and opens popups, and how a driver
 * times this with a poll, a delay and a quiet timer. Pointer, mouse button, Alt key and
 * application state come from one scripted desktop shared by tooltip and driver, so a test sets
 * its fields and then asks for an update. The order matters: an update picks the item under the
 * pointer, and a display call then opens a popup for that item. Timers are not waited for; their
 * events go straight to the handlers. The driver tests extend the tooltip fixture and build the
 * driver on its tooltip and view.
 */
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/PointerPaths.h"
#include "tests/app/controls/ScriptedDesktop.h"

#include "app/controls/Tooltip.h"
#include "app/controls/TooltipDriver.h"
#include "app/controls/TooltipPopup.h"
#include "app/core/Registry.h"
#include "tests/support/Screenshot.h"

#include <wx/memconf.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include <map>
#include <string>
#include <vector>

namespace {

using TestSupport::CScriptedDesktop;
using Tooltip::CTooltip;
using Tooltip::CTooltipDriver;
using Tooltip::CToolTipPopup;

// A test sets id and correction before an update and can read asked afterwards to see which point
// was queried. The fixture has one for the keyboard and one for the graph, so the two can name
// different areas. Until a test sets id the answer is kAreaNone.
class CArea : public Tooltip::IHelpText {
public:
    int GetHelpTextId(const wxPoint& pos, wxPoint& offset) const override {
        asked = pos;
        offset = correction;
        return id;
    }
    int id = CTooltip::kAreaNone;
    wxPoint correction;
    // Mutable because GetHelpTextId is const in the interface but still has to note its argument.
    mutable wxPoint asked;
};

// The tooltip gets a pointer to this object in Init, so changing state changes the chosen texts
// without another Init.
class CRecord : public Tooltip::IRecordState {
public:
    int GetRecordState() const override { return state; }
    int state = 0;
};

// Runs the timer's handler at once, without an event loop or real time. The event takes its id
// from the timer, so the owner can tell its timers apart. The timer need not be running, and it is
// not stopped here as a real one-shot expiry would do; IsRunning afterwards therefore shows what
// the handler itself did.
void Fire(const wxTimer& timer, wxEvtHandler& owner) {
    wxTimerEvent event(const_cast<wxTimer&>(timer));
    owner.ProcessEvent(event);
}

class TooltipTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        frame->SetSize(wxSize(600, 400));
        view = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
        tooltip = std::make_unique<CTooltip>(&desktop);
        tooltip->Init(&keyboard, &graph, &record);
    }
    void TearDown() override {
        // The tooltip goes before the base fixture is torn down, because popups it may still list
        // were opened on view, a child of the base's frame.
        tooltip.reset();
        ControlsFixture::TearDown();
    }

    // XRCID gives the same number for the same name throughout the run, so the control carries the
    // identifier under which its help text is looked up. A null parent means view.
    wxWindow* Control(const char* name, wxPoint pos = wxPoint(20, 20), wxWindow* parent = nullptr) {
        return Window(XRCID(name), pos, parent);
    }
    wxWindow* Window(int id, wxPoint pos, wxWindow* parent = nullptr) {
        return new wxPanel(parent ? parent : view, id, pos, wxSize(60, 24));
    }
    // Puts the pointer a little further into window each time.
    void PointAt(wxWindow* window) {
        desktop.window = window;
        // The remainder is 0 to 19, so x lies 3 to 22 pixels inside a control 60 wide; the first
        // call gives 4. Two calls in a row on one window never give the same point, which matters
        // because Update returns false for a pointer that has not moved.
        desktop.mouse = window->GetScreenPosition() + wxPoint(3 + ++moves % 20, 3);
    }
    bool Update() {
        wxPoint pos;
        return tooltip->Update(pos);
    }
    // Gives null both for an index past the end and for a listed window of another type, so tests
    // assert on it before they use it.
    CToolTipPopup* Popup(std::size_t index = 0) const {
        const auto& popups = tooltip->GetPopups();
        return index < popups.size() ? dynamic_cast<CToolTipPopup*>(popups[index]) : nullptr;
    }

    // These four come before tooltip, which is given pointers to them: members are destroyed in
    // reverse order, so they outlive it.
    CScriptedDesktop desktop;
    CArea keyboard;
    CArea graph;
    CRecord record;
    wxPanel* view = nullptr;
    std::unique_ptr<CTooltip> tooltip;
    int moves = 0;
};

// Comparing UTF-8 bytes keeps literals with bullets and arrows out of the locale's conversion from
// narrow strings. The result owns its bytes, as the buffer from utf8_str is only temporary.
std::string Utf8(const wxString& text) {
    return std::string(text.utf8_str());
}

TEST_F(TooltipTest, HelpMapsHoldTheTextsAndTheirCopies) {
    EXPECT_EQ(tooltip->GetHelpMap().size(), 86u);
    EXPECT_EQ(tooltip->GetArmedMap().size(), 2u);
    EXPECT_EQ(tooltip->GetRecordingMap().size(), 2u);
    // Each pair names two entries that must read alike. 16020 is tied to 16019 and that to 16018,
    // so a new wording for one of these has to go into all three.
    const std::vector<std::pair<int, int>> copies = {
        {16002, 16001}, {16004, 16003},
        {16006, 16005}, {16008, 16009},
        {16019, 16018}, {16020, 16019},
        {16014, 16013}, {16012, 16011},
        {16016, 16015}, {XRCID("ID_BUTTON_LOOP_TUNE_PLUS"), XRCID("ID_BUTTON_LOOP_TUNE_MINUS")},
    };
    for (const auto& [copy, original] : copies) {
        EXPECT_EQ(tooltip->GetHelpText(copy), tooltip->GetHelpText(original)) << copy;
    }
    const std::vector<std::pair<int, std::string>> texts = {
        {16003, "Stop Marker\n• Move Audio Stop Position (Mouse Drag)\n• Move and Override Snap to Phase "
                "(Alt + Mouse "
                "Drag)"},
        {16021, "Import Warning\nCollision Detected"},
        {16025, "Import Warning\nPitch Detection Failed"},
        {16023,
         "Samples\nChoose the Active Sample for this Zone\n\n• Show Sample Context Menu (Right Click)\n• "
         "Select Multiple (Shift/Ctrl + Mouse Click)\n• Clear Selection (Mouse Click outside Sample "
         "Button)\n• "
         "Change Sample Focus (◀ / ▶)"},
        {XRCID("ID_VUMETER_V"), "Input Level Monitor\n• Monitor Input\n• Adjust Record Start Threshold\n"},
        {XRCID("ID_SPIN_ROOT_KEY"),
         "Root Key\nSelect Root Key for Sample\n\n• Show Root Key Context Menu (Right Click)"},
        {XRCID("ID_BUTTON_SAMPLE_TRANSFER"),
         "Save and Transfer (Ctrl+T) \nSave and Transfer Instrument to Vesk"},
        {CTooltip::kAreaPlotEmpty, ""},
        {CTooltip::kAreaNone, ""},
    };
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(Utf8(tooltip->GetHelpText(id)), text) << id;
    }
    for (const char* spin :
         {"ID_SPIN_SAMPLE_GAIN", "ID_SPIN_SIMPLE_DETUNE", "ID_SPIN_FADEOUT", "ID_BUTTON3_LOOP_XFADE",
          "ID_SPIN_LOOP_XFADE", "ID_SPIN_MULTI_NOTESTART", "ID_COMBO_INTERVAL"}) {
        // Only the tail is checked: the last line of each of these texts is followed by an empty
        // one.
        EXPECT_TRUE(tooltip->GetHelpText(XRCID(spin)).EndsWith("\n\n")) << spin;
    }
}

TEST_F(TooltipTest, TheHelpNamesTheKeysOfThisKeyboard) {
    // What a Mac keyboard calls its modifiers, in symbols and in words.
    const char* const macKeys[] = {"⌘", "⌥", "⇧", "⌃", "Cmd", "Command", "Option"};
    // All three maps are searched, since the armed and recording texts replace the usual ones in
    // some record states. The search is for a case-sensitive part of a word, so a help text
    // containing "Options" would fail as well.
    for (const auto* map : {&tooltip->GetHelpMap(), &tooltip->GetArmedMap(), &tooltip->GetRecordingMap()}) {
        for (const auto& [id, text] : *map) {
            for (const char* key : macKeys) {
                EXPECT_EQ(Utf8(text).find(key), std::string::npos)
                    << id << " names " << key << ": " << Utf8(text);
            }
        }
    }
    // The modifiers as the mouse handlers read them: Ctrl, Shift and Alt.
    const std::vector<std::pair<int, std::string>> named = {
        {XRCID("ID_TOOL_BUTTON_NEW"), "New Project (Ctrl + N)"},
        {XRCID("ID_BUTTON_SAMPLE_TRANSFER"), "Save and Transfer (Ctrl+T)"},
        {CTooltip::kAreaWaveform, "Vertical Zoom (Mouse Drag / Alt + Mouse Wheel)"},
        {CTooltip::kAreaWaveform, "Make Selection (Shift + Mouse Drag)"},
        {CTooltip::kAreaRootKey, "Copy (Alt + Mouse Drag)"},
        {CTooltip::kAreaRootKey, "Change Zone Focus (▲ / ▼) or (Ctrl+◀ / Ctrl+▶)"},
        {CTooltip::kAreaZoneBoundary, "Detach from adjacent Zone (Alt + Mouse Drag)"},
        {CTooltip::kAreaSamples, "Select Multiple (Shift/Ctrl + Mouse Click)"},
    };
    // The words may stand anywhere in the text, which lets several rows test different lines of
    // one entry.
    for (const auto& [id, words] : named) {
        EXPECT_NE(Utf8(tooltip->GetHelpText(id)).find(words), std::string::npos) << id << ": " << words;
    }
    keyboard.id = CTooltip::kAreaRootKey;
    PointAt(Control("ID_CPNLKEYBOARD", wxPoint(20, 100)));
    ASSERT_TRUE(Update());
    // DisplayPopup takes the popup's lifetime in milliseconds, the parent window and the vertical
    // limit that decides whether it opens above or below. It shows the item chosen by the last
    // Update, hence the assertion on that call first.
    tooltip->DisplayPopup(20000, view, 0);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(TestSupport::SaveScreenshot(*Popup(), "tooltip_root_key_modifiers").empty());
}

TEST_F(TooltipTest, TheRecordStateChoosesTheTexts) {
    struct SCase {
        const char* control;
        int state;
        std::string label;
    };
    const std::vector<SCase> cases = {
        {"ID_BUTTON_PLAYSIMPLE", 0, "Play (Space)"},
        {"ID_BUTTON_PLAYSIMPLE", 1, "Abort Record (ESC)"},
        {"ID_BUTTON_PLAYSIMPLE", 2, "Stop Recording (Space)"},
        {"ID_BUTTON_RECORD", 0, "Record (Ctrl + R)"},
        {"ID_BUTTON_RECORD", 1, "Start Recording (Space)"},
        {"ID_BUTTON_RECORD", 2, "Stop Recording (Space)"},
        {"ID_SLIDER_VOLUME", 1, "Playback Volume"},
        {"ID_SLIDER_VOLUME", 2, "Playback Volume"},
    };
    // Play and record change their label with the state, while the volume slider reads the same in
    // states 1 and 2.
    for (const SCase& c : cases) {
        record.state = c.state;
        const wxString text = tooltip->GetHelpText(XRCID(c.control));
        // The label is the part before the first newline; a text without a newline counts as a
        // label as a whole.
        EXPECT_EQ(Utf8(text.BeforeFirst('\n')), c.label) << c.control << " in state " << c.state;
    }
    record.state = 2;
    EXPECT_EQ(Utf8(tooltip->GetHelpText(XRCID("ID_BUTTON_RECORD"))),
              "Stop Recording (Space)\nStop Recording and Import Audio to Project\n");
}

TEST_F(TooltipTest, UpdateFollowsThePointerFromItemToItem) {
    wxWindow* play = Control("ID_BUTTON_PLAYSIMPLE", wxPoint(20, 20));
    wxWindow* xfadeButton = Control("ID_BUTTON3_LOOP_XFADE", wxPoint(100, 20));
    wxWindow* xfadeSpin = Control("ID_SPIN_LOOP_XFADE", wxPoint(180, 20));

    PointAt(play);
    EXPECT_TRUE(Update());
    EXPECT_EQ(tooltip->GetTextLabel(), "Play (Space)");
    EXPECT_EQ(tooltip->GetText(), "Play Audio File from Start Marker");
    EXPECT_EQ(tooltip->GetAnchor(), play->GetScreenPosition());
    EXPECT_EQ(tooltip->GetItemRect(), play->GetScreenRect());
    // Two different reasons give false here: first the pointer stands still, then it moves but
    // stays on the same control.
    EXPECT_FALSE(Update()) << "the pointer did not move";
    PointAt(play);
    EXPECT_FALSE(Update()) << "still the same item";

    // Same text, another identifier: still a change.
    PointAt(xfadeButton);
    EXPECT_TRUE(Update());
    PointAt(xfadeSpin);
    EXPECT_TRUE(Update());
    EXPECT_EQ(tooltip->GetTextLabel(), "X-Fade");

    // The option key freezes the state until it is released.
    desktop.alt = true;
    PointAt(play);
    EXPECT_FALSE(Update());
    PointAt(xfadeButton);
    EXPECT_FALSE(Update());
    EXPECT_EQ(tooltip->GetCurrentId(), XRCID("ID_SPIN_LOOP_XFADE"));
    desktop.alt = false;
    // The pointer was last moved while Alt was down, and this Update still reports a change.
    // Updates made under Alt must therefore not count the position as seen, or the new item would
    // be missed until the next movement.
    EXPECT_TRUE(Update());
    EXPECT_EQ(tooltip->GetCurrentId(), XRCID("ID_BUTTON3_LOOP_XFADE"));

    // Nothing changes while the left button is down.
    desktop.leftDown = true;
    PointAt(play);
    EXPECT_FALSE(Update());
    EXPECT_EQ(tooltip->GetCurrentId(), XRCID("ID_BUTTON3_LOOP_XFADE"));

    desktop.leftDown = false;
    desktop.window = nullptr;
    // The mouse moves as well, so that false comes from the missing window and not from a pointer
    // standing still.
    desktop.mouse += wxPoint(1, 1);
    EXPECT_FALSE(Update()) << "no window under the pointer";
}

TEST_F(TooltipTest, AreasOfTheKeyboardTheGraphTheMeterAndSegmentsResolveAsTheirOwners) {
    wxWindow* keys = Control("ID_CPNLKEYBOARD", wxPoint(20, 100));
    keyboard.id = CTooltip::kAreaRootKey;
    keyboard.correction = wxPoint(0, 7);
    PointAt(keys);
    ASSERT_TRUE(Update());
    // The area is queried with the mouse position in screen coordinates, not relative to the
    // panel.
    EXPECT_EQ(keyboard.asked, desktop.mouse);
    EXPECT_EQ(tooltip->GetTextLabel(), "Root Key");
    // The correction is added to the panel's own corner, for the anchor and the item rectangle
    // alike, so both lie 7 pixels below it.
    EXPECT_EQ(tooltip->GetAnchor(), keys->GetScreenPosition() + wxPoint(0, 7));
    EXPECT_EQ(tooltip->GetItemRect().GetPosition(), keys->GetScreenPosition() + wxPoint(0, 7));

    // A window with identifier 0 gets its help from graph, so changing graph.id changes the item
    // although the window stays the same.
    wxWindow* plot = Window(0, wxPoint(100, 100));
    graph.id = CTooltip::kAreaLoopRegion;
    PointAt(plot);
    ASSERT_TRUE(Update());
    EXPECT_EQ(tooltip->GetTextLabel(), "Loop Region");
    graph.id = CTooltip::kAreaPlotEmpty;
    PointAt(plot);
    // An area with an empty text still counts as a change of item; it just leaves the label empty.
    ASSERT_TRUE(Update());
    EXPECT_EQ(tooltip->GetTextLabel(), "");

    auto* meterBox = new wxPanel(view, wxID_ANY, wxPoint(300, 50), wxSize(100, 300));
    wxWindow* meter = Control("ID_VUMETER_V", wxPoint(5, 5), meterBox);
    PointAt(meter);
    ASSERT_TRUE(Update());
    // The meter differs from other controls: its anchor is the pointer itself, and its item
    // rectangle is that of the parent box.
    EXPECT_EQ(tooltip->GetAnchor(), desktop.mouse);
    EXPECT_EQ(tooltip->GetItemRect(), meterBox->GetScreenRect());

    wxWindow* segmented = Control("ID_BUTTON3_LOOP_XFADE", wxPoint(420, 20));
    wxWindow* segment = Window(30511, wxPoint(0, 0), segmented);
    PointAt(segment);
    ASSERT_TRUE(Update());
    // The child has an identifier of its own, yet the item reported is the parent, and so is the
    // anchor. All segments of one button thus share one help text.
    EXPECT_EQ(tooltip->GetCurrentId(), XRCID("ID_BUTTON3_LOOP_XFADE"));
    EXPECT_EQ(tooltip->GetAnchor(), segmented->GetScreenPosition());

    // Without a keyboard panel the keyboard has no help.
    tooltip->Init(nullptr, &graph, &record);
    PointAt(keys);
    ASSERT_TRUE(Update());
    EXPECT_EQ(tooltip->GetCurrentId(), CTooltip::kAreaNone);
    EXPECT_TRUE(tooltip->GetTextLabel().empty());
}

TEST_F(TooltipTest, ForcedIdentifiersAndTheirIcon) {
    for (int id : {16021, 16022, 16024, 16025, 16023, 16001, 0}) {
        tooltip->SetForcedHelpText(id);
        // 16023 lies inside the range 16021 to 16025 but is an ordinary help text, so a plain
        // range test would wrongly treat it as forced.
        EXPECT_EQ(tooltip->IsForcedText(), id != 16023 && id >= 16021 && id <= 16025) << id;
    }
    wxWindow* plot = Window(0, wxPoint(100, 100));
    graph.id = CTooltip::kForcedPitchFailed;
    PointAt(plot);
    ASSERT_TRUE(Update());
    // The loop above ended with 0, which is not forced, so it is Update that turns the forced
    // state on here from the identifier the graph reports.
    EXPECT_TRUE(tooltip->IsForcedText());
    tooltip->DisplayPopup(20000, view, 0);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->GetIconName(), "ICO Status Changes.png");
    EXPECT_EQ(Popup()->GetTitle(), "Import Warning");
    // The title is the first line of the text, and the message keeps a newline in front of the
    // rest.
    EXPECT_EQ(Popup()->GetMessage(), "\nPitch Detection Failed");

    graph.id = CTooltip::kAreaWaveform;
    PointAt(plot);
    ASSERT_TRUE(Update());
    // Update itself removes the popup when the item changes; there is no call to HideToolTips in
    // between.
    EXPECT_TRUE(tooltip->GetPopups().empty()) << "a new item hides the popup";
    EXPECT_FALSE(tooltip->IsForcedText());
    tooltip->DisplayPopup(20000, view, 0);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->GetIconName(), "ICO Light Off.png");
}

TEST_F(TooltipTest, PopupsOpenBelowItemsAboveTheLimitAndPointFromTheNearerSide) {
    struct SCase {
        wxPoint at;
        int limit;
        wxTipKind kind;
    };
    const std::vector<SCase> cases = {
        {{20, 20}, 100, wxTipKind_TopLeft},
        {{400, 20}, 100, wxTipKind_TopRight},
        {{20, 200}, 100, wxTipKind_BottomLeft},
        {{400, 200}, 100, wxTipKind_BottomRight},
    };
    // Neighbouring rows use different identifiers so that each Update sees a new item. With one
    // name throughout, Update would return false and the popup of the row before would still be
    // listed.
    const char* names[] = {"ID_BUTTON_PLAYSIMPLE", "ID_BUTTON_RECORD"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SCase& c = cases[i];
        wxWindow* control = Control(names[i % 2], c.at);
        PointAt(control);
        ASSERT_TRUE(Update());
        tooltip->DisplayPopup(20000, view, c.limit);
        ASSERT_EQ(tooltip->GetPopups().size(), 1u);
        EXPECT_EQ(Popup()->GetTipKind(), c.kind) << i;
        const wxPoint mouse = view->ScreenToClient(desktop.mouse);
        // The comparison relies on wxTipKind listing its top kinds before its bottom ones. A tip
        // at the top means the popup hangs below the item: the first row gives 20 + 24 + 5 = 49,
        // five pixels under the control. The third gives 200 - 5 = 195, five pixels above it. The
        // x of the target is the pointer's.
        const int y = c.kind <= wxTipKind_TopRight ? c.at.y + 24 + 5 : c.at.y - 5;
        EXPECT_EQ(Popup()->GetTarget(), view->ClientToScreen(wxPoint(mouse.x, y))) << i;
        if (i == 0) {
            TestSupport::SaveScreenshot(*Popup(), "tooltip_popup");
        }
    }
}

TEST_F(TooltipTest, PopupsRegisterAndLeaveOnHideAndTimeoutAndATimeoutMakesTheNextUpdateLookAgain) {
    wxWindow* play = Control("ID_BUTTON_PLAYSIMPLE", wxPoint(20, 20));
    // This local hides the fixture's member of the same name for the rest of the test.
    wxWindow* record = Control("ID_BUTTON_RECORD", wxPoint(120, 20));
    PointAt(play);
    ASSERT_TRUE(Update());
    tooltip->DisplayPopup(20000, view, 0);
    // A second call adds a popup and does not replace the first, so HideToolTips has to clear the
    // whole list.
    tooltip->DisplayPopup(20000, view, 0);
    ASSERT_EQ(tooltip->GetPopups().size(), 2u);
    EXPECT_EQ(Popup()->GetTimer().GetInterval(), 20000);
    EXPECT_TRUE(Popup()->GetTimer().IsOneShot());
    tooltip->HideToolTips();
    EXPECT_TRUE(tooltip->GetPopups().empty());

    tooltip->DisplayPopup(20000, view, 0);
    CToolTipPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    Fire(popup->GetTimer(), *popup);
    EXPECT_TRUE(tooltip->GetPopups().empty());
    // Unmoved, the same item: nothing new.
    EXPECT_FALSE(Update());
    // The pointer has not moved, but the popup's end made the update look again.
    tooltip->DisplayPopup(20000, view, 0);
    Fire(Popup()->GetTimer(), *Popup());
    // Only the window changes and the mouse stays put. Update would normally stop at the unmoved
    // pointer, so true shows that the expired popup made it look again; the false two lines
    // further on shows this works once.
    desktop.window = record;
    EXPECT_TRUE(Update());
    EXPECT_EQ(Utf8(tooltip->GetTextLabel()), "Record (Ctrl + R)");
    EXPECT_FALSE(Update());

    // Entries without a message show nothing.
    graph.id = CTooltip::kAreaNone;
    PointAt(Window(0, wxPoint(200, 100)));
    ASSERT_TRUE(Update());
    tooltip->DisplayPopup(20000, view, 0);
    // A null parent gives no popup either, and the call must simply return.
    tooltip->DisplayPopup(20000, nullptr, 0);
    EXPECT_TRUE(tooltip->GetPopups().empty());
}

TEST_F(TooltipTest, MissingIconFilesGiveAnEmptyIcon) {
    // Despite its name the function returns an image object, not a path. A file that cannot be
    // found gives one that is not Ok.
    EXPECT_FALSE(Tooltip::S_GetPngResourcePath("/no/such/folder/ICO Nowhere.png").IsOk());
}

class TooltipDriverTest : public TooltipTest {
protected:
    void SetUp() override {
        // The base goes first because the driver is built on the tooltip and view it creates;
        // TearDown runs the other way, so the driver never outlives them.
        TooltipTest::SetUp();
        registry.SetToolTipEnable(true);
        driver = std::make_unique<CTooltipDriver>(*tooltip, *view, &desktop);
        driver->UseRegistry(&registry);
        driver->AllowDialog("multi_import");
        // With a limit of 0 the controls at y 60 lie beyond it, so their popups open above them.
        driver->SetVerticalLimit([] { return 0; });
        play = Control("ID_BUTTON_PLAYSIMPLE", wxPoint(20, 60));
        recordButton = Control("ID_BUTTON_RECORD", wxPoint(120, 60));
    }
    void TearDown() override {
        driver.reset();
        TooltipTest::TearDown();
    }
    void Poll() { Fire(driver->GetPollTimer(), *driver); }
    void Delay() { Fire(driver->GetDelayTimer(), *driver); }
    // The event carries just its type. Where the pointer is remains a matter for desktop.
    void Mouse(wxEventType type) {
        wxMouseEvent event(type);
        driver->OnMouseEvent(event);
    }
    // The pointer comes to rest on window: the poll arms the delay, which opens a popup.
    void RestOn(wxWindow* window) {
        PointAt(window);
        Poll();
        // A failed assertion leaves only this helper, not the calling test, so callers check the
        // popups themselves afterwards.
        ASSERT_TRUE(driver->GetDelayTimer().IsRunning());
        Delay();
    }

    // config has to be declared before registry, which is constructed from it.
    wxMemoryConfig config;
    CRegistry registry{config};
    std::unique_ptr<CTooltipDriver> driver;
    wxWindow* play = nullptr;
    wxWindow* recordButton = nullptr;
};

TEST_F(TooltipDriverTest, APollArmsTheDelayWhoseEndOpensThePopup) {
    driver->Start();
    ASSERT_TRUE(driver->GetPollTimer().IsRunning());
    EXPECT_EQ(driver->GetPollTimer().GetInterval(), 150);
    EXPECT_FALSE(driver->GetPollTimer().IsOneShot());

    PointAt(play);
    Poll();
    ASSERT_TRUE(driver->GetDelayTimer().IsRunning());
    // In running time a rest is noticed within one poll of 150 ms and the popup follows 250 ms
    // later, so after about 400 ms at the latest.
    EXPECT_EQ(driver->GetDelayTimer().GetInterval(), 250);
    EXPECT_TRUE(driver->GetDelayTimer().IsOneShot());
    EXPECT_TRUE(tooltip->GetPopups().empty());
    Delay();
    ASSERT_EQ(tooltip->GetPopups().size(), 1u);
    EXPECT_EQ(Popup()->GetTitle(), "Play (Space)");
    EXPECT_EQ(Popup()->GetTimer().GetInterval(), 20000);

    // The popup stays while the pointer rests on its item.
    Poll();
    EXPECT_EQ(tooltip->GetPopups().size(), 1u);
    // The finished delay must not start again for an item already shown, or popups would pile up
    // on it.
    EXPECT_FALSE(driver->GetDelayTimer().IsRunning());
    // Another item hides it and arms again.
    PointAt(recordButton);
    Poll();
    EXPECT_TRUE(tooltip->GetPopups().empty());
    EXPECT_TRUE(driver->GetDelayTimer().IsRunning());

    // The delay is still running from the poll above, so this proves that Stop ends both timers.
    driver->Stop();
    EXPECT_FALSE(driver->GetPollTimer().IsRunning());
    EXPECT_FALSE(driver->GetDelayTimer().IsRunning());
}

// A pointer that moved on after the poll that armed the delay gets no popup when the delay ends
// first: the popup would show the old item's help at the new place. The next poll chooses again.
TEST_F(TooltipDriverTest, ADelayThatEndsAfterThePointerMovedOpensNothingUntilThePollLooksAgain) {
    PointAt(play);
    Poll();
    ASSERT_TRUE(driver->GetDelayTimer().IsRunning());
    PointAt(recordButton);
    // No poll has run since the pointer moved, so the tooltip's current item is still play when
    // the delay ends.
    Delay();
    EXPECT_TRUE(tooltip->GetPopups().empty());
    RestOn(recordButton);
    ASSERT_EQ(tooltip->GetPopups().size(), 1u);
    EXPECT_TRUE(Popup()->GetTitle().StartsWith("Record")) << Popup()->GetTitle();
}

// However the pointer came to rest on a control, the help opens once the delay after its rest ends.
TEST_F(TooltipDriverTest, HelpOpensAfterTheDelayHoweverThePointerCameToRest) {
    // A path names its controls by index, so both arrays must stay in the same order.
    const wxWindow* const controls[] = {play, recordButton};
    const char* const titles[] = {"Play (Space)", "Record"};
    for (const TestSupport::SPointerPath& path : TestSupport::PointerPaths()) {
        // From outside the program's windows.
        desktop.window = nullptr;
        driver->Dismiss();
        // The rig's members are filled by position, so the lambdas must keep this order. The
        // second one moves the mouse by a pixel without changing the window under it.
        const TestSupport::SPointerRig rig{
            [&](int control) { PointAt(const_cast<wxWindow*>(controls[control])); },
            [&] { desktop.mouse += wxPoint(1, 1); }, [&] { Poll(); }, [&] { Delay(); },
            [&] { return driver->GetDelayTimer().IsRunning(); }};
        EXPECT_TRUE(TestSupport::TakeAndRest(path, rig)) << path.name << ": the delay never started again";
        ASSERT_EQ(tooltip->GetPopups().size(), 1u) << path.name;
        EXPECT_TRUE(Popup()->GetTitle().StartsWith(titles[path.restsOn]))
            << path.name << ": " << Popup()->GetTitle();
    }
}

TEST_F(TooltipDriverTest, ClicksWheelAndKeysDismissAndTheQuietTimeArmsNothing) {
    RestOn(play);
    ASSERT_EQ(tooltip->GetPopups().size(), 1u);
    Mouse(wxEVT_LEFT_DOWN);
    EXPECT_TRUE(tooltip->GetPopups().empty());
    EXPECT_FALSE(driver->GetDelayTimer().IsRunning());
    // The quiet time starts with the release and not with the press, so a long drag does not use
    // it up.
    EXPECT_FALSE(driver->GetQuietTimer().IsRunning());
    Mouse(wxEVT_LEFT_UP);
    ASSERT_TRUE(driver->GetQuietTimer().IsRunning());
    EXPECT_EQ(driver->GetQuietTimer().GetInterval(), 250);

    // A new item during the quiet time arms no popup.
    PointAt(recordButton);
    Poll();
    EXPECT_FALSE(driver->GetDelayTimer().IsRunning());
    Fire(driver->GetQuietTimer(), *driver);
    EXPECT_FALSE(driver->GetQuietTimer().IsRunning());
    RestOn(play);
    EXPECT_EQ(tooltip->GetPopups().size(), 1u);

    // The wheel has no release to wait for, so this single event both hides the popup and starts
    // the quiet time.
    Mouse(wxEVT_MOUSEWHEEL);
    EXPECT_TRUE(tooltip->GetPopups().empty());
    EXPECT_TRUE(driver->GetQuietTimer().IsRunning());
    Fire(driver->GetQuietTimer(), *driver);

    RestOn(recordButton);
    // OnKey(false) leaves the popup open yet starts the quiet time; OnKey(true) is what hides it.
    driver->OnKey(false);
    EXPECT_EQ(tooltip->GetPopups().size(), 1u);
    EXPECT_TRUE(driver->GetQuietTimer().IsRunning());
    driver->OnKey(true);
    EXPECT_TRUE(tooltip->GetPopups().empty());

    Mouse(wxEVT_MOTION);
    EXPECT_FALSE(driver->GetDelayTimer().IsRunning());
}

TEST_F(TooltipDriverTest, NoPopupWhileButtonDownSwitchedOffOrHidden) {
    PointAt(play);
    Poll();
    desktop.leftDown = true;
    // The button went down after the delay was armed, so the state has to be tested again when the
    // delay ends.
    Delay();
    EXPECT_TRUE(tooltip->GetPopups().empty());
    desktop.leftDown = false;

    registry.SetToolTipEnable(false);
    PointAt(recordButton);
    Poll();
    // The delay event is sent whether or not the poll armed the timer, so the end of the delay
    // must also respect the switch.
    Delay();
    EXPECT_TRUE(tooltip->GetPopups().empty());
    // Import warnings still open, with the status icon.
    wxWindow* plot = Window(0, wxPoint(300, 100));
    graph.id = CTooltip::kForcedCollision;
    RestOn(plot);
    ASSERT_EQ(tooltip->GetPopups().size(), 1u);
    EXPECT_EQ(Popup()->GetIconName(), "ICO Status Changes.png");
    // Help is switched on again so that the next check depends on the hidden frame alone.
    registry.SetToolTipEnable(true);

    frame->Hide();
    // RestOn asserts that the delay was armed, so a hidden frame does not stop the poll; it is the
    // end of the delay that opens nothing.
    RestOn(play);
    EXPECT_TRUE(tooltip->GetPopups().empty());
    frame->Show();
}

TEST_F(TooltipDriverTest, AnInactiveApplicationOrAForeignModalDialogHidesEverything) {
    for (int blocker = 0; blocker < 2; ++blocker) {
        // The first round is blocked by an inactive application, the second by a modal dialog. The
        // second rests on the control the blocked poll pointed at, so it passes only if that poll
        // did not leave the control marked as already handled.
        RestOn(blocker == 0 ? play : recordButton);
        ASSERT_EQ(tooltip->GetPopups().size(), 1u);
        PointAt(blocker == 0 ? recordButton : play);
        desktop.active = blocker != 0;
        desktop.modal = blocker == 1;
        Poll();
        EXPECT_TRUE(tooltip->GetPopups().empty()) << blocker;
        EXPECT_FALSE(driver->GetDelayTimer().IsRunning()) << blocker;
        desktop.active = true;
        desktop.modal = false;
    }
    // The desktop has received exactly the name given to AllowDialog in SetUp, with no repeats
    // after several polls.
    EXPECT_EQ(desktop.allowed, std::vector<wxString>{"multi_import"});
}

} // namespace
