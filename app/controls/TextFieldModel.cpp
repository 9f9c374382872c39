/*
 * Edits one line of text by caret and selection indexes and turns key presses into those edits.
 * HandleKey is the entry for keys: it types a character, deletes, moves the caret or returns an
 * action, such as copy or paste, that the caller has to carry out. Caret and selection are plain
 * integers that may lie beyond the text after ChangeValue or SetCaret, so the editing methods
 * clamp them before they index m_text.
 */
#include "app/controls/TextFieldModel.h"

#include "lib/foundation/util/String.h"

#include <wx/defs.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Sorted in ascending code order for the binary search.
constexpr std::string_view kValidChars =
    " !#$%&()*+,-.0123456789<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_abcdefghijklmnopqrstuvwxyz{}~";

// What a double click and the word moves take as a word: letters and digits.
bool IsWordChar(wxUniChar c) {
    // The ASCII test comes first because isalnum is undefined for values that do not fit an
    // unsigned char.
    return c.IsAscii() && std::isalnum(int(c.GetValue()));
}

} // namespace

bool CTextFieldModel::IsValidChar(wxUniChar c) {
    // Only an ASCII value reaches the cast to char, so a wider code cannot be cut down to a valid
    // one.
    return c.IsAscii() && std::binary_search(kValidChars.begin(), kValidChars.end(), char(c.GetValue()));
}

wxString CTextFieldModel::FilterPasted(const wxString& text) {
    wxString kept;
    for (wxUniChar c : text) {
        // This range is wider than IsValidChar: a double quote or a slash passes here and is
        // refused there.
        if (c.GetValue() >= 0x20 && c.GetValue() < 0x7F) {
            kept += c;
        }
    }
    return kept;
}

int CTextFieldModel::IndexAtPixel(int x, int margin, int length, const std::function<int(int)>& coordOf) {
    if (x < margin) {
        return 0;
    }
    // With carets at 4, 12 and 20 and a margin of 4, x = 13 gives index 2, and x = 25 falls
    // through to the length.
    for (int index = 0; index <= length; ++index) {
        if (coordOf(index) > x) {
            return index;
        }
    }
    return length;
}

int CTextFieldModel::Clamp(int index) const {
    return std::clamp(index, 0, GetLength());
}

bool CTextFieldModel::SetInsertionPoint(int index) {
    if (index < 0 || index > GetLength()) {
        return false;
    }
    m_caret = index;
    return true;
}

void CTextFieldModel::MoveCursor(EDir dir) {
    const int next = m_caret + (dir == kLeft ? -1 : 1);
    if (next >= 0 && next <= GetLength()) {
        m_caret = next;
    }
}

// Equal ends mean no selection. The old start and stop then stay in place, so they mean nothing
// unless active is set.
void CTextFieldModel::Selection_Set(int start, int stop) {
    if (start == stop) {
        m_selection.active = false;
        return;
    }
    m_selection = {true, start, stop};
}

// Leaves active alone and keeps no order between the ends; readers sort them with min and max.
void CTextFieldModel::Selection_SetStart(int index) {
    m_selection.start = index;
}

void CTextFieldModel::Selection_SetStop(int index) {
    m_selection.stop = index;
}

wxString CTextFieldModel::Selection_GetText() const {
    if (!m_selection.active) {
        return wxString();
    }
    // Clamping matters after ChangeValue shortened the text: a selection from 2 to 10 over "Kick"
    // gives from 2, to 4 and the text "ck".
    const int from = Clamp(std::min(m_selection.start, m_selection.stop));
    const int to = Clamp(std::max(m_selection.start, m_selection.stop));
    return m_text.Mid(from, to - from);
}

bool CTextFieldModel::Selection_Delete() {
    const int from = Clamp(std::min(m_selection.start, m_selection.stop));
    const int to = Clamp(std::max(m_selection.start, m_selection.stop));
    if (!m_selection.active || from >= to) {
        return false;
    }
    m_text.erase(from, to - from);
    m_selection.active = false;
    // A caret at the larger end moves back with the removed text: deleting 1 to 4 takes it from 4
    // to 1. One at the smaller end is already right.
    if (m_caret == std::max(m_selection.start, m_selection.stop)) {
        m_caret = from;
    }
    // Catches a caret inside the range, as SelectAll leaves it where it was: with 5 characters all
    // deleted, a caret at 2 goes to 0.
    m_caret = std::min(m_caret, GetLength());
    return true;
}

// Start is the fixed end and stop follows the caret, so a selection can run backwards, with stop
// below start.
void CTextFieldModel::Selection_Change(EDir dir) {
    const int next = m_caret + (dir == kLeft ? -1 : 1);
    if (next < 0 || next > GetLength()) {
        return;
    }
    if (m_selection.active) {
        m_selection.stop = next;
    } else {
        Selection_Set(m_caret, next);
    }
    m_caret = next;
}

void CTextFieldModel::MoveTo(int index, bool shift) {
    index = Clamp(index);
    if (!shift) {
        m_selection.active = false;
    } else if (m_selection.active) {
        m_selection.stop = index;
        // Bringing the moving end back to the start ends the selection instead of leaving an empty
        // one active.
        m_selection.active = m_selection.start != index;
    } else {
        // The old caret becomes the fixed end: Shift+Home at 3 selects from 3 to 0.
        Selection_Set(Clamp(m_caret), index);
    }
    m_caret = index;
}

// Skips separators first, then the word itself, so from index 3 in "ab cd" it passes the space and
// stops at 0.
int CTextFieldModel::PreviousWordStart(int index) const {
    index = Clamp(index);
    while (index > 0 && !IsWordChar(m_text[index - 1])) {
        --index;
    }
    while (index > 0 && IsWordChar(m_text[index - 1])) {
        --index;
    }
    return index;
}

int CTextFieldModel::NextWordEnd(int index) const {
    index = Clamp(index);
    while (index < GetLength() && !IsWordChar(m_text[index])) {
        ++index;
    }
    while (index < GetLength() && IsWordChar(m_text[index])) {
        ++index;
    }
    return index;
}

void CTextFieldModel::Selection_SelectWordAt(int index) {
    if (m_text.empty()) {
        return;
    }
    // The last character is the limit here, not the length, because m_text[index] is read next. A
    // click past the end of "Kick 01" selects 5 to 7.
    index = std::clamp(index, 0, GetLength() - 1);
    const bool word = IsWordChar(m_text[index]);
    int from = index;
    int to = index + 1;
    while (from > 0 && IsWordChar(m_text[from - 1]) == word) {
        --from;
    }
    while (to < GetLength() && IsWordChar(m_text[to]) == word) {
        ++to;
    }
    Selection_Set(from, to);
    m_caret = to;
}

// True when the text changed in any way: with a full text the character is dropped, but a
// selection deleted before that still counts.
bool CTextFieldModel::InsertChar(wxUniChar c) {
    bool changed = Selection_Delete();
    if (m_text.length() >= kMaxLength) {
        return changed;
    }
    m_caret = Clamp(m_caret);
    m_text.insert(m_caret, 1, c);
    ++m_caret;
    return true;
}

bool CTextFieldModel::BackSpace() {
    // An active selection is all that goes; the character before the caret stays.
    if (m_selection.active) {
        return Selection_Delete();
    }
    m_caret = Clamp(m_caret);
    if (m_caret == 0) {
        return false;
    }
    m_text.erase(m_caret - 1, 1);
    --m_caret;
    return true;
}

bool CTextFieldModel::Delete() {
    if (m_selection.active) {
        return Selection_Delete();
    }
    if (m_text.empty()) {
        return false;
    }
    m_caret = Clamp(m_caret);
    if (m_caret < GetLength()) {
        m_text.erase(m_caret, 1);
    }
    return true;
}

CTextFieldModel::SKeyResult CTextFieldModel::HandleKey(int keyCode, wxUniChar c, bool cmd, bool shift) {
    // A letter outside ASCII is typed as the name the project's files and the instrument take of
    // it: accents folded, any other "_".
    if (c.GetValue() >= 0xA0)
        c = Quarn::Util::String::ToAsciiName(wxString(c))[0];
    // Comes before the key codes, so a plain capital A is typed here and reaches the 'A' case
    // below only with Cmd or with a character that is not valid.
    if (!cmd && IsValidChar(c)) {
        return {InsertChar(c), kActionNone};
    }
    switch (keyCode) {
    case WXK_BACK:
        return {BackSpace(), kActionNone};
    case WXK_DELETE:
        return {Delete(), kActionNone};
    case WXK_TAB:
    case WXK_RETURN:
    case WXK_ESCAPE:
    case WXK_NUMPAD_ENTER:
        return {false, kActionFocusAway};
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        MoveTo(0, shift);
        return {};
    case WXK_END:
    case WXK_NUMPAD_END:
        MoveTo(GetLength(), shift);
        return {};
    case WXK_LEFT:
    case WXK_RIGHT: {
        const EDir dir = keyCode == WXK_LEFT ? kLeft : kRight;
        // Cmd wins over Shift here: with both held, MoveTo extends the selection by a word.
        if (cmd) {
            MoveTo(dir == kLeft ? PreviousWordStart(m_caret) : NextWordEnd(m_caret), shift);
        } else if (shift) {
            Selection_Change(dir);
        } else {
            // The caret steps on from its own place and does not jump to an edge of the dropped
            // selection.
            m_selection.active = false;
            MoveCursor(dir);
        }
        return {};
    }
    case WXK_UP:
        if (shift) {
            Selection_SelectAll();
        }
        return {};
    case 'A':
    case 'C':
    case 'V':
    case 'X':
        if (!cmd) {
            return {};
        }
        break;
    // The control characters that Ctrl+A, C, V and X produce; they need no cmd test and join the
    // letters in the switch below.
    case 1:
    case 3:
    case 22:
    case 24:
        break;
    default:
        // A menu's shortcut: a key with Ctrl or a function key.
        return {false, cmd || (keyCode >= WXK_F1 && keyCode <= WXK_F24) ? kActionPass : kActionNone};
    }
    switch (keyCode) {
    case 'A':
    case 1:
        Selection_SelectAll();
        return {};
    case 'C':
    case 3:
        return {false, kActionCopy};
    case 'V':
    case 22:
        return {false, kActionPaste};
    // Only 'X' and 24 are left here. The text is still whole: the caller does the cut.
    default:
        return {false, kActionCut};
    }
}
