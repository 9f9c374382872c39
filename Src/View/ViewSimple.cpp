// What the view asks of the single page for the keyboard, the takes and the recording.
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"

// The one place that looks up the page. It allows for a notebook that does not exist yet or any
// more, so reports from the player or recorder that reach the helpers below are dropped quietly
// instead of failing.
CTabSimple* CView::Simple() const {
    return m_notebook ? m_notebook->GetTab_Simple() : nullptr;
}

// The event is processed before the call returns, so callers can pass one that lives on their own
// stack, as the monitor reports do.
void CView::Simple_SendEvent(wxEvent& event) {
    if (CTabSimple* simple = Simple())
        simple->GetEventHandler()->ProcessEvent(event);
}

void CView::Simple_RequestRecordState(int state) {
    if (CTabSimple* simple = Simple())
        simple->GetRecordHandler().RequestRecordState(state);
}

void CView::Simple_SetPlaying(bool playing) {
    if (CTabSimple* simple = Simple())
        simple->SetPlaying(playing);
}

void CView::Simple_BlockKbd(bool block) {
    if (CTabSimple* simple = Simple())
        simple->BlockKbd(block);
}

void CView::Simple_ZoomMedia() {
    if (CTabSimple* simple = Simple())
        simple->ZoomMedia();
}

void CView::Simple_ClearTakeSelection() {
    if (CTabSimple* simple = Simple())
        simple->ClearTakeSelection();
}

void CView::Simple_OnButtonTake(int take) {
    if (CTabSimple* simple = Simple())
        simple->OnButtonTake(take);
}

// A double click makes the take the zone's only enabled one.
void CView::Simple_SetTakeFocus(int take) {
    if (CTabSimple* simple = Simple())
        simple->SetTakeFocus(take, Project::CProject::kExclusive);
}

void CView::Simple_Take_OnRightDown(int take) {
    if (CTabSimple* simple = Simple())
        simple->Take_OnRightDown(take);
}

// The page takes pointers; references here make sure that neither zone is null.
void CView::Simple_PasteZoneProperties(const Project::CZone& from, const Project::CZone& to) {
    if (CTabSimple* simple = Simple())
        simple->PasteZoneProperties(&from, &to);
}

void CView::Simple_ZoomKey(bool in) {
    CTabSimple* simple = Simple();
    if (!simple)
        return;
    if (in)
        simple->OnZoomKeyIn();
    else
        simple->OnZoomKeyOut();
}

// False without the page, just as when the page does not use the key, so the caller can pass the
// key on.
bool CView::Simple_OnKeyAny(int keyCode, bool down) const {
    CTabSimple* simple = Simple();
    return simple && simple->OnKeyAny(keyCode, down);
}
