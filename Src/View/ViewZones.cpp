// The keyboard's context menu and its commands, the zone operations, the removal of zones
// and strokes, and the tools of the main frame's menu.
#include "Src/Tab/Import/TabImport.h"
#include "Src/Tab/Instrument/TabInstrument.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"
#include "app/audiohandler/AudioHandler.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/kbd/PnlKbdEvent.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/ClipboardHandler.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Settings.h"

#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace {

using Project::CFocus;
using Project::CProject;
using Project::CZone;
using Project::EMultiSel;
using Project::EParamZone;

int Root(const CZone& zone) {
    return zone.Get(EParamZone::m_rootKey).ToInt();
}
int TopNote(const CZone& zone) {
    return zone.Get(EParamZone::m_topNote).ToInt();
}
int BtmNote(const CZone& zone) {
    return zone.Get(EParamZone::m_btmNote).ToInt();
}
// A missing zone counts as off, which lets the menu code ask without checking for null first.
bool ZoneIsOn(const CZone* zone) {
    return zone && zone->Get(EParamZone::m_isEnabled).ToBool();
}
// Requires that the settings exist by the time a menu is built or a zone is tested for room.
const CSettings& Settings() {
    return *CSettings::S_Get();
}
// Disabled zones are not found, so the keys under them count as free when zones are joined or
// expanded.
const CZone* Covering(const CProject& project, int key) {
    return project.Zone_GetFromNote_Enabled(key);
}
bool IsMultiZone(const CProject& project) {
    return project.Focus_Selection_IsMulti(CFocus::kZones);
}
// Null both without a clipboard and while it holds no zone; the paste items are greyed in either
// case.
const CZone* ClipboardZone() {
    CClipboardHandler* clipboard = CClipboardHandler::S_Get();
    return clipboard ? clipboard->GetZone() : nullptr;
}

// Compares root keys, not borders, and skips disabled zones. With enabled roots at 48 and 60 and a
// disabled one at 72, the zone at 60 is the top one. The strict comparison keeps a zone from
// ruling itself out.
bool S_IsTopZone(const CProject& project, const CZone& zone) {
    return std::none_of(project.Zone_CBegin(), project.Zone_CEnd(),
                        [&](const CZone* other) { return ZoneIsOn(other) && Root(*other) > Root(zone); });
}

bool S_IsBtmZone(const CProject& project, const CZone& zone) {
    return std::none_of(project.Zone_CBegin(), project.Zone_CEnd(),
                        [&](const CZone* other) { return ZoneIsOn(other) && Root(*other) < Root(zone); });
}

// Room on one side is enough. Upwards the next key must be free, on the keyboard and within the
// allowed extension: with root 60 and an extension of 12, a top note of 71 can still grow and 72
// cannot. Downwards only the keyboard's end and a covered key set a limit.
bool S_IsExpandable(const CProject& project, const CZone& zone) {
    const int top = TopNote(zone);
    const int btm = BtmNote(zone);
    const bool up = top < Settings().GetKbdHiNote() &&
                    top < Root(zone) + Settings().GetMaxNoteExtendZenta() && !Covering(project, top + 1);
    const bool down = btm > Settings().GetKbdLoNote() && !Covering(project, btm - 1);
    return up || down;
}

// Joining closes a gap, so there must be a free key next to the zone and an enabled zone beyond
// it. With zones from 48 to 50 and from 55 to 60 the item is enabled at the upper border of the
// first; if the second began at 51, it would be greyed.
void S_MenuJoin(const CProject& project, const CZone* zone, wxMenu& menu, bool top) {
    bool enable = false;
    if (ZoneIsOn(zone)) {
        if (top)
            enable = TopNote(*zone) < Settings().GetKbdHiNote() && !S_IsTopZone(project, *zone) &&
                     !Covering(project, TopNote(*zone) + 1);
        else
            enable = BtmNote(*zone) > Settings().GetKbdLoNote() && !S_IsBtmZone(project, *zone) &&
                     !Covering(project, BtmNote(*zone) - 1);
    }
    menu.Append(top ? CView::kPopupJoinTop : CView::kPopupJoinBtm, "Join Zones")->Enable(enable);
}

// Detaching draws borders back towards the roots, so it is offered when one of the two zones at
// this border reaches past its root. A zone with root and top note at 50 has nothing to give up,
// but if its neighbour starts at 51 with its root at 55, the item is still enabled.
void S_MenuDetach(const CProject& project, const CZone* zone, wxMenu& menu, bool top) {
    bool enable = false;
    if (ZoneIsOn(zone)) {
        if (top) {
            // Looks at the very next key only, so a neighbour beyond a gap does not count.
            const CZone* above = Covering(project, TopNote(*zone) + 1);
            enable = (TopNote(*zone) < Settings().GetKbdHiNote() && !S_IsTopZone(project, *zone) &&
                      Root(*zone) != TopNote(*zone)) ||
                     (above && BtmNote(*above) != Root(*above));
        } else {
            const CZone* below = Covering(project, BtmNote(*zone) - 1);
            enable = (BtmNote(*zone) > Settings().GetKbdLoNote() && !S_IsBtmZone(project, *zone) &&
                      Root(*zone) != BtmNote(*zone)) ||
                     (below && TopNote(*below) != Root(*below));
        }
    }
    menu.Append(top ? CView::kPopupDetachTop : CView::kPopupDetachBtm, "Detach Zones")->Enable(enable);
}

// The tick shows the present state and the item stays usable for a disabled zone, since the same
// command switches it on and off.
void S_MenuEnable(const CProject&, const CZone* zone, wxMenu& menu) {
    wxMenuItem* item = menu.AppendCheckItem(CView::kPopupZoneEnable, "Zone Enabled");
    item->Enable(zone != nullptr);
    item->Check(ZoneIsOn(zone));
}

// The clipboard is given one zone, so copying is greyed while several are selected. Pasting
// properties is not, as one source can serve many targets.
void S_MenuCopy(const CProject& project, const CZone* zone, wxMenu& menu) {
    menu.Append(CView::kPopupCopyZone, "Copy Zone/Sample Properties")->Enable(zone && !IsMultiZone(project));
}

void S_MenuPasteProp(const CProject& project, const CZone* zone, wxMenu& menu) {
    menu.Append(CView::kPopupPasteZoneProp,
                IsMultiZone(project) ? "Paste Properties to Selected Zones" : "Paste Properties to Zone")
        ->Enable(zone && ClipboardZone());
}

void S_MenuRemove(const CProject& project, const CZone* zone, wxMenu& menu) {
    menu.Append(CView::kPopupZoneRemove, IsMultiZone(project) ? "Remove Selected Samples" : "Remove Sample")
        ->Enable(zone != nullptr);
}

// A free key can always be recorded to; a zone only while it holds fewer strokes than the settings
// allow.
void S_MenuRecord(const CZone* zone, wxMenu& menu) {
    menu.Append(CView::kPopupRecord, "Record To Key")
        ->Enable(!zone || zone->Stroke_Cnt() < Settings().GetMaxStrokesPerZone());
}

// The caller passes the zone rooted at the key, not one that merely covers it. With a zone rooted
// at 60 and reaching to 62, importing at 62 is still offered.
void S_MenuAdd(const CZone* zone, wxMenu& menu) {
    menu.Append(CView::kPopupZoneAddWave, "Import Audio File Here...")->Enable(zone == nullptr);
}

void S_MenuPaste(wxMenu& menu) {
    menu.Append(CView::kPopupPasteZone, "Paste as New Zone")->Enable(ClipboardZone() != nullptr);
}

// Enable, sep, Copy, Paste Properties, Remove: the items of a given zone.
void S_MenuZone(const CProject& project, const CZone* zone, wxMenu& menu) {
    S_MenuEnable(project, zone, menu);
    menu.AppendSeparator();
    S_MenuCopy(project, zone, menu);
    S_MenuPasteProp(project, zone, menu);
    S_MenuRemove(project, zone, menu);
}

// Add, sep, Paste, sep, Record: the items of a free key.
void S_MenuFreeKey(const CZone* root, const CZone* recordZone, wxMenu& menu) {
    S_MenuAdd(root, menu);
    menu.AppendSeparator();
    S_MenuPaste(menu);
    menu.AppendSeparator();
    // Recording is judged by a different zone than importing: here a zone that only covers the key
    // counts too, with its stroke limit.
    S_MenuRecord(recordZone, menu);
}

} // namespace

// Builds the menu for the part of the keyboard that was hit, and the caller owns it. Null means no
// menu, either for want of a project or because the hitbox has none.
std::unique_ptr<wxMenu> CView::CreateKbdMenu(int key, int hitbox) const {
    const CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return nullptr;
    const CZone* root = key == -1 ? nullptr : project->Zone_GetFromRoot(key);
    const CZone* covering = key == -1 ? nullptr : Covering(*project, key);
    // The same order as in PopupZone, root before covering. The two must agree, or a command would
    // act on another zone than the one its menu was built for.
    const CZone* zone = root ? root : covering;
    auto menu = std::make_unique<wxMenu>();
    switch (hitbox) {
    case Kbd::kHitKeyboard:
        S_MenuFreeKey(root, zone, *menu);
        break;
    case Kbd::kHitFileDrop:
        // The drop area serves two cases: above a key without a root zone it offers the items of a
        // free key, and above a root it falls through to the zone's own menu.
        if (!root) {
            S_MenuFreeKey(nullptr, covering, *menu);
            break;
        }
        [[fallthrough]];
    case Kbd::kHitZoneRoot:
        S_MenuZone(*project, zone, *menu);
        menu->AppendSeparator();
        S_MenuRecord(zone, *menu);
        break;
    // The left border is the zone's low end, so false selects the bottom variants; the right
    // border below gets the top ones.
    case Kbd::kHitBorderLeft:
        S_MenuJoin(*project, zone, *menu, false);
        S_MenuDetach(*project, zone, *menu, false);
        break;
    case Kbd::kHitBorderRight:
        S_MenuJoin(*project, zone, *menu, true);
        S_MenuDetach(*project, zone, *menu, true);
        break;
    case Kbd::kHitZoneHeader:
        S_MenuZone(*project, zone, *menu);
        break;
    default:
        return nullptr;
    }
    return menu;
}

// Looks the zone up by key again when a command runs, so no zone pointer has to outlive the time
// the menu was open.
const CZone* CView::PopupZone(const CProject& project) const {
    if (m_popupKey == -1)
        return nullptr;
    if (const CZone* root = project.Zone_GetFromRoot(m_popupKey))
        return root;
    return Covering(project, m_popupKey);
}

void CView::OnPopupZoneEnable(wxCommandEvent&) {
    if (CProject* project = Project::IProjectOwner::S_GetProject()) {
        Project::CScopedAccess access(*project);
        const CZone* zone = PopupZone(*project);
        // The new state is the opposite of the popup zone's, and EnableZone gives it to the whole
        // selection: if that zone is on, all selected ones go off. For a missing zone the value
        // comes out as true, but EnableZone returns at once on null.
        EnableZone(zone, !ZoneIsOn(zone));
    }
    CApp::S_Get()->StealFocus();
}

void CView::OnPopupZoneDisable(wxCommandEvent&) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    Project::CScopedAccess access(*project);
    // The ids are collected first, because focusing a note in the loop below can change the
    // selection they come from.
    std::vector<int32_t> zones;
    if (IsMultiZone(*project))
        zones = project->Focus_Selection_Get(CFocus::kZones).GetIds();
    else if (const CZone* covering = m_popupKey == -1 ? nullptr : Covering(*project, m_popupKey))
        zones.push_back(covering->GetId());
    for (int32_t id : zones)
        if (const CZone* zone = project->Zone_GetFromId(id)) {
            // The root is read before the change and then used to set the focus, so the zone
            // pointer is not needed after EnableZone.
            const int root = Root(*zone);
            EnableZone(zone, false);
            project->Focus_SetNote(root, EMultiSel::kSingle);
        }
    CApp::S_Get()->StealFocus();
}

void CView::OnPopupZoneRemove(wxCommandEvent&) {
    // The popup zone is only a condition here. What gets removed is the selection, which the right
    // click has already brought in line with that zone.
    if (CProject* project = Project::IProjectOwner::S_GetProject())
        if (PopupZone(*project))
            RemoveZones();
}

void CView::OnPopupZoneAddWave(wxCommandEvent&) {
    CTabImport* import = m_notebook->GetTab_Import();
    if (import)
        import->ImportSingleFileDialog(m_popupKey, false);
    // The focus is set after the dialog has ended, when an imported zone can be found at the key.
    // The project is also fetched only then.
    if (CProject* project = Project::IProjectOwner::S_GetProject())
        project->Focus_SetNote(m_popupKey, EMultiSel::kSingle);
}

void CView::OnExpandZone(wxCommandEvent& event) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    // Serves both commands: an id other than kPopupExpandZone shrinks, which is what OnShrinkZone
    // relies on when it passes its event on.
    const bool expand = event.GetId() == kPopupExpandZone;
    const auto apply = [&](const CZone* zone) { expand ? ExpandZone(zone, 0) : ShrinkZone(zone); };
    if (!IsMultiZone(*project)) {
        // With a single selection the enabled zone covering the popup key is meant, even if that
        // key is not its root.
        if (const CZone* covering = m_popupKey == -1 ? nullptr : Covering(*project, m_popupKey))
            apply(covering);
        return;
    }
    // A copy of the ids, so the loop does not depend on the selection staying the same while zones
    // are resized. Disabled zones in it are skipped.
    const std::vector<int32_t> ids = project->Focus_Selection_Get(CFocus::kZones).GetIds();
    for (int32_t id : ids)
        if (const CZone* zone = project->Zone_GetFromId(id); ZoneIsOn(zone))
            apply(zone);
}

void CView::OnShrinkZone(wxCommandEvent& event) {
    OnExpandZone(event);
}

void CView::OnPopupZoneClearWarning(wxCommandEvent&) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    CZoneStatus* status = CZoneStatus::S_Get();
    if (!project || !status)
        return;
    if (!IsMultiZone(*project)) {
        // Warnings are kept by note: a single one is cleared at the popup key itself, while for
        // several zones each root key is used.
        status->ClearStatusNote(m_popupKey);
        return;
    }
    for (int32_t id : project->Focus_Selection_Get(CFocus::kZones).GetIds())
        if (const CZone* zone = project->Zone_GetFromId(id))
            status->ClearStatusNote(Root(*zone));
}

void CView::OnJoinOrDetach(wxCommandEvent& event) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    Project::CScopedAccess access(*project);
    switch (event.GetId()) {
    case kPopupJoinTop:
        project->Zone_JoinTop(m_popupKey);
        break;
    case kPopupJoinBtm:
        project->Zone_JoinBtm(m_popupKey);
        break;
    case kPopupDetachTop:
        project->Zone_DetachTop(m_popupKey);
        break;
    default:
        // The default stands for kPopupDetachBtm, as the bound id range lets only the four join
        // and detach commands through. An id added to that range would end up here.
        project->Zone_DetachBtm(m_popupKey);
        break;
    }
}

void CView::OnCopyZone(wxCommandEvent&) {
    if (CProject* project = Project::IProjectOwner::S_GetProject())
        CopyZone(PopupZone(*project));
}

// Pastes at the popup key, so the clipboard's zone supplies the content and not the place.
void CView::OnPasteZone(wxCommandEvent&) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (const CZone* zone = ClipboardZone(); project && zone)
        project->Zone_Paste(zone, m_popupKey);
}

void CView::OnPasteZoneProp(wxCommandEvent&) {
    if (CProject* project = Project::IProjectOwner::S_GetProject())
        PasteZoneProp(PopupZone(*project));
}

// The extend number is turned into an ENoteExtend as it stands: the menu command passes 0 and the
// double click on a header 1. A null zone is ignored.
void CView::ExpandZone(const CZone* zone, int extend) {
    if (CProject* project = Project::IProjectOwner::S_GetProject(); project && zone)
        project->Zone_Expand(Root(*zone), Project::ENoteExtend(extend));
}

// Puts both borders on the root, so a zone from 48 to 60 with root 55 covers key 55 alone
// afterwards. Null is accepted, which lets callers pass the result of a lookup directly.
void CView::ShrinkZone(const CZone* zone) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !zone)
        return;
    Project::CScopedAccess access(*project);
    // Taken once as a value, so both borders get the same note whatever the first change does to
    // the zone.
    const Project::SValue root = zone->Get(EParamZone::m_rootKey);
    project->Zone_Set(*zone, EParamZone::m_btmNote, root);
    project->Zone_Set(*zone, EParamZone::m_topNote, root);
}

// Grows the zone as long as there is room on at least one side, and otherwise shrinks it to its
// root. Repeated double clicks thus switch between the two.
void CView::ShrinkExpandZone(const CZone* zone) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !zone)
        return;
    if (S_IsExpandable(*project, *zone))
        ExpandZone(zone, 1);
    else
        ShrinkZone(zone);
}

void CView::EnableZone(const CZone* zone, bool enable) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !zone)
        return;
    Project::CScopedAccess access(*project);
    std::vector<int32_t> ids{zone->GetId()};
    // With several zones selected, the selection replaces the given zone, which then matters only
    // for not being null.
    if (IsMultiZone(*project))
        ids = project->Focus_Selection_Get(CFocus::kZones).GetIds();
    // Zones already in the wanted state are left out, so a mixed selection changes only where it
    // differs.
    for (int32_t id : ids)
        if (const CZone* target = project->Zone_GetFromId(id); target && ZoneIsOn(target) != enable)
            project->Zone_EnableNoStrokes(*target, enable, true);
}

void CView::CopyZone(const CZone* zone) {
    if (CClipboardHandler* clipboard = CClipboardHandler::S_Get(); clipboard && zone)
        clipboard->AddZone(*zone);
}

// Pastes to the selected zones. The target itself only has to exist, and it gets the focus back at
// the end when no more than one zone is selected.
void CView::PasteZoneProp(const CZone* target) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    const CZone* source = ClipboardZone();
    if (!project || !target || !source)
        return;
    // The id is kept rather than the pointer, as it is needed again after the pastes have changed
    // the project.
    const int32_t targetId = target->GetId();
    Project::CScopedAccess access(*project);
    // The copied zone can be part of the selection; its id is skipped so that it is not pasted
    // onto itself.
    for (int32_t id : project->Focus_Selection_Get(CFocus::kZones).GetIds())
        if (const CZone* zone = project->Zone_GetFromId(id); zone && id != source->GetId())
            Simple_PasteZoneProperties(*source, *zone);
    if (!IsMultiZone(*project))
        project->Focus_SetZone(targetId);
}

void CView::OnMenuRemove() {
    if (m_notebook->GetTabFocus() == static_cast<int>(Project::ETabId::kSimple))
        Remove();
}

// Decides between whole zones and single samples. With at most one zone selected it is always the
// samples, and RemoveStrokes words the question to suit.
void CView::Remove() {
    const CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !project->Focus_IsValid_NoAssert())
        return;
    if (!IsMultiZone(*project)) {
        RemoveStrokes();
        return;
    }
    // Zones go only if every stroke in them is selected. For two zones with three and two strokes,
    // five selected strokes remove the zones, while four remove just those strokes.
    bool allStrokesSelected = true;
    for (int32_t id : project->Focus_Selection_Get(CFocus::kZones).GetIds())
        if (const CZone* zone = project->Zone_GetFromId(id))
            for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
                allStrokesSelected &= project->Focus_Selection_Contains(CFocus::kStrokes, (*stroke)->GetId());
    allStrokesSelected ? RemoveZones() : RemoveStrokes();
}

namespace {

// Only a clear yes counts. If the box ends without an answer, the one SafeAnswer gives for these
// buttons is used in its place.
bool AskRemove(const wxString& question, const wxString& title) {
    return Quarn::AppLoops()
               .Dialogs(nullptr)
               .MessageBox(question, title, wxYES_NO | wxICON_QUESTION)
               .value_or(Quarn::SafeAnswer(wxYES_NO | wxICON_QUESTION)) == wxYES;
}

} // namespace

void CView::RemoveZones() {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    // The ids are fixed before the question, so what is removed is what the question counted, even
    // if the selection changes meanwhile.
    const std::vector<int32_t> ids = project->Focus_Selection_Get(CFocus::kZones).GetIds();
    if (ids.empty())
        return;
    wxString question;
    if (ids.size() == 1) {
        const CZone* zone = project->Zone_GetFromId(ids.front());
        question = "Are you sure you want to remove Zone " + Utilities::GetNoteName(zone ? Root(*zone) : -1) +
                   " from the Project?";
    } else {
        question = wxString::Format("Are you sure you want to remove %d selected Zones from the Project?",
                                    static_cast<int>(ids.size()));
    }
    if (!AskRemove(question, "Remove Zones"))
        return;
    // Opened after the answer, so the access is not held while the box is up.
    Project::CScopedAccess access(*project);
    // Each zone is looked up anew, since it may have gone while the question was open or with an
    // earlier removal.
    for (int32_t id : ids)
        if (const CZone* zone = project->Zone_GetFromId(id))
            project->Zone_Remove(Root(*zone), CProject::kFocusStroke, CProject::kRemoveUnusedMedia,
                                 Project::ENoteExtend::kShare);
}

// Asks in words that fit the case, one sample or many, one zone or several, and then removes the
// strokes selected before the question.
void CView::RemoveStrokes() {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    const std::vector<int32_t> zones = project->Focus_Selection_Get(CFocus::kZones).GetIds();
    const std::vector<int32_t> strokes = project->Focus_Selection_Get(CFocus::kStrokes).GetIds();
    const CZone* focused = project->Focus_GetZone();
    if (strokes.empty())
        return;
    // The note name is used only when one zone is selected and there is a focused zone to take it
    // from; otherwise the text gives the number of zones.
    const wxString zoneText = zones.size() == 1 && focused
                                  ? "Zone " + Utilities::GetNoteName(Root(*focused))
                                  : wxString::Format("%d Zones", static_cast<int>(zones.size()));
    wxString question;
    if (strokes.size() == 1) {
        wxString strokeText;
        // Counts from one for the reader, so the zone's third stroke is called Sample 3.
        int position = 1;
        if (focused)
            for (auto stroke = focused->Stroke_CBegin(); stroke != focused->Stroke_CEnd();
                 ++stroke, ++position)
                if ((*stroke)->GetId() == strokes.front())
                    strokeText = wxString::Format("Sample %d", position);
        // When the zone has no second sample, nothing would be left in it, so the question names
        // the zone instead of the sample.
        if (!focused || focused->Stroke_Cnt() < 2)
            question = "Are you sure you want to remove " + zoneText + " from the Project?";
        else
            question = "Are you sure you want to remove " + strokeText + " from " + zoneText + "?";
    } else {
        question = wxString::Format("Are you sure you want to remove %d selected Samples from %s?",
                                    static_cast<int>(strokes.size()), zoneText);
    }
    if (!AskRemove(question, "Remove Samples"))
        return;
    Project::CScopedAccess access(*project);
    // Strokes that no longer exist by now are passed over.
    for (int32_t id : strokes)
        if (project->Stroke_Get(id))
            project->Stroke_Remove(id, CProject::kFocusStroke);
}

void CView::ToolTranspose(int semitones) {
    if (CTabInstrument* instrument = m_notebook->GetTab_Instrument())
        instrument->Transpose(semitones);
    CApp::S_Get()->StealFocus();
}

void CView::ToolGainNormalize() {
    if (CTabInstrument* instrument = m_notebook->GetTab_Instrument())
        instrument->NormalizeStrokeGain();
    CApp::S_Get()->StealFocus();
}

void CView::ToolGainReset() {
    if (CTabInstrument* instrument = m_notebook->GetTab_Instrument())
        instrument->ResetStrokeGain();
    CApp::S_Get()->StealFocus();
}

namespace {

// Sends the page the menu event of the named resource item, as if that item had been chosen there.
// The names must match those in the page's resources, since an unknown one simply yields an id
// that nobody handles.
void SendLoopCommand(CTabSimple* simple, const char* name) {
    if (!simple)
        return;
    wxCommandEvent command(wxEVT_MENU, wxXmlResource::GetXRCID(name));
    command.SetEventObject(simple);
    simple->GetEventHandler()->ProcessEvent(command);
}

} // namespace

void CView::ToolLoopEnableAll() {
    SendLoopCommand(Simple(), "ID_MENUITEM_LOOP_ENABLE_ALL");
    CApp::S_Get()->StealFocus();
}

void CView::ToolLoopDisableAll() {
    SendLoopCommand(Simple(), "ID_MENUITEM_LOOP_DISABLE_ALL");
    CApp::S_Get()->StealFocus();
}

void CView::ToolLoopCopyFocusSettings() {
    SendLoopCommand(Simple(), "ID_MENUITEM_LOOP_COPY_ALL");
    CApp::S_Get()->StealFocus();
}

// The menu tools work on the focused zone, not on m_popupKey, which may still hold the key of an
// earlier right click.
void CView::ToolCopyZone() {
    const CProject* project = Project::IProjectOwner::S_GetProject();
    if (project && project->Focus_IsValid_NoAssert())
        CopyZone(project->Focus_GetZone());
    CApp::S_Get()->StealFocus();
}

void CView::ToolPasteZone() {
    const CProject* project = Project::IProjectOwner::S_GetProject();
    // Without a valid focus null is passed, and PasteZoneProp then does nothing.
    PasteZoneProp(project && project->Focus_IsValid_NoAssert() ? project->Focus_GetZone() : nullptr);
    CApp::S_Get()->StealFocus();
}

void CView::ToolZoomIn() {
    Simple_ZoomKey(true);
    CApp::S_Get()->StealFocus();
}

void CView::ToolZoomOut() {
    Simple_ZoomKey(false);
    CApp::S_Get()->StealFocus();
}
