// The import page's graph: the shown file with its stroke regions, the mouse
// selection and cursor, the context menus, manual assignment and splitting.
#include "Src/Panel/Graph/PnlWaveGraph.h"
#include "Src/Panel/TopPanel.h"
#include "Src/Tab/Import/ImportMenuIds.h"
#include "Src/Tab/Import/ImportSelection.h"
#include "Src/Tab/Import/TabImport.h"
#include "app/audio/AThumb.h"
#include "app/controls/SpinCtrlNote.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/kbd/KeyboardPanelBase.h"
#include "app/project/EditorLimits.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "lib/widget/StaticText.h"

#include <wx/menu.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Project::EParamStroke;
using Project::EParamZone;

// Context-menu zoom around the clicked frame, and the wheel's.
constexpr double kMenuZoomFactor = 3.0;
constexpr double kWheelZoomFactor = 1.1;
// The two parts of a split overlap by this much before and after the cursor.
constexpr double kSplitOverlapSeconds = 0.1;

// A stroke region of the shown file, in project order.
struct SStrokeRegion {
    int id;
    // Frames of the media file, as the stroke stores them; they pass through Media2VirtualPos only
    // when the marker is added.
    int begin;
    int stop;
    // Filled in by GetSelectionColors while the zones are walked, since the colour depends on the
    // zone's root key.
    wxBrush brush;
    wxPen pen;
};

// A root key can be held as text or as a number. If either side is text, both are compared as
// text; the numeric comparison is used only when neither is.
bool SameRootKey(const Project::SValue& a, const Project::SValue& b) {
    if (a.GetType() == Project::SValue::eString || b.GetType() == Project::SValue::eString)
        return a.GetText() == b.GetText();
    return a.GetNumber() == b.GetNumber();
}

// Parameters hold their numbers as doubles, so a frame is cut to an int here. The split writes a
// frame back the same way round, as a double.
int Frame(const Project::CStroke& stroke, EParamStroke param) {
    return static_cast<int>(stroke.Get(param).GetNumber());
}

} // namespace

// ---- Graph synchronisation ----

void CTabImport::OnSynchronize_Graph(const Project::CProject& project, const Project::CSync& sync) {
    // Filtered copy that answers the stroke questions below. The unfiltered sync is still needed
    // for the media test and for IsAll.
    Project::CSync strokes(sync);
    strokes.Flt_Any(Project::EClass::kStroke);
    // Holds until Thaw_ at the end. An early return added in between would leave the graph frozen.
    m_graph->Freeze_();
    if (sync[Project::EParamFocus::m_mediaID]) {
        const Project::CMediaFile* media = project.Focus_IsMediaValid() ? project.Focus_GetMedia() : nullptr;
        m_graph->EnableXZoomWidgets(media != nullptr);
        m_graph->EnableYZoomWidgets(media != nullptr);
        // Only a change of file replots. A sync for the file already shown skips this block, so
        // the selection and the horizontal position survive ordinary project changes.
        if (media && media->GetId() != m_plottedMediaId) {
            m_plottedMediaId = media->GetId();
            m_graph->Marker_Clear();
            m_graph->Mouse_ClearSelection();
            if (m_audioData)
                m_graph->PlotCurve(m_audioData);
            else
                m_graph->CloseView();
            m_graph->SetXSpan(SAnchor(0, 0.0));
            m_fileLabel->SetLabel(Utilities::GetPathWithOneParentFolder(media->GetFullName()));
            // Frames of the former file mean nothing in the new one. This has to come before
            // OnSynchronize_Graph_MouseSelection below, which copies m_selStart and m_selStop into
            // the graph.
            MouseSelection_Clear();
        } else if (!media) {
            m_graph->CloseView();
            // Forgetting the id lets the same file be plotted again when it regains the focus;
            // otherwise the comparison above would take it for already shown.
            m_plottedMediaId = -1;
        }
    }
    if (strokes[Project::EParamFocus::m_mediaID] || strokes[Project::EParamFocus::m_strokeID] ||
        strokes[EParamStroke::m_start] || strokes[EParamStroke::m_stop] ||
        strokes[EParamStroke::m_isEnabled] || strokes.IsAdd(Project::EClass::kStroke) ||
        strokes.IsRemove(Project::EClass::kStroke) || sync.IsAll())
        OnSynchronize_Graph_Strokes(project);
    OnSynchronize_Graph_MouseSelection();
    m_graph->Thaw_();
}

// Rebuilds the regions from scratch. It first collects the strokes of the focused file from every
// zone, as strokes of one file can lie in several zones, then replaces the graph's markers with
// them.
void CTabImport::OnSynchronize_Graph_Strokes(const Project::CProject& project) {
    // With no valid focus this is -1, the value used across this page for no stroke, so no region
    // is drawn as focused.
    const int focused = project.Focus_IsValid() ? project.Focus_GetStrokeId() : -1;
    const int media = project.Focus_GetMediaId();
    std::vector<SStrokeRegion> regions;
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone) {
        const int root = zone->Get(EParamZone::m_rootKey).ToInt();
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke) {
            wxBrush brush(*wxWHITE, wxBRUSHSTYLE_SOLID);
            wxPen pen(*wxBLACK, 1, wxPENSTYLE_SOLID);
            GetSelectionColors(brush, pen, stroke->Get(EParamStroke::m_isEnabled).ToBool(),
                               stroke->GetId() == focused, root);
            if (stroke->Get(EParamStroke::m_fileID).ToInt() == media)
                regions.push_back({stroke->GetId(), Frame(**stroke, EParamStroke::m_begin),
                                   Frame(**stroke, EParamStroke::m_stop), brush, pen});
        }
    }
    // Cleared before the audio check, so that without audio data the graph ends up with no regions
    // instead of keeping the old ones.
    m_graph->Marker_Clear();
    if (!m_audioData)
        return;
    const wxString noText;
    for (const SStrokeRegion& region : regions) {
        const wxColour text = region.pen.GetColour();
        const SCustomStyle style{region.brush, region.pen, text, text, text};
        // The stroke id travels with the marker, which ties the drawn region to its stroke.
        const SCustomAttr attr{noText, noText, 0, false, false, region.id};
        m_graph->Marker_AddStroke(m_audioData->Media2VirtualPos(region.begin),
                                  m_audioData->Media2VirtualPos(region.stop), style, attr,
                                  region.id == focused);
    }
}

// Copies the page's selection into the graph. The page's two frames are the source; an invalid
// pair is shown as the empty range 0 to 0.
void CTabImport::OnSynchronize_Graph_MouseSelection() {
    m_graph->Mouse_ClearSelection();
    if (MouseSelection_IsValid())
        m_graph->Mouse_SetSelection(m_selStart, m_selStop);
    else
        m_graph->Mouse_SetSelection(0, 0);
}

// Both brush and pen are replaced on either path. A stroke takes its zone's keyboard colours if it
// is enabled or focused, so a disabled one is still coloured while it has the focus. Root key -1,
// or a missing keyboard panel, falls through to grey.
void CTabImport::GetSelectionColors(wxBrush& brush, wxPen& pen, bool enabled, bool focused,
                                    int rootKey) const {
    if ((enabled || focused) && rootKey != -1 && m_topPanel->GetKeyboardPanel()) {
        const Kbd::CKeyboardPanelBase& kbd = m_topPanel->GetKbd();
        brush = kbd.GetZoneBrush(rootKey);
        pen = kbd.GetZonePen(rootKey);
        return;
    }
    // Only the colours change here; the style and width the caller gave the brush and pen remain.
    brush.SetColour(wxColour(223, 223, 223));
    pen.SetColour(wxColour(180, 180, 180));
}

// Returns the first stroke of the focused file whose range holds the frame, both ends included, or
// -1. Where strokes overlap, as the two parts of a split do, the one listed earlier wins. Without
// a valid focus the answer is -1 even if a stroke lies there.
int CTabImport::GetStrokeAtFrame(int frame) const {
    const Project::CProject* project = Project_();
    if (!project || !project->Focus_IsValid())
        return -1;
    std::vector<int32_t> ids;
    project->Stroke_GetFromAudioFile(project->Focus_GetMediaId(), ids);
    for (int32_t id : ids) {
        const Project::CStroke* stroke = project->Stroke_Get(id);
        if (stroke && Frame(*stroke, EParamStroke::m_begin) <= frame &&
            frame <= Frame(*stroke, EParamStroke::m_end))
            return id;
    }
    return -1;
}

// ---- Mouse selection and cursor ----

bool CTabImport::MouseSelection_IsValid() const {
    return ImportSelection::IsValid(m_audioData != nullptr, m_selStart, m_selStop, DataLength());
}

// Both ends count as inside: with a selection of 200 to 500, frames 200 and 500 both match.
bool CTabImport::MouseSelection_IsInside(int frame) const {
    return MouseSelection_IsValid() && m_selStart <= frame && frame <= m_selStop;
}

void CTabImport::MouseSelection_Clear() {
    m_selStart = -1;
    m_selStop = -1;
}

// Puts the ends in order before anything reads them. Dragging leftwards from 500 to 200 arrives as
// start 500, stop 200 and is stored as 200 to 500. Code that sets the two members directly must
// call this afterwards, or the order is not kept.
void CTabImport::MouseSelection_OnChange() {
    if (m_selStop < m_selStart)
        std::swap(m_selStart, m_selStop);
    SyncGraph();
}

void CTabImport::MouseSelection_OnBegin(int frame) {
    m_selStart = m_selStop = frame;
    MouseSelection_OnChange();
}

// Stores the frame unchecked; if it lies beyond the stop, the two ends change places.
// MouseSelection_SetStartEx is the checked way in, used for typed and stepped values.
void CTabImport::MouseSelection_SetStart(int frame) {
    m_selStart = frame;
    MouseSelection_OnChange();
}

void CTabImport::MouseSelection_SetStop(int frame) {
    m_selStop = frame;
    MouseSelection_OnChange();
}

// CheckedStart judges the frame against the present stop and the file length, and may return no
// frame, in which case MouseSelection_Store keeps the old start.
void CTabImport::MouseSelection_SetStartEx(int frame) {
    MouseSelection_Store(m_selStart, ImportSelection::CheckedStart(frame, m_selStop, DataLength()));
}

void CTabImport::MouseSelection_SetStopEx(int frame) {
    MouseSelection_Store(m_selStop, ImportSelection::CheckedStop(frame, m_selStart, DataLength()));
}

// The reference is bound to m_selStart or m_selStop itself, so the assignment changes the page's
// selection directly. With no frame the selection stays as it was, but the graph is still
// synchronised.
void CTabImport::MouseSelection_Store(int& end, std::optional<int> frame) {
    // Typing into a time field must not keep the keyboard from the shortcuts.
    if (CApp* app = CApp::S_Get())
        app->StealFocus();
    if (frame) {
        end = *frame;
        MouseSelection_OnChange();
    }
    SyncGraph();
}

// Zero stands for no audio, so the range checks can be called without testing m_audioData first.
int CTabImport::DataLength() const {
    return m_audioData ? m_audioData->GetLength() : 0;
}

void CTabImport::SyncGraph() {
    if (Project::CProject* project = Project_())
        project->Sync_Graph();
}

// The sign of steps gives the direction. The sample rate is needed to turn a step into frames, so
// nothing happens without audio. The result takes the same checked path as a typed time.
void CTabImport::MouseSelection_StepStart(int steps) {
    if (m_audioData)
        MouseSelection_SetStartEx(ImportSelection::StepFrom(m_selStart, m_audioData->GetSampleRate(), steps));
}

void CTabImport::MouseSelection_StepStop(int steps) {
    if (m_audioData)
        MouseSelection_SetStopEx(ImportSelection::StepFrom(m_selStop, m_audioData->GetSampleRate(), steps));
}

bool CTabImport::MouseCursor_IsSet() const {
    return m_graph && m_graph->Cursor_IsActive();
}

// The cursor has no position of its own here: it is the start of the selection, which a click sets
// to the clicked frame. The 0 returned without a cursor is also a real frame, so test
// MouseCursor_IsSet first, as GetPlayRange does.
int CTabImport::MouseCursor_Get() const {
    return MouseCursor_IsSet() ? m_selStart : 0;
}

// A valid selection comes first; otherwise playback runs from the cursor to the end of the file.
// With the cursor at 3000 in a file of 10000 frames the range is 3000 to 10000. On false the
// caller's range is left untouched.
bool CTabImport::GetPlayRange(VAudio::SFrmRange& range) const {
    if (MouseSelection_IsValid()) {
        range = {m_selStart, m_selStop};
        return true;
    }
    if (MouseCursor_IsSet() && m_audioData) {
        range = {MouseCursor_Get(), m_audioData->GetLength()};
        return true;
    }
    return false;
}

bool CTabImport::Text2Frames(const wxString& text, int& frames) const {
    // A rate of 0.0 tells the parser that there is no audio to measure the time against.
    return ImportSelection::Text2Frames(text, m_audioData ? m_audioData->GetSampleRate() : 0.0, frames);
}

void CTabImport::OnSpinSelectionStartEnter(wxCommandEvent&) {
    int frames = -1;
    // Text that does not convert is ignored and the selection stays; the -1 above is never passed
    // on.
    if (Text2Frames(m_selStartText->GetValue(), frames))
        MouseSelection_SetStartEx(frames);
}

void CTabImport::OnSpinSelectionStopEnter(wxCommandEvent&) {
    int frames = -1;
    if (Text2Frames(m_selStopText->GetValue(), frames))
        MouseSelection_SetStopEx(frames);
}

void CTabImport::OnSpinSelectionStartUpClicked(wxSpinEvent&) {
    MouseSelection_StepStart(1);
}

void CTabImport::OnSpinSelectionStartDownClicked(wxSpinEvent&) {
    MouseSelection_StepStart(-1);
}

void CTabImport::OnSpinSelectionStopUpClicked(wxSpinEvent&) {
    MouseSelection_StepStop(1);
}

void CTabImport::OnSpinSelectionStopDownClicked(wxSpinEvent&) {
    MouseSelection_StepStop(-1);
}

void CTabImport::OnWaveGraphSelection(CGraphMarkerEvent& event) {
    if (event.markerType != kMarkerSelection)
        return;
    // Equal ends mean a click without a drag.
    if (event.range.m_first == event.range.m_end) {
        MouseSelection_Clear();
        // A click ends in an empty selection; the cursor it set stays where split and play find it.
        if (MouseCursor_IsSet())
            m_selStart = m_selStop = m_cursorFrame;
    } else {
        // Both ends move to the new start before the first change is announced. Setting the start
        // alone could leave it above the stop of the former selection, and MouseSelection_OnChange
        // would then swap the two.
        m_selStart = m_selStop = event.range.m_first;
        MouseSelection_OnChange();
        m_selStop = event.range.m_end;
    }
    MouseSelection_OnChange();
}

// ---- Mouse and context menus ----

void CTabImport::OnGraphMouseEvent(CGraphMouseEvent& event) {
    switch (event.action) {
    case CGraphMouseEvent::kRightDown:
        // The menu is owned by a temporary that lives until the end of this statement, so it
        // exists for the whole PopupMenu call and is destroyed afterwards.
        Quarn::AppLoops().Dialogs(this).PopupMenu(*this, *CreateGraphMenu(event.frame));
        break;
    case CGraphMouseEvent::kLeftDown: {
        Project::CProject* project = Project_();
        // The hit test uses event.frame, while the cursor and the wheel zoom use event.mediaPos.
        const int stroke = GetStrokeAtFrame(event.frame);
        if (project && stroke != -1 && project->Zone_GetFromStroke(stroke))
            project->Focus_SetStroke(stroke, Project::CProject::kNonExclusive);
        // Kept apart from the selection because the click later arrives as an empty selection,
        // which clears both ends; OnWaveGraphSelection restores them from this member.
        m_cursorFrame = static_cast<int>(event.mediaPos);
        m_graph->Cursor_Set(m_cursorFrame);
        // Starts the selection with both ends on the cursor, so m_selStart holds the cursor frame
        // from here on.
        MouseSelection_OnBegin(m_cursorFrame);
        break;
    }
    case CGraphMouseEvent::kWheelUp:
        m_graph->ZoomInFactor(kWheelZoomFactor, static_cast<int>(event.mediaPos));
        break;
    case CGraphMouseEvent::kWheelDown:
        m_graph->ZoomOutFactor(kWheelZoomFactor, static_cast<int>(event.mediaPos));
        break;
    default:
        break;
    }
}

// Builds the menu for the clicked frame and records what was clicked. The frame and stroke id are
// stored in members because the menu handlers receive only a command event.
std::unique_ptr<wxMenu> CTabImport::CreateGraphMenu(int frame) {
    m_menuFrame = frame;
    auto menu = std::make_unique<wxMenu>();
    // A click inside the selection gets a menu about the selection. It returns before the stroke
    // lookup, so m_menuStrokeId keeps its former value, and this menu offers no entry for a single
    // sample.
    if (MouseSelection_IsInside(frame)) {
        menu->Append(kMenuAssignSample, "Assign Sample");
        menu->AppendSeparator();
        menu->Append(kMenuZoomSelection, "Zoom Selection");
        menu->Append(kMenuZoomOut, "Zoom Out");
        menu->Append(kMenuZoomOutFull, "Zoom Out Full");
        return menu;
    }
    // May be -1, when no stroke lies under the click; only the zoom entries are then added.
    m_menuStrokeId = GetStrokeAtFrame(frame);
    const Project::CProject* project = Project_();
    const Project::CStroke* stroke = project ? project->Stroke_Get(m_menuStrokeId) : nullptr;
    if (stroke) {
        if (stroke->Get(EParamStroke::m_isEnabled).ToBool())
            menu->Append(kMenuDisableSample, "Disable Sample");
        else
            menu->Append(kMenuEnableSample, "Enable Sample");
        menu->AppendSeparator();
        menu->Append(kMenuDeassignSample, "Deassign Sample");
        menu->Append(kMenuSplitSample, "Split Sample At Cursor");
        // Depends on the cursor and the focused stroke, not on the stroke under the right click,
        // because SplitStrokeAtCursor works from m_selStart. The entry is greyed unless the stroke
        // at the cursor is the focused one.
        menu->Enable(kMenuSplitSample, MouseCursor_IsSet() && project->Focus_IsValid() &&
                                           GetStrokeAtFrame(m_selStart) == project->Focus_GetStrokeId());
        menu->AppendSeparator();
        menu->Append(kMenuZoomSample, "Zoom Sample");
    }
    menu->Append(kMenuZoomIn, "Zoom In");
    menu->Append(kMenuZoomOut, "Zoom Out");
    menu->Append(kMenuZoomOutFull, "Zoom Out Full");
    return menu;
}

void CTabImport::OnPopupZoomSelection(wxCommandEvent&) {
    if (!m_audioData || !MouseSelection_IsValid())
        return;
    m_graph->ZoomRange({m_selStart, m_selStop});
    SyncGraph();
}

void CTabImport::OnPopupZoomStroke(wxCommandEvent&) {
    if (!m_audioData)
        return;
    const Project::CProject* project = Project_();
    // The stroke is looked up again by id, so one that no longer exists is skipped instead of
    // being reached through an old pointer.
    if (const Project::CStroke* stroke = project ? project->Stroke_Get(m_menuStrokeId) : nullptr)
        m_graph->ZoomRange({Frame(*stroke, EParamStroke::m_begin), Frame(*stroke, EParamStroke::m_end)});
    SyncGraph();
}

void CTabImport::OnPopupZoomIn(wxCommandEvent&) {
    ZoomAroundMenuFrame(true);
}

void CTabImport::OnPopupZoomOut(wxCommandEvent&) {
    ZoomAroundMenuFrame(false);
}

// Zooms around the frame stored when the menu was built, so the place that was right-clicked is
// the anchor, not the cursor.
void CTabImport::ZoomAroundMenuFrame(bool in) {
    if (!m_audioData)
        return;
    if (in)
        m_graph->ZoomInFactor(kMenuZoomFactor, m_menuFrame);
    else
        m_graph->ZoomOutFactor(kMenuZoomFactor, m_menuFrame);
    SyncGraph();
}

void CTabImport::OnPopupZoomOutFull(wxCommandEvent&) {
    if (m_audioData)
        m_graph->ZoomRange({0, m_audioData->GetLength()});
}

void CTabImport::OnPopupDeleteStroke(wxCommandEvent&) {
    Stroke_Remove(m_menuStrokeId);
}

void CTabImport::OnPopupDisableStroke(wxCommandEvent&) {
    Stroke_SetEnabled(m_menuStrokeId, false);
}

void CTabImport::OnPopupEnableStroke(wxCommandEvent&) {
    Stroke_SetEnabled(m_menuStrokeId, true);
}

void CTabImport::OnPopupPlaySelection(wxCommandEvent&) {
    // Sends the play button's own event through this window, so the menu entry runs whatever
    // handles that button and needs no playback code here.
    wxCommandEvent play(wxEVT_BUTTON, XRCID("ID_BUTTON_PLAY_AUDIO_NO_LOOP"));
    play.SetEventObject(this);
    ProcessWindowEvent(play);
}

void CTabImport::OnPopupPlayStroke(wxCommandEvent&) {
    m_selStart = -1;
    wxCommandEvent play(wxEVT_BUTTON, XRCID("ID_BUTTON_PLAY_AUDIO"));
    play.SetEventObject(this);
    ProcessWindowEvent(play);
}

// ---- Manual assignment and splitting ----

void CTabImport::OnButtonCreateStrokeFromSelection(wxCommandEvent&) {
    Stroke_CreateFromSelection();
}

void CTabImport::OnCreatestrokebutton(wxCommandEvent&) {
    Stroke_CreateFromSelection();
}

void CTabImport::Stroke_CreateFromSelection() {
    // Copied first, since MouseSelection_Clear sets both members to -1 before the range is used.
    const int start = m_selStart;
    const int stop = m_selStop;
    MouseSelection_Clear();
    Stroke_CreateFromRange(start, stop, m_manualNote->GetNoteNumber());
}

// Adds frames start to stop of the focused file as a new stroke on the given note and focuses it.
// Returns the new id, or -1 if there is no project, audio or media, if the range is empty or if
// the project refuses the stroke.
int CTabImport::Stroke_CreateFromRange(int start, int stop, int note) {
    Project::CProject* project = Project_();
    if (!project || !m_audioData)
        return -1;
    // The range is cut to the file: 900 to 1200 in a file of 1000 frames becomes 900 to 1000.
    stop = std::min(stop, m_audioData->GetLength());
    start = std::max(start, 0);
    // A plain click leaves both ends on the cursor, and such an empty range creates nothing.
    if (start == stop)
        return -1;
    wxBusyCursor busy;
    SetLabel("Creating sample..");
    // The thumbnail reads its file through a private reader, so the page's shared one stays untouched.
    const Project::CMediaFile* media = project->Focus_GetMedia();
    if (!media)
        return -1;
    VAudio::CAFile file(*media);
    // The peak is measured over the chosen frames only, not over the whole file, and is stored
    // with the stroke.
    const float peak = file.GetMaxMagnitudeInRange({start, stop});
    const int id = project->Stroke_AddFromAudioFile(
        project->Focus_GetMediaId(), peak, note, Project::EStrokeType::kType0, start, stop, -1, -1, true, -1,
        -1, Project::Limits::MaxStrokesPerZone() > 1, Project::CProject::kUp, true);
    if (id == -1) {
        SetLabel("Sample assign failed.");
        return -1;
    }
    // The focus moves only after the add succeeded, so a refusal keeps the user's focus where it
    // was.
    project->Focus_SetStroke(id, Project::CProject::kExclusive);
    SetLabel("Sample assigned.");
    return id;
}

void CTabImport::OnPopupSplitStroke(wxCommandEvent&) {
    SplitStrokeAtCursor();
}

// Cuts the stroke at the cursor in two: the existing stroke is shortened to become the first part,
// and the rest is added as a new stroke one root key higher. The checks up to the trial only read
// the project, so a failure there changes nothing but the label.
void CTabImport::SplitStrokeAtCursor() {
    Project::CProject* project = Project_();
    if (!project)
        return;
    // The cursor frame is the selection start. With a dragged selection the cut therefore falls at
    // its left end.
    const int cursor = m_selStart;
    const int strokeId = GetStrokeAtFrame(cursor);
    if (strokeId == -1) {
        SetLabel("Split at cursor failed: No sample selected.");
        return;
    }
    const Project::CZone* zone = project->Zone_GetFromStroke(strokeId);
    const Project::CZone* focusZone = project->Focus_IsValid() ? project->Focus_GetZone() : nullptr;
    // The zones are compared by root key, not by identity, so the stroke at the cursor need not be
    // the focused one as long as both zones share a root.
    if (!zone || !focusZone ||
        !SameRootKey(zone->Get(EParamZone::m_rootKey), focusZone->Get(EParamZone::m_rootKey))) {
        SetLabel("Split at cursor failed: Zone focus mismatch.");
        return;
    }
    const int root = zone->Get(EParamZone::m_rootKey).ToInt();
    const Project::CStroke* stroke = project->Stroke_Get(strokeId);
    if (!stroke) {
        SetLabel("Split at cursor failed: Cannot find the focused sample.");
        return;
    }
    const int end = Frame(*stroke, EParamStroke::m_end);
    // Stricter than GetStrokeAtFrame, which accepts the ends: at least one frame must lie on each
    // side of the cursor. For a stroke from 100 to 200, cursors 101 to 199 pass.
    if (Frame(*stroke, EParamStroke::m_begin) > cursor - 1 || cursor + 1 > end) {
        SetLabel("Split at cursor failed: Cursor is not inside the selected sample.");
        return;
    }
    const Project::CMediaFile* media = project->Focus_GetMedia();
    if (!media || !m_audioData) {
        SetLabel("Split at cursor failed: Unable to get focused file.");
        return;
    }
    const double rate = media->GetSampleRate();
    // At 48000 frames per second the overlap is 4800 frames. A cursor at 100000 ends the first
    // part at 99999 + 4800 = 104799 and starts the second at 100000 - 4800 = 95200.
    const int firstEnd =
        std::max(0, static_cast<int>(std::trunc((cursor - 1) + kSplitOverlapSeconds * rate)));
    const int secondStart = std::min(static_cast<int>(std::trunc(cursor - kSplitOverlapSeconds * rate)), end);

    // The second part is tried on a copy first, so that a refusal leaves the first
    // part and every zone as they were; the split itself is one change and one undo step.
    const auto split = [&](Project::CProject& target) {
        // Runs before the add, which uses root + 1: for a stroke on 60, the transpose by 1 is
        // given 61 and the new part then goes to 61.
        if (target.Zone_GetFromRoot(root))
            target.Zones_Transpose(1, root + 1);
        // The media is looked up in the target, so the trial run reads through the clone's own
        // entry.
        VAudio::CAFile file(*target.Media_Get(media->GetId()));
        const float peak = file.GetMaxMagnitudeInRange({secondStart, end});
        return target.Stroke_AddFromAudioFile(
            media->GetId(), peak, root + 1, Project::EStrokeType::kType0, secondStart, end, -1, -1, true, -1,
            -1, Project::Limits::MaxStrokesPerZone() > 1, Project::CProject::kUp, true);
    };
    // The clone is thrown away when the function returns. Since the trial touches only the clone,
    // the stroke pointer taken from the real project is still good for the change below.
    const std::unique_ptr<Project::CProject> trial(project->Clone());
    if (split(*trial) == -1) {
        SetLabel("Sample assign failed.");
        return;
    }
    {
        // Held until the end of the block, so shortening the first part, adding the second and
        // moving the focus all fall within one access. Work moved out of the block would no longer
        // belong to it.
        Project::CScopedAccess access(*project);
        project->Stroke_Set(*stroke, EParamStroke::m_end, Project::SValue(static_cast<double>(firstEnd)),
                            Project::EStrokeSet::kNormal);
        wxBusyCursor busy;
        // Repeats on the real project the steps that succeeded on the clone, and focuses the new
        // second part.
        project->Focus_SetStroke(split(*project), Project::CProject::kExclusive);
    }
    SetLabel("Split at cursor completed.");
}
