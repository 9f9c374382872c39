// The simple page's toolbar: its buttons, the main frame's commands they send and the drop-down
// menus.

#include "Src/Panel/RecentProjectHandler.h"
#include "Src/Tab/Simple/SimpleControls.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "app/controls/ButtonBitmap.h"
#include "app/controls/ButtonToolbar.h"
#include "app/controls/Line.h"
#include "app/controls/Text.h"
#include "app/controls/skin/Skin.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/projectmanager/ProjectManager.h"

#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

using namespace TabSimple;

// Builds the toolbar from tables of names, captions and pictures, and turns its clicks into menu
// commands. Most handlers only pass a resource name to SendCommand, which sends a menu event
// through the page's own event handler. The drop-down handlers build a temporary menu, which
// PopupToolbarMenu places below the toolbar. CreateControl_ToolBar has to run first, because it
// fills the button pointers that the caption fitting and the drop-downs dereference.
const char* const CTabSimple::s_kOnlineHelpAddress = "https://manual.vesk.invalid/sample-editor";

namespace {

constexpr EColor kColorSeparator = EColor(67);

// The icon and the state form the file name: "New" and "Off" give "ICO New Off.png".
wxBitmap Picture(const char* icon, const char* state) {
    return S_GetPngResourcePath(wxString::Format("ICO %s %s.png", icon, state));
}

void StealFocus() {
    if (CApp* app = CApp::S_Get()) {
        app->StealFocus();
    }
}

} // namespace

void CTabSimple::CreateControl_ToolBar() {
    struct STool {
        // A reference to the member pointer, so that the assignment in the loop fills the page's
        // member and not a copy in the table.
        CButtonToolbar*& button;
        const char* name;
        const char* label;
        const char* icon;
    };
    for (const STool& tool :
         std::initializer_list<STool>{{m_toolNew, "ID_TOOL_BUTTON_NEW", "NEW", "New"},
                                      {m_toolOpen, "ID_TOOL_BUTTON_OPEN", "OPEN", "Open"},
                                      {m_toolSave, "ID_TOOL_BUTTON_SAVE", "SAVE", "Save"},
                                      {m_toolImport, "ID_TOOL_BUTTON_IMPORT", "IMPORT", "Import"},
                                      {m_toolUndo, "ID_TOOL_BUTTON_UNDO", "UNDO", "Undo"},
                                      {m_toolRedo, "ID_TOOL_BUTTON_REDO", "REDO", "Redo"},
                                      {m_toolConfig, "ID_TOOL_BUTTON_CONFIG", "CONFIG", "Config"},
                                      {m_toolHelp, "ID_TOOL_BUTTON_HELP", "TOOLTIP", "Help"},
                                      {m_toolTools, "ID_TOOL_BUTTON_TOOLS", "TOOLS", "Tools"},
                                      {m_toolCopy, "ID_TOOL_BUTTON_COPY", "COPY", "Copy"},
                                      {m_toolPaste, "ID_TOOL_BUTTON_PASTE", "PASTE", "Paste"}}) {
        tool.button = S_CreateButtonToolbar(*this, tool.name, kSurfaceToolbar, Picture(tool.icon, "Off"),
                                            Picture(tool.icon, "On"), tool.label);
    }
    // Needs all the buttons above, since it reads the size, caption and icon of each one.
    FitToolbarCaptions();
    // Loaded once and shared by all the drop-down buttons.
    const wxBitmap arrow = S_GetPngResourcePath("Arrow Down Off.png");
    const wxBitmap arrowHover = S_GetPngResourcePath("Arrow Down On.png");
    // The pair holds a reference to the member pointer, so assigning to button in the loop sets
    // the member itself.
    for (const auto& [button, name] : std::initializer_list<std::pair<CButtonBitmap*&, const char*>>{
             {m_dropOpen, "ID_BITMAP_BUTTON_OPEN_DROPDOWN"},
             {m_dropTools, "ID_BITMAP_BUTTON_TOOLS_DROPDOWN"},
             {m_dropImport, "ID_BITMAP_BUTTON_IMPORT_DROPDOWN"},
             {m_dropSave, "ID_BITMAP_BUTTON_SAVE_DROPDOWN"},
             {m_dropHelp, "ID_BITMAP_BUTTON_HELP_DROPDOWN"}}) {
        button = S_CreateButtonBitmap(*this, name, kSurfaceToolbar, arrow, arrowHover);
    }
    m_showFile = S_CreateButtonBitmap(*this, "ID_BUTTON_SHOW2", kSurfaceGraph, Picture("Show", "Off"),
                                      Picture("Show", "On"));
    m_reanalyze = S_CreateButtonBitmap(*this, "ID_BUTTON_REANALYZE", kSurfaceZone,
                                       S_GetPngResourcePath("ICO Status Caution Off Small.png"),
                                       S_GetPngResourcePath("ICO Status Caution On Small.png"));
    for (const char* name :
         {"ID_LINE_TOOLBAR1", "ID_LINE_TOOLBAR2", "ID_LINE_TOOLBAR3", "ID_LINE_TOOLBAR4"}) {
        auto* line = S_Create<CLine>(*this, name, kSurfaceToolbar);
        line->SetBodyColor(CSkin::GetColor(kColorSeparator));
        line->SetStyle(CLine::kStyleVertical);
    }
}

// Finds a single font for all captions, so that no button's text differs in size from its
// neighbours. The space below an icon is the button height less the icon and the gap: a height of
// 60, an icon of 40 and a gap of 4 would leave 16.
void CTabSimple::FitToolbarCaptions() {
    const std::initializer_list<CButtonToolbar*> buttons{m_toolNew,   m_toolOpen, m_toolSave,   m_toolImport,
                                                         m_toolUndo,  m_toolRedo, m_toolConfig, m_toolHelp,
                                                         m_toolTools, m_toolCopy, m_toolPaste};
    // Each caption in its button's width, under its icon.
    std::vector<std::pair<wxString, wxSize>> captions;
    for (const CButtonToolbar* button : buttons) {
        const wxSize size = button->GetSize();
        captions.emplace_back(
            button->GetCaption()->GetText(),
            wxSize(size.x, size.y - button->GetIcon()->GetSize().y - CButtonToolbar::kCaptionGap));
    }
    const wxFont font = S_FontToFit(CSkin::GetFont(kFontNormal), captions);
    for (CButtonToolbar* button : buttons) {
        // The order matters: the caption takes its new size from the new font, and the button's
        // layout then uses that size.
        button->GetCaption()->SetFont(font);
        button->GetCaption()->UpdateSize();
        button->Layout();
    }
}

// GetXRCID gives the same number for the same name throughout the program, so a command sent here
// matches a handler bound to that name elsewhere.
void CTabSimple::SendCommand(const char* name) {
    SendCommand(wxXmlResource::GetXRCID(name));
}

// ProcessEvent runs the handlers before it returns, so code after a SendCommand sees what they
// have done. A command that nobody handles has no effect, as the result is not used.
void CTabSimple::SendCommand(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    GetEventHandler()->ProcessEvent(command);
}

void CTabSimple::ShowToolbarMenu(wxMenu& menu, const wxPoint& at) {
    Quarn::AppLoops().Dialogs(this).PopupMenu(*this, menu, at);
}

// The x comes from the button and the y from the toolbar panel, so the menus open at one height
// whatever the size of their button. A panel at y 0 with height 80 puts them at 85.
void CTabSimple::PopupToolbarMenu(wxMenu& menu, const wxWindow& button) {
    const wxPoint at(button.GetPosition().x,
                     m_panelToolbar->GetPosition().y + m_panelToolbar->GetSize().y + 5);
    ShowToolbarMenu(menu, at);
}

void CTabSimple::OnButtonNew(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_NEW_PROJECT");
}

void CTabSimple::OnButtonOpen(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_OPEN_PROJECT");
}

// Builds a temporary copy of the recent projects menu, which itself stays with its owner. The
// items keep their ids, so a pick here sends the same command as the original item.
void CTabSimple::OnButtonOpenRecent(wxCommandEvent&) {
    const CRecentProjectHandler* recent = CRecentProjectHandler::S_Get();
    const wxMenu* projects = recent ? recent->GetRecentProjectMenu() : nullptr;
    if (!projects) {
        return;
    }
    wxMenu menu;
    for (const wxMenuItem* item : projects->GetMenuItems()) {
        menu.Append(S_CreateMenuItem(item->GetId(), item->GetItemLabel()));
    }
    // An empty list still opens a menu, with one disabled line that cannot be picked.
    if (projects->GetMenuItemCount() == 0) {
        menu.Append(S_CreateMenuItem(wxID_ANY, "No Recent Projects"))->Enable(false);
    }
    PopupToolbarMenu(menu, *m_toolOpen);
}

void CTabSimple::OnButtonSave(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_SAVE_PROJECT");
}

void CTabSimple::OnButtonSaveDropDown(wxCommandEvent&) {
    wxMenu menu;
    menu.Append(S_CreateMenuItem(kMenuSaveAs,
                                 "Save As.. (" + S_GetShiftModifierStr() + S_GetCtrlModifierStr() + "S)"));
    const CProjectManager* manager = CProjectManager::S_Get();
    // Consolidating is offered only for a project that is saved and not yet consolidated; without
    // a project manager the item is disabled too.
    menu.Append(S_CreateMenuItem(kMenuConsolidate, "Consolidate Project"))
        ->Enable(manager && manager->IsProjectSaved() && !manager->IsProjectConsolidated());
    PopupToolbarMenu(menu, *m_toolSave);
}

void CTabSimple::OnButtonSaveAs(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_SAVEAS_PROJECT");
}

void CTabSimple::OnButtonConsolidate(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_CONSOLIDATE_PROJECT");
}

void CTabSimple::OnButtonImport(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_IMPORT_SMART");
}

void CTabSimple::OnButtonImportDropDown(wxCommandEvent&) {
    wxMenu menu;
    menu.Append(S_CreateMenuItem(kMenuImportManual, "Manual Import..."));
    PopupToolbarMenu(menu, *m_toolImport);
}

void CTabSimple::OnButtonImportManual(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_IMPORT_MULTI");
}

void CTabSimple::OnButtonUndo(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_UNDO");
}

void CTabSimple::OnButtonRedo(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_REDO");
}

void CTabSimple::OnButtonConfig(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_SETTINGS");
    // The graph is synchronized after the settings command has been handled, so it can pick up
    // settings changed there. Without a project there is nothing to synchronize.
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        project->Sync_Graph();
    }
}

// The main Help button switches the tooltips on or off; the online help and the about box are in
// its drop-down.
void CTabSimple::OnButtonHelp(wxCommandEvent& event) {
    OnButtonHelpTooltip(event);
}

void CTabSimple::OnButtonHelpDropDown(wxCommandEvent&) {
    wxMenu menu;
    menu.Append(S_CreateMenuItem(kMenuHelpOnline, "View Online Help"));
    menu.Append(S_CreateMenuItem(kMenuHelpAbout, "About..."));
    PopupToolbarMenu(menu, *m_toolHelp);
}

void CTabSimple::OnButtonHelpOnline(wxCommandEvent&) {
    wxLaunchDefaultBrowser(s_kOnlineHelpAddress);
    // Opening the browser is followed by a request for the focus, as is the about command below.
    StealFocus();
}

void CTabSimple::OnButtonHelpAbout(wxCommandEvent&) {
    // Uses the stock wxWidgets id directly, so the overload that takes a number is called and no
    // resource name is looked up.
    SendCommand(wxID_ABOUT);
    StealFocus();
}

void CTabSimple::OnButtonTool(wxCommandEvent&) {
    wxMenu menu;
    // Created with new because the parent menu takes it over in AppendSubMenu and deletes it.
    auto* level = new wxMenu;
    level->Append(S_CreateMenuItem(kMenuGainNormalize, "Normalize"));
    level->Append(S_CreateMenuItem(kMenuGainReset, "Reset"));
    menu.AppendSubMenu(level, "Level");
    PopupToolbarMenu(menu, *m_toolTools);
}

// The command carries no zone, so its receiver has to work out which one is meant; the same holds
// for paste.
void CTabSimple::OnToolCopyZone(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_COPY_ZONE");
}

void CTabSimple::OnToolPasteZone(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_PASTE_ZONE");
}

// Sends only the command's id with the page as its source. Which strokes are changed is up to the
// receiver.
void CTabSimple::OnToolGainNormalize(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_STROKE_GAIN_NORMALIZE");
}

void CTabSimple::OnToolGainReset(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_STROKE_GAIN_RESET");
}

// In the transpose handlers the command name alone gives the interval and the direction; the event
// holds no amount.
void CTabSimple::OnToolTransSemiUp(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_TRANS_SEM_UP");
}

void CTabSimple::OnToolTransSemiDown(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_TRANS_SEM_DOWN");
}

void CTabSimple::OnToolTransOctUp(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_TRANS_OCT_UP");
}

void CTabSimple::OnToolTransOctDown(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_TRANS_OCT_DOWN");
}
