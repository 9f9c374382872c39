#pragma once

#include "app/project/TabId.h"

#include <wx/notebook.h>

#include <array>
#include <vector>

class CTabBase;
class CTabEncode;
class CTabImport;
class CTabInstrument;
class CTabLoop;
class CTabSimple;
class CTabStart;
class CTabStart2nd;
class CTabSynth;
class CView;

// The notebook of editor pages inside the view's layout. It finds each page panel by its
// layout name, registers the pages whose class the program holds under their page ids,
// drops the notebook pages it has no page for, inserts and removes pages on request, and
// keeps exactly one page panel in its notebook page's sizer: the focused one. Every focus
// change after creation is stored in the project's system parameter tabFocus. The encode
// page is kept as a window only: it does its work for the other pages without a tab.
class CNoteBook : public wxNotebook {
public:
    CNoteBook();
    ~CNoteBook() override;

    bool CreateFromXRC(wxWindow* parent, CView* view);

    CTabBase* GetTab(Project::ETabId id) const;
    CTabBase* GetTab(const wxString& name) const;
    bool IsTabEnabled(const wxString& name) const { return GetTab(name) != nullptr; }
    std::vector<CTabBase*>::const_iterator Begin() const { return m_tabs.begin(); }
    std::vector<CTabBase*>::const_iterator End() const { return m_tabs.end(); }

    int GetTabFocus() const { return m_tabFocus; }
    void SetTabFocus(Project::ETabId id);
    void OnTabFocus(Project::ETabId id);
    void ShowTab(CTabBase* tab, bool show);
    void ShowTab(Project::ETabId id, bool show);
    void SetTabAttached(CTabBase* tab, bool attached);

    CTabImport* GetTab_Import() const;
    CTabStart* GetTab_Start() const;
    CTabStart2nd* GetTab_Start2nd() const;
    CTabLoop* GetTab_Loop() const;
    CTabInstrument* GetTab_Instrument() const;
    CTabEncode* GetTab_Encode() const { return m_encode; }
    CTabSimple* GetTab_Simple() const;
    CTabSynth* GetTab_Manager() const;

private:
    struct SPage {
        size_t m_position = 0;
        wxWindow* m_window = nullptr;
    };

    void CreateTabsFromXRC(wxWindow* parent);
    void InitTab(CTabBase* tab);
    void RemoveUnusedPages();
    int FindPage(const wxString& label) const;
    void OnPageChange(wxBookCtrlEvent& event);

    CTabEncode* m_encode = nullptr;
    std::vector<CTabBase*> m_tabs;
    int m_tabFocus = -1;
    bool m_created = false;
    std::array<SPage, 10> m_pages{};

    wxDECLARE_DYNAMIC_CLASS(CNoteBook);
};
