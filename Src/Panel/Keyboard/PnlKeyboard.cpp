/*
 * Joins a window to the shared keyboard engine. Questions about places go to the panel base,
 * actions go to the engine, and requested feedback is compared with the last state so that just
 * the changed parts are passed on. Construction builds the helpers, Create makes the window and
 * registers it, and the destructor takes the registration back. Help identifiers are chosen from
 * the same feedback state, brought up to date for the point asked about.
 */
#include "Src/Panel/Keyboard/PnlKeyboard.h"

#include "Src/Panel/Keyboard/DropTarget.h"
#include "Src/Panel/Keyboard/KbdCursor.h"
#include "app/controls/Tooltip.h"
#include "app/kbd/DragDropFactory.h"
#include "app/kbd/Engine.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <wx/dcclient.h>

using Kbd::CKbdModifier_Kbd;
using Quarn::Widget::CRect;
using Tooltip::CTooltip;

wxIMPLEMENT_DYNAMIC_CLASS(CPnlKeyboard, CPnlCustomBase);

namespace {

Kbd::CEngine& TheEngine() {
    Kbd::CEngine* engine = Kbd::CEngine::S_Get();
    wxASSERT_MSG(engine, "the keyboard engine is created before any keyboard panel");
    return *engine;
}

} // namespace

// Members are built in the order the header declares them: m_base needs m_engine, m_handler needs
// m_factory, and m_cursor needs the painter inside m_base. Destruction runs in reverse, so the
// cursor's timer is gone before the painter it draws with. Moving a declaration can break either.
CPnlKeyboard::CPnlKeyboard()
    : m_engine(TheEngine()), m_base(m_engine), m_factory(std::make_unique<Kbd::CDragDropFactory>(*this)),
      m_handler(m_factory->Create(Kbd::SDragDrop())),
      m_cursor(std::make_unique<Kbd::CCursor>(*this, m_base.GetPainter())) {}

CPnlKeyboard::CPnlKeyboard(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : CPnlKeyboard() {
    Create(parent, id, pos, size, style);
}

CPnlKeyboard::~CPnlKeyboard() {
    // A panel destroyed before the engine must not be refreshed by it any more; an
    // engine already gone has nothing to forget.
    if (m_registered && Kbd::CEngine::S_Get() == &m_engine)
        m_engine.Unregister(this);
    // The toolkit requires a window to give back the mouse capture before it is destroyed.
    if (HasCapture())
        ReleaseMouse();
}

bool CPnlKeyboard::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                 long style) {
    return Create(parent, id, pos, size, style);
}

bool CPnlKeyboard::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                          long style) {
    // Tells the toolkit that OnPaint covers the whole area; together with the empty erase handler
    // below, this avoids flicker from a background drawn first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Registered after the window exists, so the engine has a real window to refresh. If creation
    // fails, m_registered stays false and the destructor has nothing to undo.
    m_engine.Register(this);
    m_registered = true;
    m_dropTarget = new Kbd::CDropTarget(m_engine, m_base);
    // The window takes ownership here; m_dropTarget is kept just for access and must not be
    // deleted.
    SetDropTarget(m_dropTarget);

    Bind(wxEVT_PAINT, &CPnlKeyboard::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CPnlKeyboard::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CPnlKeyboard::OnLeftDouble, this);
    Bind(wxEVT_LEFT_UP, &CPnlKeyboard::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &CPnlKeyboard::OnRightDown, this);
    Bind(wxEVT_LEAVE_WINDOW, &CPnlKeyboard::OnLeave, this);
    Bind(wxEVT_ENTER_WINDOW, &CPnlKeyboard::OnEnter, this);
    Bind(wxEVT_MOTION, &CPnlKeyboard::OnMotion, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPnlKeyboard::OnCaptureLost, this);
    return true;
}

// ---- Geometry, forwarded to the engine side of the panel ----

int CPnlKeyboard::GetKeyCentreX(int key) const {
    return m_base.GetKeyCentreX(key);
}

bool CPnlKeyboard::GetKeyExact(const wxPoint& point, int* key) const {
    return m_base.GetKeyExact(point, key);
}

bool CPnlKeyboard::GetKeyBorder(const wxPoint& point, int* key) const {
    return m_base.GetKeyBorder(point, key);
}

Kbd::EZoneBorder CPnlKeyboard::GetZoneBorder(const wxPoint& point) const {
    return m_base.GetZoneBorder(point);
}

Kbd::ETakeArea CPnlKeyboard::GetTakeArea(const wxPoint& point) const {
    return m_base.GetTakeArea(point);
}

int CPnlKeyboard::GetTakeSubArea(const wxPoint& point) const {
    return m_base.GetTakeSubArea(point);
}

// This asks the base for GetZoneHeader, while IsZoneHeader asks for GetHoverZoneHeader; the two
// are not interchangeable.
bool CPnlKeyboard::IsFocusedZoneHeader(const wxPoint& point) const {
    return m_base.GetZoneHeader(point);
}

bool CPnlKeyboard::IsZoneHeader(const wxPoint& point) const {
    return m_base.GetHoverZoneHeader(point);
}

bool CPnlKeyboard::IsRootCircle(const wxPoint& point) const {
    return m_base.GetRootKeyCircle(point);
}

bool CPnlKeyboard::IsValid(Kbd::EAction action, Kbd::EEntity entity, int key) const {
    return m_engine.DnD_IsValid(action, entity, key);
}

void CPnlKeyboard::Perform(Kbd::EAction action, Kbd::EEntity entity, int key) {
    m_engine.DnD_Perform(action, entity, key);
}

std::vector<int> CPnlKeyboard::GetRootKeyVector(const wxRect& box) const {
    std::vector<int> roots;
    // The lookup works on the engine's visual state, not on m_visual, which holds the feedback
    // last requested by the drag handler.
    m_base.GetPainter().GetRootKeyVector(box, m_engine.GetVisualState(), roots);
    return roots;
}

std::vector<Kbd::ETakeArea> CPnlKeyboard::GetTakeVector(const wxRect& box) const {
    std::vector<Kbd::ETakeArea> takes;
    m_base.GetPainter().GetTakeVector(box, m_engine.GetVisualState(), takes);
    return takes;
}

// ---- Feedback ----

void CPnlKeyboard::SetVisual(const SVisual& visual, const wxString& /*tag*/) {
    if (visual == m_visual)
        return;
    // The point counts as a change too, since the sign of a selection cursor moves with the mouse.
    if (visual.cursor != m_visual.cursor || visual.cursorPoint != m_visual.cursorPoint)
        m_cursor->SetCursor(visual.cursor, visual.cursorPoint);
    if (visual.preview != m_visual.preview) {
        const SVisual::SProjPreview& preview = visual.preview;
        // For any mode but copy, this first call clears the old effect, so it has to precede the
        // move. Going from a copy on key 60 to a valid move on key 62 clears the copy, then shows
        // the move on 62.
        Visualize(Kbd::kActionCopy, preview.entity,
                  preview.mode == kPreviewCopy ? kVisualizeAction : kVisualizeNone, preview.key);
        if (preview.mode == kPreviewMove)
            Visualize(Kbd::kActionMove, preview.entity, preview.visualize, preview.key);
    }
    if (visual.borderHighlight != m_visual.borderHighlight)
        m_base.Visualize_ZoneBorderHighlight(visual.borderHighlight);
    if (visual.headerHighlight != m_visual.headerHighlight)
        m_base.Visualize_ZoneHeaderHighlight(visual.headerHighlight);
    if (visual.hoverKey != m_visual.hoverKey)
        m_base.Visualize_SetHoverKey(visual.hoverKey);
    if (visual.takeHighlight != m_visual.takeHighlight ||
        visual.takeHighlightActive != m_visual.takeHighlightActive)
        m_base.Visualize_SetTakeHighlight(visual.takeHighlight, visual.takeHighlightActive);
    if (visual.selectBox != m_visual.selectBox) {
        const SVisual::SSelectBox& box = visual.selectBox;
        // The drag direction becomes firstIsFocus: from x 100 to x 180 it is true, from x 100 to x
        // 40 false, and a box of no width gives true.
        Visualize_SelectionBox(box.shown, CRect(box.start, box.end), box.end.x >= box.start.x);
    }
    // Replaced last, because the comparisons above need the previous state.
    m_visual = visual;
    Kbd_Refresh();
}

void CPnlKeyboard::Visualize(Kbd::EAction action, Kbd::EEntity entity, EVisualize visualize, int key) {
    // An invalid move of a zone header or root still shows its effect. Other invalid requests
    // match neither branch and leave the current effect untouched.
    const bool zone = entity == Kbd::kEntityZoneHeader || entity == Kbd::kEntityZoneRoot;
    if (visualize == kVisualizeAction ||
        (visualize == kVisualizeInvalid && action == Kbd::kActionMove && zone))
        m_engine.DnD_Effect(action, entity, key, false);
    else if (visualize == kVisualizeNone)
        m_engine.DnD_Effect_None();
}

void CPnlKeyboard::Visualize_SelectionBox(bool shown, const CRect& box, bool firstIsFocus) {
    m_base.GetPainter().SetSelectionBox(shown, box);
    if (!shown) {
        // A box that goes without selecting leaves no preview of its selection behind.
        m_engine.DnD_Effect_None();
        return;
    }
    // Zones win over takes: a box holding two root keys and five takes previews the two zones, and
    // takes are looked up when no root key is inside.
    const std::vector<int> roots = GetRootKeyVector(box);
    if (!roots.empty()) {
        m_engine.DnD_Effect_SelectZones(roots, firstIsFocus);
        return;
    }
    const std::vector<Kbd::ETakeArea> takes = GetTakeVector(box);
    if (!takes.empty())
        m_engine.DnD_Effect_SelectTakes(takes, firstIsFocus);
}

void CPnlKeyboard::Perform_SelectBoundingBox(const CRect& box, bool firstIsFocus) {
    // Keeps the same precedence as Visualize_SelectionBox; change both together, or the preview
    // will promise a different selection from the one made.
    const std::vector<int> roots = GetRootKeyVector(box);
    if (!roots.empty()) {
        m_engine.SelectZones(roots, firstIsFocus);
        return;
    }
    const std::vector<Kbd::ETakeArea> takes = GetTakeVector(box);
    if (!takes.empty())
        m_engine.SelectTakes(takes, firstIsFocus);
}

// ---- Refreshing ----

void CPnlKeyboard::Kbd_Refresh() {
    if (IsShownOnScreen())
        Refresh(false);
}

void CPnlKeyboard::Kbd_Freeze() {
    Freeze();
}

void CPnlKeyboard::Kbd_Thaw() {
    Thaw();
    Kbd_Refresh();
}

void CPnlKeyboard::Kbd_DnD_Update() {
    // A running drag keeps its own state. Otherwise the real mouse position is used, as no motion
    // event arrives when the keyboard changes under a resting mouse.
    if (!IsShownOnScreen() || m_dragging)
        return;
    const wxPoint point = ScreenToClient(wxGetMousePosition());
    DnD_Update(point, CKbdModifier_Kbd());
}

void CPnlKeyboard::OnPaint(wxPaintEvent& /*event*/) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    m_base.Paint(dc, size.x, size.y);
}

// ---- Help ----

int CPnlKeyboard::GetFocusedRoot() const {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    // The focus is checked before its zone is read; -1 stands for no project or no focused zone.
    if (!project || !project->Focus_IsValid())
        return -1;
    return project->Focus_GetZone()->Get(Project::EParamZone::m_rootKey).ToInt();
}

int CPnlKeyboard::GetOffsetY(const wxPoint& point) const {
    int y = 0;
    return m_base.GetFocusedZoneTopY(point, y) ? y : m_base.GetKbdSize().headerHeight;
}

int CPnlKeyboard::GetHelpTextId(const wxPoint& screenPoint, wxPoint& offset) {
    const wxPoint point = ScreenToClient(screenPoint);
    const CKbdModifier_Kbd modifiers;
    // Must run before m_visual is read below, or the answer could describe an earlier mouse
    // position.
    DnD_Effect(point, modifiers);
    offset.y = GetOffsetY(point);
    const bool plain = modifiers.Get().IsNone();
    // Highlights are tested before keys, so a point on a highlighted boundary gets the boundary
    // help even if it also lies on a key.
    if (m_visual.headerHighlight != -1)
        return plain ? CTooltip::kAreaZoneHeader : CTooltip::kAreaZoneHeaderModified;
    if (m_visual.borderHighlight != Kbd::kBorderNone)
        return plain ? CTooltip::kAreaZoneBoundary : CTooltip::kAreaZoneBoundaryModified;
    int key = -1;
    if (GetKeyExact(point, &key)) {
        const Project::CProject* project = Project::IProjectOwner::S_GetProject();
        const Project::CZone* zone = project ? project->Zone_GetFromNote_Enabled(key) : nullptr;
        if (!zone)
            return CTooltip::kAreaKeyOutside;
        // The root test comes before the focus test. In a focused zone with root 60, key 60 gives
        // kAreaRootKey and key 62 gives kAreaKeyFocused; a non-root key of another zone gives
        // kAreaKeyUnfocused.
        if (zone->Get(Project::EParamZone::m_rootKey).ToInt() == key)
            return CTooltip::kAreaRootKey;
        if (project->Focus_IsValid() && project->Focus_GetZoneId() == zone->GetId())
            return CTooltip::kAreaKeyFocused;
        return CTooltip::kAreaKeyUnfocused;
    }
    if (GetTakeArea(point) != Kbd::kTakeNone) {
        // Replaces the height set above, so help for samples hangs from the top of the panel.
        offset.y = 0;
        return CTooltip::kAreaSamples;
    }
    return CTooltip::kAreaNone;
}
