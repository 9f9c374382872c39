// The bundle upload: the chosen files and everything they depend on, uploaded into the
// job's folder (or taken unchanged from the archive being updated), described in
// "meta.xml" and zipped into the bundle archive.
#include "lib/filemanager/bundlefeature/Bundle.h"

#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/UtilCompare.h"
#include "lib/filemanager/bundle/BundleMeta.h"
#include "lib/filemanager/bundle/BundleUtil.h"
#include "lib/filemanager/bundle/TreeDescription.h"
#include "lib/foundation/filesystem/AtomicFile.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/product/Product.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <set>
#include <unordered_set>

namespace Quarn::FileManager::Feature {

namespace {

const Product::SPartition& ModelPartition(uint32_t partition) {
    return *Product::Get()->GetPartition(partition);
}

size_t BaseFileCnt(const CFileTree& tree) {
    std::vector<CFile*> files;
    tree.Traverse(CFileTree::kTraverse_BaseFiles, files);
    return files.size();
}

// The files of a cycle by their names on the instrument, each using the next and the last
// the first again.
wxString CycleText(const ICommandEx& command, const std::vector<const CFile*>& cycle) {
    wxString names;
    for (const CFile* node : cycle) {
        const CPartition* partition = command.GetPartitionConst(node->GetSpec().partition);
        Protocol::FileTransfer::CFile* file = nullptr;
        names += "\"" +
                 (partition && partition->GetFile(node->GetSpec(), &file) == 0 ? file->GetMetaData().GetName()
                                                                               : wxString("?")) +
                 "\" uses ";
    }
    return "The instrument reports files that use one another in a circle, which no bundle can hold: " +
           names + "the first again.";
}

} // namespace

int CBundle::Upload(const std::vector<SFileSpec>& files, const CLocalFilePtr& file, uint32_t bank) {
    if (files.empty())
        return kArgumentError;
    if (m_state != kStateIdle)
        return kBusy;
    Reset(file, kDirectionUpload, files.front());
    m_command.SetWorkingDir(wxFileName(file->GetFullPath()).GetPath(wxPATH_GET_VOLUME));
    m_source = bank;
    InitDesc();
    if (FileSystem::Fix_DoesFileExist(file->GetFullPath())) {
        const std::optional<int> answer =
            MessageBox("A " + m_desc +
                           " with this file name already exists.\n\nDo you wish to "
                           "update this " +
                           m_desc + "?",
                       m_desc + " Upload", wxYES_NO | wxICON_QUESTION);
        if (answer != wxYES)
            return kCancel;
        m_update = true;
    }
    m_state = kStateUploadDeps;
    if (m_update)
        m_progCalc->AddStage(CProgCalc::kWeightMedium);
    m_progCalc->AddStage(CProgCalc::kWeightSmall);
    m_progCalc->AddStage(CProgCalc::kWeightLarge);
    m_progCalc->AddStage(CProgCalc::kWeightMedium);
    m_tree = std::make_unique<CFileTree>(files, FileSystem::CFolder(TempDir()));
    if (m_update) {
        uint32_t previousSource = 0xFFFFFFFF;
        if (const EResult result = ExtractBundle(m_file, *m_temp, &previousSource, &m_previousTree);
            result != kSuccess)
            return result;
        m_progCalc->IncStage();
    }
    m_pendingDeps = static_cast<uint32_t>(files.size());
    m_active = true;
    if (const ICommand::EResult result = m_command.GetDependencyAsync(files); result != ICommand::kSuccess) {
        OnError(wxString::Format("Unable to execute GetDependencyAsync: %s",
                                 m_command.GetCommandErrorString(result)),
                m_command.GetDetailedErrorString());
        return kError;
    }
    m_owner.Feature_OnStarted(this);
    return kSuccess;
}

void CBundle::OnGetDependencyCompleted(const SFileSpec& spec) {
    std::vector<SDepSpec> existing, missing;
    if (!CheckDeps_(spec, existing, missing))
        return;
    std::vector<SFileSpec> locations;
    // A file already in the tree was asked about when it came, or is a file the instrument
    // keeps no dependencies for: asking once per file ends the replies of files that use
    // one another in a circle, and of many files sharing theirs.
    std::vector<SFileSpec> queried;
    std::unordered_set<SFileSpec, SFileSpecHash> asked;
    bool further = false;
    for (const SDepSpec& dep : existing) {
        SFileSpec location;
        const int found = GetDepLocation_(dep, &location);
        if (found == 2)
            return;
        if (found == 0)
            continue;
        locations.push_back(location);
        const CPartition* partition = m_command.GetPartitionConst(location.partition);
        if (!partition || !partition->GetProps().depsSupported)
            continue;
        further = true;
        if (!m_tree->GetFile(location) && asked.insert(location).second)
            queried.push_back(location);
    }
    m_tree->SetDeps(spec, locations, further ? CFileTree::kSetDeps_All : CFileTree::kSetDeps_Unique);
    if (!queried.empty()) {
        m_pendingDeps += static_cast<uint32_t>(queried.size());
        if (m_command.GetDependencyAsync(queried) != ICommand::kSuccess) {
            OnError(m_command.GetDetailedErrorString());
            return;
        }
    }
    OnPostDependency();
}

int CBundle::GetDepLocation_(const SDepSpec& dep, SFileSpec* spec) {
    if (dep.status == 3)
        return 0;
    if (dep.kind == SDepSpec::kByAddress) {
        *spec = SFileSpec(dep.partition, dep.bank, dep.location);
        return 1;
    }
    const CPartition* partition = m_command.GetPartitionConst(dep.partition);
    Protocol::FileTransfer::CFile* file = nullptr;
    if (partition && partition->GetFile(wxString::FromUTF8(dep.name), &file, CPartition::kCaseExact) == 0) {
        *spec = file->GetSpec();
        return 1;
    }
    SetStatus("Bundle upload failed.");
    Reset();
    m_owner.Feature_CancelEnable(this, false);
    m_owner.Feature_OnCompleted(this);
    return 2;
}

bool CBundle::CheckDeps_(const SFileSpec& spec, std::vector<SDepSpec>& existing,
                         std::vector<SDepSpec>& missing) {
    const CPartition* partition = m_command.GetPartitionConst(spec.partition);
    Protocol::FileTransfer::CFile* file = nullptr;
    if (!partition || partition->GetFile(spec, &file) != 0) {
        OnError("Unable to find file dependencies");
        return false;
    }
    if (file->GetDepState() != Protocol::FileTransfer::CFile::kDepsValid) {
        OnError("File dependencies is invalid");
        return false;
    }
    if (Util::CDepWalker(m_command).DoesDepsExist(*file, existing, missing) >= 2) {
        OnError("DepWalker failed. File dependencies is invalid");
        return false;
    }
    if (missing.empty())
        return true;
    const bool byLocation = std::any_of(missing.begin(), missing.end(),
                                        [](const SDepSpec& dep) { return dep.kind == SDepSpec::kByAddress; });
    if (!byLocation) {
        m_missing.push_back({spec, static_cast<uint32_t>(missing.size())});
        return true;
    }
    wxString text;
    const std::optional<int> answer =
        ShowModal_MissingLocationDepDialog(spec, static_cast<uint32_t>(missing.size()), text);
    if (!answer || m_state == kStateIdle)
        return false;
    if (answer == wxYES) {
        m_tree->RemoveBaseFile(spec);
        OnPostDependency();
    } else {
        OnError("Bundle Upload Cancelled", text);
    }
    return false;
}

std::optional<int> CBundle::ShowModal_MissingLocationDepDialog(const SFileSpec& spec, uint32_t count,
                                                               wxString& text) {
    const Product::SPartition& model = ModelPartition(spec.partition);
    Protocol::FileTransfer::CFile* file = nullptr;
    const CPartition* partition = m_command.GetPartitionConst(spec.partition);
    const wxString name =
        partition && partition->GetFile(spec, &file) == 0 ? file->GetMetaData().GetName() : wxString();
    text = wxString::Format("The %s \"%s\" cannot find %d of its %s, and will not be uploaded.",
                            model.GetEntityName(), name, static_cast<int>(count),
                            model.GetEntityName_Dependency_Plural());
    if (BaseFileCnt(*m_tree) == 0)
        return wxCANCEL;
    const wxString message = text + ".\n\nDo you wish to continue with the upload?";
    text = "Bundle upload cancelled due to missing dependencies.";
    return MessageBox(message, model.GetBundleDesc() + " Upload",
                      wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION);
}

void CBundle::OnPostDependency() {
    if (--m_pendingDeps != 0)
        return;
    if (const std::vector<const CFile*> cycle = FindCycle(*m_tree); !cycle.empty())
        OnError("Bundle Upload Failed", CycleText(m_command, cycle));
    else if (BaseFileCnt(*m_tree) > 0)
        EnqueueUploads();
    else
        OnError("Bundle Upload Failed",
                "No files left to upload due to missing dependencies.\n\nPlease relink the "
                "missing dependencies, or try again with a different selection.");
}

void CBundle::EnqueueUploads() {
    m_progCalc->IncStage();
    PreUpload();
    std::vector<CFile*> files;
    m_tree->Traverse(CFileTree::kTraverse_DepsOnlyLeavesFirst, files);
    if (EnqueueUpload(files) != kSuccess)
        return;
    m_tree->Traverse(CFileTree::kTraverse_BaseFiles, files);
    if (EnqueueUpload(files) != kSuccess)
        return;
    wxString text;
    if (!IsUploadSizeOk(*m_tree, text)) {
        OnError("Bundle upload failed: Size error", text);
        m_command.Queue_Abort();
        return;
    }
    if (!m_missing.empty()) {
        const size_t count = m_missing.size();
        const Product::SPartition& model = ModelPartition(m_missing.front().file.partition);
        const std::optional<int> answer = MessageBox(
            wxString::Format(
                "%zu %s%s cannot find %s used %s.\n\nDo you still wish to continue with the upload?", count,
                model.GetEntityName(), count > 1 ? "s" : "", count > 1 ? "their" : "its",
                model.GetEntityName_Dependency_Plural()),
            model.GetBundleDesc() + " Upload", wxYES_NO | wxICON_QUESTION);
        if (!answer || m_state == kStateIdle)
            return;
        if (*answer != wxYES) {
            m_command.Queue_Abort();
            EndCancelled("Bundle upload cancelled.");
            return;
        }
    }
    m_state = kStateUploading;
    // An update whose files are all unchanged queues no upload, so no completion would
    // start the writing of the archive.
    if (m_pendingTransfers == 0)
        FinishUpload();
}

void CBundle::PreUpload() {
    if (!m_update || !m_previousTree)
        return;
    const wxString root = m_previousTree->GetRootDir();
    for (auto it = m_previousTree->ConstBegin(); it != m_previousTree->ConstEnd(); ++it) {
        const wxString relPath = (*it)->GetRelPath();
        // Only files of the extracted archive are ever removed.
        if (!IsInsideBundle(relPath))
            continue;
        const wxString local = Joined(root, relPath);
        const CPartition& partition =
            CBundleUtil::GetPartition(m_command, CBundleUtil::GetPartitionName(relPath));
        bool keep = false;
        if (!CBundleUtil::CountsLocations(partition)) {
            Protocol::FileTransfer::CFile* file = nullptr;
            keep = partition.GetFile(wxFileName(relPath).GetName(), &file, CPartition::kCaseExact) == 0 &&
                   m_tree->GetFile(file->GetSpec()) != nullptr;
        }
        if (!keep && FileSystem::Fix_DoesFileExist(local))
            FileSystem::Fix_RemoveFile(local);
    }
}

CBundle::EResult CBundle::EnqueueUpload(const std::vector<CFile*>& files) {
    std::set<SFileSpec> seen;
    std::vector<SFileSpec> uploads;
    for (const CFile* node : files) {
        const SFileSpec spec = node->GetSpec();
        if (!seen.insert(spec).second)
            continue;
        wxString relPath;
        if (m_update && m_previousTree && GetRelPath(spec, relPath)) {
            const wxString local = Joined(m_previousTree->GetRootDir(), relPath);
            Util::SCmpFileResult compared;
            if (FileSystem::Fix_DoesFileExist(local) &&
                Util::CmpFile(*m_command.GetPartitionConst(spec.partition), CLocalFile::S_GetPtr(local),
                              compared) == 0 &&
                (compared.flags & 0xF) == Util::SCmpFileResult::kExists) {
                m_tree->SetPath_Rel(spec, relPath);
                m_tree->SetTransferred({spec});
                continue;
            }
        }
        const CFile* own = m_tree->GetFile(spec);
        if (own && !own->IsTransferred())
            uploads.push_back(spec);
    }
    if (uploads.empty())
        return kSuccess;
    if (const ICommand::EResult result =
            m_command.UploadAsync(uploads, ICommand::kFolderBankFS, FileSystem::CFolder(TempDir()));
        result != ICommand::kSuccess) {
        OnError(
            wxString::Format("Unable to execute UploadAsync: %s", m_command.GetCommandErrorString(result)),
            m_command.GetDetailedErrorString());
        return kError;
    }
    m_pendingTransfers += static_cast<uint32_t>(uploads.size());
    m_tree->SetTransferred(uploads);
    return kSuccess;
}

bool CBundle::GetRelPath(const SFileSpec& spec, wxString& path) const {
    const CPartition* partition = m_command.GetPartitionConst(spec.partition);
    Protocol::FileTransfer::CFile* file = nullptr;
    if (!partition || partition->GetFile(spec, &file) != 0 ||
        spec.bank >= Protocol::FileTransfer::CPartProps::kMaxBanks)
        return false;
    const FileStream::CMetaData& meta = file->GetMetaData();
    path = partition->GetName() + wxFileName::GetPathSeparator() +
           partition->GetProps().banks[spec.bank].GetBankName_FS() + wxFileName::GetPathSeparator() +
           meta.GetName() + "." + ModelPartition(spec.partition).GetCreateFileExtension(meta).GetString();
    return true;
}

bool CBundle::IsUploadSizeOk(const CFileTree& tree, wxString& text) const {
    PartitionAmounts amounts;
    CBundleUtil::GetUploadSize(tree, m_command, amounts);
    text = "The " + m_desc + " cannot contain all the selected sounds:\n\n";
    bool ok = true;
    for (const auto& [name, amount] : amounts) {
        const CPartition& partition = CBundleUtil::GetPartition(m_command, name);
        const uint32_t index = static_cast<uint32_t>(partition.GetInfo().index);
        const Product::SPartition& model = ModelPartition(index);
        const auto& props = partition.GetProps();
        if (!CBundleUtil::CountsLocations(partition)) {
            const unsigned capacity =
                props.blockSize *
                (partition.GetFreeBlocks() + partition.GetUsedBlocks() + partition.GetDeletedBlocks());
            if (capacity < amount) {
                text += wxString::Format(
                    "The total size of the %ss from %s partition will be %.1f MB. The "
                    "maximum size is %.1f MB.\n\nThis should not be possible. Please contact "
                    "Vesk Keyboards Support.",
                    model.GetEntityName(), name, amount / 1048576.0, capacity / 1048576.0);
                ok = false;
            }
        } else if (index == GetBasePartition()) {
            const unsigned bank = m_source < props.bankCount ? m_source : 0;
            const unsigned limit = props.banks[bank].GetEntryCnt();
            if (limit < amount) {
                text += wxString::Format("You have made a selection of %d %ss.\nA %s can contain up to %d "
                                         "%ss.\n\nPlease make a smaller selection, and try again.",
                                         static_cast<int>(amount), model.GetEntityName(), m_desc,
                                         static_cast<int>(limit), model.GetEntityName());
                ok = false;
            }
        }
    }
    return ok;
}

void CBundle::OnUploadCompleted(const SFileSpec& spec, const wxString& path) {
    m_tree->SetPath_Abs(spec, path);
    if (--m_pendingTransfers != 0)
        return;
    FinishUpload();
}

void CBundle::FinishUpload() {
    m_progCalc->IncStage();
    SetStatus("Creating program bundle...");
    if (!FileTree_Verify(*m_tree))
        return;
    if (!MetaData_Write(Joined(TempDir(), kNameMetaFile), *m_tree, m_source))
        return;
    if (Zip(m_file, TempDir()) != kSuccess)
        OnError("Unable to create program bundle");
    else
        OnDone("Bundle uploaded successfully.");
}

bool CBundle::FileTree_Verify(const CFileTree& tree) {
    for (auto it = tree.ConstBegin(); it != tree.ConstEnd(); ++it) {
        const wxString path = Joined(tree.GetRootDir(), (*it)->GetRelPath());
        if (!FileSystem::Fix_DoesFileExist(path)) {
            OnError("Bundle archive error", "Bundle archive error:\nFile '" + path +
                                                "' does not exist.\n\nThis is caused by a mismatch between "
                                                "Bundle meta data and actual content.");
            return false;
        }
    }
    return true;
}

bool CBundle::MetaData_Write(const wxString& path, const CFileTree& tree, uint32_t source) {
    CMetaOut meta(path);
    const Product::CProductBase* model = Product::Get();
    meta.SetBundleVersion(1);
    meta.SetProductId(model->GetCaps().id);
    meta.SetProductVersion(model->GetCaps().osVersion);
    meta.SetContentVersion(model->ContentVersion_Get());
    meta.SetSrc(source);
    DescribeTree(tree, meta);
    if (!meta.Save()) {
        OnError(wxString::Format("Unable to save meta data %s", path));
        return false;
    }
    return true;
}

// The archive is written beside its place and takes it only when complete, so a failed or
// cancelled update leaves the previous bundle as it was.
CBundle::EResult CBundle::Zip(const CLocalFilePtr& file, const wxString& folder) {
    wxArrayString folders, files;
    FileSystem::Fix_GetAllDirsAndFiles(folder, folders, files);
    FileSystem::CAtomicFile target(file->GetFullPath());
    if (target.Open(true) != FileSystem::CAtomicFile::kOk)
        return kArchiveError;
    uint32_t result = 0;
    {
        Zip::CArchive archive(target.GetTempPath(), *this);
        wxBusyCursor busy;
        if (!Dialogs().Run([&] { result = archive.Zip(files, folder); }))
            return kCancel;
    }
    const auto zipped = static_cast<EResult>(ArchiveResult(result));
    if (zipped == kSuccess && target.Commit() != FileSystem::CAtomicFile::kOk)
        return kArchiveError;
    return zipped;
}

} // namespace Quarn::FileManager::Feature
