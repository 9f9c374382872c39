/*
 * Drives the page's toolbar buttons, menu identifiers and drop-down arrows, then checks what each
 * one produced. Commands that reach the frame collect in host->commands, and opened menus collect
 * in page->shown with their positions in page->shownAt. The tests clear these lists before a step
 * whose result they compare as a whole, so a leftover entry can't pass for a new one. Id turns
 * resource names into the numbers the commands carry, and ExpectMenu compares one recorded menu
 * with a table of expected entries.
 */
#include "Src/Panel/RecentProjectHandler.h"
#include "app/controls/ButtonToolbar.h"
#include "tests/Src/Tab/Simple/Page/PageFixture.h"

namespace SimplePage {
namespace {

int Id(const char* name) {
    // The resource system gives one number per name for the whole run and makes up a new one for a
    // name it has not met. A misspelt name therefore doesn't fail here; it shows up as a mismatch
    // in the comparison.
    return wxXmlResource::GetXRCID(name);
}

TEST_F(PageTest, EachToolbarButtonClickedSendsTheFramesMenuCommand) {
    CreatePage();
    for (const auto& [button, command] : {std::pair{"ID_TOOL_BUTTON_NEW", "ID_MENUITEM_NEW_PROJECT"},
                                          {"ID_TOOL_BUTTON_OPEN", "ID_MENUITEM_OPEN_PROJECT"},
                                          {"ID_TOOL_BUTTON_SAVE", "ID_MENUITEM_SAVE_PROJECT"},
                                          {"ID_TOOL_BUTTON_IMPORT", "ID_MENUITEM_IMPORT_SMART"},
                                          {"ID_TOOL_BUTTON_UNDO", "ID_MENUITEM_UNDO"},
                                          {"ID_TOOL_BUTTON_REDO", "ID_MENUITEM_REDO"},
                                          {"ID_TOOL_BUTTON_CONFIG", "ID_MENUITEM_SETTINGS"},
                                          {"ID_TOOL_BUTTON_COPY", "ID_MENUITEM_COPY_ZONE"},
                                          {"ID_TOOL_BUTTON_PASTE", "ID_MENUITEM_PASTE_ZONE"}}) {
        // With the list emptied first, comparing it with a one-element vector proves that the
        // click sent its command exactly once and sent nothing else.
        host->commands.clear();
        Click(*Find(button));
        EXPECT_EQ(host->commands, std::vector<int>{Id(command)}) << button;
    }
    // None of these nine buttons opens a menu on the way to its command.
    EXPECT_TRUE(page->shown.empty());
}

TEST_F(PageTest, ThePagesMenuIdentifiersSendTheFramesCommands) {
    CreatePage();
    for (const auto& [id, command] :
         {std::pair{CTabSimple::kMenuTransSemiUp, Id("ID_MENUITEM_TRANS_SEM_UP")},
          {CTabSimple::kMenuTransSemiDown, Id("ID_MENUITEM_TRANS_SEM_DOWN")},
          {CTabSimple::kMenuTransOctUp, Id("ID_MENUITEM_TRANS_OCT_UP")},
          {CTabSimple::kMenuTransOctDown, Id("ID_MENUITEM_TRANS_OCT_DOWN")},
          {CTabSimple::kMenuGainNormalize, Id("ID_MENUITEM_STROKE_GAIN_NORMALIZE")},
          {CTabSimple::kMenuGainReset, Id("ID_MENUITEM_STROKE_GAIN_RESET")},
          {CTabSimple::kMenuCopyZone, Id("ID_MENUITEM_COPY_ZONE")},
          {CTabSimple::kMenuPasteZone, Id("ID_MENUITEM_PASTE_ZONE")},
          {CTabSimple::kMenuImportManual, Id("ID_MENUITEM_IMPORT_MULTI")},
          {CTabSimple::kMenuSave, Id("ID_MENUITEM_SAVE_PROJECT")},
          {CTabSimple::kMenuSaveAs, Id("ID_MENUITEM_SAVEAS_PROJECT")},
          {CTabSimple::kMenuConsolidate, Id("ID_MENUITEM_CONSOLIDATE_PROJECT")},
          {CTabSimple::kMenuHelpAbout, int(wxID_ABOUT)}}) {
        host->commands.clear();
        // The event is handed to the page directly, with no menu open. ProcessEvent runs the
        // handlers before it returns, so the commands can be read on the next line.
        wxCommandEvent chosen(wxEVT_MENU, id);
        page->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(host->commands, std::vector<int>{command}) << id;
    }
    // A recent project's entry is not the page's: it travels on.
    host->commands.clear();
    // The identifier must arrive unchanged, unlike those above, which the page replaces with the
    // frame's own.
    wxCommandEvent recent(wxEVT_MENU, CRecentProjectHandler::kBaseId);
    page->GetEventHandler()->ProcessEvent(recent);
    EXPECT_EQ(host->commands, std::vector<int>{CRecentProjectHandler::kBaseId});
}

// One entry of a menu laid out as a flat list. The depth tells submenu entries from top ones:
// "Level" has depth 0, and "Normalize" and "Reset" inside it have depth 1.
struct SExpectedItem {
    int id; // wxID_ANY: any
    const char* label;
    bool enabled;
    int depth;
};

void ExpectMenu(const std::vector<SShownItem>& shown, const std::vector<SExpectedItem>& expected) {
    // Guards the indexing below. A failed ASSERT leaves only this function, so the calling test
    // carries on after it.
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        if (expected[i].id != wxID_ANY) {
            EXPECT_EQ(shown[i].id, expected[i].id) << i;
        }
        EXPECT_EQ(shown[i].label, expected[i].label) << i;
        EXPECT_EQ(shown[i].enabled, expected[i].enabled) << expected[i].label;
        EXPECT_EQ(shown[i].depth, expected[i].depth) << expected[i].label;
    }
}

TEST_F(PageTest, TheDropDownMenusOpenBelowTheToolbarUnderTheirButtons) {
    std::unique_ptr<CRecentProjectHandler> recent(CRecentProjectHandler::S_Create(10, registry));
    CreatePage();
    const wxWindow* toolbar = Find("ID_PANEL_TOOLBAR");
    // Five pixels under the toolbar's lower edge: a toolbar at y 10 with a height of 40 would put
    // the menus at y 55.
    const int below = toolbar->GetPosition().y + toolbar->GetSize().y + 5;
    struct SCase {
        const char* arrow;
        const char* button;
        std::vector<SExpectedItem> items;
    };
    // Shared by two rows of the table, because the tools button opens the same menu as the arrow
    // beside it.
    const std::vector<SExpectedItem> tools{
        {wxID_ANY, "Level", true, 0}, {5, "Normalize", true, 1}, {6, "Reset", true, 1}};
    // The element type is spelled out because the compiler can't deduce it from nested braces.
    for (const SCase& menu : std::initializer_list<SCase>{
             {"ID_BITMAP_BUTTON_OPEN_DROPDOWN",
              "ID_TOOL_BUTTON_OPEN",
              {{wxID_ANY, "No Recent Projects", false, 0}}},
             {"ID_BITMAP_BUTTON_SAVE_DROPDOWN",
              "ID_TOOL_BUTTON_SAVE",
              {{11, "Save As.. (Shift+Ctrl+S)", true, 0}, {12, "Consolidate Project", false, 0}}},
             {"ID_BITMAP_BUTTON_IMPORT_DROPDOWN",
              "ID_TOOL_BUTTON_IMPORT",
              {{9, "Manual Import...", true, 0}}},
             {"ID_BITMAP_BUTTON_TOOLS_DROPDOWN", "ID_TOOL_BUTTON_TOOLS", tools},
             {"ID_TOOL_BUTTON_TOOLS", "ID_TOOL_BUTTON_TOOLS", tools},
             {"ID_BITMAP_BUTTON_HELP_DROPDOWN",
              "ID_TOOL_BUTTON_HELP",
              {{13, "View Online Help", true, 0}, {15, "About...", true, 0}}}}) {
        // Both lists are emptied together, since entry 0 of one is the menu and entry 0 of the
        // other is the place where it opened.
        page->shown.clear();
        page->shownAt.clear();
        Click(*Find(menu.arrow));
        ASSERT_EQ(page->shown.size(), 1u) << menu.arrow;
        ExpectMenu(page->shown[0], menu.items);
        // The menu lines up with the left edge of the button, even when the click went to its
        // arrow.
        EXPECT_EQ(page->shownAt[0], wxPoint(Find(menu.button)->GetPosition().x, below)) << menu.arrow;
    }
    // Opening a menu sends no command by itself.
    EXPECT_TRUE(host->commands.empty());

    // The recent projects, with their identifiers.
    recent->AddFileToHistory("/projects/Harp.vsmpproj");
    // The files are added after the page was created and its menu opened once, so the next click
    // has to show the current list in place of the disabled "No Recent Projects" entry.
    recent->AddFileToHistory("/projects/Cello.vsmpproj");
    page->shown.clear();
    Click(*Find("ID_BITMAP_BUTTON_OPEN_DROPDOWN"));
    ASSERT_EQ(page->shown.size(), 1u);
    // The expected identifiers, labels and order come from the handler's own menu, so the test
    // doesn't fix how a path is turned into a label.
    const wxMenuItemList& items = recent->GetRecentProjectMenu()->GetMenuItems();
    ASSERT_EQ(page->shown[0].size(), items.size());
    // Without this check two empty menus would agree and the loop would test nothing.
    ASSERT_EQ(items.size(), 2u);
    size_t i = 0;
    for (const wxMenuItem* item : items) {
        EXPECT_EQ(page->shown[0][i].id, item->GetId());
        EXPECT_EQ(page->shown[0][i].label, item->GetItemLabelText());
        EXPECT_TRUE(page->shown[0][i].enabled);
        ++i;
    }
    EXPECT_EQ(page->shown[0][0].id, CRecentProjectHandler::kBaseId);
}

TEST_F(PageTest, ConsolidateIsOfferedForASavedProjectThatIsNotConsolidated) {
    CreatePage();
    const wxString path((dir.Path() / "Saved.vsmpproj").string());
    // The save has to succeed before the menu is opened: in the drop-down test above, the page's
    // initial project has this entry disabled.
    ASSERT_EQ(manager->SaveProjectFile(path, CProjectManager::kOverwrite, CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    ASSERT_TRUE(manager->IsProjectSaved());
    Click(*Find("ID_BITMAP_BUTTON_SAVE_DROPDOWN"));
    ASSERT_EQ(page->shown.size(), 1u);
    // The entry is expected to be enabled exactly when the manager reports the saved project as
    // not consolidated.
    ExpectMenu(page->shown[0], {{11, "Save As.. (Shift+Ctrl+S)", true, 0},
                                {12, "Consolidate Project", !manager->IsProjectConsolidated(), 0}});
}

} // namespace
} // namespace SimplePage
