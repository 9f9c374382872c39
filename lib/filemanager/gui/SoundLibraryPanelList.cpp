// The rows of the sound-library panel: filling from the catalogue, the status columns kept up
// to date while downloads run, sorting by a clicked column, the delayed search and what a
// change of the row selection does.
#include "lib/filemanager/gui/Colors.h"
#include "lib/filemanager/gui/SoundLibraryFormat.h"
#include "lib/filemanager/gui/SoundLibraryPanel.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "lib/widget/TabBarButton.h"

#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

#include <cstdlib>
#include <cstring>

namespace Quarn::FileManager::View {

namespace {

// Keeps m_sounds as the data and the list rows as a view of it, tied by the sound's index stored
// as item data, so sorting rearranges the rows only. PopulateList rebuilds both from the catalogue
// and the search text, and SetStatusFields fills in what changes afterwards. While a file
// downloads, that method rearms a one-shot timer whose handler calls UpdateList, so the refreshing
// sustains itself and ends with the download. UpdateList also rebuilds m_statusTexts, which
// sorting by status reads, and therefore sorting comes before it.
constexpr int kRefreshMs = 200;
// Wait after a change of the search text, since a refill queries the catalogue and rebuilds the
// rows.
constexpr int kSearchMs = 250;
// The leading space belongs to the marker, so OnColumnClicked strips it along with the arrow and
// gets the exact title back.
const wxString kUp = wxString::FromUTF8(" \xE2\x96\xB2");
const wxString kDown = wxString::FromUTF8(" \xE2\x96\xBC");

// Upper case in the C library's multibyte encoding; a text that does not convert is empty.
std::string Multibyte(const wxString& text) {
    // Applied to the filter and the names alike, which makes the search ignore case.
    const wxString upper = text.Upper();
    const size_t length = std::wcstombs(nullptr, upper.wc_str(), 0);
    // The first call only measures. This value means that a character has no form in the current C
    // locale. As a name, the empty result matches no search text; as the filter, it lets all
    // sounds through.
    if (length == static_cast<size_t>(-1))
        return {};
    std::string out(length, '\0');
    // The measured length leaves out the terminator, so one more byte is allowed; it lands on the
    // string's own closing null.
    std::wcstombs(out.data(), upper.wc_str(), length + 1);
    return out;
}

template <typename T> int Compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// Compares the ids position by position, so the same categories in another order count as a
// change. Other fields of a category are ignored.
bool CSoundLibraryPanel::CategoriesAreUnchanged() {
    const std::vector<SoundLibrary::Category> now = m_view->GetCurrentCategories();
    if (now.size() != m_categories.size())
        return false;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i].id != m_categories[i].id)
            return false;
    return true;
}

// Null for a sound or variant out of range, including a negative index that a cast turned into a
// huge one. The pointer leads into m_sounds and holds only until PopulateList refills it.
const SoundLibrary::FileData* CSoundLibraryPanel::SelectedFile(size_t soundIndex) const {
    if (soundIndex >= m_sounds.size())
        return nullptr;
    const SoundLibrary::SoundItem& sound = m_sounds[soundIndex];
    if (sound.selectedFile < 0 || static_cast<size_t>(sound.selectedFile) >= sound.files.size())
        return nullptr;
    return &sound.files[sound.selectedFile];
}

void CSoundLibraryPanel::PopulateList() {
    // Removes the columns along with the rows, which is why SetupHeader has to run again before
    // rows are added.
    m_list->ClearAll();
    m_sounds.clear();
    m_instrumentId = m_view->GetInstrumentId();
    m_partitionName = m_view->GetCurrentPartitionName();
    const wxString type = mapPartitionToSoundType(m_partitionName);
    m_sizeChoiceEnabled = type == "piano";
    m_sizeRow->Show(m_sizeChoiceEnabled);
    SetupHeader();
    m_categories = m_view->GetCurrentCategories();
    m_statusTexts.clear();

    // A sound stays when its name contains the text anywhere: "rand" finds "Grand".
    const std::string filter = Multibyte(m_search->GetValue());
    for (const SoundLibrary::Category& category : m_categories) {
        std::vector<SoundLibrary::SoundItem> sounds;
        Library().GetSounds(m_instrumentId, type, category.id, sounds);
        for (SoundLibrary::SoundItem& sound : sounds)
            if (m_sounds.size() < kMaxRows &&
                (filter.empty() || Multibyte(sound.name).find(filter) != std::string::npos))
                m_sounds.push_back(std::move(sound));
    }
    for (size_t index = 0; index < m_sounds.size(); ++index) {
        SoundLibrary::SoundItem& sound = m_sounds[index];
        // Starts at the first variant and moves to the first one found on the instrument: if only
        // files[2] is there, the value becomes 2. It must be set before AddSoundToList, which
        // reads it through SelectedFile.
        sound.selectedFile = 0;
        for (size_t file = 0; file < sound.files.size(); ++file)
            if (Library().FileExistsOnKeyboard(sound.files[file].url)) {
                sound.selectedFile = static_cast<int64_t>(file);
                break;
            }
        AddSoundToList(static_cast<int64_t>(index), sound);
    }
}

// The sound must already stand at soundIndex in m_sounds, because the file columns are looked up
// by index and not through the argument.
void CSoundLibraryPanel::AddSoundToList(int64_t soundIndex, const SoundLibrary::SoundItem& sound) {
    const long row = m_list->InsertItem(static_cast<long>(soundIndex), wxString());
    if (const SoundLibrary::FileData* file = SelectedFile(static_cast<size_t>(soundIndex))) {
        m_list->SetItem(row, kColSizeDescription, file->sizeDescription);
        m_list->SetItem(row, kColSize, fileSizeString(*file));
    }
    m_list->SetItem(row, kColName, sound.name);
    m_list->SetItem(row, kColVersion, sound.version);
    // SetStatusFields finds the sound through the item data, so this has to come first.
    m_list->SetItemData(row, static_cast<long>(soundIndex));
    SetStatusFields(row);
}

void CSoundLibraryPanel::SetStatusFields(long row) {
    const auto index = static_cast<size_t>(m_list->GetItemData(row));
    const SoundLibrary::FileData* file = SelectedFile(index);
    if (!file)
        return;
    const wxString& url = file->url;
    SoundLibrary::CSoundLibrary& library = Library();
    const bool cached = library.FileExistsInCache(url);
    const bool onInstrument = library.FileExistsOnKeyboard(url);
    const bool queued = library.FileIsInDownloadQueue(url);
    int32_t received = 0;
    const bool downloading = library.FileIsDownloading(url, &received);
    const bool succeeded = m_transferHelper->isDownloadSuccess(url);
    const bool failed = m_transferHelper->isDownloadFail(url);

    wxFont font = m_list->GetItemFont(row);
    // The row may have no font of its own yet; the list's font is then the base for the weight.
    if (!font.IsOk())
        font = m_list->GetFont();
    font.SetWeight(queued || downloading ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    const CColors& colors = CColors::S_Get();
    // The striping follows the row, not the sound, so it has to be redone after a sort. A failed
    // download overrides it.
    const CColors::EColor background =
        failed ? CColors::kWarningRow : (row % 2 == 0 ? CColors::kEvenRow : CColors::kOddRow);
    m_list->SetItemFont(row, font);
    m_list->SetItemBackgroundColour(row, colors.Get(background));

    // Later tests overwrite earlier ones, so a failure wins over a finished download, that over a
    // running one, and that over a queued one.
    wxString status;
    if (queued)
        status = "Queued";
    // Only the one row downloading asks for its size: the catalogue is searched for it.
    if (downloading)
        status = downloadingText(received, library.GetFileSizeFromLibrary(url));
    if (succeeded)
        status = "Download Done";
    if (failed)
        status = "Download Fail";
    // The vector is indexed by sound, while rows may come in sorted order: if row 0 shows sound 7,
    // it grows to 8 entries, and the others stay blank until their rows follow.
    if (m_statusTexts.size() <= index)
        m_statusTexts.resize(index + 1);
    m_statusTexts[index] = status;

    // The star tells that the instrument holds an older version and not this file: "2.0" is shown
    // as "2.0*". It goes into the cell only, so sorting by version uses the plain text.
    const wxString& version = m_sounds[index].version;
    m_list->SetItem(row, kColVersion,
                    !onInstrument && library.FileOlderVersionExistsOnKeyboard(url) ? version + "*" : version);
    m_list->SetItem(row, kColStatus, status);
    // The last argument is an image index, with -1 for no image.
    m_list->SetItem(row, kColCache, wxString(), cached ? 1 : -1);
    m_list->SetItem(row, kColInstrument, wxString(), onInstrument ? 0 : -1);
    // Armed again in each pass while a file is downloading; a row that is merely queued does not
    // keep the timer going.
    if (downloading)
        m_refreshTimer.StartOnce(kRefreshMs);
}

void CSoundLibraryPanel::UpdateList() {
    wxWindowUpdateLocker frozen(this);
    m_statusTexts.clear();
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        SetStatusFields(row);
}

void CSoundLibraryPanel::OnRefreshListTimer(wxTimerEvent&) {
    UpdateList();
}

// Sorting

void CSoundLibraryPanel::OnColumnClicked(wxListEvent& event) {
    wxWindowUpdateLocker frozen(this);
    const int column = event.GetColumn();
    // A second click on the same column flips the direction, and another column starts ascending:
    // from the initial column 0, two clicks on column 2 sort it up and then down.
    if (column == m_sortColumn) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumn = column;
        m_sortAscending = true;
    }
    // Has to run before UpdateList, which empties the status texts that the comparison may need
    // and colours the rows by their new places.
    m_list->SortItems(&CSoundLibraryPanel::ListCompareFunction, reinterpret_cast<wxIntPtr>(this));
    for (int col = 0; col < kColumnCnt; ++col) {
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        if (!m_list->GetColumn(col, header))
            continue;
        const wxString original = header.GetText();
        wxString text = original;
        // EndsWith changes text only on a match, so a title without a marker stays whole.
        // Stripping first keeps markers from piling up when the same column is clicked again.
        const bool stripped = original.EndsWith(kUp, &text) || original.EndsWith(kDown, &text);
        const bool sorted = col == m_sortColumn;
        if (sorted)
            text += m_sortAscending ? kUp : kDown;
        // Titles that neither had a marker nor get one are not rewritten.
        if (sorted || stripped) {
            header.SetText(text);
            m_list->SetColumn(col, header);
        }
    }
    UpdateList();
}

// The first two arguments are item data, that is indexes into m_sounds and not rows; the third is
// the panel passed to SortItems.
int wxCALLBACK CSoundLibraryPanel::ListCompareFunction(wxIntPtr first, wxIntPtr second, wxIntPtr data) {
    const auto& panel = *reinterpret_cast<const CSoundLibraryPanel*>(data);
    const auto a = static_cast<size_t>(first), b = static_cast<size_t>(second);
    const SoundLibrary::FileData* fileA = panel.SelectedFile(a);
    const SoundLibrary::FileData* fileB = panel.SelectedFile(b);
    if (!fileA || !fileB)
        return 0;
    const SoundLibrary::CSoundLibrary& library = panel.Library();
    const auto status = [&panel](size_t index) {
        return index < panel.m_statusTexts.size() ? panel.m_statusTexts[index] : wxString();
    };
    int result = 0;
    switch (panel.m_sortColumn) {
    case kColCache:
        // False orders before true, so ascending puts the files that are not cached first.
        result = Compare(library.FileExistsInCache(fileA->url), library.FileExistsInCache(fileB->url));
        break;
    case kColInstrument:
        result = Compare(library.FileExistsOnKeyboard(fileA->url), library.FileExistsOnKeyboard(fileB->url));
        break;
    case kColName:
        result = panel.m_sounds[a].name.Cmp(panel.m_sounds[b].name);
        break;
    case kColVersion:
        result = panel.m_sounds[a].version.Cmp(panel.m_sounds[b].version);
        break;
    case kColSizeDescription:
        result = fileA->sizeDescription.Cmp(fileB->sizeDescription);
        break;
    case kColSize:
        // Uses the size as a number, not the formatted text in the cell.
        result = Compare(fileA->size, fileB->size);
        break;
    case kColStatus:
        result = status(a).Cmp(status(b));
        break;
    default:
        break;
    }
    // Only the sign of Cmp's result counts; reducing it to -1, 0 or 1 keeps the negation below
    // from overflowing.
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
    return panel.m_sortAscending ? result : -result;
}

// Search

bool CSoundLibraryPanel::IsSearchActive() const {
    return !m_search->GetValue().empty();
}

// Empties the field only; the rows are not refilled here.
void CSoundLibraryPanel::ClearSearchText() {
    m_search->SetValue(wxString());
}

void CSoundLibraryPanel::DoSearch() {
    PopulateList();
}

void CSoundLibraryPanel::OnSearchTextFieldChanged(wxCommandEvent&) {
    m_delayedSearch->StartOnce(kSearchMs);
}

void CSoundLibraryPanel::OnTextSearchKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        ClearSearchText();
        return;
    }
    // Hands other keys on to the control; without this, typing would not reach the field.
    event.Skip();
}

void CSoundLibraryPanel::OnSearchCancel(wxCommandEvent&) {
    ClearSearchText();
}

// Selection

void CSoundLibraryPanel::OnItemSelected(wxListEvent& event) {
    OnSelectionChange(true, event.GetIndex());
}

void CSoundLibraryPanel::OnItemDeselected(wxListEvent& event) {
    OnSelectionChange(false, event.GetIndex());
}

void CSoundLibraryPanel::OnSelectionChange(bool selected, long row) {
    UpdateSelectedItemDescription();
    const bool connected = m_view->IsInstrumentConnected();
    const int count = m_list->GetSelectedItemCount();
    // After a deselection, transfer stays enabled as long as other rows remain selected.
    TransferButtonEnable(connected && (selected || count > 0));
    SubstituteButtonEnable(connected && count == 1);
    if (!selected)
        return;
    wxCommandEvent notice(EVT_SOUNDLIBRARYPANEL_ITEM_SELECTED, GetId());
    notice.SetEventObject(this);
    // Carries the row, not the sound index, so a receiver has to go through the item data.
    // ProcessEvent runs the handlers before it returns.
    notice.SetInt(static_cast<int>(row));
    GetEventHandler()->ProcessEvent(notice);
}

void CSoundLibraryPanel::UpdateSelectedItemDescription() {
    wxWindowUpdateLocker frozen(this);
    // The size buttons describe one sound, so they are hidden for no selection and for several
    // rows.
    if (m_list->GetSelectedItemCount() != 1) {
        hideDescription();
        return;
    }
    const auto index = static_cast<size_t>(m_list->GetItemData(m_list->GetFirstSelected()));
    if (index >= m_sounds.size())
        return;
    const SoundLibrary::SoundItem& sound = m_sounds[index];
    // A lone file still gets its button when it has a size description; without one there is
    // nothing to tell or choose.
    if (sound.files.size() > 1 || (sound.files.size() == 1 && !sound.files[0].sizeDescription.empty())) {
        m_sizeLabel->Show();
        size_t button = 0;
        for (; button < sound.files.size() && button < m_sizeButtons.size(); ++button) {
            const SoundLibrary::FileData& file = sound.files[button];
            m_sizeButtons[button]->SetLabel(
                wxString::Format("%s - %s", file.sizeDescription, fileSizeString(file)));
            m_sizeButtons[button]->Show();
        }
        // Hides buttons left over from a sound with more variants: with 2 files and 5 buttons, the
        // last 3.
        for (; button < m_sizeButtons.size(); ++button)
            m_sizeButtons[button]->Hide();
        UpdateFileSizeSelection(static_cast<int32_t>(index));
    } else {
        hideDescription();
    }
    // Buttons shown, hidden or relabelled need different room, so the positions are worked out
    // again.
    Layout();
}

} // namespace Quarn::FileManager::View
