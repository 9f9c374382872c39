#pragma once

#include "app/controls/TextFieldModel.h"
#include "app/controls/WidgetBase.h"

#include <wx/timer.h>

// A single-line text field drawn in the skin's colours, for names typed into the
// editor. Takes only the characters a name may hold, up to 128; a blinking caret, a
// selection by mouse (a double click takes a word, a triple click the whole text) or by
// Shift with the arrows, Home and End, word moves with Ctrl, and copy, cut and paste of
// plain text.
// Every change typed posts a queued wxEVT_TEXT carrying the new text.
class CTextCtrl : public CWidgetBase {
public:
    using EDir = CTextFieldModel::EDir;
    static constexpr int kBlinkMs = 500;
    static constexpr int kBlinkTimerId = 36100;

    CTextCtrl();
    CTextCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

    wxString GetValue() const { return m_model.GetText(); }
    void ChangeValue(const wxString& text);
    void SetInsertionPoint(int index);
    void SetInsertionPointEnd() { SetInsertionPoint(m_model.GetLength()); }
    int GetInsertionPoint() const { return m_model.GetCaret(); }
    // The caret's pixel in the field for an index, and the caret index for a pixel, as the text
    // was last drawn.
    int GetCursorCoord(int index);
    int GetCursorPos(int x);
    // The letters the field shows, whole, as it was last drawn: a text longer than the field
    // scrolls so that the caret and the letters beside it are in sight.
    int GetFirstShown() const { return m_firstShown; }
    int GetShownLength() const;
    // Where the shown letters may lie: between the margins on both sides.
    int GetTextLeft() const { return m_leftMargin; }
    int GetTextRight() const { return m_leftMargin + TextRoom(); }
    void SetCursorPos(int index) { m_model.SetCaret(index); }
    void MoveCursor(EDir dir) { m_model.MoveCursor(dir); }

    void Selection_Set(int start, int stop) { m_model.Selection_Set(start, stop); }
    void Selection_Abort() { m_model.Selection_Abort(); }
    void Selection_SelectAll() { m_model.Selection_SelectAll(); }
    wxString Selection_GetText() const { return m_model.Selection_GetText(); }
    bool Selection_Delete() { return m_model.Selection_Delete(); }
    void Selection_Change(EDir dir) { m_model.Selection_Change(dir); }
    const CTextFieldModel::SSelection& GetSelection() const { return m_model.GetSelection(); }

    void OnCopy();
    void OnCut();
    void OnPaste();
    // Feeds one character through the key handling as if it were typed.
    void HackProcessChar(wxUniChar c);
    bool IsCaretShown() const { return m_caretShown; }
    const wxTimer& GetBlinkTimer() const { return m_blink; }

    // Puts text on the system clipboard; nothing when it is empty or the clipboard is busy.
    static void S_CopyToClipboard(const wxString& text);

protected:
    void Paint(wxDC& dc, int width, int height, const SColor& colors) override;
    void OnMouse(wxMouseEvent& event) override;
    void OnEnter() override;
    void OnLeave() override;
    void OnLeftUp() override;
    void OnDoubleClick() override;
    void OnDrag(const wxPoint& start, const wxPoint& current) override;

private:
    void Init();
    void OnChar(wxKeyEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnLostFocus(wxFocusEvent& event);
    // The press after a double click, near it in time and place, is the third of a triple click.
    bool IsThirdClick(const wxMouseEvent& press) const;
    // After every key or pointer action the caret shows and blinks from now.
    void OnUserEvent();
    void PostTextEvent();
    // The width of the text's characters from one index to another.
    int TextWidth(int from, int to) const;
    int TextRoom() const;
    void ScrollToCaret();
    wxKeyEvent GetFakeKeyEvent(wxUniChar c);

    CTextFieldModel m_model;
    int m_leftMargin = 10;
    int m_firstShown = 0;
    wxTimer m_blink;
    bool m_caretShown = true;
    bool m_dragSelecting = false;
    // A double or triple click made the selection: the release leaves it.
    bool m_multiClicked = false;
    // The presses so far of the click going on (1 to 3), and where and when the last came.
    int m_clicks = 0;
    wxPoint m_clickAt;
    long m_clickTime = 0;
    wxPoint m_lastMouse;
    // The caret index of the letter the drag's press fell on, under the scroll of the press: the
    // field scrolls on under a drag past its edge, and the press's pixel then lies on another.
    int m_dragAnchor = 0;

    wxDECLARE_DYNAMIC_CLASS(CTextCtrl);
    wxDECLARE_EVENT_TABLE();
};
