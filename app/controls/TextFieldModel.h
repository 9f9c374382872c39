#pragma once

#include <wx/string.h>

#include <functional>

// The text, caret and selection of the owner-drawn text field, and what its keys do,
// without a window. Indexes count characters; the selection covers the characters
// from its smaller to its larger index, excluding the one at the larger index.
class CTextFieldModel {
public:
    static constexpr size_t kMaxLength = 128;

    enum EDir {
        kLeft = 0,
        kRight = 1,
    };
    struct SSelection {
        bool active = false;
        int start = 0;
        int stop = 0;
    };
    // What a key asks of the window besides the editing done here.
    enum EAction {
        kActionNone,
        kActionFocusAway,
        kActionCopy,
        kActionPaste,
        kActionCut,
        // A menu's shortcut the field has no use for: it goes on to the window.
        kActionPass,
    };
    struct SKeyResult {
        bool changed = false;
        EAction action = kActionNone;
    };

    // One of the 87 printable characters a name may hold.
    static bool IsValidChar(wxUniChar c);
    // Pasted text without the characters that would act as keys (controls, delete and
    // anything beyond ASCII), so that a paste never copies, pastes or cuts itself.
    static wxString FilterPasted(const wxString& text);
    // The caret index for a pixel x: 0 left of the margin, else the first index whose
    // caret lies right of x, else the length. coordOf gives the caret pixel of an index.
    static int IndexAtPixel(int x, int margin, int length, const std::function<int(int)>& coordOf);

    const wxString& GetText() const { return m_text; }
    // Replaces the text; caret and selection stay as they are.
    void ChangeValue(const wxString& text) { m_text = text; }
    int GetLength() const { return int(m_text.length()); }

    int GetCaret() const { return m_caret; }
    void SetCaret(int index) { m_caret = index; }
    // Ignored outside 0 to the length.
    bool SetInsertionPoint(int index);
    void MoveCursor(EDir dir);

    const SSelection& GetSelection() const { return m_selection; }
    void Selection_Set(int start, int stop);
    void Selection_SetStart(int index);
    void Selection_SetStop(int index);
    void Selection_Abort() { m_selection = {}; }
    void Selection_SelectAll() { Selection_Set(0, GetLength()); }
    wxString Selection_GetText() const;
    bool Selection_Delete();
    void Selection_Change(EDir dir);
    // The word (a run of letters and digits) holding the character at index, or the run of other
    // characters there, as a text field's double click selects it.
    void Selection_SelectWordAt(int index);

    // Where Ctrl+Left and Ctrl+Right take the caret from index: the start of the word at or
    // before it, the end of the word at or after it.
    int PreviousWordStart(int index) const;
    int NextWordEnd(int index) const;

    // A typed character: the selection goes first, then the character unless the text is full.
    bool InsertChar(wxUniChar c);
    bool BackSpace();
    bool Delete();
    // The key handling of the field for a key code, its character and the Cmd and Shift keys.
    SKeyResult HandleKey(int keyCode, wxUniChar c, bool cmd, bool shift);

private:
    // Home, End and the word moves: with Shift the selection's moving end goes to index,
    // without it the selection ends and the caret goes there.
    void MoveTo(int index, bool shift);
    // Indexes beyond the text (after ChangeValue) count as its end.
    int Clamp(int index) const;

    wxString m_text;
    int m_caret = 0;
    SSelection m_selection;
};
