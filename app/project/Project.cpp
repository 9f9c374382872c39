/*
 * Holds the document's zones, strokes and media files, finds them by linear search, and gathers
 * changes into transactions that notify the views. CScopedAccess raises the depth when built and
 * lowers it when destroyed; requests in between collect in m_sync, and the outermost end sends
 * them as one event that comes back through Sync_OnEvent. Lookups return pointers into the
 * project's own lists, valid only while the object stays there. Code that appends objects has to
 * call SortDocument afterwards, because some lookups depend on the zone order.
 */
#include "app/project/Project.h"

#include "app/project/Settings.h"
#include "app/project/ValidateTakes.h"

#include <algorithm>
#include <utility>

namespace Project {

namespace {

// Every live scoped access of every project, in the order of construction.
std::vector<CScopedAccess*>& ScopedAccesses() {
    // Built on first use, so it exists whenever the first access registers. The pointers are not
    // owned; each access removes itself when it ends.
    static std::vector<CScopedAccess*> s_vector;
    return s_vector;
}

// Empty while no settings object exists, so a project can be created without one.
wxString EditorName() {
    return CSettings::S_Get() ? CSettings::S_Get()->GetEditorName() : wxString();
}

wxString EditorVersion() {
    return CSettings::S_Get() ? CSettings::S_Get()->GetEditorVersion() : wxString();
}

// The first match in list order wins. The list keeps ownership of the object behind the returned
// pointer.
template <typename TList, typename TPred> auto FindIn(const TList& list, TPred pred) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& item) { return pred(*item); });
    return it == list.end() ? nullptr : it->get();
}

} // namespace

int32_t CProject::s_allocModeConverterHack = 0;

CProject::CProject(const wxString& name)
    : m_name(name), m_createdByProdName(EditorName()), m_createdByProdVer(EditorVersion()),
      m_instrument(std::make_unique<CInstrument>()), m_focus(*this) {
    // The call only makes sure that the shared system parameters exist from here on.
    S_System();
    Bind(wxEVT_SYNC, &CProject::Sync_OnEvent, this);
}

CProject::CProject(const CProject& source)
    : wxEvtHandler(), CModifiable(), m_addResult(source.m_addResult), m_lastStrokeId(source.m_lastStrokeId),
      m_lastZoneId(source.m_lastZoneId), m_lastMediaId(source.m_lastMediaId),
      m_maxStrength(source.m_maxStrength), m_minStrength(source.m_minStrength), m_name(source.m_name),
      m_createdByProdName(source.m_createdByProdName), m_createdByProdVer(source.m_createdByProdVer),
      m_instrument(std::make_unique<CInstrument>(*source.m_instrument)), m_focus(*this) {
    // Event bindings are not copied with a handler, so the copy needs its own; without it, its
    // views would never hear of a change.
    Bind(wxEVT_SYNC, &CProject::Sync_OnEvent, this);
    for (const auto& zone : source.m_zones)
        m_zones.push_back(std::make_unique<CZone>(*zone));
    for (const auto& media : source.m_media)
        m_media.push_back(std::make_unique<CMediaFile>(*media));
    // The focus names zones and media files, so it follows them.
    SFocus focus;
    source.m_focus.GetFocus(&focus);
    m_focus.SetFocus(focus);
}

std::unique_ptr<CProject> CProject::CloneState() const {
    std::unique_ptr<CProject> copy(Clone());
    // The copy constructors start the project's own time and every stroke's at 0.
    copy->Modify_KeepTimeOf(*this);
    // Both projects are walked in step without comparing identifiers. This works because the copy
    // constructor appends the zones in source order, and it needs each copied zone to keep its
    // strokes in order too.
    auto zone = copy->Zone_Begin();
    for (auto source = Zone_CBegin(); source != Zone_CEnd(); ++source, ++zone) {
        auto stroke = (*zone)->Stroke_Begin();
        for (auto from = (*source)->Stroke_CBegin(); from != (*source)->Stroke_CEnd(); ++from, ++stroke)
            (*stroke)->Modify_KeepTimeOf(**from);
    }
    copy->Modify_SetChanged(false);
    return copy;
}

CProject::~CProject() {
    // Has to happen while the project is still whole: an access that outlives it would otherwise
    // call Sync_End on a destroyed object.
    CScopedAccess::S_Abort(this);
    m_zones.clear();
    m_media.clear();
    m_instrument.reset();
    m_sync.reset();
}

CSystem& CProject::S_System() {
    static CSystem s_system;
    return s_system;
}

void CProject::SetCreatedBy(const wxString& prodName, const wxString& prodVer) {
    m_createdByProdName = prodName;
    m_createdByProdVer = prodVer;
}

void CProject::SetStrengthRange(int32_t minStrength, int32_t maxStrength) {
    m_minStrength = minStrength;
    m_maxStrength = maxStrength;
}

void CProject::FindMaxIds() {
    m_lastMediaId = 0;
    for (const auto& media : m_media)
        m_lastMediaId = std::max(m_lastMediaId, media->GetId());
    // Zone identifiers start above a minimum of their own, strokes and media files above 0. With
    // strokes 3 and 7 present, the stroke counter ends at 7 and the next identifier handed out is
    // 8.
    m_lastZoneId = CZone::S_GetMinId();
    m_lastStrokeId = 0;
    for (const auto& zone : m_zones) {
        m_lastZoneId = std::max(m_lastZoneId, zone->GetId());
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
            m_lastStrokeId = std::max(m_lastStrokeId, (*stroke)->GetId());
    }
}

// The pointer must not be null, since the lookups dereference every entry. The returned reference
// survives later growth of the list, because the list moves the pointers and not the zones.
CZone& CProject::Zone_Append(std::unique_ptr<CZone> zone) {
    m_zones.push_back(std::move(zone));
    return *m_zones.back();
}

CMediaFile& CProject::Media_Append(std::unique_ptr<CMediaFile> media) {
    m_media.push_back(std::move(media));
    return *m_media.back();
}

const CZone* CProject::Zone_GetFromId(int32_t id) const {
    return FindIn(m_zones, [id](const CZone& zone) { return zone.GetId() == id; });
}

// Reuses the const search and casts the result back, which is valid because the list holds
// non-const zones and this method needs a non-const project.
CZone* CProject::Zone_GetFromIdX(int32_t id) {
    return const_cast<CZone*>(std::as_const(*this).Zone_GetFromId(id));
}

const CZone* CProject::Zone_GetFromRoot(int32_t key) const {
    return FindIn(m_zones,
                  [key](const CZone& zone) { return zone.Get(EParamZone::m_rootKey).ToInt() == key; });
}

CZone* CProject::Zone_GetFromRootX(int32_t key) {
    return const_cast<CZone*>(std::as_const(*this).Zone_GetFromRoot(key));
}

const CZone* CProject::Zone_GetFromStroke(int32_t strokeId) const {
    return FindIn(m_zones,
                  [strokeId](const CZone& zone) { return zone.Stroke_GetFromId(strokeId) != nullptr; });
}

CZone* CProject::Zone_GetFromStrokeX(int32_t strokeId) {
    return const_cast<CZone*>(std::as_const(*this).Zone_GetFromStroke(strokeId));
}

// Both ends belong to the range: bottom 60 and top 64 hold the keys 60 to 64. Where ranges
// overlap, the first zone in the list wins, so the highest root is found first only while the
// zones are sorted.
const CZone* CProject::Zone_GetFromNote_Enabled(int32_t key) const {
    return FindIn(m_zones, [key](const CZone& zone) {
        return zone.Get(EParamZone::m_isEnabled).ToBool() && zone.Get(EParamZone::m_btmNote).ToInt() <= key &&
               key <= zone.Get(EParamZone::m_topNote).ToInt();
    });
}

// Looks at the zones' own flags alone; Zone_IsEnabled also asks for an enabled take.
int32_t CProject::Zone_EnabledCnt() const {
    return static_cast<int32_t>(std::count_if(m_zones.begin(), m_zones.end(), [](const auto& zone) {
        return zone->Get(EParamZone::m_isEnabled).ToBool();
    }));
}

const CStroke* CProject::Stroke_Get(int32_t id) const {
    for (const auto& zone : m_zones)
        if (const CStroke* stroke = zone->Stroke_GetFromId(id))
            return stroke;
    return nullptr;
}

CStroke* CProject::Stroke_GetX(int32_t id) {
    return const_cast<CStroke*>(std::as_const(*this).Stroke_Get(id));
}

int32_t CProject::Stroke_GetCnt() const {
    int32_t count = 0;
    for (const auto& zone : m_zones)
        count += zone->Stroke_Cnt();
    return count;
}

bool CProject::Stroke_IsEnabled(int32_t id) const {
    const CStroke* stroke = Stroke_Get(id);
    const CZone* zone = Zone_GetFromStroke(id);
    // A missing stroke leaves this null, and the test below then stops before it reads a flag
    // through a null pointer.
    const CMediaFile* media = stroke ? Media_Get(stroke->Get(EParamStroke::m_fileID).ToInt()) : nullptr;
    return stroke && zone && media && stroke->Get(EParamStroke::m_isEnabled).ToBool() &&
           zone->Get(EParamZone::m_isEnabled).ToBool() && media->Get(EParamMedia::m_isEnabled).ToBool();
}

const CMediaFile* CProject::Media_Get(int32_t id) const {
    return FindIn(m_media, [id](const CMediaFile& media) { return media.GetId() == id; });
}

CMediaFile* CProject::Media_GetX(int32_t id) {
    return const_cast<CMediaFile*>(std::as_const(*this).Media_Get(id));
}

// The parts keep flags of their own and are asked here, so a part that changes does not have to
// tell the project.
bool CProject::Modify_HasChanged() const {
    return CModifiable::Modify_HasChanged() ||
           std::any_of(m_media.begin(), m_media.end(),
                       [](const auto& m) { return m->Modify_HasChanged(); }) ||
           std::any_of(m_zones.begin(), m_zones.end(),
                       [](const auto& z) { return z->Modify_HasChanged(); }) ||
           m_instrument->Modify_HasChanged();
}

// Passes the state down to the parts: if only the project's own flag were cleared, one zone still
// marked would keep Modify_HasChanged true.
void CProject::Modify_SetChanged(bool changed) {
    CModifiable::Modify_SetChanged(changed);
    for (const auto& zone : m_zones)
        zone->Modify_SetChanged(changed);
    m_instrument->Modify_SetChanged(changed);
    for (const auto& media : m_media)
        media->Modify_SetChanged(changed);
}

// The latest time wins: 5 for the project itself, 9 for the instrument and 7 for a zone give 9.
// The media files' times take no part.
int64_t CProject::Modify_GetTime() const {
    int64_t time = std::max(CModifiable::Modify_GetTime(), m_instrument->Modify_GetTime());
    for (const auto& zone : m_zones)
        time = std::max(time, zone->Modify_GetTime());
    return time;
}

// Only the outermost begin creates the change set; deeper ones just count, so their requests land
// in the same set.
void CProject::Sync_Begin() {
    if (m_depth == 0) {
        m_sync = std::make_unique<CSync>();
        m_processNow = false;
    }
    ++m_depth;
}

void CProject::Sync_Request(const CSyncItem& item) {
    if (m_depth > 0 && m_sync)
        m_sync->Add(item);
}

// Pairs each change flag with its focus parameter; a further kind of focus change needs a row here
// to reach the views.
void CProject::Sync_Request(const CFocus::CChange& change) {
    const struct {
        bool changed;
        EParamFocus param;
    } items[] = {
        {change.IsNote(), EParamFocus::m_noteID},         {change.IsZone(), EParamFocus::m_zoneID},
        {change.IsStroke(), EParamFocus::m_strokeID},     {change.IsMedia(), EParamFocus::m_mediaID},
        {change.IsSelection(), EParamFocus::m_selection},
    };
    for (const auto& item : items)
        if (item.changed)
            Sync_Request(CSyncItem(item.param));
}

// The local depth is the count before this end. With two accesses open, the inner end reads 2,
// leaves 1 and returns; the outer one reads 1 and sends. A single kProcess at any depth is
// remembered, so an outermost end with kPost then delivers at once too.
void CProject::Sync_End(ESyncEvent how) {
    const int32_t depth = m_depth--;
    if (how == ESyncEvent::kProcess)
        m_processNow = true;
    if (depth > 1)
        return;
    // A transaction that collected nothing sends no event. A level without items is enough, which
    // is how Sync_All works.
    if (m_sync && (!m_sync->IsEmpty() || m_sync->GetLevel() > ESync::kNone)) {
        CSyncEvent event(this, *m_sync);
        // ProcessEvent runs the handler before it returns; AddPendingEvent queues a clone for the
        // event loop.
        if (m_processNow)
            ProcessEvent(event);
        else
            AddPendingEvent(event);
    }
    // Also reached when nothing was sent. An end without a begin leaves the depth at -1, and this
    // brings it back to 0.
    _Sync_Reset();
}

void CProject::_Sync_Reset() {
    m_depth = 0;
    m_processNow = false;
    m_sync.reset();
}

// Views are walked by index because attaching one may reallocate the vector, which would
// invalidate an iterator.
void CProject::Sync_OnEvent(CSyncEvent& event) {
    if (event.GetProject() != this)
        return;
    // The count is read again after every call: a view attached during
    // delivery is told in the same pass.
    for (size_t i = 0; i < m_views.size(); ++i)
        m_views[i]->OnSynchronize(*this, event.Get());
}

// After Sync_Begin the change set exists at any depth, so it can be used without a check.
void CProject::_Sync(ESync level) {
    Sync_Begin();
    m_sync->Add(level);
    Sync_End(ESyncEvent::kPost);
}

void CProject::Sync(const CSync& sync) {
    // Level and items only: the set's own filters stay with the caller.
    Sync_Begin();
    for (const CSyncItem& item : sync.GetItems())
        m_sync->Add(item);
    m_sync->Add(sync.GetLevel());
    Sync_End(ESyncEvent::kPost);
}

// The outer transaction stays open while the views are told, so changes they make in OnProjectOpen
// join the full refresh and are delivered after every view has heard of the opening.
void CProject::Sync_OnOpen() {
    Sync_Begin();
    for (size_t i = 0; i < m_views.size(); ++i)
        m_views[i]->OnProjectOpen(*this);
    _Sync(ESync::kAll);
    Sync_End(ESyncEvent::kPost);
}

// A direct call without a transaction: the views have been told by the time this returns.
void CProject::Sync_OnClose() {
    for (size_t i = 0; i < m_views.size(); ++i)
        m_views[i]->OnProjectClose(*this);
}

// Removes one entry only: a view attached twice stays attached once.
bool CProject::View_Detach(IView* view) {
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return false;
    m_views.erase(it);
    return true;
}

// The lock is a flag and not a count, so a second lock replaces the notice and a single unlock
// ends both.
void CProject::Edit_Lock(std::function<void()> onRefused) {
    m_editLocked = true;
    m_editRefused = false;
    m_onEditRefused = std::move(onRefused);
}

// The refusal is saved before the state is cleared, and the refresh comes last, when the project
// is already unlocked.
void CProject::Edit_Unlock() {
    const bool refused = m_editRefused;
    m_editLocked = false;
    m_editRefused = false;
    m_onEditRefused = nullptr;
    if (refused)
        Sync_All();
}

// Records the refusal for Edit_Unlock. The notice runs at each refused edit and may be empty; the
// edit is refused all the same.
bool CProject::Edit_Refused() {
    if (!m_editLocked)
        return false;
    m_editRefused = true;
    if (m_onEditRefused)
        m_onEditRefused();
    return true;
}

void CProject::SortDocument() {
    // Each zone has a key of its own, so a sorted list stays as it is; bulk edits sort it again and again.
    const auto higher = [](const auto& a, const auto& b) { return CZone::S_ZoneHigher(a.get(), b.get()); };
    if (!std::is_sorted(m_zones.begin(), m_zones.end(), higher))
        std::sort(m_zones.begin(), m_zones.end(), higher);
    for (const auto& zone : m_zones)
        zone->Stroke_Sort();
    // The checks may correct the document in transactions of their own. A caller that wants the
    // views told once opens a transaction around the whole call, which these then join.
    SortDocument_ValidateKeyRanges();
    SortDocument_ValidateTakes();
}

void CProject::SortDocument_ValidateKeyRanges() {
    m_zoneMapper->Validate();
}

void CProject::SortDocument_ValidateTakes() {
    // The validators do their work in their constructors. If the first strength pass corrected
    // something, a second one goes over the result before the takes are checked.
    if (Algorithm::CValidateStrengths(*this).WasCorrected())
        Algorithm::CValidateStrengths check(*this);
    Algorithm::CValidateTakes(*this, Algorithm::CValidateTakes::EMode::kRemoveExtra);
}

// Registered before the transaction opens, so that S_Abort can find it for as long as it lives.
CScopedAccess::CScopedAccess(CProject& project, ESyncEvent how) : m_project(project), m_how(how) {
    ScopedAccesses().push_back(this);
    m_project.Sync_Begin();
}

CScopedAccess::~CScopedAccess() {
    // After an abort the project may be gone, so the reference must not be used.
    if (!m_aborted)
        m_project.Sync_End(m_how);
    // Done for aborted accesses too, or the list would keep a dangling pointer. The search allows
    // accesses to end in any order.
    auto& accesses = ScopedAccesses();
    const auto it = std::find(accesses.begin(), accesses.end(), this);
    if (it != accesses.end())
        accesses.erase(it);
}

// Compares addresses only and leaves other projects' accesses alone. Entries are marked and not
// erased, so the loop stays valid and each destructor still removes its own.
void CScopedAccess::S_Abort(const CProject* project) {
    for (CScopedAccess* access : ScopedAccesses())
        if (&access->m_project == project)
            access->Abort();
}

} // namespace Project
