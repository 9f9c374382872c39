#pragma once

#include <wx/listctrl.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Project {
class CMediaFile;
}
class wxFileDataObject;

// Selection and requests of the audio file list, sent as command events with the
// list as event object, queued on the list and propagated to its parents. The
// requests carry no ids: the receiver asks GetSelectedFileIDs.
wxDECLARE_EVENT(wxEVT_FILELIST_ITEM_SELECTED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_FILELIST_ITEM_DESELECTED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_FILELIST_DELETE_REQUEST, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_FILELIST_ENABLE_REQUEST, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_FILELIST_DISABLE_REQUEST, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_FILELIST_DOUBLE_CLICK, wxCommandEvent);

// The audio files of the current project as rows of a virtual list. The list keeps
// only media ids and looks each file up in the current project when a row is drawn
// or acted on. It sorts by name, finds files by their typed first letters, offers
// Disable/Enable/Remove on the right button and drags the first selected file.
class CAudioFileList : public wxListCtrl {
public:
    enum EMenuId { kMenuRemove = 20021, kMenuDisable = 20022, kMenuEnable = 20023 };
    static constexpr int64_t kTypeAheadMs = 1000;

    CAudioFileList();
    CAudioFileList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_VIRTUAL);

    void Init();
    void SetContents(const std::vector<int32_t>& ids);
    bool IsContentsSame(const std::vector<int32_t>& ids) const { return ids == m_contents; }
    void Clear();
    void SelectFileIDs(const std::vector<int32_t>& ids);
    void SelectFileID(int32_t id);
    void SelectAllFiles();
    int GetSelectedFileIDs(std::vector<int32_t>& ids) const;
    // The row's media file, or null when the row is out of range or the current
    // project no longer holds the file.
    const Project::CMediaFile* GetItemAtIndex(long row) const;
    bool IsItemValid(long row) const { return row >= 0 && row < long(m_contents.size()); }
    // Sorts by the column (-1 keeps the current one) and direction (0 ascending,
    // 1 descending, -1 keeps the current one).
    void SortList(int column, int descending);
    // The popup menu for the selection, or null when the first selected row has no file.
    wxMenu* CreatePopupMenu() const;
    // What a drag carries: the first selected file, or null.
    wxFileDataObject* CreateDragData() const;

    void SetDropTarget(wxDropTarget* target) override;

    // The clock of the type-ahead window and the bell of a failed search; the system's
    // when not set.
    void SetClock(std::function<int64_t()> now) { m_now = std::move(now); }
    void SetBell(std::function<void()> bell) { m_bell = std::move(bell); }

    int GetSortColumn() const { return m_sortColumn; }
    int IsSortDescending() const { return m_sortDescending; }
    const wxString& GetSearchText() const { return m_searchText; }

protected:
    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;

private:
    void Bind_Events();
    int32_t IdAt(long row) const { return m_contents[m_order[row]]; }
    long GetFirstSelected() const;
    void DeselectAll();
    void SelectRow(long row);
    void Send(wxEventType type, int id);
    void TypeAhead(wxChar character);
    long FindItemWithPrefix(const wxString& prefix, long start) const;
    bool NameStartsWith(long row, const wxString& prefix) const;

    void OnColumnClick(wxListEvent& event);
    void OnRightClick(wxListEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnSelected(wxListEvent& event);
    void OnDeselected(wxListEvent& event);
    void OnChar(wxKeyEvent& event);

    std::vector<int32_t> m_contents;
    std::vector<unsigned> m_order;
    int m_sortColumn = 0;
    int m_sortDescending = 0;
    int64_t m_lastKeyTime;
    wxString m_searchText;
    std::function<int64_t()> m_now;
    std::function<void()> m_bell;

    wxDECLARE_DYNAMIC_CLASS(CAudioFileList);
};
