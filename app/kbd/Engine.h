#pragma once

#include "app/kbd/KbdTypes.h"
#include "app/kbd/PnlKbdEvent.h"
#include "app/kbd/VisualState.h"

#include <wx/arrstr.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class wxEvtHandler;

namespace Project {
class CProject;
class CSync;
} // namespace Project

namespace Kbd {

class IKeyboardPnl;

enum EAction : int { kActionMove = 0, kActionCopy = 1, kActionRemove = 2 };
enum EEntity : int {
    kEntityZoneHeader = 0, // a zone dragged by its header
    kEntityZoneRoot = 1,   // a zone dragged by its root key
    kEntityStroke = 2,
    kEntityNone = 3,
};

// The one controller of the on-screen keyboard. It owns the keyboard's layout
// and two visual states (the project's, and a preview shown during drag and
// drop), rebuilds them from the project's change sets, knows the keyboard
// panels that show them, decides on a copy of the project which drag-and-drop
// action is valid and what its preview looks like, and sends keyboard events
// to the main view. Main thread only.
class CEngine : public IVisualState {
public:
    enum EVisualState : int { kStateProject = 0, kStatePreview = 1 };
    enum ERebuild : int { kRebuildPlain = 0 };

    // The main view creates the engine with itself as the receiver of its events.
    static void S_Init(wxEvtHandler& view);
    static CEngine* S_Get() { return s_self.get(); }
    static void S_Destroy();

    explicit CEngine(wxEvtHandler& view);
    ~CEngine() override;
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    // ---- Keyboard description ----
    void SetKbdRange(const CStaticKeyboardProps& props);
    // Refused (false) when the range leaves the keyboard's.
    bool SetSynthRange(int lo, int hi);
    const CStaticKeyboardProps& GetKbdProps() const { return m_props; }
    const CStaticKeyProps& Get(int key) const override;
    int GetLowestKey() const { return m_props.lowestKey; }
    int GetHighestKey() const { return m_props.highestKey; }

    // ---- Project synchronisation ----
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync);
    void RebuildKeyVector(const Project::CProject& project, ERebuild mode = kRebuildPlain);
    void RebuildTakes(const Project::CProject& project);
    void RebuildHeaders(const Project::CProject& project);

    // ---- Key states of the current visual state; panels repaint on a change ----
    void SetKeyFocused(int key);
    void SetKeyHL(int key, bool on);
    void SetKeyPlayed(int key, bool on);
    void SetAllKeysPlayed(bool on);
    int GetKeyFocused() const { return GetVisualState().GetKeyFocused(); }

    // ---- Visual focus ----
    CVisualState& GetVisualState() { return *m_states[m_visualFocus]; }
    const CVisualState& GetVisualState() const { return *m_states[m_visualFocus]; }
    void SetVisualFocus(EVisualState focus) { m_visualFocus = focus; }
    EVisualState GetVisualFocus() const { return m_visualFocus; }

    // ---- Panels ----
    void Register(IKeyboardPnl* panel);
    // A panel that is destroyed before the engine leaves it.
    void Unregister(IKeyboardPnl* panel);
    void Refresh();
    void Freeze();
    void Thaw();
    void DnD_Update();

    // ---- Drag-and-drop rules; the current project is only ever changed by DnD_Perform ----
    bool DnD_IsValid(EAction action, EEntity entity, int key) const;
    void DnD_Effect(EAction action, EEntity entity, int key, bool force);
    void DnD_Perform(EAction action, EEntity entity, int key);
    void DnD_Effect_None();
    void DnD_Effect_FileDrop(int key);
    void DnD_Effect_SelectZones(const std::vector<int>& roots, bool firstIsFocus);
    void DnD_Effect_SelectTakes(const std::vector<ETakeArea>& takes, bool flag);
    void SelectZones(const std::vector<int>& roots, bool firstIsFocus);
    void SelectTakes(const std::vector<ETakeArea>& takes, bool flag);

    // ---- Events to the main view ----
    // Processed at once with now, else queued.
    void EmitEvent(CPnlKbdEvent& event, bool now);
    void OnFileDrop(EHitbox hitbox, int key, const wxArrayString& files);

private:
    friend class CEffectHelper;

    void RebuildTakes_(const Project::CProject& project);
    // Shows in the preview state what the change does to a copy of the current project.
    void PreviewOnCopy(const std::function<void(Project::CProject&)>& change);
    void ResetPreviewRanges();
    static void SelectZones_(Project::CProject& project, const std::vector<int>& roots, bool firstIsFocus);
    static void SelectTakes_(Project::CProject& project, const std::vector<ETakeArea>& takes);

    static std::unique_ptr<CEngine> s_self;

    wxEvtHandler& m_view;
    std::array<std::unique_ptr<CVisualState>, 2> m_states;
    EVisualState m_visualFocus = kStateProject;
    CStaticKeyboardProps m_props;
    std::vector<IKeyboardPnl*> m_panels;
    int m_zoneSelFirst = -1;
    int m_zoneSelLast = -1;
    ETakeArea m_takeSelFirst = kTakeNone;
    ETakeArea m_takeSelLast = kTakeNone;
};

} // namespace Kbd
