/*
 * Tests the text field at two levels. TextCtrlTest hands made-up key and mouse events straight to
 * the field, which needs neither focus nor a real keyboard, and reads the outcome from the field,
 * the clipboard and a log of its text events. TextCtrlOnDisplayTest builds on it with real focus,
 * clicks and simulated keys; their effects come through the event loop, so its helpers wait for a
 * state before they go on.
 */
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/ValueControlsDriver.h"

#include "app/controls/TextCtrl.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ValueControlsDriver;

class TextCtrlTest : public ControlsFixture {
protected:
    // The base class comes first because it makes the frame. wxWANTS_CHARS lets the field receive
    // keys such as Enter and Tab, and the log sits on the frame because command events rise from
    // the field to its parent.
    void SetUp() override {
        ControlsFixture::SetUp();
        field = new CTextCtrl(frame, 321, wxDefaultPosition, wxSize(250, 30), wxNO_BORDER | wxWANTS_CHARS);
        log = std::make_unique<TEventLog<wxCommandEvent>>(*frame, wxEVT_TEXT);
    }

    void Key(int code, bool ctrl = false, bool shift = false) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        // Control codes below 32 and key codes from WXK_START on carry no character: Key(24) sends
        // WXK_NONE, Key('a') sends 'a'. Type can therefore only enter characters below WXK_START.
        event.m_uniChar = code < 32 || code >= WXK_START ? wxChar(WXK_NONE) : wxChar(code);
        event.m_controlDown = ctrl;
        event.m_shiftDown = shift;
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    }
    void Type(const wxString& text) {
        for (wxUniChar c : text) {
            Key(int(c.GetValue()));
        }
    }
    // Answers an empty string when the clipboard cannot be opened or holds no text. Close must
    // follow each successful Open, or the clipboard stays taken for the next user.
    static wxString ClipboardText() {
        wxString text;
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data)) {
                text = data.GetText();
            }
            wxTheClipboard->Close();
        }
        return text;
    }
    static void PutOnClipboard(const wxString& text) {
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }

    CTextCtrl* field = nullptr;
    std::unique_ptr<TEventLog<wxCommandEvent>> log;
};

TEST_F(TextCtrlTest, TypingPostsOneEventPerChangeWithTheNewText) {
    // Three of the seven characters, the slash, the colon and the quote, are refused and send no
    // event, which leaves four.
    Type("Pad/:\"1");
    EXPECT_EQ(field->GetValue(), "Pad1");
    EXPECT_TRUE(log->events.empty()) << "queued on the field";
    ASSERT_EQ(log->Count(), 4u);
    EXPECT_EQ(log->events[3].GetString(), "Pad1");
    EXPECT_EQ(log->events[3].GetId(), 321);
    // Backspace removes the 1, Left puts the caret before the d and Delete removes it. Left
    // changes no text, so the count grows by two, not three.
    Key(WXK_BACK);
    Key(WXK_LEFT);
    Key(WXK_DELETE);
    EXPECT_EQ(field->GetValue(), "Pa");
    EXPECT_EQ(log->Count(), 6u);
    EXPECT_EQ(log->events[5].GetString(), "Pa");
}

TEST_F(TextCtrlTest, NoEventWithoutAChangeExceptDeleteAtTheEnd) {
    Key(WXK_BACK);
    Key(WXK_DELETE);
    EXPECT_EQ(log->Count(), 0u);
    field->ChangeValue("abc");
    field->SetInsertionPointEnd();
    EXPECT_EQ(log->Count(), 0u) << "setters send nothing";
    // Delete behind the last character counts as a change though the text stays "abc"; on the
    // empty text above it does not. TextFieldModelTest fixes the same rule in its table.
    Key(WXK_DELETE);
    EXPECT_EQ(field->GetValue(), "abc");
    EXPECT_EQ(log->Count(), 1u);
}

TEST_F(TextCtrlTest, TheTextStopsAt128Characters) {
    // The last two of the 130 keys are refused without an event.
    Type(wxString('n', 130));
    EXPECT_EQ(field->GetValue().length(), 128u);
    EXPECT_EQ(log->Count(), 128u);
}

TEST_F(TextCtrlTest, CopyAndCutTakeTheSelectedCharacters) {
    field->ChangeValue("abcdefg");
    field->SetInsertionPoint(2);
    // Three steps with Shift from caret 2 select the indices 2 to 4, "cde", and leave the caret at
    // 5.
    for (int i = 0; i < 3; ++i) {
        Key(WXK_RIGHT, false, true);
    }
    Key('C', true);
    EXPECT_EQ(ClipboardText(), "cde");
    // The clipboard keys arrive in two forms, as a letter with Ctrl or as a bare control code: 3
    // copies, 22 pastes and 24 cuts.
    Key(24);
    EXPECT_EQ(field->GetValue(), "abfg");
    EXPECT_EQ(log->Count(), 0u) << "cutting posts no event";
    // Shift with Up selects the whole text, so the copy that follows replaces "cde" on the
    // clipboard.
    Key(WXK_UP, false, true);
    Key(3);
    EXPECT_EQ(ClipboardText(), "abfg");
}

TEST_F(TextCtrlTest, PasteFeedsOnlyAcceptedCharactersEachWithItsEvent) {
    PutOnClipboard("a/b");
    Key('V', true);
    EXPECT_EQ(field->GetValue(), "ab");
    EXPECT_EQ(log->Count(), 2u);
    // With 127 characters there is room for one more: the a fills the field to 128 and the b is
    // refused.
    field->ChangeValue(wxString('x', 127));
    field->SetInsertionPointEnd();
    Key(22);
    EXPECT_EQ(field->GetValue(), wxString('x', 127) + "a");
}

// Clipboard text holding the paste key itself once made paste call itself without end;
// copy and select-all characters inside it changed the selection half-way through.
TEST_F(TextCtrlTest, ControlCharactersInPastedTextAreDropped) {
    // The literals are split because b and c are hex digits and would be read as part of the
    // escape before them. The letter 314 lies in the range of wxWidgets' key codes, which starts
    // at WXK_START.
    PutOnClipboard(wxString("a\x16"
                            "b\x03\x01"
                            "c\x18\t\r") +
                   wxString(wxUniChar(314)) + "d");
    Key(22);
    EXPECT_EQ(field->GetValue(), "abcd");
    EXPECT_EQ(log->Count(), 4u);
    EXPECT_FALSE(field->GetSelection().active);
}

TEST_F(TextCtrlTest, MouseSelectsByDragAndAllByDoubleClick) {
    field->ChangeValue("abcdef");
    const int a = field->GetCursorCoord(1);
    const int d = field->GetCursorCoord(4);
    // A drag measures both ends 5 pixels to the left of the pointer.
    Mouse(field, wxEVT_LEFT_DOWN, wxPoint(a + 4, 10), true);
    // Five pixels left of d + 4 is d - 1, inside the character before index 4, and a position
    // inside a character counts as the index after it. The drag thus runs from 1 to 4.
    Mouse(field, wxEVT_MOTION, wxPoint(d + 4, 10), true);
    Mouse(field, wxEVT_LEFT_UP, wxPoint(d + 4, 10));
    EXPECT_TRUE(field->GetSelection().active);
    EXPECT_EQ(field->Selection_GetText(), "bcd");
    EXPECT_EQ(field->GetInsertionPoint(), 4);

    // A plain click is measured at the pointer itself: a + 1 lies inside the character at index 1,
    // so the caret goes to 2.
    Mouse(field, wxEVT_LEFT_DOWN, wxPoint(a + 1, 10), true);
    Mouse(field, wxEVT_LEFT_UP, wxPoint(a + 1, 10));
    EXPECT_FALSE(field->GetSelection().active);
    EXPECT_EQ(field->GetInsertionPoint(), 2) << "a click inside a character puts the caret after it";

    Mouse(field, wxEVT_LEFT_DCLICK, wxPoint(a, 10), true);
    Mouse(field, wxEVT_LEFT_UP, wxPoint(a, 10));
    EXPECT_EQ(field->Selection_GetText(), "abcdef");
    // Typing replaces the selection, here the whole text.
    Type("Z");
    EXPECT_EQ(field->GetValue(), "Z");
}

TEST_F(TextCtrlTest, TheCaretBlinksAndShowsAgainOnEveryKey) {
    EXPECT_EQ(field->GetBlinkTimer().GetInterval(), CTextCtrl::kBlinkMs);
    EXPECT_TRUE(field->GetBlinkTimer().IsRunning());
    // An event made from the field's own timer carries its id and reaches the handler at once,
    // with no wait for the blink interval.
    wxTimerEvent tick(const_cast<wxTimer&>(field->GetBlinkTimer()));
    field->GetEventHandler()->ProcessEvent(tick);
    EXPECT_FALSE(field->IsCaretShown());
    // The field is empty, so the key moves nothing and still brings the caret back.
    Key(WXK_RIGHT);
    EXPECT_TRUE(field->IsCaretShown());
}

TEST_F(TextCtrlTest, FocusKeysChangeNothing) {
    field->ChangeValue("name");
    for (int key : {WXK_RETURN, WXK_ESCAPE, WXK_TAB, WXK_NUMPAD_ENTER, WXK_DOWN}) {
        Key(key);
    }
    EXPECT_EQ(field->GetValue(), "name");
    EXPECT_EQ(log->Count(), 0u);
}

// The field on the display, edited by the user's keys and clicks as in any GTK text field.
class TextCtrlOnDisplayTest : public TextCtrlTest {
protected:
    void SetUp() override {
        TextCtrlTest::SetUp();
        // At y = 100 the button lies clear of the field, which is 30 pixels high.
        elsewhere = new wxButton(frame, wxID_ANY, "elsewhere", wxPoint(0, 100));
    }
    // The field with a name and the caret at its end, the keyboard's focus on it.
    void Start() {
        // Runs again for each table row, so it clears what the row before left. The click comes
        // first because it moves the caret and may select; the text, the caret and the selection
        // are set after it.
        ASSERT_TRUE(TestSupport::ClickAndWait(*field));
        field->ChangeValue(kName);
        field->SetInsertionPointEnd();
        field->Selection_Abort();
        ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return field->HasFocus(); }));
    }
    void FocusElsewhere() {
        elsewhere->SetFocus();
        ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return elsewhere->HasFocus(); }));
    }
    // Types z on the display and answers the text once the field has it.
    std::string TypeZ() {
        // The old text is read before the key is sent. The wait ends on a change of text, so z
        // must alter it, as it does when inserted or when it replaces a selection.
        const wxString before = field->GetValue();
        keys.Char('z');
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return field->GetValue() != before; }));
        return field->GetValue().ToStdString();
    }
    // The middle of the character at index.
    wxPoint At(int index) {
        // Needs a character at index, as it takes the mean of its left edge and the next one's.
        // The 15 is half the field's height.
        return wxPoint((field->GetCursorCoord(index) + field->GetCursorCoord(index + 1)) / 2, 15);
    }

    // The words start at 0, 3 and 9 and end at 2, 8 and 14; the tables below rely on these
    // positions.
    static constexpr const char* kName = "My Piano Grand";
    wxButton* elsewhere = nullptr;
    wxUIActionSimulator keys;
};

TEST_F(TextCtrlOnDisplayTest, HomeEndAndWordKeysMoveAndSelectAsInEveryTextField) {
    using SKey = std::pair<int, int>;
    struct SCase {
        std::vector<SKey> keys;
        const char* typed;
    };
    // The place of the z reveals caret and selection. Ctrl+Left stops at a word's start and
    // Ctrl+Right at its end: from 14 the caret goes to 9, then 3, then right to 8, which gives "My
    // Pianoz Grand".
    const SCase table[] = {
        {{{WXK_HOME, wxMOD_NONE}}, "zMy Piano Grand"},
        {{{WXK_HOME, wxMOD_NONE}, {WXK_END, wxMOD_NONE}}, "My Piano Grandz"},
        {{{WXK_HOME, wxMOD_SHIFT}}, "z"},
        {{{WXK_HOME, wxMOD_NONE}, {WXK_END, wxMOD_SHIFT}}, "z"},
        {{{WXK_LEFT, wxMOD_NONE}, {WXK_LEFT, wxMOD_NONE}, {WXK_END, wxMOD_SHIFT}}, "My Piano Graz"},
        {{{WXK_LEFT, wxMOD_CONTROL}}, "My Piano zGrand"},
        {{{WXK_LEFT, wxMOD_CONTROL}, {WXK_LEFT, wxMOD_CONTROL}, {WXK_RIGHT, wxMOD_CONTROL}},
         "My Pianoz Grand"},
        {{{WXK_LEFT, wxMOD_CONTROL | wxMOD_SHIFT}}, "My Piano z"},
        {{{WXK_HOME, wxMOD_NONE}, {WXK_RIGHT, wxMOD_CONTROL | wxMOD_SHIFT}}, "z Piano Grand"},
        {{{WXK_HOME, wxMOD_NONE}, {WXK_RIGHT, wxMOD_CONTROL}, {WXK_RIGHT, wxMOD_CONTROL}}, "My Pianoz Grand"},
    };
    for (const SCase& c : table) {
        Start();
        for (const auto& [key, modifiers] : c.keys) {
            keys.Char(key, modifiers);
        }
        EXPECT_EQ(TypeZ(), c.typed) << c.typed;
    }
}

// A double click takes the word under the pointer, a triple click the whole text, whether the
// field had the keyboard's focus before or not: what is typed then replaces it.
TEST_F(TextCtrlOnDisplayTest, ADoubleClickSelectsAWordAndATripleClickTheWholeText) {
    struct SCase {
        int clicks;
        bool focused;
        int index;
        const char* typed;
    };
    // Index 4 lies in "Piano" and 10 in "Grand". Index 2 is the space between two words, which a
    // double click selects alone.
    const SCase table[] = {
        {2, true, 4, "My z Grand"}, {2, false, 10, "My Piano z"}, {2, true, 2, "MyzPiano Grand"},
        {3, true, 4, "z"},          {3, false, 12, "z"},
    };
    for (const SCase& c : table) {
        Start();
        // Focus moves away only after Start has set the text, so the click under test has to bring
        // it back itself.
        if (!c.focused) {
            FocusElsewhere();
        }
        TestSupport::SClick click;
        click.at = At(c.index);
        click.count = c.clicks;
        ASSERT_TRUE(TestSupport::ClickAndWait(*field, click));
        if (c.clicks == 3 && !c.focused) {
            EXPECT_TRUE(TestSupport::RunEventsUntil([this] { return field->GetSelection().active; }));
            TestSupport::SaveScreenshot(*frame, "textctrl_triple_click");
        }
        EXPECT_EQ(TypeZ(), c.typed) << c.clicks << " clicks at " << c.index;
    }
}

// A drag past either edge of a field too narrow for its text scrolls the text under the pointer:
// the selection keeps the letter pressed as its start however far the text scrolls.
TEST_F(TextCtrlOnDisplayTest, ADragPastEitherEdgeKeepsTheLetterPressedAsItsStart) {
    const wxString text = "The Grand Piano of the Concert Hall in Vienna, Recorded Close";
    for (const bool rightwards : {true, false}) {
        Start();
        field->ChangeValue(text);
        // With the caret at the end the field shows the end of the text, which leaves room to
        // scroll left. It scrolls while drawing, so Refresh and Update must run before the first
        // shown index is read.
        field->SetInsertionPoint(rightwards ? 0 : int(text.length()));
        field->Refresh();
        field->Update();
        ASSERT_EQ(field->GetFirstShown() > 0, !rightwards);
        const int firstBefore = field->GetFirstShown();
        const int pressed = rightwards ? firstBefore + 3 : firstBefore + field->GetShownLength() - 3;
        const wxPoint press = At(pressed);
        // Uses the drag's shift of 5 pixels and is taken before the press, because scrolling later
        // changes which letter lies under a pixel.
        const int anchor = field->GetCursorPos(press.x - 5);
        Mouse(field, wxEVT_LEFT_DOWN, press, true);
        const wxPoint past(rightwards ? field->GetSize().x + 20 : -20, press.y);
        // Each motion past the edge moves the caret on to the last letter shown, and the field
        // scrolls to it as it draws.
        for (int step = 0; step < 8; ++step) {
            Mouse(field, wxEVT_MOTION, past, true);
            field->Update();
        }
        Mouse(field, wxEVT_LEFT_UP, past);
        const char* where = rightwards ? "rightwards" : "leftwards";
        // Without scrolling the checks below would prove nothing about the anchor.
        EXPECT_NE(field->GetFirstShown(), firstBefore) << where << ": the text scrolled";
        ASSERT_TRUE(field->GetSelection().active) << where;
        EXPECT_EQ(field->GetSelection().start, anchor) << where;
        EXPECT_EQ(field->GetSelection().stop, field->GetInsertionPoint()) << where;
    }
}

// Every shortcut the menus show acts with the caret in the field, Ctrl++ too, typed with Shift
// as on a US keyboard; the field keeps its text.
TEST_F(TextCtrlOnDisplayTest, AMenusShortcutsActWithTheCaretInTheField) {
    auto* bar = new wxMenuBar;
    auto* tools = new wxMenu;
    const int zoomIn = wxWindow::NewControlId();
    const int zoomOut = wxWindow::NewControlId();
    // The part after the tab is the shortcut that the menu item binds.
    tools->Append(zoomIn, "Zoom In\tCTRL++");
    tools->Append(zoomOut, "Zoom Out\tCTRL+-");
    bar->Append(tools, "Tools");
    frame->SetMenuBar(bar);
    std::vector<int> commands;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    struct SCase {
        int key;
        int modifiers;
        int command;
    };
    const SCase table[] = {{'=', wxMOD_CONTROL | wxMOD_SHIFT, zoomIn}, {'-', wxMOD_CONTROL, zoomOut}};
    for (const SCase& c : table) {
        Start();
        // Drops the command of the row before, so the comparison below also shows that the
        // shortcut fired exactly once.
        commands.clear();
        keys.Char(c.key, c.modifiers);
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return !commands.empty(); })) << char(c.key);
        EXPECT_EQ(commands, std::vector<int>{c.command}) << char(c.key);
        EXPECT_TRUE(field->HasFocus());
        // Only the z was added, so the shortcut's own key typed nothing.
        EXPECT_EQ(TypeZ(), std::string(kName) + "z") << char(c.key);
    }
}

} // namespace
