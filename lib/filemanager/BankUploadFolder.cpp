/*
 * Chooses the folder a bank upload writes to and gets it ready. In the two bank folder modes a
 * subfolder is created below the chosen folder and handed to PrepareBankUploadFolder, whose result
 * is returned.
 */
#include "lib/filemanager/BankUploadFolder.h"

#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/filesystem/SafeName.h"

namespace Quarn::FileManager::Util {

EPrepareFolder PrepareBankUploadTarget(const ICommandEx& command, uint32_t partition, uint32_t bank,
                                       const wxString& folder, ICommand::EFolderMode mode,
                                       const FConfirm& confirm, wxString& target) {
    target = folder;
    if (mode != ICommand::kFolderBankFS && mode != ICommand::kFolderBankUI)
        return kFolderReady;
    if (partition >= command.GetPartitionCnt())
        return kFolderFailed;
    const wxString subFolder = bank == kAllBanks
                                   ? FileSystem::MakeSafeName(command.GetPartitionConst(partition)->GetName())
                                   : command.GetSubFolderName(mode, partition, bank);
    // GetSubFolderName signals failure by this text, so it is caught before a folder of that name
    // gets created.
    if (subFolder == "GetSubFolderNameError" || !CreateSubFolder(folder, subFolder, target))
        return kFolderFailed;
    return PrepareBankUploadFolder(target, confirm);
}

} // namespace Quarn::FileManager::Util
