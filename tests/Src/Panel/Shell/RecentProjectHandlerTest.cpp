/*
 * Checks the recent-project list against settings held in memory and against two menus. Each test
 * calls Create, which makes the handler, attaches the fixture's File menu and then fills it. The
 * tests change the history and compare three views of it: the handler's own order, the entries of
 * the File menu and those of the menu the handler itself offers. The handler is one shared object
 * reached through S_Get, so TearDown destroys it to keep one test's list out of the next.
 */
#include "Src/Panel/RecentProjectHandler.h"
#include "app/core/Registry.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>
#include <wx/memconf.h>
#include <wx/menu.h>

#include <memory>
#include <vector>

namespace {

// Recent projects over settings in memory, listed in a File menu as the main frame does.
class RecentProjectHandlerTest : public ::testing::Test {
protected:
    // The handler was given the fixture's registry and menu. TearDown runs before the members are
    // destroyed, so the handler goes first.
    void TearDown() override { CRecentProjectHandler::S_Destroy(); }

    CRecentProjectHandler& Create() {
        // The 10 is the capacity of the list: after eleven additions ten entries remain.
        CRecentProjectHandler* handler = CRecentProjectHandler::S_Create(10, registry);
        handler->AddMenu(&fileMenu);
        handler->PopulateMenu();
        return *handler;
    }

    static wxString Path(int i) { return wxString::Format("/projects/p%02d.vsprj", i); }

    // Whether the menu's entry with this id names the project.
    static bool Names(const wxMenu& menu, int id, int project) {
        // The list puts a number before the path, so the end of the label is what gets compared.
        // An id that is not in the menu gives false.
        const wxMenuItem* item = menu.FindItem(id);
        return item && item->GetItemLabelText().EndsWith(wxString::Format("p%02d.vsprj", project));
    }
    std::vector<wxString> Expected(std::initializer_list<int> ids) {
        std::vector<wxString> paths;
        for (int i : ids) {
            paths.push_back(Path(i));
        }
        return paths;
    }
    std::vector<wxString> History(const CRecentProjectHandler& handler) {
        std::vector<wxString> paths;
        for (size_t i = 0; i < handler.GetCount(); ++i) {
            paths.push_back(handler.GetHistoryFile(i));
        }
        return paths;
    }
    // The entries that a menu shows, without the numbering the list puts before each.
    static size_t Entries(const wxMenu& menu) {
        size_t count = 0;
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            // Adds 0 or 1 for each item. The list owns ten ids from kBaseId, here 4051 to 4060,
            // and other items of the menu are passed over.
            count += item->GetId() >= CRecentProjectHandler::kBaseId &&
                     item->GetId() < CRecentProjectHandler::kBaseId + 10;
        }
        return count;
    }

    wxMemoryConfig config;
    // Built from config, so it has to stay declared after it.
    CRegistry registry{config};
    wxMenu fileMenu;
};

TEST_F(RecentProjectHandlerTest, AnEmptySavedListShowsNoEntries) {
    CRecentProjectHandler& handler = Create();
    EXPECT_EQ(CRecentProjectHandler::S_Get(), &handler);
    EXPECT_EQ(handler.GetCount(), 0u);
    EXPECT_EQ(handler.GetBaseId(), 4051);
    EXPECT_EQ(Entries(fileMenu), 0u);
    EXPECT_EQ(Entries(*handler.GetRecentProjectMenu()), 0u);
}

TEST_F(RecentProjectHandlerTest, TenEntriesNewestFirstTheOldestDropsAndAReopenedOneMovesToTheFront) {
    CRecentProjectHandler& handler = Create();
    // Eleven projects for ten places: p01, the first one added, drops off the end.
    for (int i = 1; i <= 11; ++i) {
        handler.AddFileToHistory(Path(i));
    }
    EXPECT_EQ(History(handler), Expected({11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // p05 is listed already, in seventh place, so it moves to the front, nothing drops out and the
    // count stays at ten.
    handler.AddFileToHistory(Path(5));
    EXPECT_EQ(History(handler), Expected({5, 11, 10, 9, 8, 7, 6, 4, 3, 2}));
    for (const wxMenu* menu : {&fileMenu, handler.GetRecentProjectMenu()}) {
        EXPECT_EQ(Entries(*menu), 10u);
        EXPECT_TRUE(Names(*menu, 4051, 5));
        EXPECT_TRUE(Names(*menu, 4060, 2));
        EXPECT_FALSE(menu->FindItem(4061));
    }
}

TEST_F(RecentProjectHandlerTest, ARemovedEntryLeavesBothMenus) {
    CRecentProjectHandler& handler = Create();
    for (int i = 1; i <= 3; ++i) {
        handler.AddFileToHistory(Path(i));
    }
    // Index 1 of {3, 2, 1} is p02. The menu ids follow the position and not the project, so p01
    // moves up to 4052.
    handler.RemoveFileFromHistory(1);
    EXPECT_EQ(History(handler), Expected({3, 1}));
    for (const wxMenu* menu : {&fileMenu, handler.GetRecentProjectMenu()}) {
        EXPECT_EQ(Entries(*menu), 2u);
        EXPECT_TRUE(Names(*menu, 4051, 3));
        EXPECT_TRUE(Names(*menu, 4052, 1));
    }
    // Index 0 twice, because p01 takes the first place once p03 is gone.
    handler.RemoveFileFromHistory(0);
    handler.RemoveFileFromHistory(0);
    EXPECT_EQ(handler.GetCount(), 0u);
    EXPECT_EQ(Entries(fileMenu), 0u);
    EXPECT_EQ(Entries(*handler.GetRecentProjectMenu()), 0u);
}

TEST_F(RecentProjectHandlerTest, TheListIsReadFromAndWrittenToTheSettings) {
    CRecentProjectHandler& handler = Create();
    handler.AddFileToHistory(Path(1));
    handler.AddFileToHistory(Path(2));
    handler.SaveProjectHistory();
    // The newest project is saved as file1, which lets a later load restore the same order.
    EXPECT_EQ(config.Read("/FileHistory/file1"), Path(2));
    EXPECT_EQ(config.Read("/FileHistory/file2"), Path(1));
    // With the first handler gone, the second can take its list from nowhere but the settings.
    CRecentProjectHandler::S_Destroy();
    EXPECT_FALSE(CRecentProjectHandler::S_Get());

    wxMenu otherFile;
    CRecentProjectHandler* again = CRecentProjectHandler::S_Create(10, registry);
    again->AddMenu(&otherFile);
    again->PopulateMenu();
    EXPECT_EQ(History(*again), Expected({2, 1}));
    EXPECT_EQ(Entries(otherFile), 2u);
    EXPECT_EQ(Entries(*again->GetRecentProjectMenu()), 2u);
}

} // namespace
