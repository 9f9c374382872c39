// Bundle upload: the save-file dialog that names the bundle of some files, and the hand-over
// to the bundle feature.
#include "lib/foundation/filesystem/SafeName.h"
#include "lib/product/Product.h"
#include "lib/protocol/filetransfer/FileTransferTypes.h"
#include "lib/protocolmanager/Manager.h"

namespace Quarn::ProtocolManager {

namespace {

using Dufa::Protocol::FileTransfer::kNone;

} // namespace

void CManager::ShowBundleUploadDialog(const FileSpecs& files, uint32_t bank, const wxString& name) {
    const Product::CProductBase* model = Product::Get();
    if (files.empty() || !m_fileManager || !model)
        return;
    const Product::SPartition* description = model->GetPartition(files.front().partition);
    if (!description)
        return;
    wxString base = name;
    if (bank == kNone && files.size() == 1) {
        const Protocol::FileTransfer::CFile* file = m_fileManager->GetFile(files.front());
        base = file ? file->GetMetaData().GetName() : wxString("(unknown sound)");
    } else if (bank == kNone && name.empty()) {
        base = "Bundle";
    }
    // The name may be the instrument's: it becomes one file name, never a path.
    const wxString fileName = FileSystem::MakeSafeName(base) + "." + description->GetBundleExt().GetString();
    const std::optional<wxString> path =
        m_dialogs
            ? m_dialogs->ChooseSaveFile(
                  ConnectionDialogs(), description->GetBundleDesc() + " Upload", m_workingDir, fileName,
                  Widget::CWildcard(description->GetBundleDesc(), description->GetBundleExt().GetString()))
            : wxString();
    if (path && !path->empty())
        Bundle_Upload(files, *path, bank);
}

void CManager::Bundle_Upload(const FileSpecs& files, const wxString& path, uint32_t bank) {
    m_features->Bundle_Upload(files, FileManager::CLocalFile::S_GetPtr(path), bank);
}

} // namespace Quarn::ProtocolManager
