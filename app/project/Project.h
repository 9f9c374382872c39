#pragma once

#include "app/project/EditModes.h"
#include "app/project/Focus.h"
#include "app/project/Instrument.h"
#include "app/project/Interfaces.h"
#include "app/project/MediaFile.h"
#include "app/project/Modifiable.h"
#include "app/project/Note.h"
#include "app/project/PtrIterator.h"
#include "app/project/Stroke.h"
#include "app/project/Sync.h"
#include "app/project/System.h"
#include "app/project/Zone.h"
#include "app/project/ZoneMapper.h"

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Project {

// The sample-instrument document: the instrument with its notes, the zones
// with their strokes, the media files the strokes are cut from, the focus and
// selections, and the identifiers handed out to zones, strokes and media.
//
// Every change is made inside a change transaction (CScopedAccess). Nested
// transactions join the outermost one; when it ends, the collected change set
// goes to every attached view through OnSynchronize: queued on this handler
// and delivered by the event loop (kPost), or delivered before the end
// returns when any part of the transaction asked for kProcess. Main thread only.
class CProject : public wxEvtHandler, public ISyncHandler, public CModifiable {
    using ZoneList = std::vector<std::unique_ptr<CZone>>;
    using MediaList = std::vector<std::unique_ptr<CMediaFile>>;

public:
    using ZoneIterator = TplPtrIterator<ZoneList::iterator, CZone>;
    using ZoneConstIterator = TplPtrIterator<ZoneList::const_iterator, const CZone>;
    using ZoneReverseIterator = TplPtrIterator<ZoneList::reverse_iterator, CZone>;
    using ZoneConstReverseIterator = TplPtrIterator<ZoneList::const_reverse_iterator, const CZone>;
    using MediaIterator = TplPtrIterator<MediaList::iterator, CMediaFile>;
    using MediaConstIterator = TplPtrIterator<MediaList::const_iterator, const CMediaFile>;

    explicit CProject(const wxString& name);
    // A deep copy of the document, its identifiers, name and focus; without
    // views, observer or open transaction, and unchanged with time 0.
    CProject(const CProject& source);
    CProject& operator=(const CProject&) = delete;
    ~CProject() override;
    CProject* Clone() const { return new CProject(*this); }
    // A copy that also keeps every modification time, unchanged: a state of the undo history,
    // which writes the file the state it copies would write.
    std::unique_ptr<CProject> CloneState() const;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetCreatedByProdName() const { return m_createdByProdName; }
    const wxString& GetCreatedByProdVer() const { return m_createdByProdVer; }
    void SetCreatedBy(const wxString& prodName, const wxString& prodVer);

    // Identifiers: each call hands out the next one; removed objects' ids are never reused.
    int32_t Zone_GetNextId() { return ++m_lastZoneId; }
    int32_t Stroke_GetNextId() { return ++m_lastStrokeId; }
    int32_t Media_GetNextId() { return ++m_lastMediaId; }
    // Recomputes the highest identifiers from the objects present (after reading a file).
    void FindMaxIds();

    // The largest and smallest strength of any stroke ever added.
    int32_t GetMaxStrength() const { return m_maxStrength; }
    int32_t GetMinStrength() const { return m_minStrength; }
    void SetStrengthRange(int32_t minStrength, int32_t maxStrength);
    int32_t Stroke_GetAddResult() const { return m_addResult; }

    // The parts, without transaction or checks.
    const CInstrument& Inst_Get() const { return *m_instrument; }
    CInstrument& Inst_Get() { return *m_instrument; }
    ZoneIterator Zone_Begin() { return ZoneIterator(m_zones.begin()); }
    ZoneIterator Zone_End() { return ZoneIterator(m_zones.end()); }
    ZoneConstIterator Zone_CBegin() const { return ZoneConstIterator(m_zones.cbegin()); }
    ZoneConstIterator Zone_CEnd() const { return ZoneConstIterator(m_zones.cend()); }
    ZoneReverseIterator Zone_RBegin() { return ZoneReverseIterator(m_zones.rbegin()); }
    ZoneReverseIterator Zone_REnd() { return ZoneReverseIterator(m_zones.rend()); }
    ZoneConstReverseIterator Zone_CRBegin() const { return ZoneConstReverseIterator(m_zones.crbegin()); }
    ZoneConstReverseIterator Zone_CREnd() const { return ZoneConstReverseIterator(m_zones.crend()); }
    int32_t Zone_Cnt() const { return static_cast<int32_t>(m_zones.size()); }
    MediaConstIterator Media_CBegin() const { return MediaConstIterator(m_media.cbegin()); }
    MediaConstIterator Media_CEnd() const { return MediaConstIterator(m_media.cend()); }
    MediaIterator MediaFile_Begin() { return MediaIterator(m_media.begin()); }
    MediaIterator MediaFile_End() { return MediaIterator(m_media.end()); }
    int32_t Media_Cnt() const { return static_cast<int32_t>(m_media.size()); }

    // Takes an object as it is (identifier and all) to the end of its list,
    // without transaction, key mapping or identifier check: for readers and
    // copies, which re-sort the document afterwards.
    CZone& Zone_Append(std::unique_ptr<CZone> zone);
    CMediaFile& Media_Append(std::unique_ptr<CMediaFile> media);

    // Lookups by identifier, key or stroke; null when nothing matches.
    const CZone* Zone_GetFromId(int32_t id) const;
    CZone* Zone_GetFromIdX(int32_t id);
    const CZone* Zone_GetFromRoot(int32_t key) const;
    CZone* Zone_GetFromRootX(int32_t key);
    const CZone* Zone_GetFromStroke(int32_t strokeId) const;
    CZone* Zone_GetFromStrokeX(int32_t strokeId);
    // The first enabled zone, highest root first, whose range holds the key.
    const CZone* Zone_GetFromNote_Enabled(int32_t key) const;
    int32_t Zone_EnabledCnt() const;
    const CStroke* Stroke_Get(int32_t id) const;
    CStroke* Stroke_GetX(int32_t id);
    int32_t Stroke_GetCnt() const;
    // The stroke, its zone and its media file exist and all three are enabled.
    bool Stroke_IsEnabled(int32_t id) const;
    const CMediaFile* Media_Get(int32_t id) const;
    CMediaFile* Media_GetX(int32_t id);
    const CNote* Note_Get(int32_t key) const { return m_instrument->GetNote(key); }

    // What the focus hands out when nothing of a kind is focused.
    const CZone& Placeholder_Zone() const { return m_placeholderZone; }
    const CStroke& Placeholder_Stroke() const { return m_placeholderStroke; }
    const CNote& Placeholder_Note() const { return m_placeholderNote; }
    const CMediaFile& Placeholder_Media() const { return m_placeholderMedia; }

    const CFocus& Focus() const { return m_focus; }
    CFocus& Focus() { return m_focus; }

    // The editor's system parameters, shared by every project and never undone.
    static CSystem& S_System();

    // The project or any of its parts changed since it was last written or read.
    bool Modify_HasChanged() const override;
    void Modify_SetChanged(bool changed) override;
    int64_t Modify_GetTime() const override;

    // Transactions (through CScopedAccess).
    void Sync_Begin() override;
    void Sync_End(ESyncEvent how) override;
    // Collected only while a transaction is open; dropped otherwise.
    void Sync_Request(const CSyncItem& item) override;
    // One focus item per changed focus value: note, zone, stroke, media, selection.
    void Sync_Request(const CFocus::CChange& change);
    bool Sync_IsOpen() const { return m_depth > 0; }

    // Delivers a prepared change set (its level and items) as one transaction.
    void Sync(const CSync& sync);
    // Whole-document change sets without items; inside a transaction they only raise its level.
    void _Sync(ESync level);
    void Sync_Graph() { _Sync(ESync::kGraph); }
    void Sync_All() { _Sync(ESync::kAll); }
    // Tells the views that the project opened (then a full refresh) or is closing.
    void Sync_OnOpen();
    void Sync_OnClose();

    void View_Attach(IView* view) { m_views.push_back(view); }
    bool View_Detach(IView* view);
    // Replaces the observer; null detaches it.
    void ProjMan_Attach(IProjMan* projMan) { m_projMan = projMan; }
    IProjMan* ProjMan_Get() const { return m_projMan; }

    // A generation reads the project from its start to the end of its encode, and locks it for
    // that time: every edit of the document (instrument, notes, preset, zones, strokes, media
    // files, and their order) is refused and reported to the notice given with the lock, so the
    // sample file and the project it is saved with stay one state. Focus, selections and the
    // editor's system parameters stay free. Unlocking after a refusal refreshes every view, so
    // that none keeps showing a change that was not made. Copies are never locked.
    void Edit_Lock(std::function<void()> onRefused);
    void Edit_Unlock();
    bool Edit_IsLocked() const { return m_editLocked; }
    // True, after telling the lock's notice, while the project is locked: for an edit that
    // replaces or rebuilds the project from outside.
    bool Edit_Refused();

    // Zones by root key (highest first), the takes of each zone in take order,
    // then the checks of key ranges and takes. Opens no transaction itself.
    void SortDocument();

    // ==== Editing operations: zones, strokes, media, focus, parameters ====
    // Each mutator runs in one change transaction, its own or its caller's.
    // Failures report false, -1 or null; nothing throws or shows a message.

    // Where the focus goes after an operation that removes, moves or copies.
    enum EFocus : int32_t { kFocusUpdate = 0, kFocusStroke = 1, kFocusMedia = 2, kFocusNone = 3 };
    enum EZoneMove : int32_t { kMoveZone = 0, kMoveRoot = 1 };
    enum ERemove : int32_t { kKeepMedia = 0, kRemoveUnusedMedia = 1 };
    enum EDirection : int32_t { kUp = 0, kDown = 1 };
    // What adding or focusing a stroke does to the enable flags of its zone's takes.
    enum EStrokeEnable : int32_t { kExclusive = 0, kNonExclusive = 1 };

    CZoneMapper& ZoneMapper() { return *m_zoneMapper; }

    // Zones. Adding recomputes the copy's range against the zones present and
    // returns the project's copy; the caller re-sorts the document.
    CZone& Zone_Add(const CZone& zone, ENoteExtend extend);
    bool Zone_Remove(int32_t root, EFocus focus, ERemove remove, ENoteExtend extend);
    bool Zone_Copy(const CZone* zone, int32_t root);
    bool Zone_Paste(const CZone* zone, int32_t root);
    bool Zone_FCopy(int32_t root);
    bool Zone_Move(int32_t from, int32_t to, EZoneMove move, ENoteExtend a, ENoteExtend b);
    bool Zone_FMove(int32_t to, EZoneMove move, ENoteExtend a, ENoteExtend b);
    // The zone plays: enabled, not the holding zone, with an enabled take.
    bool Zone_IsEnabled(const CZone& zone) const;
    // Neither opens a transaction of its own.
    void Zone_Enable(const CZone& zone, bool enable, bool expand);
    void Zone_EnableNoStrokes(const CZone& zone, bool enable, bool expand);
    bool Zone_Expand(int32_t root, ENoteExtend extend);
    bool Zone_JoinTop(int32_t root);
    bool Zone_JoinBtm(int32_t root);
    bool Zone_DetachTop(int32_t root);
    bool Zone_DetachBtm(int32_t root);
    void Zones_Transpose(int32_t offset, int32_t start);
    // A key of -1 stands for every zone.
    void Zone_MapExpand(int32_t key);
    void Zone_MapExpandLimit(int32_t key);
    void Zone_MapExpandNeighbours(int32_t key);
    void Zone_GetNeighbours(const CZone& zone, const CZone** lower, const CZone** upper) const;
    // Root, top and bottom keys go through the zone mapper; the rest through Zone_Set_.
    void Zone_Set(const CZone& zone, EParamZone p, const SValue& value);
    void Zone_Set(ZoneIterator zone, EParamZone p, const SValue& value);
    // The plain setter: stores the value on this very zone (listed or not) and requests its item.
    void Zone_Set_(CZone& zone, EParamZone p, const SValue& value);
    void Zone_FSet(EParamZone p, const SValue& value);
    // True when every selected zone holds the value left in value.
    bool Zone_FGet(EParamZone p, SValue& value) const;
    void Zone_FSet_Border(EParamZone p, const SValue& value, EBorder border);
    // The first key from key on in the direction whose zone has room, or -1.
    int32_t GetNextFreeZone(int32_t key, EDirection direction, bool single) const;

    // Strokes.
    int32_t Stroke_Add(int32_t key, const CStroke& stroke, EStrokeEnable enable);
    int32_t Stroke_AddX(int32_t key, const CStroke& stroke, EStrokeEnable enable);
    int32_t Stroke_AddFromAudioFile(int32_t mediaId, float level, int32_t key, EStrokeType type, double begin,
                                    double end, double start, double stop, bool loopEnabled, double loopStart,
                                    double loopLength, bool keepKey, EDirection direction, bool fixedKey);
    bool Stroke_Remove(int32_t id, EFocus focus);
    void Stroke_RemoveBasedOnAudioFile(int32_t mediaId, EFocus focus,
                                       std::vector<int32_t>* removed = nullptr);
    bool Stroke_Move(int32_t id, int32_t key, EFocus focus);
    bool Stroke_FMove(int32_t key, EFocus focus);
    bool Stroke_Copy(int32_t id, int32_t key, EFocus focus);
    bool Stroke_FCopy(int32_t key, EFocus focus);
    void Stroke_Enable(int32_t id, bool enable);
    void Stroke_Set(const CStroke& stroke, EParamStroke p, const SValue& value, EStrokeSet mode);
    // The plain setter: stores on this very stroke (of the project or being built) and requests its item.
    void Stroke_Set_(CStroke& stroke, EParamStroke p, const SValue& value);
    // Positions push the positions they depend on.
    void Stroke_SetForce(CStroke& stroke, EParamStroke p, const SValue& value);
    void Stroke_SetDefault(const CStroke& stroke, EParamStroke p);
    const SAttribute& Stroke_GetAttributes(const CStroke& stroke, EParamStroke p) const;
    void Stroke_FSet(EParamStroke p, const SValue& value, EStrokeSet mode);
    void Stroke_FSetDefault(EParamStroke p, EStrokeSet mode);
    bool Stroke_FGet(EParamStroke p, SValue& value) const;
    void Stroke_Pre(const CStroke& stroke);
    void Stroke_Post(const CStroke& stroke);
    const CStroke* Stroke_GetFromZone(int32_t key) const;
    void Stroke_GetFromAudioFile(int32_t mediaId, std::vector<int32_t>& ids) const;
    int32_t Stroke_GetEnabledCnt() const;

    // Media files.
    int32_t Media_Add(const CMediaFile& file);
    bool Media_Remove(int32_t id);
    void Media_Enable(int32_t id, bool enable);
    void Media_Set(int32_t id, EParamMedia p, const SValue& value);
    void Media_FSet(EParamMedia p, const SValue& value);
    const CMediaFile* Media_GetFromName(const wxString& fullName) const;
    const CMediaFile* Media_GetFromStroke(int32_t strokeId) const;
    // The distinct folders of the media files, in order; returns how many were appended.
    int32_t Media_GetDirs(wxArrayString& dirs) const;

    // Focus and selections: reading.
    const SFocus& Focus_Get() const;
    bool Focus_IsValid() const { return m_focus.IsValid(); }
    bool Focus_IsValid_NoAssert() const { return m_focus.IsValid_NoAssert(); }
    bool Focus_IsMediaValid() const { return m_focus.IsMediaValid(); }
    bool Focus_IsMediaOnly() const { return m_focus.IsMediaOnly(); }
    bool Focus_IsStroke(int32_t id) const { return m_focus.IsStroke(id); }
    const CZone* Focus_GetZone() const { return m_focus.GetZone(); }
    int32_t Focus_GetZoneId() const { return m_focus.GetZoneId(); }
    const CStroke* Focus_GetStroke() const { return m_focus.GetStroke(); }
    int32_t Focus_GetStrokeId() const { return m_focus.GetId(); }
    const CNote* Focus_GetNote() const { return m_focus.GetNote(); }
    int32_t Focus_GetNoteId() const { return m_focus.GetNoteId(); }
    const CMediaFile* Focus_GetMedia() const { return m_focus.GetMedia(); }
    int32_t Focus_GetMediaId() const { return m_focus.GetMediaId(); }
    bool Focus_Selection_Contains(CFocus::ESelection sel, int32_t id) const {
        return m_focus.Selection_Contains(sel, id);
    }
    bool Focus_Selection_IsMulti(CFocus::ESelection sel) const { return m_focus.Selection_IsMulti(sel); }
    int32_t Focus_Selection_GetPrev(CFocus::ESelection sel, int32_t id) const {
        return m_focus.Selection_GetPrev(sel, id);
    }
    const CSelection& Focus_Selection_Get(CFocus::ESelection sel) const { return m_focus.Selection_Get(sel); }
    CSelection::const_iterator Selection_CBegin(CFocus::ESelection sel) const {
        return m_focus.Selection_CBegin(sel);
    }
    CSelection::const_iterator Selection_CEnd(CFocus::ESelection sel) const {
        return m_focus.Selection_CEnd(sel);
    }
    bool Focus_Selection_ContainsZone_FromNote(int32_t key) const;

    // Focus and selections: setting; each setter answers whether the focus moved.
    bool Focus_SetNote(int32_t key, EMultiSel multi);
    bool Focus_SetZone(int32_t zoneId);
    bool Focus_SetStroke(int32_t strokeId, EStrokeEnable enable);
    bool Focus_SetMedia(int32_t mediaId);
    void Focus_SetInvalid();
    void Focus_Selection_Clear();
    void Focus_Selection_Add(CFocus::ESelection sel, int32_t id);
    void Focus_Selection_Remove(CFocus::ESelection sel, int32_t id);
    void Focus_Selection_Set(CFocus::ESelection sel, const std::vector<int32_t>& ids);
    void Focus_Selection_AddAll();
    void Focus_Selection_AddRange(CFocus::ESelection sel, int32_t fromId, int32_t toId);
    // Shift with an arrow key: grows or shrinks the selection of takes, else of zones.
    void Focus_Selection_AddStep(int32_t step);
    void Focus_Note_StepHigher();
    void Focus_Note_StepLower();
    void Focus_Zone_StepHigher(bool all);
    void Focus_Zone_StepLower(bool all);
    void Focus_Zone_SetFirst();
    void Focus_Stroke_Step(int32_t delta);
    // The takes of all zones, low key to high, as one sequence.
    void Focus_Take_Step(int32_t delta, bool all);
    // Where the focus goes after a removal at the key.
    void Focus_Update(EFocus focus, int32_t key, int32_t mediaId);
    // Re-sorts the document, then: do the selected zones stand together in the zone order?
    bool Focus_Selection_IsConsecutive(CFocus::ESelection sel);

    // Instrument-wide parameters; Set and Category_Set request an item only for a change.
    const SValue& Get(EParamGlobal p) const { return m_instrument->Get(p); }
    void Set(EParamGlobal p, const SValue& value);
    const SValue& Category_Get(EParamGlobal p) const { return Get(p); }
    void Category_Set(EParamGlobal p, const SValue& value) { Set(p, value); }
    int32_t Category_GetCategory() const;
    int32_t Category_GetSubCategory() const;
    int32_t Category_GetTimbre() const;
    int32_t Category_GetEnvelope() const;
    int32_t Category_GetMotion() const;
    wxString Category_GetOrigin() const;
    wxString Category_GetProduction() const;
    bool IsLoopDecayEnabled() const;
    double GetLoopDecayHi() const;
    double GetLoopDecayLo() const;
    double GetGain() const;
    int32_t GetDetune() const;
    int32_t GetEmphasisMode() const;

    // Notes, preset and system parameters; notes and preset always request their item.
    CInstrument::NoteConstIterator Note_Begin() const { return m_instrument->NoteBegin(); }
    CInstrument::NoteConstIterator Note_End() const { return m_instrument->NoteEnd(); }
    double Note_GetFinalGain(int32_t key) const { return m_instrument->GetFinalNoteGain(key); }
    double Note_GetMacroGain(int32_t key) const { return m_instrument->GetMacroNoteGain(key); }
    void Note_Set(int32_t key, EParamNote p, const SValue& value);
    void Note_Set(CInstrument::NoteConstIterator note, EParamNote p, const SValue& value);
    void Note_SetDefault(CInstrument::NoteConstIterator note, EParamNote p);
    void Note_FSet(EParamNote p, const SValue& value);
    const CEmbeddedPreset& Preset_Get() const { return m_instrument->GetEmbeddedPreset(); }
    void Preset_Set(EParamPreset p, const SValue& value);
    const SValue& System_Get(EParamSystem p) const { return S_System().Get(p); }
    void System_Set(EParamSystem p, const SValue& value);
    // ==== End of editing operations ====

    // Written only by the instrument reader of old files.
    static int32_t s_allocModeConverterHack;

    // --- The whole project file (ProjectIO.cpp) ---
    // Writes every block of the document in file order; on success the
    // project is marked unchanged.
    EFileResult WriteTo(CProjectFile& file);
    // Reads a whole project file into this fresh project. Versions below 12
    // are refused (kUnsupportedVersion), and so is a file whose content breaks
    // the document's invariants (kParseError): more than 16 strokes in a zone,
    // identifiers used twice, two zones on one root key, notes off the keys
    // 0 to 127 or twice. On success the document is sorted, the identifier
    // counters follow what was read and the project is unchanged.
    EFileResult ReadFrom(CProjectFile& file);

    // --- Differences between two projects (ProjectDiff.cpp) ---
    // The change set that leads from this project (the old state) to the
    // other one, in the items the editing operations request.
    CSync GetDiff(const CProject& other) const;
    void GetDiff_Focus(const CProject& other, CSync& sync) const;
    void GetDiff_Global(const CProject& other, CSync& sync) const;
    void GetDiff_Preset(const CProject& other, CSync& sync) const;
    void GetDiff_Note(const CProject& other, CSync& sync) const;
    void GetDiff_Media(const CProject& other, CSync& sync) const;
    void GetDiff_Zone(const CProject& other, CSync& sync) const;
    void GetDiff_Media_(const CMediaFile& oldMedia, const CMediaFile& newMedia, CSync& sync) const;
    void GetDiff_Zone_(const CZone& oldZone, const CZone& newZone, CSync& sync) const;
    void GetDiff_Stroke_(const CStroke& oldStroke, const CStroke& newStroke, CSync& sync) const;

private:
    void Sync_OnEvent(CSyncEvent& event);
    void _Sync_Reset();
    // While locked: true, after telling the notice, when the value would change the object's
    // parameter (tried on a copy of the object, so that setting what is there stays silent).
    template <typename TObject, typename EParam>
    bool Edit_RefusedSet(const TObject& object, EParam p, const SValue& value) {
        if (!m_editLocked)
            return false;
        TObject probe(object);
        probe.Set(p, value);
        return !(probe.Get(p) == object.Get(p)) && Edit_Refused();
    }

    // The key-range check of the zone mapper and the strength and take checks
    // (one enabled take per zone) plug in here; they open their own transactions.
    void SortDocument_ValidateKeyRanges();
    void SortDocument_ValidateTakes();

    // --- Blocks of the whole project file (ProjectIO.cpp) ---
    EFileResult WriteTo_Document(CProjectFile& file) const;
    EFileResult ReadFrom_Document(CProjectFile& file, uint32_t& zoneCount, uint32_t& mediaCount);
    // One "common_zone" block, appending its zone.
    EFileResult ReadFrom_Zone(CProjectFile& file);

    CNote m_placeholderNote;
    CZone m_placeholderZone;
    CStroke m_placeholderStroke;
    CMediaFile m_placeholderMedia;
    int32_t m_addResult = 1;
    int32_t m_lastStrokeId = 0;
    int32_t m_lastZoneId = CZone::S_GetMinId();
    int32_t m_lastMediaId = 0;
    int32_t m_maxStrength = 0;
    int32_t m_minStrength = 2147483647;
    wxString m_name;
    wxString m_createdByProdName;
    wxString m_createdByProdVer;
    std::unique_ptr<CInstrument> m_instrument;
    ZoneList m_zones;
    MediaList m_media;
    CFocus m_focus;
    std::vector<IView*> m_views;
    std::unique_ptr<CSync> m_sync;
    int32_t m_depth = 0;
    bool m_processNow = false;
    IProjMan* m_projMan = nullptr;
    bool m_editLocked = false;
    bool m_editRefused = false;
    std::function<void()> m_onEditRefused;

    // ==== Editing operations: private helpers and the zone mapper ====
    void Zone_Enable_(int32_t zoneId, bool enable, bool expand, bool withStrokes);
    void Focus_Publish(const CFocus::CChange& change);
    void Note_Change(int32_t key, EParamNote p, const SValue* value);
    std::unique_ptr<CZoneMapper> m_zoneMapper = std::make_unique<CZoneMapper>(*this);
    // ==== End of editing operations ====
};

// One change transaction of a project: opened by construction, ended by
// destruction. Nested accesses join the outermost. Destroying the project
// first aborts every access still open on it, whose end then does nothing.
class CScopedAccess {
public:
    CScopedAccess(CProject& project, ESyncEvent how = ESyncEvent::kPost);
    ~CScopedAccess();
    CScopedAccess(const CScopedAccess&) = delete;
    CScopedAccess& operator=(const CScopedAccess&) = delete;

    // The end of an aborted access is skipped.
    void Abort() { m_aborted = true; }
    static void S_Abort(const CProject* project);

private:
    CProject& m_project;
    ESyncEvent m_how;
    bool m_aborted = false;
};

// --- Version gate of project files (ProjectIO.cpp) ---
// Whether a project file of this version is read: kObsoleteBeta for the beta
// versions 38 to 48, kSuccess for 10 to 37 and 49 to 54, kUnsupportedVersion
// otherwise. (Versions 10 and 11 pass here and are refused by the reader.)
EFileResult AcceptFileFormatVersion(int32_t version);

} // namespace Project
