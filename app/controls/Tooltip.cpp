/*
 * Finds the help item under the pointer and shows its text in a balloon popup. Update does the
 * first half: it resolves the window to an identifier, looks up the text and leaves title, body,
 * anchor and item rectangle in members. DisplayPopup later reads those members, so it shows what
 * the last change of item left there. Popups report their creation and destruction through
 * OnCreate and OnDestroy, which keeps m_popups to the open ones.
 */
#include "app/controls/Tooltip.h"

#include "app/controls/PointerWindow.h"
#include "app/controls/TooltipPopup.h"
#include "app/core/App.h"
#include "lib/foundation/filesystem/StdPaths.h"

#include <wx/cshelp.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace Tooltip {

namespace {

constexpr char kIconForced[] = "ICO Status Changes.png";
constexpr char kIconNormal[] = "ICO Light Off.png";
constexpr double kTitleFontScale = 1.2;
constexpr double kPopupGap = 5.0;

double ScaleFactor() {
    const CApp* app = CApp::S_Get();
    return app ? app->GetScaleFactor() : 1.0;
}

} // namespace

CTooltip::CTooltip(IDesktop* desktop)
    : m_desktop(desktop ? *desktop : IDesktop::S_Get()), m_helpProvider(new wxSimpleHelpProvider) {
    CreateHelpMap();
    m_lastPointer = m_desktop.GetMousePosition();
    // Set hands back the provider installed before, which the caller must delete. The new one
    // belongs to wxWidgets from here on, so the destructor leaves it alone.
    delete wxHelpProvider::Set(m_helpProvider);
}

CTooltip::~CTooltip() {
    // Popups still open would tell a handler that is gone.
    HideToolTips();
}

void CTooltip::Init(IHelpText* topPanel, IHelpText* waveGraph, IRecordState* recordHandler) {
    m_topPanel = topPanel;
    m_waveGraph = waveGraph;
    m_recordHandler = recordHandler;
}

// The maps for state 1 and 2 override single entries; an identifier they lack falls back to
// m_helpMap. An unknown one gives an empty string, for which DisplayPopup opens nothing.
wxString CTooltip::GetHelpText(int id) const {
    const int state = m_recordHandler ? m_recordHandler->GetRecordState() : 0;
    const std::map<int, wxString>* stateMap = state == 2   ? &m_recordingMap
                                              : state == 1 ? &m_armedMap
                                                           : nullptr;
    if (stateMap) {
        if (const auto it = stateMap->find(id); it != stateMap->end()) {
            return it->second;
        }
    }
    const auto it = m_helpMap.find(id);
    return it != m_helpMap.end() ? it->second : wxString();
}

bool CTooltip::S_IsForcedId(int id) {
    return id == kForcedCollision || id == kForcedPitchFailed || id == kForcedCollisionImport ||
           id == kForcedPitchFailedImport;
}

// Touches neither the text nor the icon, and lasts until Update finds another item and sets the
// flag anew.
void CTooltip::SetForcedHelpText(int id) {
    m_forced = S_IsForcedId(id);
}

int CTooltip::AskArea(const IHelpText* area, const wxPoint& pos) {
    if (!area) {
        return kAreaNone;
    }
    wxPoint offset;
    const int id = area->GetHelpTextId(pos, offset);
    // The offset is added to what Update stored for the window, so anchor and rectangle must be
    // set before this call. A window at (100, 200) with offset (0, 40) gives the anchor (100,
    // 240).
    m_anchor += offset;
    m_itemRect.Offset(offset);
    return id;
}

int CTooltip::ResolveId(wxWindow& window, const wxPoint& pos) {
    const int id = window.GetId();
    if (id == XRCID("ID_CPNLKEYBOARD")) {
        return AskArea(m_topPanel, pos);
    }
    if (id == XRCID("ID_VUMETER_V")) {
        m_anchor = pos;
        if (const wxWindow* parent = window.GetParent()) {
            m_itemRect = parent->GetScreenRect();
        }
        return id;
    }
    // The segments share their parent's identifier, so moving from one to the next is no change of
    // item and leaves an open popup alone.
    if (id >= kSegmentFirstId && id <= kSegmentLastId) {
        const wxWindow* parent = window.GetParent();
        if (!parent) {
            return 0;
        }
        m_anchor = parent->GetScreenPosition();
        m_itemRect = parent->GetScreenRect();
        return parent->GetId();
    }
    if (id == 0) {
        return AskArea(m_waveGraph, pos);
    }
    return id;
}

bool CTooltip::Update(wxPoint& pos) {
    wxWindow* window = m_desktop.FindWindowAtPointer(pos);
    // A window that came in front of a pointer at rest changes the item too.
    const bool moved = pos != m_lastPointer || window != m_lastWindow || m_refreshRequest;
    // Cleared before HideToolTips can run, because a popup destroyed there sets it again through
    // OnDestroy for the next call.
    m_refreshRequest = false;
    if (m_desktop.IsLeftDown()) {
        HideToolTips();
        return false;
    }
    // Out of the program's windows, or under a window in front of them: no help, and the item
    // is new again when the pointer comes back.
    if (!window) {
        HideToolTips();
        m_currentId = 0;
        m_lastWindow = nullptr;
        return false;
    }
    // With Alt down the last pointer and window stay old, so a move made meanwhile is still
    // noticed once Alt is up.
    if (!moved || m_desktop.IsAltDown()) {
        return false;
    }
    m_lastPointer = pos;
    m_lastWindow = window;
    m_anchor = window->GetScreenPosition();
    m_itemRect = window->GetScreenRect();
    const int id = ResolveId(*window, pos);
    if (id == m_currentId) {
        return false;
    }
    m_currentId = id;
    const wxString help = GetHelpText(id);
    // The first line is the title and the rest the body: "Level\nSets the gain." splits into
    // "Level" and "Sets the gain." Help without a line feed has no body and so opens no popup.
    const int lineFeed = help.Find('\n');
    m_label = lineFeed == wxNOT_FOUND ? help : help.Left(lineFeed);
    m_text = lineFeed == wxNOT_FOUND ? wxString() : help.Mid(lineFeed + 1);
    m_forced = m_forcedIcon = S_IsForcedId(id);
    HideToolTips();
    return true;
}

void CTooltip::HideToolTips() {
    // Hiding destroys a popup, which then leaves the list.
    const std::vector<IToolTipPopup*> popups = m_popups;
    // Walks a copy, since OnDestroy erases from m_popups during the loop and would invalidate its
    // iterators.
    for (IToolTipPopup* popup : popups) {
        popup->Hide();
    }
}

void CTooltip::DisplayPopup(int timeoutMs, wxWindow* window, int limit) {
    if (!window || m_text.empty()) {
        return;
    }
    // The popup stays inside the frame or dialog under the pointer.
    wxPoint pointer;
    const wxWindow* under = m_desktop.FindWindowAtPointer(pointer);
    if (!under) {
        return;
    }
    const wxPoint mouse = window->ScreenToClient(m_desktop.GetMousePosition());
    const wxPoint anchor = window->ScreenToClient(m_anchor);
    // Across, the popup follows the mouse; in height it keeps to the item, so it does not cover
    // it.
    wxPoint target(mouse.x, anchor.y);
    const bool below = target.y < limit;
    const bool right = target.x >= window->GetClientSize().x / 2;

    auto* popup = new CToolTipPopup(*this, m_label, "\n" + m_text);
    popup->SetTitleFont(wxNORMAL_FONT->Scaled(float(kTitleFontScale)));
    popup->SetTimeout(timeoutMs);
    const wxString iconName = m_forcedIcon ? kIconForced : kIconNormal;
    popup->SetIcon(S_GetPngResourcePath(iconName), iconName);

    const int gap = int(kPopupGap * ScaleFactor());
    // Builds on the order of the wxTipKind values, from TopLeft = 1 to BottomRight = 6. Below and
    // right gives 1 + 0 + 2 = 3, TopRight; above and left gives 1 + 3 + 0 = 4, BottomLeft.
    const auto kind = [right](bool under) { return wxTipKind(1 + 3 * int(!under) + 2 * int(right)); };
    // With target.y 40, an item height of 20 and a scale of 1.5, the gap is cut to 7, so beneath
    // is at 67 and above at 33.
    const wxPoint beneath(target.x, target.y + m_itemRect.height + gap);
    const wxPoint above(target.x, target.y - gap);
    const CToolTipPopup::SPlace preferred{window->ClientToScreen(below ? beneath : above), kind(below)};
    const CToolTipPopup::SPlace flipped{window->ClientToScreen(below ? above : beneath), kind(!below)};
    if (!popup->ShowInside(PointerWindow::TopLevelClientRect(*under), {preferred, flipped})) {
        popup->Hide();
    }
}

void CTooltip::OnCreate(IToolTipPopup* popup) {
    m_popups.push_back(popup);
}

void CTooltip::OnDestroy(IToolTipPopup* popup) {
    if (const auto it = std::find(m_popups.begin(), m_popups.end(), popup); it != m_popups.end()) {
        m_popups.erase(it);
    }
    // Makes the next Update resolve the item again even if the pointer rests.
    m_refreshRequest = true;
}

wxBitmap S_GetPngResourcePath(const wxString& path) {
    const wxString folder = Quarn::FileSystem::CStdPaths::S_Get().GetFolder_AppResources().GetFullPath();
    // Only the file name of path counts; any folder in it is dropped.
    const wxString file = wxFileName(folder, wxFileName(path).GetFullName()).GetFullPath();
    if (folder.empty() || !wxFileName::FileExists(file)) {
        return wxBitmap();
    }
    // wxImage cannot read a PNG without this handler. It is added once, and wxImage owns it
    // afterwards.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    return wxBitmap(file, wxBITMAP_TYPE_PNG);
}

} // namespace Tooltip
