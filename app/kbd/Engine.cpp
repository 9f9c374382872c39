#include "app/kbd/Engine.h"

#include "app/kbd/KeyLayout.h"
#include "app/kbd/KeyboardPnl.h"
#include "app/kbd/PnlKbdEvent.h"
#include "app/project/EditorLimits.h"
#include "app/project/Instrument.h"
#include "app/project/Project.h"

#include <algorithm>

namespace Kbd {

using Project::CFocus;
using Project::EClass;
using Project::EParamFocus;
using Project::EParamMedia;
using Project::EParamStroke;
using Project::EParamSystem;
using Project::EParamZone;

std::unique_ptr<CEngine> CEngine::s_self;

void CEngine::S_Init(wxEvtHandler& view) {
    s_self = std::make_unique<CEngine>(view);
}

void CEngine::S_Destroy() {
    s_self.reset();
}

CEngine::CEngine(wxEvtHandler& view) : m_view(view) {
    for (auto& state : m_states)
        state = std::make_unique<CVisualState>(*this);
    CStaticKeyboardProps props;
    props.lowestKey = props.lowestSynthKey = Project::Limits::KbdLoNote();
    props.highestKey = props.highestSynthKey = Project::Limits::KbdHiNote();
    SetKbdRange(props);
}

CEngine::~CEngine() = default;

// ---- Keyboard description ----

void CEngine::SetKbdRange(const CStaticKeyboardProps& props) {
    m_props.lowestKey = props.lowestKey;
    m_props.highestKey = props.highestKey;
    LayOutKeys(m_props);
    SetSynthRange(props.lowestSynthKey, props.highestSynthKey);
}

bool CEngine::SetSynthRange(int lo, int hi) {
    if (lo < m_props.lowestKey || hi > m_props.highestKey)
        return false;
    m_props.lowestSynthKey = lo;
    m_props.highestSynthKey = hi;
    Refresh();
    return true;
}

const CStaticKeyProps& CEngine::Get(int key) const {
    static const CStaticKeyProps s_kNone;
    return key >= 0 && key < kKeyCount ? m_props.keys[key] : s_kNone;
}

// ---- Project synchronisation ----

namespace {

bool IsKeyboardChange(const Project::CSync& s) {
    return s[EParamFocus::m_zoneID] || s[EParamFocus::m_selection] || s[EParamZone::m_isEnabled] ||
           s[EParamZone::m_zoneMode] || s[EParamZone::m_rootKey] || s[EParamZone::m_btmNote] ||
           s[EParamZone::m_topNote] || s[EParamMedia::m_isEnabled] || s[EParamStroke::m_isEnabled] ||
           s[EParamStroke::m_fileID] || s[EParamStroke::m_strokeWarnInfo] || s.IsAdd(EClass::kZone) ||
           s.IsMove(EClass::kZone) || s.IsRemove(EClass::kZone);
}

bool IsTakeChange(const Project::CSync& s) {
    return s[EParamFocus::m_strokeID] || s[EParamFocus::m_selection] || s[EParamStroke::m_isEnabled] ||
           s.IsAdd(EClass::kStroke) || s.IsRemove(EClass::kStroke) || s[EParamStroke::m_strokeWarnInfo];
}

int Root(const Project::CZone& zone) {
    return zone.Get(EParamZone::m_rootKey).ToInt();
}

bool IsHoldingZone(const Project::CZone& zone) {
    return Root(zone) == Project::CInstrument::kHoldingKey;
}

} // namespace

void CEngine::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    m_visualFocus = kStateProject;
    Project::CSync any(sync);
    any.Flt_Any(EClass::kZone);
    any.Flt_Any(EClass::kStroke);
    any.Flt_Any(EClass::kMedia);

    if (any[EParamSystem::instLoNote] || any[EParamSystem::instHiNote])
        SetSynthRange(project.System_Get(EParamSystem::instLoNote).ToInt(),
                      project.System_Get(EParamSystem::instHiNote).ToInt());
    if (IsKeyboardChange(any))
        RebuildKeyVector(project);
    else if (IsTakeChange(any))
        RebuildTakes(project);
    if (project.Focus_IsValid() && !IsHoldingZone(*project.Focus_GetZone()))
        SetKeyFocused(Root(*project.Focus_GetZone()));
}

void CEngine::RebuildKeyVector(const Project::CProject& project, ERebuild /*mode*/) {
    CVisualState& state = GetVisualState();
    state.Clear();
    const bool focusValid = project.Focus_IsValid();
    const int focusedRoot = focusValid ? Root(*project.Focus_GetZone()) : -1;
    unsigned ordinal = 0;
    for (auto it = project.Zone_CRBegin(); it != project.Zone_CREnd(); ++it) {
        const Project::CZone& zone = **it;
        if (IsHoldingZone(zone))
            continue;
        const int root = Root(zone);
        const bool selected = focusValid && project.Focus_Selection_Contains(CFocus::kZones, zone.GetId());
        if (zone.Get(EParamZone::m_isEnabled).ToBool()) {
            const int btm = zone.Get(EParamZone::m_btmNote).ToInt();
            const int top = zone.Get(EParamZone::m_topNote).ToInt();
            const int mode = zone.Get(EParamZone::m_zoneMode).ToInt();
            for (int key = btm; key <= top; ++key) {
                state.AddEnabledKey(key, root, mode, ordinal, key == btm, key == top, root == focusedRoot,
                                    selected, zone.Stroke_Cnt());
                state.SetKeyImportWarn(key, false);
            }
            ++ordinal;
        } else {
            state.AddDisabledZone(root, root == focusedRoot, selected, zone.Stroke_Cnt());
        }
    }
    RebuildHeaders(project);
    RebuildTakes_(project);
    Refresh();
}

void CEngine::RebuildHeaders(const Project::CProject& project) {
    for (auto it = project.Zone_CRBegin(); it != project.Zone_CREnd(); ++it) {
        const Project::CZone& zone = **it;
        if (!IsHoldingZone(zone) && zone.Get(EParamZone::m_isEnabled).ToBool())
            GetVisualState().AddZoneHeader(zone.Get(EParamZone::m_btmNote).ToInt(),
                                           zone.Get(EParamZone::m_topNote).ToInt(), Root(zone));
    }
}

void CEngine::RebuildTakes(const Project::CProject& project) {
    RebuildTakes_(project);
    Refresh();
}

void CEngine::RebuildTakes_(const Project::CProject& project) {
    CVisualState& state = GetVisualState();
    const bool focusValid = project.Focus_IsValid();
    for (auto it = project.Zone_CRBegin(); it != project.Zone_CREnd(); ++it) {
        const Project::CZone& zone = **it;
        const int root = Root(zone);
        state.ClearTakes(root);
        if (!focusValid || zone.GetId() != project.Focus_GetZoneId() || IsHoldingZone(zone))
            continue;
        for (auto stroke = zone.Stroke_CBegin(); stroke != zone.Stroke_CEnd(); ++stroke) {
            const int id = (*stroke)->GetId();
            unsigned flags = 0;
            if ((*stroke)->Get(EParamStroke::m_isEnabled).ToBool())
                flags |= CVisualState::kTakeEnabled;
            if (id == project.Focus_GetStrokeId())
                flags |= CVisualState::kTakeFocused;
            if (project.Focus_Selection_Contains(CFocus::kStrokes, id))
                flags |= CVisualState::kTakeSelected;
            state.AddTake(root, id, flags);
        }
    }
}

// ---- Key states ----

void CEngine::SetKeyFocused(int key) {
    if (GetVisualState().SetKeyFocused(key))
        Refresh();
}

void CEngine::SetKeyHL(int key, bool on) {
    if (GetVisualState().SetKeyHL(key, on))
        Refresh();
}

void CEngine::SetKeyPlayed(int key, bool on) {
    if (GetVisualState().SetKeyPlayed(key, on))
        Refresh();
}

void CEngine::SetAllKeysPlayed(bool on) {
    if (GetVisualState().SetAllKeysPlayed(on))
        Refresh();
}

// ---- Panels ----

void CEngine::Register(IKeyboardPnl* panel) {
    m_panels.push_back(panel);
}

void CEngine::Unregister(IKeyboardPnl* panel) {
    m_panels.erase(std::remove(m_panels.begin(), m_panels.end(), panel), m_panels.end());
}

void CEngine::Refresh() {
    for (IKeyboardPnl* panel : m_panels)
        panel->Kbd_Refresh();
}

void CEngine::Freeze() {
    for (IKeyboardPnl* panel : m_panels)
        panel->Kbd_Freeze();
}

void CEngine::Thaw() {
    for (IKeyboardPnl* panel : m_panels)
        panel->Kbd_Thaw();
}

void CEngine::DnD_Update() {
    for (IKeyboardPnl* panel : m_panels)
        panel->Kbd_DnD_Update();
}

// ---- Events ----

void CEngine::EmitEvent(CPnlKbdEvent& event, bool now) {
    if (now)
        m_view.ProcessEvent(event);
    else
        m_view.AddPendingEvent(event);
}

void CEngine::OnFileDrop(EHitbox hitbox, int key, const wxArrayString& files) {
    CPnlKbdEvent event(CPnlKbdEvent::kFilesDropped, hitbox, key, files);
    EmitEvent(event, false);
}

} // namespace Kbd
