#pragma once

// A pane beside the panes of one instrument partition that lists the online sound library's
// sounds for that partition (piano sounds beside "Zezud", sample sounds beside "Samp Lib"):
// whether each file is cached and on the instrument, its name, version, variant and size, and
// the state of its download. Its buttons and popup menu cache files for offline use, transfer
// them into the instrument and substitute a sound on it. Results of the sound library's job
// thread reach it only as events queued to itself.

#include "app/core/DialogService.h"
#include "lib/foundation/delegate/Delayed.h"
#include "lib/protocol/filetransfer/FileSpec.h"
#include "lib/soundlibrary/Catalogue.h"
#include "lib/soundlibrary/Listeners.h"
#include "lib/soundlibrary/TransferHelper.h"

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

class wxSearchCtrl;
class wxStaticText;
class wxMenu;

namespace Quarn::ProtocolManager {
class IProgress;
}
namespace Quarn::SoundLibrary {
class CSoundLibrary;
}
namespace Quarn::Widget {
class CTabBarButton;
}

namespace Quarn::FileManager::View {

class CPartitionCtrl;
class CSoundLibraryButton;

wxDECLARE_EVENT(EVT_SOUNDLIBRARYPANEL_ITEM_SELECTED, wxCommandEvent);
wxDECLARE_EVENT(EVT_SOUNDLIBRARYPANEL_DL_FINISHED, wxCommandEvent);
wxDECLARE_EVENT(EVT_SOUNDLIBRARYPANEL_LIBRARY_UPDATED, wxCommandEvent);

// What the panel's owner answers about the partition shown beside it.
class CSoundLibraryPanelInstrumentView {
public:
    virtual ~CSoundLibraryPanelInstrumentView() = default;
    virtual wxString GetCurrentPartitionName() = 0;
    virtual std::vector<SoundLibrary::Category> GetCurrentCategories() = 0;
    virtual bool IsInstrumentConnected() = 0;
    // Null when no instrument is connected.
    virtual CPartitionCtrl* GetPartitionCtrl() = 0;
    // The device id the catalogue picks the sounds by; -2 asks for every sound.
    virtual int64_t GetInstrumentId() = 0;
};

// An owner's menu that mirrors the enabled state of the transfer and substitute actions.
class ISoundLibraryMenu {
public:
    virtual ~ISoundLibraryMenu() = default;
    virtual void EnableTransfer(bool enable) = 0;
    virtual void EnableSubstitute(bool enable) = 0;
};

class CSoundLibraryPanel : public wxPanel,
                           public SoundLibrary::ISoundLibraryListener,
                           public Util::ITransferHelper {
public:
    enum PanelDisplayMode { kPanelDisplayModeShown = 0, kPanelDisplayModeHidden = 1 };
    enum EId : int {
        kIdList = 30001,
        kIdPopupCacheFile = 30002,
        kIdPopupTransfer = 30003,
        kIdPopupSubstitute = 30004,
        kIdPopupCacheAll = 30005,
        kIdPopupCancelDownloads = 30006,
        kIdSizeChoice = 30007,
        kIdSizeRadioBox = 30008,
        kIdSearch = 30009,
        kIdTransferButton = 30010,
        kIdSubstituteButton = 30011,
        kIdCacheButton = 30012,
        kIdSizeButtonFirst = 30013,
        kIdSizeButtonLast = 30017,
        kIdPopupSizeFirst = 31000,
        kIdPopupSizeLast = 31009,
        kIdRefreshTimer = 0,
    };
    enum EColumn : int {
        kColCache = 0,
        kColInstrument = 1,
        kColName = 2,
        kColVersion = 3,
        kColSizeDescription = 4,
        kColSize = 5,
        kColStatus = 6,
        kColumnCnt = 7,
    };
    static constexpr size_t kSizeButtonCnt = 5;
    // The most sounds the list shows; further sounds of the shown categories are left out.
    static constexpr size_t kMaxRows = 65535;

    // The library defaults to the service singleton.
    CSoundLibraryPanel(wxWindow* parent, CSoundLibraryPanelInstrumentView* view,
                       ProtocolManager::IProgress* progress, SoundLibrary::IStatusBarDispatcher* statusBar,
                       wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                       SoundLibrary::CSoundLibrary* library = nullptr);
    ~CSoundLibraryPanel() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name);

    // The partition, bank or catalogue beside the panel changed.
    void OnPartitionChange();
    void SetPanelDisplayMode(PanelDisplayMode mode);
    void SetSoundLibraryMenu(ISoundLibraryMenu* menu) { m_menu = menu; }
    bool IsVisiblePartitionActive();
    bool IsSearchActive() const;
    void ClearSearchText();
    void DoSearch();
    void FocusList();
    void FitStretchColumn();
    void hideDescription();
    static wxString mapPartitionToSoundType(const wxString& partitionName);

    // Actions
    void SelectAllFiles(bool select);
    void TransferButtonEnable(bool enable);
    void SubstituteButtonEnable(bool enable);
    // The popup menu for the present selection.
    std::unique_ptr<wxMenu> BuildPopupMenu();
    // At a point of the list; the default position is the mouse's.
    void ShowPopupMenu(const wxPoint& position = wxDefaultPosition);
    void TransferSelectedFilesToKeyboard();
    void SubstituteSelectedFile();
    bool RequestTransfer(const wxString& url, const Dufa::Protocol::FileTransfer::SFileSpec& target);
    void DownloadToCache();
    void DownloadSelectedToCache();
    void DownloadAllToCache();
    void UpdateFileSizeSelection(int32_t soundIndex);

    // Rows
    void PopulateList();
    void AddSoundToList(int64_t soundIndex, const SoundLibrary::SoundItem& sound);
    void SetStatusFields(long row);
    void UpdateList();
    bool CategoriesAreUnchanged();
    void UpdateSelectedItemDescription();
    static int wxCALLBACK ListCompareFunction(wxIntPtr first, wxIntPtr second, wxIntPtr panel);

    // Called on the sound library's job thread.
    void OnSoundLibraryUpdated() override;
    void OnDownloadResult(const wxString& url, DownloadResult result) override;
    void TransferHelper_OnDownloadResult(const wxString& url, DownloadResult result) override;

    wxListView& GetList() const { return *m_list; }
    wxSearchCtrl& GetSearch() const { return *m_search; }
    CSoundLibraryButton& GetTransferButton() const { return *m_transferButton; }
    CSoundLibraryButton& GetSubstituteButton() const { return *m_substituteButton; }
    CSoundLibraryButton& GetCacheButton() const { return *m_cacheButton; }
    Widget::CTabBarButton& GetSizeButton(size_t index) const { return *m_sizeButtons.at(index); }
    wxWindow& GetSizeRow() const { return *m_sizeRow; }
    wxStaticText& GetSizeLabel() const { return *m_sizeLabel; }
    const std::vector<SoundLibrary::SoundItem>& GetSounds() const { return m_sounds; }
    Util::CTransferHelper& GetTransferHelper() const { return *m_transferHelper; }

private:
    void LoadIconList();
    void SetupHeader();
    SoundLibrary::CSoundLibrary& Library() const;
    const SoundLibrary::FileData* SelectedFile(size_t soundIndex) const;
    // False when the panel went inside the box.
    bool ShowMessage(const wxString& message, const wxString& caption, long icon);
    wxString ModelName() const;
    void QueueToSelf(const wxEventType& type);
    void EnableButtons(bool transfer, bool substitute);

    void OnItemRightClicked(wxListEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnColumnClicked(wxListEvent& event);
    void OnContextMenuEvent(wxContextMenuEvent& event);
    void OnPopupCacheFile(wxCommandEvent& event);
    void OnPopupTransferFileToKeyboard(wxCommandEvent& event);
    void OnPopupSubstituteSound(wxCommandEvent& event);
    void OnPopupCacheAll(wxCommandEvent& event);
    void OnCancelPendingDownloads(wxCommandEvent& event);
    void OnDownloadFinished(wxCommandEvent& event);
    void OnSoundLibraryUpdatedContinuedOnUIThread(wxCommandEvent& event);
    void OnFileSizeChosen(wxCommandEvent& event);
    void OnPopupSetFileSize(wxCommandEvent& event);
    void TransferToKeyboardButtonClicked(wxCommandEvent& event);
    void SubstituteButtonClicked(wxCommandEvent& event);
    void SaveToCacheButtonClicked(wxCommandEvent& event);
    void OnRefreshListTimer(wxTimerEvent& event);
    void OnSearchTextFieldChanged(wxCommandEvent& event);
    void OnTextSearchKeyDown(wxKeyEvent& event);
    void OnSearchCancel(wxCommandEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void OnListSize(wxSizeEvent& event);
    void OnSelectionChange(bool selected, long row);

    std::unique_ptr<Delegate::CDelayed<void()>> m_delayedSearch;
    CSoundLibraryPanelInstrumentView* m_view;
    ISoundLibraryMenu* m_menu = nullptr;
    wxStaticText* m_title = nullptr;
    wxSearchCtrl* m_search = nullptr;
    wxListView* m_list = nullptr;
    CSoundLibraryButton* m_transferButton = nullptr;
    CSoundLibraryButton* m_substituteButton = nullptr;
    CSoundLibraryButton* m_cacheButton = nullptr;
    bool m_sizeChoiceEnabled = false;
    wxPanel* m_sizeRow = nullptr;
    wxStaticText* m_sizeLabel = nullptr;
    std::vector<Widget::CTabBarButton*> m_sizeButtons;
    std::vector<SoundLibrary::SoundItem> m_sounds;
    std::vector<wxString> m_statusTexts;
    wxTimer m_refreshTimer;
    int32_t m_sortColumn = 0;
    bool m_sortAscending = true;
    int64_t m_instrumentId = 0;
    wxString m_partitionName;
    std::vector<SoundLibrary::Category> m_categories;
    std::unique_ptr<Util::CTransferHelper> m_transferHelper;
    ProtocolManager::IProgress* m_progress;
    SoundLibrary::IStatusBarDispatcher* m_statusBar;
    SoundLibrary::CSoundLibrary* m_library;
    CLoopOwner m_loops;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn::FileManager::View
