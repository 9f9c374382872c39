/*
 * Joins two librarian panes to one file-manager command and lets callers address the panel as a
 * whole. Requests from the panes arrive at the forwarding methods, which hand them to m_cmd, while
 * the panel itself is the callback registered for the partition. Selection and editing calls from
 * outside go to the pane that GetFocused picks from m_activePane. ConnectFileManagerCommand has to
 * run before a forwarded request, and SetConfig before ConnectToBankList, because they set the
 * m_cmd and m_config that the later calls read.
 */
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/filemanager/gui/PartitionCtrl.h"
#include "lib/filemanager/gui/PartitionUsage.h"
#include "lib/foundation/filesystem/Folder.h"

namespace Quarn::FileManager::View {

// Connection

void CPartitionCtrl::ConnectFileManagerCommand(ICommand* cmd, uint32_t partition) {
    m_partition = partition;
    // Stored before the panes are connected, since the forwarding methods they may call
    // dereference m_cmd without a check.
    m_cmd = cmd;
    m_cmd->RegisterCallback(partition, this);
    m_left->SetPartition(partition);
    m_right->SetPartition(partition);
    // The panes get the panel as their command, not cmd, so their requests pass through the
    // forwarding methods below.
    m_left->ConnectFileManagerCommand(this);
    m_right->ConnectFileManagerCommand(this);
}

// Unlike the ordinary command, cmdEx goes straight to both panes: the panel does not stand between
// and keeps no pointer to it.
void CPartitionCtrl::Hack_ConnectCommandEx(ICommandEx* cmdEx) {
    m_left->Hack_ConnectCommandEx(cmdEx);
    m_right->Hack_ConnectCommandEx(cmdEx);
}

void CPartitionCtrl::ConnectProgress(ProtocolManager::IProgress* progress) {
    m_progress = progress;
    m_left->ConnectProgress(progress);
    m_right->ConnectProgress(progress);
}

// Both panes take the configuration even when the second one is off. The panel's own copy is what
// ConnectToBankList later asks for m_secondPane.
void CPartitionCtrl::SetConfig(const SConfig& config) {
    m_config = config;
    m_left->SetConfig(config);
    m_right->SetConfig(config);
}

void CPartitionCtrl::ConnectToBankList(CBankListCtrl* bankList) {
    // Clearing first keeps a repeated call from adding the panes twice; it also drops listeners
    // that others had added.
    bankList->ClearListeners();
    bankList->AddListener(m_left);
    if (m_config.m_secondPane)
        bankList->AddListener(m_right);
    // The left pane fills the selector even if the right one is active. Nothing is sent while its
    // partition is 0xFFFFFFFF or when it uses a drop-down bank chooser of its own.
    if (m_left->GetCurrentPartition() != 0xFFFFFFFF && !m_left->UseDropDownBankChooser())
        bankList->UpdateBankSelector(m_left->GetPartInfo(), m_left->GetFiles(), m_left->GetBank());
}

// Both panes receive the same pointer and count; the panel makes no copy of the table.
void CPartitionCtrl::Hack_SetBankTranslation(const unsigned* table, unsigned cnt) {
    m_left->Hack_SetBankTranslation(table, cnt);
    m_right->Hack_SetBankTranslation(table, cnt);
}

// The panes' command interface: the panel stays the one listener of its partition.

ICommand::EResult CPartitionCtrl::RegisterCallback(uint32_t, ICallback*) {
    // Reports success but stores nothing. The panel registered itself in
    // ConnectFileManagerCommand, and a pane's registration must not replace it there.
    return ICommand::kSuccess;
}

ICommand::EResult CPartitionCtrl::DownloadAsyncEx(const SDownloadSpec& dest,
                                                  const CLocalFileCollection& files, EReplace replace) {
    return m_cmd->DownloadAsyncEx(dest, files, replace);
}

ICommand::EResult CPartitionCtrl::DownloadAsyncStrict(const SDownloadSpec&, const CLocalFileCollection&,
                                                      EReplace) {
    // Refused whatever the arguments, without reaching m_cmd.
    return ICommand::kNotAllowed;
}

ICommand::EResult CPartitionCtrl::UploadAsync(const FileSpecs& files, EFolderMode mode,
                                              const FileSystem::CFolder&) {
    // The caller's folder is not passed on: the command receives a default-constructed CFolder,
    // with files and mode unchanged.
    return m_cmd->UploadAsync(files, mode, FileSystem::CFolder());
}

ICommand::EResult CPartitionCtrl::UploadStreamAsync(const SFileSpec& file, Stream::IOutput* stream) {
    // The stream is handed on as a raw pointer; the panel neither keeps nor deletes it.
    return m_cmd->UploadStreamAsync(file, stream);
}

// As in the other plain forwards, the result is the command's own and no state of the panel
// changes.
ICommand::EResult CPartitionCtrl::DeleteAsync(const FileSpecs& files) {
    return m_cmd->DeleteAsync(files);
}

ICommand::EResult CPartitionCtrl::SwapAsync(const FileSpecs& first, const FileSpecs& second) {
    return m_cmd->SwapAsync(first, second);
}

ICommand::EResult CPartitionCtrl::MoveAsync(const FileSpecs& from, const FileSpecs& to) {
    return m_cmd->MoveAsync(from, to);
}

ICommand::EResult CPartitionCtrl::CopyAsync(const FileSpecs& from, const FileSpecs& to) {
    return m_cmd->CopyAsync(from, to);
}

ICommand::EResult CPartitionCtrl::SetFilePropsAsync(uint32_t selector, const FileSpecs& files,
                                                    const wxArrayString& names,
                                                    const std::vector<uint32_t>& categories) {
    return m_cmd->SetFilePropsAsync(selector, files, names, categories);
}

// The partition goes through as given; it is not replaced by m_partition, so a pane can name
// another one. The same holds for the other forwards that take a partition.
ICommand::EResult CPartitionCtrl::EraseDeletedBlocksAsync(uint32_t partition) {
    return m_cmd->EraseDeletedBlocksAsync(partition);
}

ICommand::EResult CPartitionCtrl::FormatAsync(uint32_t partition) {
    return m_cmd->FormatAsync(partition);
}

ICommand::EResult CPartitionCtrl::GetDependencyAsync(const FileSpecs& files) {
    return m_cmd->GetDependencyAsync(files);
}

ICommand::EResult CPartitionCtrl::GetPartitionStateAndFileListAsync(uint32_t partition) {
    return m_cmd->GetPartitionStateAndFileListAsync(partition);
}

// Also the way to a text for codes made by the panel itself, such as the kNotAllowed of
// DownloadAsyncStrict.
wxString CPartitionCtrl::GetCommandErrorString(ICommand::EResult result) const {
    return m_cmd->GetCommandErrorString(result);
}

ICommand::EResult CPartitionCtrl::SetFocusAsync(const SFileSpec& file) {
    return m_cmd->SetFocusAsync(file);
}

ICommand::EResult CPartitionCtrl::GetFocusAsync(uint32_t partition) {
    return m_cmd->GetFocusAsync(partition);
}

wxString CPartitionCtrl::GetDetailedErrorString() const {
    return m_cmd->GetDetailedErrorString();
}

// The focused pane

CLibrarianCtrl* CPartitionCtrl::GetFocused() const {
    // Any value other than kPaneRight selects the left pane, so there is a default before a pane
    // has been activated.
    return m_activePane == kPaneRight ? m_right : m_left;
}

void CPartitionCtrl::Download() {
    if (CLibrarianCtrl* pane = GetFocused())
        pane->Download();
}

void CPartitionCtrl::UploadSelection() {
    // The pane is used without a null check here and in the methods below, so both panes must
    // exist by the time they are called.
    GetFocused()->UploadSelection();
}

bool CPartitionCtrl::DeleteSelection() {
    return GetFocused()->DeleteSelection();
}

void CPartitionCtrl::RestoreDependencies() {
    GetFocused()->RestoreDependencies();
}

void CPartitionCtrl::ClearSearch() {
    GetFocused()->ClearSearchText();
}

void CPartitionCtrl::FocusSearchBox() {
    GetFocused()->FocusSearchBox();
}

IFileListCtrl* CPartitionCtrl::GetFileListCtrl() const {
    // The result is the pane focused at this moment; a caller that keeps the pointer does not
    // follow a later change of focus.
    return GetFocused();
}

void CPartitionCtrl::RenameSelection() {
    GetFocused()->RenameSelection();
}

void CPartitionCtrl::DuplicateSelection() {
    GetFocused()->DuplicateSelection();
}

void CPartitionCtrl::SetSelection(const std::vector<SFileSpec>& specs) {
    GetFocused()->Focus_SelectLocations(specs);
}

// The pane is looked up anew in each call, so GetBank reads back this value from the same pane
// only while m_activePane stays the same.
void CPartitionCtrl::SetBank(uint32_t bank) {
    GetFocused()->SetBank(bank);
}

uint32_t CPartitionCtrl::GetBank() const {
    return GetFocused()->GetBank();
}

void CPartitionCtrl::InvertSelection() {
    GetFocused()->ListCtrlSelectionInvert();
}

std::vector<SFileSpec> CPartitionCtrl::GetSelection() const {
    std::vector<SFileSpec> specs;
    // The pane fills a fresh vector that is returned by value, so the caller's list does not
    // change with later selections.
    GetFocused()->GetSelectedEntries(specs);
    return specs;
}

std::vector<SFileSpec> CPartitionCtrl::GetSelectionInclEmpty() const {
    std::vector<SFileSpec> specs;
    GetFocused()->GetSelectedEntriesInclEmpty(specs);
    return specs;
}

unsigned CPartitionCtrl::GetSelectionSizeBytes() const {
    return GetFocused()->GetSelectionSizeBytes();
}

bool CPartitionCtrl::IsSelectionDeletable() const {
    return GetFocused()->IsSelectionDeletable();
}

bool CPartitionCtrl::IsSelectionReplacable() const {
    return GetFocused()->IsSelectionReplacable();
}

bool CPartitionCtrl::IsSelectionRelinkable() const {
    return GetFocused()->IsSelectionRelinkable();
}

bool CPartitionCtrl::IsDownloading() const {
    // Asks the focused pane alone; a download started in the other pane does not show here.
    return GetFocused()->IsDownloading();
}

uint64_t CPartitionCtrl::GetFreeBytes() const {
    // The View:: prefix is needed: the member of the same name hides the free function, and an
    // unqualified call would not compile. The figure comes from the panel's m_partInfo, not from a
    // pane.
    return View::GetFreeBytes(m_partInfo);
}

} // namespace Quarn::FileManager::View
