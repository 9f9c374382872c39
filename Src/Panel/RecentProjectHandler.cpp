/*
 * Wraps the toolkit's file history and keeps one current handler in s_self, which the constructor
 * sets. Changes to the list stay in memory until SaveProjectHistory is called; the destructor does
 * not save.
 */
#include "Src/Panel/RecentProjectHandler.h"

#include "app/core/Registry.h"

#include <wx/filehistory.h>
#include <wx/menu.h>

CRecentProjectHandler* CRecentProjectHandler::S_Create(size_t count, CRegistry& registry) {
    return new CRecentProjectHandler(count, registry);
}

void CRecentProjectHandler::S_Destroy() {
    delete s_self;
    s_self = nullptr;
}

CRecentProjectHandler::CRecentProjectHandler(size_t count, CRegistry& registry)
    : m_registry(registry), m_history(new wxFileHistory(count, kBaseId)), m_menu(new wxMenu) {
    s_self = this;
    m_registry.LoadFileHistory(m_history);
    m_history->UseMenu(m_menu);
}

CRecentProjectHandler::~CRecentProjectHandler() {
    // A handler that has been replaced by a newer one must not clear the newer one's pointer.
    if (s_self == this) {
        s_self = nullptr;
    }
    delete m_history;
    // The handler owns this menu, so it must not be attached to a menu bar or parent menu, which
    // would delete it too.
    delete m_menu;
}

void CRecentProjectHandler::AddMenu(wxMenu* menu) {
    m_history->UseMenu(menu);
}

void CRecentProjectHandler::PopulateMenu() {
    m_history->AddFilesToMenu();
    RefreshMenus();
}

void CRecentProjectHandler::AddFileToHistory(const wxString& path) {
    m_history->AddFileToHistory(path);
}

void CRecentProjectHandler::RemoveFileFromHistory(size_t index) {
    m_history->RemoveFileFromHistory(index);
    RefreshMenus();
}

void CRecentProjectHandler::RefreshMenus() {
    // An empty list has no entry 0 to add again.
    if (m_history->GetCount() > 0) {
        m_history->AddFileToHistory(m_history->GetHistoryFile(0));
    }
}

wxString CRecentProjectHandler::GetHistoryFile(size_t index) const {
    // The index has to be below GetCount().
    return m_history->GetHistoryFile(index);
}

size_t CRecentProjectHandler::GetCount() const {
    return m_history->GetCount();
}

int CRecentProjectHandler::GetBaseId() const {
    return m_history->GetBaseId();
}

void CRecentProjectHandler::SaveProjectHistory() {
    m_registry.SaveFileHistory(m_history);
}
