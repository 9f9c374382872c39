/*
 * Shows file lists fed from a connected simulated instrument in a real window and records what
 * they report as plain text lines that tests can compare. Connect starts the model and waits for
 * its ready call; ShowList builds on that, making the pane and the frame and filling the list
 * through Refill. The lists call back into the pane for drops, sizes and dependency texts, while
 * their command events end in the frame's handlers. Because the lists are given bare pointers to
 * the pane, TearDown gets rid of the frame before it frees the pane.
 */
#include "tests/lib/filemanager/gui/ListFixture.h"

#include <wx/dnd.h>

namespace FileManagerGuiTest {

namespace {

struct SNamedEvent {
    const wxEventTypeTag<wxCommandEvent>* type;
    const char* name;
};

// The table keeps addresses of the event tags, not their values, so a tag is read only when a
// frame binds it. The names are what tests compare against, and they need not match the tag:
// dependency repair is recorded as "restore".
const SNamedEvent s_kEvents[] = {
    {&EVT_FILELISTCTRL_ITEM_ACTIVATED, "activated"},
    {&EVT_FILELISTCTRL_ITEM_SELECTED, "selected"},
    {&EVT_FILELISTCTRL_ITEM_DESELECTED, "deselected"},
    {&EVT_FILELISTCTRL_REFRESH, "refresh"},
    {&EVT_FILELISTCTRL_DELETE_SELECTION, "delete"},
    {&EVT_FILELISTCTRL_UPLOAD_SELECTION, "upload"},
    {&EVT_FILELISTCTRL_BUNDLE_UPLOAD_SELECTION, "bundle upload"},
    {&EVT_FILELISTCTRL_REPLACE_SELECTION, "replace"},
    {&EVT_FILELISTCTRL_RELINK_SELECTION, "relink"},
    {&EVT_FILELISTCTRL_RELINK_SELECTION_DEP, "relink dep"},
    {&EVT_FILELISTCTRL_RENAME_SELECTION, "rename"},
    {&EVT_FILELISTCTRL_DOWNLOAD, "download"},
    {&EVT_FILELISTCTRL_DOWNLOAD_CANCEL, "download cancel"},
    {&EVT_FILELISTCTRL_DUPLICATE, "duplicate"},
    {&EVT_FILELISTCTRL_REPAIR_DEPENDENCIES, "restore"},
};

// The casts make an unsigned field of 0xFFFFFFFF print as -1.
std::string Location(const SFileSpec& spec) {
    return std::to_string(static_cast<int>(spec.partition)) + " " +
           std::to_string(static_cast<int>(spec.bank)) + " " +
           std::to_string(static_cast<int>(spec.location));
}

std::string ResultName(wxDragResult result) {
    switch (result) {
    case wxDragCopy:
        return "copy";
    case wxDragMove:
        return "move";
    case wxDragNone:
        return "none";
    default:
        return std::to_string(static_cast<int>(result));
    }
}

} // namespace

// Two files dropped at partition 0, bank 1, location 5 are recorded as "files at 0 1 5 copy: a b".
// The answer is dropAnswer whatever def was, so a test can set it to wxDragNone to play a refusing
// pane.
wxDragResult CTestPane::OnFilesDropped(const SFileSpec& where, wxFileDataObject* files, wxDragResult def) {
    std::string line = "files at " + Location(where) + " " + ResultName(def) + ":";
    for (const wxString& name : files->GetFilenames())
        line += " " + Text(name);
    drops.push_back(line);
    return dropAnswer;
}

// The rows' source partition is written once, then each row as bank/location, as in "rows at 0 1 5
// move: partition 0 0/3 0/4".
wxDragResult CTestPane::OnListDataDropped(const SFileSpec& where, IDListDataObject* rows, wxDragResult def) {
    std::string line = "rows at " + Location(where) + " " + ResultName(def) + ": partition " +
                       std::to_string(rows->GetPartition());
    for (const SFileSpec& spec : rows->GetSpecList())
        line += " " + std::to_string(spec.bank) + "/" + std::to_string(spec.location);
    drops.push_back(line);
    return dropAnswer;
}

// Rounds up to whole blocks: with blocks of 4096, 1000 becomes 5095 / 4096 * 4096 = 4096, and 0
// stays 0. A block size of 0 returns the size as it is, which avoids dividing by zero.
unsigned CTestPane::GetActualFileSize(unsigned size) const {
    const unsigned block = Partition().GetProps().blockSize;
    return block == 0 ? size : (size + block - 1) / block * block;
}

// Looks the file up by name alone, so files sharing a name share a count. The count is written on
// every path, and zero goes with an empty text.
wxString CTestPane::GetItemDepString(const CItem& item, unsigned* count) const {
    const auto found = missing.find(item.GetMetaData().GetName());
    *count = found == missing.end() ? 0 : found->second;
    return *count == 0 ? wxString() : wxString::Format("Not found: %u", *count);
}

CFileListCtrl::SProps CTestPane::Props() const {
    const auto& props = Partition().GetProps();
    CFileListCtrl::SProps result;
    // Stops at the smaller of the announced bank count and the banks present, so the index stays
    // in range.
    for (unsigned i = 0; i < props.bankCount && i < props.banks.size(); ++i)
        result.m_banks.push_back({i, props.banks[i].GetEntryCnt()});
    result.m_deleteOk = true;
    result.m_renameOk = true;
    result.m_downloadOk = true;
    result.m_dateOk = true;
    result.m_copyOk = props.flags[3];
    return result;
}

// The order of panes gives the index for List(). The frame owns the lists as their parent window,
// and m_lists only refers to them.
CListFrame::CListFrame(const std::vector<IFileListCtrl*>& panes, const wxPoint& at, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, "file lists", at, size) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (IFileListCtrl* pane : panes) {
        auto* list = new CFileListPeer(pane, this, kFileListId, wxDefaultPosition, wxDefaultSize,
                                       wxLC_REPORT | wxLC_VIRTUAL);
        sizer->Add(list, 1, wxEXPAND);
        m_lists.push_back(list);
    }
    SetSizer(sizer);
    // Command events climb from a list to its parent, so one set of handlers serves all lists. The
    // recorded line holds no sender, so two lists side by side can't be told apart by it.
    for (const SNamedEvent& named : s_kEvents)
        Bind(*named.type, [this, name = std::string(named.name)](wxCommandEvent& event) {
            events.push_back(name + " " + std::to_string(event.GetInt()));
        });
}

void FileListTest::TearDown() {
    if (m_frame)
        m_frame->Destroy();
    m_frame = nullptr;
    // Destroy only queues a top-level window for deletion, so the event loop has to run before the
    // pane its lists point to is freed.
    Settle();
    m_pane.reset();
}

void FileListTest::Settle() {
    TestSupport::RunEventPasses(20);
}

Quarn::FileManager::View::SConfig FileListTest::Config() const {
    Quarn::FileManager::View::SConfig config;
    const Quarn::Product::SPartition* description = Quarn::Product::Get()->GetPartition(kSampLib);
    description->GetConfig(m_manager->GetPartitionConst(kSampLib)->GetInfo(), 4, config);
    return config;
}

wxArrayString FileListTest::Headers() const {
    wxArrayString headers;
    for (const char* header : {"Bank", "Location", "Name", "Info", "Version", "Category", "Size", "Date", ""})
        headers.Add(header);
    return headers;
}

void FileListTest::Connect(const SModel& model) {
    Start(model);
    // Waiting for either result lets a failed start-up end the wait at once, and the next check
    // then prints the calls heard.
    ASSERT_TRUE(
        TestSupport::RunEventsUntil([&] { return m_app.Heard("ready 0") || m_app.Heard("ready 1"); }));
    ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
    // Start-up calls are dropped so that a test sees only what it caused itself.
    m_app.calls.clear();
}

// Compares counts because the same call may already be recorded: with two of them present it waits
// for a third. A call that arrived before this method was entered doesn't count.
bool FileListTest::WaitForNextCall(const std::string& call) {
    const auto count = [&] { return std::count(m_app.calls.begin(), m_app.calls.end(), call); };
    const auto before = count();
    return TestSupport::RunEventsUntil([&] { return count() > before; });
}

void FileListTest::ShowList(const SModel& model, const wxSize& size) {
    Connect(model);
    // A failed ASSERT inside Connect returns from Connect only, so this check keeps the pane from
    // being built without a ready instrument.
    ASSERT_FALSE(HasFatalFailure());
    m_pane = std::make_unique<CTestPane>(*m_manager, kSampLib);
    m_frame = new CListFrame({m_pane.get()}, wxPoint(0, 0), size);
    m_frame->List().SetConfig(Config());
    m_frame->Show();
    Refill(false);
    m_frame->List().Enable(true);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_frame->IsShownOnScreen(); }));
    Settle();
}

// Needs the pane and frame that ShowList makes. Banks and rows are both read anew from the cache,
// so a changed partition shows up only after another call.
void FileListTest::Refill(bool expanded, bool searchActive) {
    CFileListCtrl& list = m_frame->List();
    list.RefreshProps(m_pane->Props());
    const wxArrayString headers = Headers();
    list.RefreshList(&headers, m_pane->Partition().GetFileListConst(), expanded, searchActive);
}

std::vector<std::string> FileListTest::Column(long col) {
    std::vector<std::string> texts;
    CFileListCtrl& list = m_frame->List();
    for (long row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(Text(list.GetItemText(row, col)));
    return texts;
}

void FileListTest::AddSample(SModel& model, uint32_t bank, uint32_t location, const std::string& name,
                             uint32_t status, uint32_t category) {
    // Size, version and date grow with the location so that rows differ: location 2 gives 11000
    // bytes, version 202 and a date two days after that of location 0. The bank plays no part, so
    // equal locations in two banks get equal values.
    TestSupport::Sim::SFile& file =
        model.AddFile({kSampLib, bank, location}, name, std::vector<uint8_t>(1000 + location * 5000, 1));
    file.type = Quarn::FileSystem::CFileType::s_kVSMP.GetType();
    file.version = 200 + location;
    file.date = 1600000000 + location * 86400;
    file.status = status;
    file.category = category;
}

} // namespace FileManagerGuiTest
