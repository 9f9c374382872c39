// The keyboard's mouse actions, the keys the main frame passes on, the mouse wheel and the
// notes played on the instrument.
#include "Src/Tab/Import/TabImport.h"
#include "Src/Tab/Instrument/TabInstrument.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/Tab/Synth/TabSynth.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"
#include "app/audiohandler/AudioHandler.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/kbd/Engine.h"
#include "app/kbd/PnlKbdEvent.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Settings.h"
#include "app/project/UndoHandler.h"
#include "lib/protocol/midix/MIDIXEvent.h"

#include <wx/menu.h>
#include <wx/utils.h>

namespace {

using Project::CFocus;
using Project::CProject;
using Project::CZone;
using Project::EMultiSel;
using Project::EParamZone;
using Project::ETabId;

// The root zone at the key when it is switched off, else none.
const CZone* DisabledRootZone(const CProject& project, int key) {
    // A key of -1 stands for no key and is not looked up.
    const CZone* root = key == -1 ? nullptr : project.Zone_GetFromRoot(key);
    // A root zone that is switched on gives null as well, so a caller that gets a zone knows it is
    // a disabled one.
    return root && !root->Get(EParamZone::m_isEnabled).ToBool() ? root : nullptr;
}

} // namespace

void CView::BindKeyboardEvents() {
    Bind(wxEVT_PNL_KEYBOARD, &CView::OnPnlKbdEvent, this);
    Bind(Quarn::Protocol::MIDIX::wxEVT_MIDIX_EVENT, &CView::OnMIDIX, this);
    Bind(wxEVT_MOUSEWHEEL, &CView::OnMouseWheel, this);
    Bind(wxEVT_MENU_OPEN, &CView::OnMenuOpen, this);
    Bind(wxEVT_MENU_CLOSE, &CView::OnMenuClose, this);
    Bind(wxEVT_MENU, &CView::OnPopupZoneEnable, this, kPopupZoneEnable);
    Bind(wxEVT_MENU, &CView::OnPopupZoneDisable, this, kPopupZoneDisable);
    Bind(wxEVT_MENU, &CView::OnPopupZoneRemove, this, kPopupZoneRemove);
    Bind(wxEVT_MENU, &CView::OnPopupZoneAddWave, this, kPopupZoneAddWave);
    Bind(wxEVT_MENU, &CView::OnExpandZone, this, kPopupExpandZone);
    Bind(wxEVT_MENU, &CView::OnShrinkZone, this, kPopupShrinkZone);
    Bind(wxEVT_MENU, &CView::OnPopupZoneClearWarning, this, kPopupZoneClearWarning);
    // One handler takes the whole id range, both ends included. The other two join and detach ids
    // must therefore stay between kPopupJoinTop and kPopupDetachBtm, with no foreign id among
    // them.
    Bind(wxEVT_MENU, &CView::OnJoinOrDetach, this, kPopupJoinTop, kPopupDetachBtm);
    Bind(wxEVT_MENU, &CView::OnCopyZone, this, kPopupCopyZone);
    Bind(wxEVT_MENU, &CView::OnPasteZone, this, kPopupPasteZone);
    Bind(wxEVT_MENU, &CView::OnPasteZoneProp, this, kPopupPasteZoneProp);
    Bind(wxEVT_MENU, &CView::OnPopupRecord, this, kPopupRecord);
    // Bound without an id, so the handler has to compare the event's timer with m_recordTimer
    // itself.
    Bind(wxEVT_TIMER, &CView::OnRecordDisplayTimer, this);
}

// Sorts the panel's events by type, and clicks also by whether they hit a take. While the
// recording mode's input is on, every event is dropped, file drops included.
void CView::OnPnlKbdEvent(CPnlKbdEvent& event) {
    const CApp& app = *CApp::S_Get();
    // Files dropped while the program is busy are refused by the import, with a word.
    if (app.IsRecModeInputEnabled() ||
        (!app.IsUserInputEnabled() && event.GetType() != CPnlKbdEvent::kFilesDropped))
        return;
    const bool onTake = event.GetHitbox() == Kbd::kHitTake;
    switch (event.GetType()) {
    case CPnlKbdEvent::kLeftDown:
        onTake ? OnLeftDownTake(event) : OnLeftDownKbd(event);
        break;
    case CPnlKbdEvent::kLeftDouble:
        if (onTake) {
            OnLeftDoubleTake(event);
        } else if (event.GetHitbox() == Kbd::kHitZoneHeader) {
            // The zone resized here is the focused one; the event's own key is not read.
            CProject* project = Project::IProjectOwner::S_GetProject();
            if (project && project->Focus_IsValid_NoAssert())
                ShrinkExpandZone(project->Focus_GetZone());
        }
        break;
    case CPnlKbdEvent::kRightDown:
        onTake ? OnRightDownTake(event) : OnRightDownKbd(event);
        break;
    case CPnlKbdEvent::kFilesDropped:
        // The popup commands and the menu highlight read m_popupKey too, so a drop replaces the
        // key left by the last right click.
        m_popupKey = event.GetKey();
        if (CTabImport* import = m_notebook->GetTab_Import())
            import->ImportAuto(event.GetFiles(), m_popupKey, false);
        break;
    case CPnlKbdEvent::kZoneCopy:
        m_popupKey = event.GetKey();
        if (CProject* project = Project::IProjectOwner::S_GetProject())
            project->Zone_FCopy(m_popupKey);
        break;
    default:
        break;
    }
}

// Finds the clicked zone, then tries the cases in a fixed order: toggle, range, a press on a zone
// that is already selected, and last the plain click that leaves a single zone. A click on a key
// without a zone clears the selection whatever modifiers are held.
void CView::OnLeftDownKbd(CPnlKbdEvent& event) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    const int key = event.GetKey();
    // A disabled zone can be hit only at its root key, where it wins over an enabled zone covering
    // the same key. With a disabled zone rooted at 60 below an enabled one from 55 to 65, key 60
    // gives the disabled zone and key 61 the enabled one.
    const CZone* covering = key == -1 ? nullptr : project->Zone_GetFromNote_Enabled(key);
    const CZone* disabledRoot = DisabledRootZone(*project, key);
    // Opened ahead of the first change, so all focus and selection steps of one click fall within
    // the same access.
    Project::CScopedAccess access(*project);
    if (!covering && !disabledRoot) {
        project->Focus_Selection_Clear();
        return;
    }
    const CZone& clicked = disabledRoot ? *disabledRoot : *covering;
    const int32_t clickedId = clicked.GetId();
    // The lookup by note finds enabled zones, so a disabled zone is focused by its id; the multi
    // argument then has no effect.
    const auto focusClicked = [&](EMultiSel multi) {
        if (disabledRoot)
            project->Focus_SetZone(clickedId);
        else
            project->Focus_SetNote(key, multi);
    };
    // Read once before the branches, since they change the selection it describes.
    const bool selected = project->Focus_Selection_Contains(CFocus::kZones, clickedId);
    const Kbd::CKbdModifier_Kbd& modifiers = event.GetModifiers();
    if (modifiers.Selection_IsToggle()) {
        // A toggle adds an unselected zone and focuses it. A selected zone is taken out only while
        // several are selected, so a toggle never removes the last one.
        if (!selected) {
            project->Focus_Selection_Add(CFocus::kZones, clickedId);
            focusClicked(EMultiSel::kMulti);
        } else if (project->Focus_Selection_IsMulti(CFocus::kZones)) {
            // The focus moves on before the zone leaves the selection, because the previous zone
            // is looked up relative to the clicked id. An enabled zone that does not have the
            // focus is removed without moving it.
            if (disabledRoot || project->Focus_GetZoneId() == clickedId)
                project->Focus_SetZone(project->Focus_Selection_GetPrev(CFocus::kZones, clickedId));
            project->Focus_Selection_Remove(CFocus::kZones, clickedId);
        }
    } else if (modifiers.Selection_IsRange()) {
        // The range runs from the focused zone to the clicked one, so the focus must be read here
        // as it was before the click.
        project->Focus_Selection_AddRange(CFocus::kZones, project->Focus_GetZoneId(), clickedId);
    } else if (selected &&
               (event.GetHitbox() == Kbd::kHitZoneRoot || event.GetHitbox() == Kbd::kHitZoneHeader)) {
        // The selection is not cleared in this branch: pressing the root or header of a selected
        // zone is meant to move the focus within the group.
        focusClicked(EMultiSel::kMulti);
    } else if (disabledRoot) {
        // Focus_SetZone is given no selection mode, so the old selection is cleared by hand first;
        // the enabled case below passes kSingle instead.
        project->Focus_Selection_Clear();
        project->Focus_SetZone(clickedId);
    } else {
        project->Focus_SetNote(key, EMultiSel::kSingle);
    }
}

// Stores the key for the menu's commands, brings focus and selection in line with the click, and
// only then builds and shows the menu, whose items depend on that selection.
void CView::OnRightDownKbd(CPnlKbdEvent& event) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    m_popupKey = event.GetKey();
    {
        // Zone_GetFromRoot finds a zone whether it is on or off, and it is preferred to a covering
        // one, so the menu can be opened for a disabled zone to switch it on again.
        const CZone* root = m_popupKey == -1 ? nullptr : project->Zone_GetFromRoot(m_popupKey);
        const CZone* covering = m_popupKey == -1 ? nullptr : project->Zone_GetFromNote_Enabled(m_popupKey);
        // The access ends with this block, so it is not held while the menu waits for a choice.
        Project::CScopedAccess access(*project, Project::ESyncEvent::kProcess);
        if (root) {
            // A right click on the root of a selected zone keeps the selection, so that the menu
            // can act on the whole group. On a key that a zone merely covers, the selection is
            // always reduced.
            if (!project->Focus_Selection_Contains(CFocus::kZones, root->GetId()))
                project->Focus_Selection_Clear();
            project->Focus_SetZone(root->GetId());
        } else if (covering) {
            project->Focus_Selection_Clear();
            project->Focus_SetZone(covering->GetId());
        }
    }
    // No menu comes back for a hitbox that has none, and then nothing is shown.
    if (std::unique_ptr<wxMenu> menu = CreateKbdMenu(m_popupKey, event.GetHitbox()))
        Quarn::AppLoops().Dialogs(this).PopupMenu(*this, *menu);
}

// A press in the take area that hits no take clears the take selection instead.
void CView::OnLeftDownTake(CPnlKbdEvent& event) {
    if (event.GetTake() == Kbd::kTakeNone)
        Simple_ClearTakeSelection();
    else
        Simple_OnButtonTake(event.GetTake());
}

void CView::OnLeftDoubleTake(CPnlKbdEvent& event) {
    if (event.GetTake() == Kbd::kTakeNone)
        Simple_ClearTakeSelection();
    else
        Simple_SetTakeFocus(event.GetTake());
}

void CView::OnRightDownTake(CPnlKbdEvent& event) {
    // Passed on even when no take was hit; telling the cases apart is left to the page.
    Simple_Take_OnRightDown(event.GetTake());
}

// OnMenuClose switches off the highlight of whatever key m_popupKey holds by then, so the key must
// not change while the menu is open, or the first one stays lit.
void CView::OnMenuOpen(wxMenuEvent& event) {
    if (Kbd::CEngine* engine = Kbd::CEngine::S_Get())
        engine->SetKeyHL(m_popupKey, true);
    event.Skip();
}

void CView::OnMenuClose(wxMenuEvent& event) {
    if (Kbd::CEngine* engine = Kbd::CEngine::S_Get()) {
        engine->SetKeyHL(m_popupKey, false);
        engine->DnD_Update();
    }
    event.Skip();
}

// Hands a wheel turn to the window under the pointer, wherever the event first arrived. When that
// window is the view itself it stops, since sending the event on would call this handler again
// without end.
void CView::OnMouseWheel(wxMouseEvent& event) {
    const wxPoint screen = ClientToScreen(event.GetPosition());
    wxWindow* target = wxFindWindowAtPoint(screen);
    if (!target || target == this)
        return;
    // Positions are relative to a window's client area, so the point goes through screen
    // coordinates to suit the new receiver.
    event.SetPosition(target->ScreenToClient(screen));
    target->GetEventHandler()->ProcessEvent(event);
}

// Shows the played notes on the keyboard and, when the project asks for it, lets the focus follow
// them.
void CView::OnMIDIX(Quarn::Protocol::MIDIX::CMIDIXEvent& event) {
    using Quarn::Protocol::MIDIX::CMIDIXEvent;
    Kbd::CEngine* engine = Kbd::CEngine::S_Get();
    const CSettings* settings = CSettings::S_Get();
    if (!engine || !settings)
        return;
    const int note = event.GetNote();
    switch (event.GetMessage()) {
    case CMIDIXEvent::kNoteOn:
    case CMIDIXEvent::kNoteOff: {
        // Both ends of the range belong to it: with a keyboard from 21 to 108, note 108 is shown
        // and note 109 is ignored.
        if (note < settings->GetKbdLoNote() || note > settings->GetKbdHiNote())
            return;
        const bool on = event.GetMessage() == CMIDIXEvent::kNoteOn;
        // Done before the project is asked for, so keys light up without an open project too.
        engine->SetKeyPlayed(note, on);
        CProject* project = Project::IProjectOwner::S_GetProject();
        // The focus stays put while a recording is armed or running. Focus_SetNote stands last so
        // that it runs only when the other conditions hold, and the undo handler is told only when
        // it returned true.
        if (on && project && project->System_Get(Project::EParamSystem::autoFocus).ToBool() &&
            !m_audioHandler->IsRecordingOrArm() && project->Focus_SetNote(note, EMultiSel::kSingle))
            if (CUndoHandler* undo = CUndoHandler::S_Get())
                undo->InhibitOneUndoPoint();
        break;
    }
    case CMIDIXEvent::kClosed:
        // After the close no further note-off can be counted on, so every key is released at once.
        engine->SetAllKeysPlayed(false);
        break;
    default:
        break;
    }
}

void CView::OnMenuSelectAll() {
    switch (ETabId(m_notebook->GetTabFocus())) {
    case ETabId::kSynth:
        if (CTabSynth* manager = m_notebook->GetTab_Manager())
            manager->SelectAll();
        break;
    case ETabId::kSimple:
        if (CProject* project = Project::IProjectOwner::S_GetProject()) {
            Project::CScopedAccess access(*project);
            // One unselected zone is enough to make the command select all; when all are selected
            // it clears them, so repeated use switches between the two. With no zones the flag
            // stays true and the selection is cleared.
            bool allSelected = true;
            for (auto zone = project->Zone_CBegin(); zone != project->Zone_CEnd(); ++zone)
                allSelected &= project->Focus_Selection_Contains(CFocus::kZones, (*zone)->GetId());
            if (allSelected)
                project->Focus_Selection_Clear();
            else
                project->Focus_Selection_AddAll();
        }
        CApp::S_Get()->StealFocus();
        break;
    case ETabId::kImport:
        if (CTabImport* import = m_notebook->GetTab_Import())
            import->SelectAllAudioFiles();
        break;
    default:
        break;
    }
}

// While the instrument page is shown the key tunes the focused note by one step; otherwise it
// moves the focus to a higher zone. Neither modifier is used.
void CView::OnKeyUpArrow(bool, bool) {
    CTabInstrument* instrument = m_notebook->GetTab_Instrument();
    if (instrument && instrument->Tab_IsShown()) {
        instrument->StepFocusedNoteDetune(+1);
    } else if (CProject* project = Project::IProjectOwner::S_GetProject()) {
        if (project->Focus_IsValid_NoAssert())
            project->Focus_Zone_StepHigher(false);
    }
}

void CView::OnKeyDownArrow(bool, bool) {
    CTabInstrument* instrument = m_notebook->GetTab_Instrument();
    if (instrument && instrument->Tab_IsShown()) {
        instrument->StepFocusedNoteDetune(-1);
    } else if (CProject* project = Project::IProjectOwner::S_GetProject()) {
        if (project->Focus_IsValid_NoAssert())
            project->Focus_Zone_StepLower(false);
    }
}

// Shift grows the selection by one step and needs a valid focus to start from. Without it the
// focus moves: the command key steps to the next lower zone, the plain key to the previous take.
void CView::OnKeyLeftArrow(bool command, bool shift) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!shift)
        IncFocus(command, false, kIncBackward);
    else if (project && project->Focus_IsValid_NoAssert())
        project->Focus_Selection_AddStep(-1);
}

void CView::OnKeyRightArrow(bool command, bool shift) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!shift)
        IncFocus(command, false, kIncForward);
    else if (project && project->Focus_IsValid_NoAssert())
        project->Focus_Selection_AddStep(+1);
}

// Moves the focus by a take or a zone. The arrow keys pass false for multi, so from them the step
// never covers all.
void CView::IncFocus(bool zoneStep, bool multi, EInc direction) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    Project::CScopedAccess access(*project);
    if (!project->Focus_IsValid_NoAssert()) {
        // Without a valid focus there is nothing to step from, so this call only sets the focus on
        // the first zone and the next one moves it.
        project->Focus_Zone_SetFirst();
        return;
    }
    project->Focus_Selection_Clear();
    const bool all = multi && m_advancedMode;
    if (!zoneStep)
        project->Focus_Take_Step(direction == kIncBackward ? -1 : +1, all);
    else if (direction == kIncBackward)
        project->Focus_Zone_StepLower(all);
    else
        project->Focus_Zone_StepHigher(all);
}

// Does two independent things: it reduces a multiple selection, and it ends an armed or running
// recording without keeping the take.
void CView::OnKeyEsc(wxCommandEvent&) {
    if (CProject* project = Project::IProjectOwner::S_GetProject())
        if (project->Focus_Selection_IsMulti(CFocus::kZones) ||
            project->Focus_Selection_IsMulti(CFocus::kStrokes))
            project->Focus_Selection_Clear();
    if (m_audioHandler->IsRecordingOrArm())
        RecordStop(false);
}

// One key, four states, tested in this order: an armed recording starts, a running one ends, a
// playing source stops, and otherwise playing begins.
void CView::OnKeySpace(wxCommandEvent&) {
    CApp::S_Get()->StealFocus();
    if (m_audioHandler->IsArmed())
        Simple_RequestRecordState(TabSimple::kRecordRecording);
    else if (m_audioHandler->IsRecording())
        Simple_RequestRecordState(TabSimple::kRecordIdle);
    else if (m_audioHandler->IsPlaying())
        Audio_Stop();
    else
        Audio_Play(VAudio::kPlayNormal, 0);
}

// Pressing a modifier moves no mouse, so a motion event is made up at the pointer's present place
// with the new modifier state. The window under the pointer can then react as if the mouse had
// moved.
void CView::OnKeyMeta(bool shift, bool command, bool alt) {
    const wxPoint screen = wxGetMousePosition();
    wxWindow* target = wxFindWindowAtPoint(screen);
    if (!target)
        return;
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(target->ScreenToClient(screen));
    motion.SetControlDown(command);
    motion.SetShiftDown(shift);
    motion.SetAltDown(alt);
    motion.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(motion);
}

// The key is offered to the page only while it is on screen; false tells the caller that it was
// not used.
bool CView::OnKeyAny(int keyCode, bool down) const {
    CTabSimple* simple = Simple();
    return simple && simple->IsShownOnScreen() && Simple_OnKeyAny(keyCode, down);
}
