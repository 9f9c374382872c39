/*
 * Checks the text field's editing rules on the model alone, without a window or a clipboard.
 * HandleKey takes a key code, its character and the command and shift flags, changes text, caret
 * and selection, and answers whether the text counts as changed and which action is left to the
 * caller, such as copy or paste. The remaining tests cover the static helpers that judge
 * characters, filter pasted text and turn a pixel into an index.
 */
#include "app/controls/TextFieldModel.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

namespace {

using TextModel = CTextFieldModel;

// The text goes in first so that the caret refers to it. A caret past the end acts as the end, as
// the row with caret 9 shows further down.
TextModel WithText(const wxString& text, int caret) {
    TextModel model;
    model.ChangeValue(text);
    model.SetCaret(caret);
    return model;
}

TEST(TextFieldModelTest, TheEightySevenValidCharacters) {
    int count = 0;
    for (int code = 0; code < 0x300; ++code) {
        count += TextModel::IsValidChar(wxUniChar(code)) ? 1 : 0;
    }
    // These are the 95 printable ASCII characters less the eight printable ones refused below. The
    // loop runs well past ASCII, so an accented letter counted as valid would show here.
    EXPECT_EQ(count, 87);
    for (char refused : wxString("\"'/:;\\`|\x7f\t")) {
        EXPECT_FALSE(TextModel::IsValidChar(refused)) << int(refused);
    }
    for (char accepted : wxString(" !~{}azAZ09[]^_")) {
        EXPECT_TRUE(TextModel::IsValidChar(accepted)) << accepted;
    }
}

TEST(TextFieldModelTest, TypingInsertsValidCharactersUpToTheLimit) {
    TextModel model;
    for (const char c : wxString("ab/c")) {
        model.HandleKey(c, c, false, false);
    }
    EXPECT_EQ(model.GetText(), "abc");
    EXPECT_EQ(model.GetCaret(), 3);
    EXPECT_FALSE(model.HandleKey(':', ':', false, false).changed);

    TextModel full = WithText(wxString('x', TextModel::kMaxLength), 2);
    EXPECT_FALSE(full.HandleKey('a', 'a', false, false).changed);
    EXPECT_EQ(full.GetLength(), int(TextModel::kMaxLength));
    // The selection is removed before the length is checked: 128 - 2 + 1 = 127 characters fit,
    // while the same key was refused without a selection.
    full.Selection_Set(0, 2);
    EXPECT_TRUE(full.HandleKey('a', 'a', false, false).changed);
    EXPECT_EQ(full.GetText(), "a" + wxString('x', TextModel::kMaxLength - 2));
}

TEST(TextFieldModelTest, LettersOutsideAsciiAreTypedAsTheInstrumentNamesThem) {
    TextModel model;
    // Accented letters lose their accent, so ö gives o and Ä gives A. Letters without such a base,
    // ß and the Japanese one, become an underscore.
    for (const wxUniChar c : wxString::FromUTF8("a\xC3\xB6"
                                                "b\xC3\x9F"
                                                "c\xC3\xA9"
                                                "d\xC3\xA8\xE6\x97\xA5\xC3\x84"))
        model.HandleKey(int(c.GetValue()), c, false, false);
    EXPECT_EQ(model.GetText(), "aob_cede_A");
}

TEST(TextFieldModelTest, BackspaceAndDeleteReportChanges) {
    const struct {
        const char* text;
        int caret;
        int key;
        bool changed;
        const char* after;
        int caretAfter;
    } cases[] = {
        {"abc", 0, WXK_BACK, false, "abc", 0},  {"abc", 2, WXK_BACK, true, "ac", 1},
        {"", 0, WXK_DELETE, false, "", 0},      {"abc", 1, WXK_DELETE, true, "ac", 1},
        {"abc", 3, WXK_DELETE, true, "abc", 3}, {"abc", 9, WXK_BACK, true, "ab", 2},
    };
    for (const auto& c : cases) {
        TextModel model = WithText(c.text, c.caret);
        EXPECT_EQ(model.HandleKey(c.key, WXK_NONE, false, false).changed, c.changed) << c.text << c.key;
        EXPECT_EQ(model.GetText(), c.after);
        EXPECT_EQ(model.GetCaret(), c.caretAfter);
    }
}

TEST(TextFieldModelTest, ShiftArrowsSelectExcludingTheLargerIndex) {
    // The selection covers 2 up to but not including 5. Backspace removes it as a whole, not one
    // character more, and puts the caret at its start.
    TextModel model = WithText("abcdefg", 2);
    for (int i = 0; i < 3; ++i) {
        model.HandleKey(WXK_RIGHT, WXK_NONE, false, true);
    }
    EXPECT_EQ(model.Selection_GetText(), "cde");
    EXPECT_EQ(model.GetCaret(), 5);
    EXPECT_TRUE(model.HandleKey(WXK_BACK, WXK_NONE, false, false).changed);
    EXPECT_EQ(model.GetText(), "abfg");
    EXPECT_EQ(model.GetCaret(), 2);

    TextModel leftwards = WithText("abcdefg", 4);
    leftwards.HandleKey(WXK_LEFT, WXK_NONE, false, true);
    leftwards.HandleKey(WXK_LEFT, WXK_NONE, false, true);
    EXPECT_EQ(leftwards.Selection_GetText(), "cd");
    // The caret stands at 2, the end that moved. Right without Shift drops the selection and goes
    // one step on from there to 3, not to the selection's right end.
    leftwards.HandleKey(WXK_RIGHT, WXK_NONE, false, false);
    EXPECT_FALSE(leftwards.GetSelection().active);
    EXPECT_EQ(leftwards.GetCaret(), 3);
}

TEST(TextFieldModelTest, KeyTable) {
    const struct {
        int key;
        bool cmd;
        bool shift;
        TextModel::EAction action;
        bool selectsAll;
    } cases[] = {
        {WXK_TAB, false, false, TextModel::kActionFocusAway, false},
        {WXK_RETURN, false, false, TextModel::kActionFocusAway, false},
        {WXK_ESCAPE, false, false, TextModel::kActionFocusAway, false},
        {WXK_NUMPAD_ENTER, false, false, TextModel::kActionFocusAway, false},
        {WXK_UP, false, true, TextModel::kActionNone, true},
        {WXK_UP, false, false, TextModel::kActionNone, false},
        {WXK_DOWN, false, false, TextModel::kActionNone, false},
        {'A', true, false, TextModel::kActionNone, true},
        {'C', true, false, TextModel::kActionCopy, false},
        {'V', true, false, TextModel::kActionPaste, false},
        {'X', true, false, TextModel::kActionCut, false},
        {1, false, false, TextModel::kActionNone, true},
        {3, false, false, TextModel::kActionCopy, false},
        {22, false, false, TextModel::kActionPaste, false},
        {24, false, false, TextModel::kActionCut, false},
        {'+', true, true, TextModel::kActionPass, false},
        {'-', true, false, TextModel::kActionPass, false},
        {'S', true, false, TextModel::kActionPass, false},
        {WXK_F5, false, false, TextModel::kActionPass, false},
        {WXK_PAGEDOWN, false, false, TextModel::kActionNone, false},
    };
    for (const auto& c : cases) {
        // A new model per row keeps a selection from leaking into the next. The character is
        // WXK_NONE, so no row can type anything, and copy, cut and paste only come back as actions
        // with the text untouched.
        TextModel model = WithText("name", 1);
        const TextModel::SKeyResult result = model.HandleKey(c.key, WXK_NONE, c.cmd, c.shift);
        EXPECT_EQ(result.action, c.action) << c.key;
        EXPECT_FALSE(result.changed) << c.key;
        EXPECT_EQ(model.GetSelection().active, c.selectsAll) << c.key;
        EXPECT_EQ(model.GetText(), "name");
    }
}

TEST(TextFieldModelTest, PastedTextLosesEverythingThatActsAsAKey) {
    EXPECT_EQ(TextModel::FilterPasted(wxString("a\x16"
                                               "b\x03\x18\x01\t\r\n\x7f"
                                               "c")),
              "abc");
    // The two letters between a and b have the numbers 314 and 370, which wxWidgets also uses as
    // key codes, so passed on as keys they would act instead of being typed.
    EXPECT_EQ(TextModel::FilterPasted(wxString::FromUTF8("a\xc4\xba\xc5\xb2"
                                                         "b")),
              "ab");
    // The slash stays, since the filter removes only what would act as a key. It is refused later,
    // when the field takes the characters one by one.
    EXPECT_EQ(TextModel::FilterPasted("a/b"), "a/b");
}

TEST(TextFieldModelTest, IndexAtPixel) {
    // Ten pixels per character after a margin of 10.
    const auto coordOf = [](int index) { return 10 + 10 * index; };
    const struct {
        int x;
        int index;
    } cases[] = {{-3, 0}, {9, 0}, {10, 1}, {25, 2}, {40, 4}, {500, 4}};
    // The character at index 1 spans 20 to 29, so x = 25 gives 2, the index after it. Pixels
    // before the text give 0, and those far behind it give the length, 4.
    for (const auto& c : cases) {
        EXPECT_EQ(TextModel::IndexAtPixel(c.x, 10, 4, coordOf), c.index) << c.x;
    }
}

} // namespace
