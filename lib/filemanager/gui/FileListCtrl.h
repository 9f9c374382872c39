#pragma once

// The list at the heart of a librarian pane: a virtual report list of one partition, one
// row per file, in organize mode also one per empty location, and three spacer rows
// behind each file that takes four locations. It owns its rows and a cache of their
// texts and asks its pane (IFileListCtrl) for all it cannot know itself. Main thread only.

#include "lib/filemanager/gui/DropTarget.h"
#include "lib/filemanager/gui/FileListSort.h"
#include "lib/filemanager/gui/FileListTypes.h"
#include "lib/filemanager/gui/ItemCache.h"
#include "lib/product/filemanager/Formatter.h"
#include "lib/protocol/filetransfer/FilePtrList.h"

#include <wx/listctrl.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::FileManager::View {

// The window identifier the pane gives its file list; the list hears list events of it only.
inline constexpr int kFileListId = 30001;

class CFileListCtrl : public wxListView, public IRecvDropControl {
public:
    enum EPost : uint32_t { kQueued = 0, kImmediate = 1 };

    struct SBank {
        uint32_t m_bank = 0;
        uint32_t m_entryCnt = 0;
    };
    // What the pane hands over before every refill.
    struct SProps {
        std::vector<SBank> m_banks;
        bool m_deleteOk = false;
        bool m_renameOk = false;
        bool m_downloadOk = false;
        bool m_dateOk = false;
        bool m_copyOk = false;
        bool m_noSize = false;
        bool m_flatFS = false;
        uint32_t m_maxNameLen = 0;
    };

    // Popup-menu identifiers.
    enum EMenuId : int {
        kMenuUpload = 20020,
        kMenuDelete = 20021,
        kMenuRename = 20022,
        kMenuDownload = 20023,
        kMenuSelectInInstrument = 20024,
        kMenuDeleteFromQueue = 20027,
        kMenuSubstitute = 20028,
        kMenuRelink = 20029,
        kMenuUploadToBundle = 20031,
        kMenuDuplicate = 20032,
        kMenuRestore = 20033,
        kMenuRelinkDep = 25000, // to 25005: the dependency index added
        kMenuRelinkDepLast = 25005,
    };
    static constexpr unsigned kNoActivateRow = 0xFFFFFF;
    static constexpr int kActivateDelayMs = 333;

    CFileListCtrl(IFileListCtrl* owner, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                  long style);
    ~CFileListCtrl() override;

    // Rows, columns and texts (FileListCtrl.cpp)
    void SetConfig(const SConfig& config) { m_config = config; }
    const SConfig& GetConfig() const { return m_config; }
    void RefreshProps(const SProps& props) { m_props = props; }
    void RefreshList(const wxArrayString* headers, const Protocol::FileTransfer::CFilePtrList& files,
                     bool expanded, bool searchActive);
    void RefreshFile(const Protocol::FileTransfer::CFile& file);
    void ClearDependencyCache();
    void ClearList();
    void BuildHeaderRow(const wxArrayString* headers);
    void FitStretchColumn();
    void UpdateAttrColors();
    void UpdateColumnSortSymbols();
    void SortList();
    CFileListSort& GetSortHelper() { return m_sort; }
    CItem* GetSortedItem(long row) const { return m_sort.GetItem(row); }
    CItem* GetItemData(long row) const { return m_sort.GetItem(row); }
    wxString GetItemColStr(CItem& item, long col);
    wxString FormatBank(unsigned bank) const;
    wxString FormatEntry(unsigned entry) const { return m_config.m_formatter->FormatEntry(entry); }
    wxString FormatName(const wxString& name) const { return "  " + m_config.m_formatter->FormatName(name); }
    wxString FormatExtra(const wxString& name) const { return " " + m_config.m_formatter->FormatExtra(name); }
    wxString FormatCategory(unsigned category) const {
        return m_config.m_formatter->FormatCategory(category);
    }
    wxString FormatVersion(unsigned version) const { return m_config.m_formatter->FormatVersion(version); }
    wxString FormatSize(unsigned size) const;
    static wxString FormatDate(const wxDateTime& date);
    wxString FormatInfo(CItem& item);
    bool ItemIsCompleted(const Protocol::FileTransfer::CFile& file) const;
    int GetItemCount() const override { return static_cast<int>(m_rows.size()); }
    bool ShowColBank() const;
    bool ShowColExtra() const { return m_config.m_showColExtra; }
    bool ShowColVersion() const { return m_config.m_showColVersion; }
    bool ShowColCategory() const { return m_config.m_showColCategory; }
    bool ShowColSize() const { return !m_props.m_noSize; }
    bool ShowColDate() const { return m_props.m_dateOk && m_config.m_showColDate; }
    bool ShowColInfo() const { return true; }

    // Selection, keys, mouse, header and modes (FileListInteraction.cpp)
    void GetSelectedIndices(std::vector<int>& rows) const;
    void GetNativelyFocusedIndices(std::vector<int>& rows) const;
    void GetSelectedEntries(std::vector<SFileSpec>& specs) const;
    void GetSelectedEntriesInclEmpty(std::vector<SFileSpec>& specs) const;
    unsigned GetSelectionSizeBytes() const;
    bool IsItemSelected(int row) const { return IsSelected(row); }
    bool IsSelectionDeletable() const;
    bool IsSelectionRelinkable() const;
    bool IsSelectionReplacable() const;
    bool GetItem(const SFileSpec& spec, CItem** item) const;
    void EnsureVisible(const SFileSpec& spec);
    void EnsureVisible(int row);
    void SelectNone();
    void SelectAll();
    void SelectionInvert();
    void SelectEntries(const std::vector<SFileSpec>& specs);
    void SelectIndices(const std::vector<int>& rows, bool select);
    bool Enable(bool enable = true) override;
    void SetUserFocus(bool on) { m_userFocus = on; }
    void SetLoadOnArrowKeys(bool on) { m_loadOnArrowKeys = on; }
    bool GetLoadOnArrowKeys() const { return m_loadOnArrowKeys; }
    void SetDownloading(bool on);
    bool IsDownloading() const { return m_downloading; }
    void SetSortOnFileErrors();
    void OnColumnClick(EColumn col);
    void ScrollUp();
    void ScrollDown();
    void StartDelayedActivateIndex(unsigned row);
    void NoEntry(const wxString& text);
    void EmitEvent(wxEventType type, int value, EPost post);
    void EmitEvent(wxEventType type, EPost post) { EmitEvent(type, 0, post); }
    void SendDeleteEvent(wxEventType type);
    void UpdateSearchString(const wxString&) {}

    // Popup menu (FileListMenu.cpp); the default point means the mouse position.
    void ShowPopupMenu(const wxPoint& point = wxDefaultPosition);
    // The menu the selection gives, as ShowPopupMenu shows it.
    std::unique_ptr<wxMenu> BuildPopupMenu();

    // Drag and drop, spacer rows (FileListDrag.cpp)
    bool IsDragging() const { return m_dragging; }
    unsigned GetDragCnt() const { return m_dragCnt; }
    void OnEndDrag();
    void SetDragDrop(IParentDragDrop* dragDrop) { m_dragDrop = dragDrop; }
    bool IsInternalDrag() const;
    unsigned GetInternalDragCnt() const;
    wxDragResult OnDraggingOver(int x, int y, wxDragResult proposed) override;
    void OnLeave() override;
    void HighlightCancel();
    wxDragResult OnFilesDropped(int x, int y, wxFileDataObject* files, wxDragResult def) override;
    wxDragResult OnListDataDropped(int x, int y, IDListDataObject* rows, wxDragResult def) override;
    bool IsValidDropPosition(const wxPoint& point) const;
    long MyHitTest(const wxPoint& point) const;
    wxDragResult OnDrop_Helper(int x, int y, wxDragResult proposed, SFileSpec& where);
    void DropIndex2FileSpec(int row, SFileSpec& where) const;
    unsigned CheckSpacerStates();
    bool IsSpacerEntry(const SFileSpec& spec) const;
    bool IsBaseEntry(const SFileSpec& spec) const;
    bool Hack_IsDazuzezoHackEnabled() const { return m_config.m_dazuzezoHack; }
    void Hack_SetBankTranslation(const unsigned* table, unsigned cnt) {
        m_sort.Hack_SetBankTranslation(table, cnt);
    }
    unsigned Hack_GetTranslatedBank(int bank) const { return m_sort.Hack_GetTranslatedBank(bank); }
    bool Hack_IsBankTranslationEnabled() const { return m_sort.Hack_IsBankTranslationEnabled(); }
    static bool IsInList(const std::vector<int>& list, int value);

protected:
    wxString OnGetItemText(long row, long col) const override;
    wxItemAttr* OnGetItemAttr(long row) const override;
    int OnGetItemImage(long) const override { return -1; }
    virtual void OnTimer(wxTimerEvent& event);

private:
    wxItemAttr* DoGetItemAttr(long row);
    void OnSize(wxSizeEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    // Selection that survives a reorder: remembered as locations, selected again after.
    void Reselect(const std::vector<SFileSpec>& specs);
    void BulkDeselect();
    void SortAndRepaint();
    void InvalidateCache() { m_cache.Invalidate(); }
    // The list's own event handling is off while a bulk change runs.
    void SetOwnEvents(bool on) { SetEvtHandlerEnabled(on); }
    bool HasFile(const CItem& item) const { return !item.IsEmpty(); }
    long HitTestRow(const wxPoint& point) const;
    // The child window that shows the rows: mouse and drop positions are its own.
    wxWindow* RowsWindow() const;
    void HighlightRows(int start, int count);

    void OnMouseEvent(wxMouseEvent& event);
    void OnMouseRightClick(wxMouseEvent& event);
    void OnColumnClickEvent(wxListEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnColumnBeginDrag(wxListEvent& event);
    void OnItemRightClicked(wxListEvent&) {}
    void OnItemFocused(wxListEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    // With the spacer rule the change goes to the list itself first, which completes the
    // spacer groups before the pane hears of it.
    void NotifySelectionChange(int row, bool selected);
    void CompleteSpacerGroups(int row, bool selected);
    void OnItemSelectedToSelf(wxCommandEvent& event);
    void OnItemDeselectedToSelf(wxCommandEvent& event);
    void OnContextMenuEvent(wxContextMenuEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnPopupUpload(wxCommandEvent&);
    void OnPopupBundleUpload(wxCommandEvent&);
    void OnPopupReplace(wxCommandEvent&);
    void OnPopupRelink(wxCommandEvent&);
    void OnPopupDownload(wxCommandEvent&);
    void OnPopupDelete(wxCommandEvent&);
    void OnPopupRename(wxCommandEvent&);
    void OnPopupActivate(wxCommandEvent&);
    void OnPopupDuplicate(wxCommandEvent&);
    void OnPopupDownloadCancel(wxCommandEvent&);
    void OnPopupRepair(wxCommandEvent&);
    void OnPopupRelinkDep(wxCommandEvent& event);
    wxString S_GetDepName(unsigned index, const wxString& depPartition) const;
    void AppendRelinkMenus(wxMenu& menu);

    IFileListCtrl* m_owner;
    SProps m_props;
    bool m_enabled = false;
    IParentDragDrop* m_dragDrop = nullptr;
    bool m_dragging = false;
    unsigned m_dragCnt = 0;
    bool m_userFocus = true;
    int m_highlightStart = -1;
    int m_highlightCnt = 0;
    wxItemAttr m_attrError, m_attrDeps, m_attrTransfer, m_attrWaiting, m_attrPlain, m_attrHighlight,
        m_attrDisabled;
    std::unique_ptr<wxItemAttr> m_attr = std::make_unique<wxItemAttr>();
    long m_style;
    bool m_noEntry = false;
    bool m_expanded = false;
    bool m_loadOnArrowKeys = false;
    bool m_downloading = false;
    std::vector<std::unique_ptr<CItem>> m_rows;
    CFileListSort m_sort;
    bool m_infoSortPending = false;
    wxTimer m_activateTimer;
    unsigned m_activateRow = kNoActivateRow;
    SConfig m_config;
    CItemCache m_cache;
    std::vector<CItem> m_completed;
    bool m_forgetCompleted = false;
    int m_topRow = 0;
    // The rows whose selection change is queued to the list itself: a click that focuses and
    // selects a row tells the pane once.
    int m_selectedToSelf = -1;
    int m_deselectedToSelf = -1;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn::FileManager::View
