/*
 * Runs the bank download dialog and turns its outcome into a return code: the caller does an
 * ordinary add, or a replacement is queued here. The accepted bank and files stay in members, so
 * the getters can serve them after the dialog is gone.
 */
#include "lib/filemanager/bank/Bank.h"

#include "lib/filemanager/bank/DlgBankDownload.h"
#include "lib/product/Product.h"

namespace Quarn::FileManager::Feature {

// Returns 0 when nothing is left for the caller (not accepted, or replacement queued), 1 when the
// caller should add the files itself, and 3 when the request could not be queued.
int CBank::Download(const CLocalFileCollection& files, const SFileSpec& target) {
    const wxString entity = Product::Get()->GetPartition(target.partition)->GetEntityName();
    // The dialog converts and checks the files, with their boxes, while it is made.
    CDlgBankDownload* dialog = nullptr;
    // Stays empty when Run reports failure. An empty optional differs from wxID_OK, so that case
    // takes the same path as a cancel, where the dialog pointer may still be null.
    std::optional<int> answer;
    if (Dialogs().Run([&] {
            dialog = new CDlgBankDownload(files, entity, m_command, target.partition, target.bank,
                                          CDlgBankDownload::kActionAdd,
                                          [this](wxWindow* parent) { return Dialogs(parent); });
        }))
        answer = Dialogs().ShowModal(*dialog);
    if (answer != wxID_OK) {
        if (dialog)
            dialog->Destroy();
        return 0;
    }
    // The results must be copied out before Destroy.
    m_destination = dialog->GetDestinationBank();
    m_files = dialog->GetFileList();
    const bool replace = dialog->IsReplaceBank();
    dialog->Destroy();
    if (!replace)
        return 1;
    const ICommand::EResult result =
        m_command.DownloadBankAsync(m_files, target.partition, static_cast<uint32_t>(m_destination));
    if (result == ICommand::kSuccess)
        return 0;
    m_owner.Feature_SetStatusLabel(
        this, wxString::Format("Bank download failed: %s", m_command.GetCommandErrorString(result)));
    ShowErrorDialog(m_command.GetDetailedErrorString(), "Bank Download Failed");
    return 3;
}

// The initial -1 also converts to 0xFFFFFFFF, so before a first accepted dialog the answer equals
// that for all banks.
uint32_t CBank::GetDestination() const {
    return m_destination == CDlgBankDownload::kAllBanks ? 0xFFFFFFFF : static_cast<uint32_t>(m_destination);
}

void RegisterBankFeature() {
    // The slot of feature bit 64.
    FeatureMakers()[6] = [](const SFeatureArgs& args) -> std::unique_ptr<CFeatureBase> {
        return std::make_unique<CBank>(args.command, args.owner);
    };
}

} // namespace Quarn::FileManager::Feature
