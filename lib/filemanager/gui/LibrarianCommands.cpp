#include "app/core/DialogService.h"
#include "converter/ProgramConverter.h"
#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/filemanager/gui/PartitionUsage.h"
#include "lib/filemanager/repair/DownloadChooser.h"
#include "lib/foundation/filesystem/Folder.h"

namespace Quarn::FileManager::View {

void CLibrarianCtrl::UploadSelection() {
    std::vector<SFileSpec> selection;
    GetSelectedEntries(selection);
    // The folder chooser is the protocol manager's, a nested loop of this pane.
    ICommand::EResult result = ICommand::kSuccess;
    if (!Dialogs().Run(
            [&] { result = m_cmd->UploadAsync(selection, ICommand::kFolderFlat, FileSystem::CFolder()); }))
        return;
    if (result != ICommand::kSuccess && result != ICommand::kCancelled)
        SetStatusLabel(wxString::Format("Upload failed: %s", m_cmd->GetCommandErrorString(result)));
}

void CLibrarianCtrl::ReplaceSelection() {
    SendEvent(EVT_LIBRARIANCTRL_SELECTION_REPLACE, 0, false);
}

void CLibrarianCtrl::Download() {
    SFileSpec where(GetCurrentPartition(), IsOneBank() ? 0xFFFFFFFF : m_bank, 0xFFFFFFFF);
    std::vector<SFileSpec> selection;
    GetSelectedEntriesInclEmpty(selection);
    if (!selection.empty() && m_expanded) {
        where.bank = selection.front().bank;
        where.location = selection.front().location;
    }
    // Beside the partition's own extensions, the older ones the program converter turns into them.
    CLocalFileCollection files;
    if (Util::ChooseDownloadFiles(Dialogs(), *m_cmdEx, where, files, Util::kSelectionMultiple,
                                  programConverter::ConvertibleExtensions()))
        DownloadAsyncEx_(where, files, ICommand::kReplaceAsk);
}

std::optional<ICommand::EResult> CLibrarianCtrl::DownloadAsyncEx_(const SFileSpec& where,
                                                                  const CLocalFileCollection& files,
                                                                  ICommand::EReplace replace) {
    // The replace questions and the features' dialogs are nested loops of this pane.
    ICommand::EResult result = ICommand::kSuccess;
    if (!Dialogs().Run([&] { result = m_cmd->DownloadAsyncEx({where, 0}, files, replace); }))
        return std::nullopt;
    switch (result) {
    case ICommand::kSuccess:
        break;
    case ICommand::kCancelled:
        SetStatusLabel("Download cancelled.");
        break;
    case ICommand::kUpToDate:
        SetStatusLabel("All files already downloaded.");
        break;
    default:
        SetStatusLabel(wxString::Format("Download failed: %s", m_cmd->GetCommandErrorString(result)));
        ErrorBox(m_cmd->GetDetailedErrorString(), "Download Failed");
        break;
    }
    return result;
}

bool CLibrarianCtrl::DeleteSelection() {
    std::vector<SFileSpec> selection;
    GetSelectedEntries(selection);
    return DeleteFiles(selection);
}

bool CLibrarianCtrl::DeleteFiles(const std::vector<SFileSpec>& specs) {
    bool allQueued = IsDownloading();
    if (allQueued)
        for (const SFileSpec& spec : specs) {
            const Protocol::FileTransfer::CFile* file = m_files.Find(spec);
            if (file && file->GetFlag() != Protocol::FileTransfer::CFile::kQueued) {
                allQueued = false;
                break;
            }
        }
    wxString warning;
    const bool referenced = m_config.m_references && IsReferenced(specs, warning);
    const Protocol::FileTransfer::CFile* single = specs.size() == 1 ? m_files.Find(specs.front()) : nullptr;
    const wxString name = single ? single->GetMetaData().GetName() : wxString();
    const wxString& noun = m_config.m_entityName;
    const wxString what = specs.size() < 2 ? wxString::Format("the %s \"%s\"", noun, name)
                                           : wxString::Format("these %zu %ss", specs.size(), noun);
    wxString message = wxString::Format("Are you sure you want to delete %s%s?", what,
                                        allQueued ? wxString(" from download queue") : wxString());
    if (referenced)
        message +=
            "\n\n" + warning +
            wxString::Format("\n\nTip: If you want to replace a %s with another, and relink the %s using the "
                             "old %s to use the new %s, please use the \"Substitute\" command from the "
                             "toolbar.",
                             noun, m_config.m_relatedNamePlural, noun, noun);
    const long style = wxYES_NO | wxNO_DEFAULT | (referenced ? wxICON_EXCLAMATION : wxICON_QUESTION);
    const std::optional<int> answer = Dialogs().MessageBox(message, "Delete", style);
    if (!answer)
        return false;
    if (*answer != wxYES) {
        SetStatusLabel("Delete cancelled.");
        return false;
    }
    const ICommand::EResult result = m_cmd->DeleteAsync(specs);
    if (result == ICommand::kSuccess)
        return true;
    SetStatusLabel(wxString::Format("Delete failed: %s", m_cmd->GetCommandErrorString(result)));
    ErrorBox(m_cmd->GetDetailedErrorString(), "Delete Failed");
    return false;
}

bool CLibrarianCtrl::IsReferenced(const std::vector<SFileSpec>& specs, wxString& text) const {
    int referenced = 0;
    int references = 0;
    for (const SFileSpec& spec : specs) {
        std::vector<SFileSpec> users;
        if (Util::CDepWalker(*m_cmdEx).GetReferences(spec, users) == Util::CDepWalker::kOk &&
            !users.empty()) {
            references += static_cast<int>(users.size());
            ++referenced;
        }
    }
    if (referenced == 0)
        return false;
    const wxString& noun = m_config.m_entityName;
    if (specs.size() == 1)
        text = "This " + noun + " is in use.";
    else if (referenced < static_cast<int>(specs.size()))
        text = wxString::Format(" %d of these %ss are in use.", referenced, noun);
    else
        text = "These " + noun + "s are in use.";
    const bool several = referenced > 1;
    text += wxString::Format(" If you proceed, the %d %s using th%s %s%s will be incomplete.", references,
                             m_config.m_relatedNamePlural, several ? "ese" : "is", noun, several ? "s" : "");
    return true;
}

void CLibrarianCtrl::FocusSelection() {
    std::vector<SFileSpec> selection;
    GetSelectedEntries(selection);
    if (selection.size() != 1)
        return;
    const ICommand::EResult result = m_cmd->SetFocusAsync(selection.front());
    if (result != ICommand::kSuccess)
        SetStatusLabel(wxString::Format("Focus failed: %s", m_cmd->GetCommandErrorString(result)));
}

} // namespace Quarn::FileManager::View
