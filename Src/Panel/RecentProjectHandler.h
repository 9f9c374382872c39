#pragma once

#include <wx/string.h>

#include <cstddef>

class CRegistry;
class wxFileHistory;
class wxMenu;

// The recently used project files of the whole application, newest first, with
// menu ids from 4051 on, below the toolkit's stock ids (GTK shows a stock id's shortcut
// beside its entry). They are listed in a menu of the handler's own (the single page
// shows it as a pop-up) and in every menu added (the main frame's "File" menu);
// choosing one sends a menu command with the entry's id. The list is read from the
// settings' "/FileHistory" group when the handler is made and written back by
// SaveProjectHistory. Main thread only.
class CRecentProjectHandler {
public:
    static constexpr int kBaseId = 4051;

    static CRecentProjectHandler* S_Create(size_t count, CRegistry& registry);
    static CRecentProjectHandler* S_Get() { return s_self; }
    static void S_Destroy();

    // Becomes the handler of the application.
    CRecentProjectHandler(size_t count, CRegistry& registry);
    ~CRecentProjectHandler();
    CRecentProjectHandler(const CRecentProjectHandler&) = delete;
    CRecentProjectHandler& operator=(const CRecentProjectHandler&) = delete;

    void AddMenu(wxMenu* menu);
    // Lists the entries in every menu.
    void PopulateMenu();
    // The newest entry; a path already listed moves to the front, the oldest beyond the room goes.
    void AddFileToHistory(const wxString& path);
    void RemoveFileFromHistory(size_t index);
    wxString GetHistoryFile(size_t index) const;
    size_t GetCount() const;
    int GetBaseId() const;
    wxMenu* GetRecentProjectMenu() const { return m_menu; }
    void SaveProjectHistory();

private:
    // Adding the newest entry again brings every menu up to date.
    void RefreshMenus();

    static inline CRecentProjectHandler* s_self = nullptr;

    CRegistry& m_registry;
    wxFileHistory* m_history;
    wxMenu* m_menu;
};
