// The bundle download: the archive unpacked and checked, the wizard's choices, then under
// a locked queue the deletions and the downloads in the order of their target addresses;
// afterwards the set lists re-pointed, the conversion result shown and the sounds the
// bundle lacks repaired from the sound library.
#include "lib/filemanager/bundlefeature/Bundle.h"

#include "converter/ConversionDialog.h"
#include "lib/filemanager/UtilCompare.h"
#include "lib/filemanager/bundle/BundleMeta.h"
#include "lib/filemanager/bundle/BundleUtil.h"
#include "lib/filemanager/bundlefeature/DlgBundleDownload.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/product/Product.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <tuple>

namespace Quarn::FileManager::Feature {

namespace {

// Means no bank, no location, no partition or no content version, depending on the field. The
// value one below, 0xFFFFFFFE, is separate: BuildDeleteList takes it as every bank.
constexpr uint32_t kNone = 0xFFFFFFFF;

// Other results let planning go on: kUpToDate needs no transfer, and kUnknownError marks a file
// that the archive does not hold.
bool IsEndOfPlanning(uint32_t result) {
    return result == CBundle::kCancel || result == CBundle::kError || result == CBundle::kFolderError;
}

} // namespace

// The order keeps the instrument unchanged for as long as the user can still refuse: unpack and
// check, ask the wizard, lock the queue, then add deletions and downloads behind the lock and
// release it last. A refusal or an error after the lock goes through Queue_Abort. Where a dialog
// gives no answer or Run returns false, the method returns at once and touches no member of the
// job.
int CBundle::Download(const CLocalFilePtr& file, const SFileSpec& target, CLocalFileCollection& files) {
    if (file->GetFullPath().empty())
        return kArgumentError;
    if (m_state != kStateIdle)
        return kBusy;
    Reset(file, kDirectionDownload, target);
    InitDesc();
    m_owner.Feature_OnStarted(this);
    // The first of the three stages covers the extraction, and IncStage below leaves it only once
    // the bundle has been unpacked and accepted.
    m_progCalc->AddStage(CProgCalc::kWeightMedium);
    m_progCalc->AddStage(CProgCalc::kWeightLarge);
    m_progCalc->AddStage(CProgCalc::kWeightSmall);
    if (const EResult result = ExtractBundle(file, *m_temp, &m_source, &m_tree); result != kSuccess)
        return result;
    m_progCalc->IncStage();
    m_command.SetWorkingDir(wxFileName(file->GetFullPath()).GetPath(wxPATH_GET_VOLUME));
    // A dependency that has dependencies of its own switches the wizard to its nested mode.
    m_nestedDeps = std::any_of(m_tree->ConstBegin(), m_tree->ConstEnd(), [](const auto& node) {
        return node->GetFileClass() == CFile::kFileClass_DepWithDeps;
    });

    const Product::SPartition& model = *Product::Get()->GetPartition(target.partition);
    // When the caller names no particular bank, the wizard starts from the source bank stored in
    // the bundle.
    SFileSpec wizardTarget = m_base;
    if (wizardTarget.bank == 0xFFFFFFFE || wizardTarget.bank == kNone)
        wizardTarget.bank = m_source;
    auto* wizard = new BundleDialog::CDlgBundleDownload(
        m_restore.get(), *file, m_desc, model.GetEntityName(), model.GetEntityName_Dependency_Plural(),
        *m_tree, m_contentVersion, m_command, wizardTarget,
        m_source < 0xFFFFFFFE ? BundleDialog::kActionReplace : BundleDialog::kActionAdd, m_sampleSupport,
        m_nestedDeps ? BundleDialog::kDepModeNested : BundleDialog::kDepModeFlat);
    const std::optional<int> answer = Dialogs().ShowModal(*wizard);
    // The choices must be read before Destroy, which gives up the dialog; the locals carry them
    // from here on.
    const bool replace = wizard->IsReplaceBank();
    const uint32_t bank = static_cast<uint32_t>(wizard->GetDestinationBank());
    const bool onlyPrograms = wizard->IsDownloadOnlyPrograms();
    wizard->Destroy();
    if (!answer)
        return kCancel;
    if (*answer != wxID_OK) {
        EndCancelled(*answer == wxID_CANCEL ? "Bundle download cancelled." : "Unknown error occured");
        return kCancel;
    }
    m_replace = replace;

    std::vector<SFileSpec> deletes;
    if (m_replace && !BuildDeleteList(bank, deletes)) {
        OnError("Unable to build delete list: Internal error");
        return kError;
    }
    if (!m_command.Queue_Lock()) {
        OnCommandError("Unable to lock queue");
        return kError;
    }
    // With only programs downloaded no sounds need room, so the suggested deletions are neither
    // counted here nor requested below.
    const size_t suggested = onlyPrograms ? 0 : m_restore->GetSuggestedDeleteList().size();
    if (!deletes.empty() || suggested > 0) {
        bool confirmed = false;
        if (!Dialogs().Run([&] { confirmed = UserConfirmDelete(bank, deletes.size(), suggested); }))
            return kCancel;
        if (!confirmed) {
            m_command.Queue_Abort();
            // A refusal that was an error has ended the job already.
            if (m_tree)
                EndCancelled("Bundle download cancelled.");
            return kCancel;
        }
        if (!deletes.empty() && m_command.DeleteAsync(deletes) != ICommand::kSuccess) {
            m_command.Queue_Abort();
            OnCommandError("Unable to perform pre-download delete");
            return kError;
        }
    }
    if (!onlyPrograms && suggested > 0 && m_restore->RequestDelete() == Util::CRestore::kOwnerGone)
        return kCancel;
    m_active = true;
    EResult result = kSuccess;
    if (!Dialogs().Run([&] { result = EnqueueDownloads(bank, files, onlyPrograms); }))
        return kCancel;
    if (result != kSuccess) {
        // Aborting also drops the deletions queued above, so a bank chosen for replacement is not
        // emptied when planning fails or finds nothing to download.
        m_command.Queue_Abort();
        OnErrorSilent();
        if (result == kCancel || result == kNoMoreFiles) {
            SetProgress(0);
            SetStatus(result == kCancel ? "Bundle download cancelled." : "Instrument is up to date.");
            MessageBox(result == kCancel ? m_desc + " download cancelled."
                                         : wxString("All files are already downloaded to instrument."),
                       m_desc + " Download", wxOK | wxICON_INFORMATION);
        }
        return result;
    }
    if (!Dialogs().Run([&] { ShowConversionResult(model.GetEntityName()); }))
        return kCancel;
    // The state is set before the queue is released, so that the callbacks of the queued commands
    // find the job already downloading.
    m_state = kStateDownloading;
    m_command.Queue_UnLock();
    return kSuccess;
}

// Cancelling is possible only during the unpacking. The description has to be read before the
// model's own step, which takes the content version from it. Each failure ends the job here or in
// MetaData_Read, so a caller only passes the result on.
CBundle::EResult CBundle::ExtractBundle(const CLocalFilePtr& file, FileSystem::CTempFolder& folder,
                                        uint32_t* source, std::unique_ptr<CFileTree>* tree) {
    SetStatus("Verifying bundle...");
    m_owner.Feature_CancelEnable(this, true);
    wxString refusal;
    const EResult unzipped = UnZip(file, folder.GetDir(), refusal);
    m_owner.Feature_CancelEnable(this, false);
    if (unzipped == kCancel) {
        Reset();
        m_owner.Feature_CancelEnable(this, false);
        m_owner.Feature_OnCompleted(this);
        SetStatus("Bundle operation cancelled.");
        return kCancel;
    }
    if (unzipped != kSuccess) {
        const wxString text = "Unable to extract program bundle " + file->GetFullPath();
        OnError(text, text + "\n\n" + refusal);
        return kArchiveError;
    }
    // Cleared first because MetaData_Read sets it only after its checks have passed.
    m_contentVersion = kNone;
    if (!MetaData_Read(Joined(folder.GetDir(), kNameMetaFile), folder.GetDir(), tree, source,
                       &m_contentVersion))
        return kMetaError;
    Product::CProductBase* model = Product::Get();
    if (model->Archive_OnPostUnZip(Product::kArchiveBundle, FileSystem::CFolder(folder.GetDir()),
                                   m_contentVersion) != 0) {
        OnError("Archive Error", model->Archive_GetResultString());
        return kArchiveError;
    }
    return kSuccess;
}

CBundle::EResult CBundle::UnZip(const CLocalFilePtr& file, const wxString& folder, wxString& refusal) {
    Zip::CArchive archive(file->GetFullPath(), *this);
    uint32_t result = 0;
    {
        // The busy cursor lasts for this block only and is gone before any message about the
        // result appears.
        wxBusyCursor busy;
        if (!Dialogs().Run([&] { result = archive.UnZip(folder); }))
            return kCancel;
    }
    refusal = archive.GetErrorText();
    return static_cast<EResult>(ArchiveResult(result));
}

// Checks from the general to the specific: readable, known bundle version, same product. The
// outputs are filled along the way, so after a product mismatch source is already set while the
// content version and the tree are not. Each refusal is reported through OnError before false is
// returned.
bool CBundle::MetaData_Read(const wxString& path, const wxString& root, std::unique_ptr<CFileTree>* tree,
                            uint32_t* source, uint32_t* contentVersion) {
    CMetaIn meta(path);
    if (wxString why; !meta.Load(&why)) {
        OnError("Bunde Read Error",
                wxString::Format("An error occured loading program bundle meta data from \"%s\": %s.", path,
                                 why));
        return false;
    }
    // Versions 0 and 1 pass; 2 is the first one refused.
    if (meta.GetBundleVersion() >= 2) {
        OnError("Bunde Not Supported",
                wxString::Format("The bundle seems like it is created by a newer version of Vesk Sound "
                                 "Manager.\nThe bundle version (v%d) is not supported.\n\nPlease update Vesk "
                                 "Sound Manager, or try another program bundle.",
                                 static_cast<int>(meta.GetBundleVersion())));
        return false;
    }
    *source = meta.GetSrc();
    const Product::CProductBase* model = Product::Get();
    if (meta.GetProductId() != model->GetCaps().id) {
        // This product object serves only to name the other instrument in the message; an id that
        // yields none gives the general wording.
        const std::unique_ptr<Product::CProductBase> other = Product::CreateForReadOnly(meta.GetProductId());
        OnError("Bundle Not Supported",
                wxString::Format("The bundle was uploaded from a %s, downloading it into a %s is not "
                                 "supported.\n\nPlease try another bundle.",
                                 other ? other->GetName() : wxString("unknown Vesk instrument"),
                                 model->GetName()));
        return false;
    }
    *contentVersion = meta.GetContentVersion();
    // Kept in members because ShowConversionResult needs them only after the downloads have been
    // queued.
    m_converted = meta.GetIsConverted();
    m_conversionCount = meta.GetConversionCount();
    m_issueCount = meta.GetIssueCount();
    *tree = std::make_unique<CFileTree>(meta.TakeDeps(), FileSystem::CFolder(root));
    return true;
}

// The first file of the tree decides the partition, so an empty tree fails. All files of the bank
// are listed, whether or not the bundle contains them: bank 2 collects every file whose metadata
// says bank 2.
bool CBundle::BuildDeleteList(uint32_t bank, std::vector<SFileSpec>& list) {
    unsigned index = 0;
    if (m_tree->ConstBegin() == m_tree->ConstEnd() ||
        !CBundleUtil::ParseDirName(m_command, (*m_tree->ConstBegin())->GetRelPath(), &index))
        return false;
    for (const Protocol::FileTransfer::CFile& file : *m_command.GetPartitionConst(index))
        if (bank == 0xFFFFFFFE || file.GetMetaData().GetBank() == bank)
            list.push_back(file.GetSpec());
    return true;
}

// False means a refusal as well as an error. Download tells them apart by m_tree, which is gone
// once an error has ended the job.
bool CBundle::UserConfirmDelete(uint32_t bank, size_t deletes, size_t suggested) {
    unsigned index = 0;
    if (m_tree->ConstBegin() == m_tree->ConstEnd() ||
        !CBundleUtil::ParseDirName(m_command, (*m_tree->ConstBegin())->GetRelPath(), &index)) {
        OnError("Unable to get partition");
        return false;
    }
    const auto& props = m_command.GetPartitionConst(index)->GetProps();
    // The bank indexes props.banks below, so with four banks only 0 to 3 may pass.
    if (bank >= props.bankCount) {
        OnError("Meta data srcBank out of range");
        return false;
    }
    wxString text;
    if (deletes > 0) {
        text = wxString::Format("The entire contents of %s will be replaced",
                                props.banks[bank].GetBankName_UI());
        if (suggested > 0)
            text += " and ";
    }
    // Download calls this with at least one count above zero, so the text is never empty. With 12
    // deletes and 3 suggested it names the bank to be replaced, then " and 3 samples/pianos will
    // be deleted".
    if (suggested == 1)
        text += wxString::Format("%zu sample/piano will be deleted", suggested);
    else if (suggested >= 2)
        text += wxString::Format("%zu samples/pianos will be deleted", suggested);
    text += ".\n\nDo you wish to continue?";
    return MessageBox(text, m_desc + " Download", wxYES_NO | wxICON_QUESTION) == wxYES;
}

// Plans all files before queueing any, because planning may ask the user and can end early. The
// tree's transferred marks and the plan are shared by all bases, so a file used by several is
// queued once.
CBundle::EResult CBundle::EnqueueDownloads(uint32_t bank, CLocalFileCollection& files, bool onlyPrograms) {
    m_pendingTransfers = 0;
    m_repairRequests.clear();
    std::vector<CFile*> bases;
    m_tree->Traverse(CFileTree::kTraverse_BaseFiles, bases);
    bool sorted = true;
    // Added programs are put in the order of their stored addresses; when a bank is replaced they
    // keep the order of the tree.
    if (!m_replace && !Dialogs().Run([&] { sorted = Sort(bases); }))
        return kCancel;
    if (!sorted) {
        OnError(wxString(), wxString());
        return kFolderError;
    }
    std::vector<SDownload> plan;
    for (CFile* base : bases) {
        EResult result = kSuccess;
        if (!Dialogs().Run([&] { result = PlanDownloads(base, bank, plan, onlyPrograms); }))
            return kCancel;
        if (IsEndOfPlanning(result))
            return result;
    }
    if (bases.empty() || plan.empty())
        return kNoMoreFiles;
    // The sort must be stable. Programs added to one bank all carry the same target, for example
    // bank 2, location 0, and compare equal, so only stability preserves the order that Sort gave
    // them.
    std::stable_sort(plan.begin(), plan.end());
    for (const SDownload& step : plan) {
        // The deletion is queued ahead of the download of the same step, so the old file is gone
        // when the new one arrives.
        if (step.remove) {
            if (const ICommand::EResult result = m_command.DeleteAsync({step.existing});
                result != ICommand::kSuccess) {
                OnError("Unable to delete file: " + m_command.GetCommandErrorString(result),
                        m_command.GetDetailedErrorString());
                return kError;
            }
        }
        if (!step.download)
            continue;
        // Each file has its own target and therefore its own command, which takes a collection;
        // files gathers them all for the caller.
        CLocalFileCollection one;
        one.Add(step.file);
        files.Add(step.file);
        // Replacing was decided during planning and the old file is deleted by its own command, so
        // the download itself must never replace.
        if (const ICommand::EResult result = m_command.DownloadAsyncStrict(
                {step.target, step.multiBank ? 1u : 0u}, one, ICommand::kReplaceNever);
            result != ICommand::kSuccess) {
            OnError(wxString::Format("Unable to download %s: %s", step.file->GetFullPath(),
                                     m_command.GetCommandErrorString(result)),
                    m_command.GetDetailedErrorString());
            return kError;
        }
        // Steps that only delete are not counted, as OnDownloadCompleted counts down finished
        // downloads alone.
        ++m_pendingTransfers;
    }
    return kSuccess;
}

// Orders the files by the bank and entry in their own metadata. The partition is parsed from the
// first file and used for all, so the files must belong to one partition. The vector is rewritten
// only after every file has been read; a failure leaves it as it was.
bool CBundle::Sort(std::vector<CFile*>& files) {
    unsigned index = 0;
    if (files.empty())
        return true;
    if (!CBundleUtil::ParseDirName(m_command, files.front()->GetRelPath(), &index)) {
        OnError("Unable to parse path " + files.front()->GetRelPath());
        return false;
    }
    using Key = std::tuple<uint32_t, uint32_t, uint32_t>;
    std::vector<std::pair<Key, CFile*>> keyed;
    for (CFile* node : files) {
        const CLocalFilePtr local = CLocalFile::S_GetPtr(Joined(TempDir(), node->GetRelPath()));
        FileStream::EResult read = FileStream::EResult_Error;
        const FileStream::CMetaData& meta = local->GetMetaData(&read);
        if (read != FileStream::EResult_Success) {
            MessageBox(local->GetErrorStringLong(), "Download Error", wxOK | wxICON_ERROR);
            return false;
        }
        keyed.emplace_back(Key(index, meta.GetBank(), meta.GetEntry()), node);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Equal keys are now neighbours, and only the first in tree order survives. Bank and entry
    // pairs 1/5, 0/3, 1/5 become 0/3, 1/5.
    files.clear();
    for (size_t i = 0; i < keyed.size(); ++i)
        if (i == 0 || keyed[i].first != keyed[i - 1].first)
            files.push_back(keyed[i].second);
    return true;
}

// The walk passes over files already marked as transferred, so a sample shared by two programs is
// planned with the first and left out for the second.
CBundle::EResult CBundle::PlanDownloads(CFile* base, uint32_t bank, std::vector<SDownload>& plan,
                                        bool onlyPrograms) {
    EResult end = kSuccess;
    WalkUntransferred(base, [&](CFile* node) {
        const EResult result = PlanDownload(node, bank, plan);
        if (IsEndOfPlanning(result)) {
            end = result;
            return EVisit::kEnd;
        }
        // Dependencies are followed unless the file is missing or only programs are wanted; a file
        // that is up to date still has its own dependencies checked.
        return result == kUnknownError || onlyPrograms ? EVisit::kSkip : EVisit::kFollow;
    });
    return end;
}

CBundle::EResult CBundle::PlanDownload(CFile* node, uint32_t bank, std::vector<SDownload>& plan) {
    SDownload step;
    const EResult result = GetDownloadInfo(node->GetRelPath(), bank, step);
    if (IsEndOfPlanning(result))
        return result;
    if (result == kUnknownError) {
        SoundLibrary::CSoundLibrary& library = SoundLibrary::CSoundLibrary::S_Get();
        const wxFileName name(node->GetRelPath());
        const wxString location = library.GetFileUrlFromName(name.GetName());
        const uint32_t partition =
            SoundLibrary::CSoundLibrary::GetPartitionFromFileName(&m_command, name.GetFullName());
        // A missing file stays unmarked and may be met again through another program, but the set
        // holds its location only once. A name without a library location or a partition is left
        // out.
        if (!location.empty() && partition != kNone)
            m_repairRequests[partition].insert(location);
        return result;
    }
    // Marked even when up to date, so the user is not asked about the same file twice.
    node->SetTransferred(true);
    if (result == kSuccess)
        plan.push_back(step);
    else
        node->SetSpec(step.existing);
    return result;
}

// Compares the extracted file with its partition and turns the decision into a step. The chosen
// bank applies only to files in the partition of the base; other files keep an open bank and
// location.
CBundle::EResult CBundle::GetDownloadInfo(const wxString& relPath, uint32_t bank, SDownload& step) {
    unsigned index = 0;
    if (!CBundleUtil::ParseDirName(m_command, relPath, &index)) {
        OnError(wxString::Format("Unable to parse path %s", relPath));
        return kFolderError;
    }
    const CLocalFilePtr local = CLocalFile::S_GetPtr(Joined(TempDir(), relPath));
    Util::SDownloadActionResult decision;
    bool gone = false;
    const ICommand::EResult action = Util::GetDownloadAction(
        *m_command.GetPartitionConst(index), local, m_desc + " Download", ICommand::kReplaceAsk, decision,
        [this, &gone](const wxString& message, const wxString& title, long style) {
            // No answer is handed on as a cancel, and gone then forces kCancel whatever
            // GetDownloadAction returns.
            const std::optional<int> answer = MessageBox(message, title, style);
            gone = !answer;
            return answer.value_or(wxCANCEL);
        });
    if (gone || action == 3)
        return kCancel;
    if (action != 0 && action != 2) {
        OnError("Unable to open file: " + decision.comparison.text, m_command.GetDetailedErrorString());
        MessageBox(decision.comparison.text, "File Error", wxOK | wxICON_ERROR);
        return kError;
    }
    step.existing = decision.comparison.address;
    // Bit 1 asks for deletion and bit 2 for download, so 3 replaces the existing file, 2 only adds
    // and 0 leaves it alone.
    const uint32_t flags = decision.action;
    if (flags == 0)
        return kUpToDate;
    step.remove = (flags & 1) != 0;
    step.download = (flags & 2) != 0;
    if (step.download) {
        step.target = SFileSpec(index, kNone, kNone);
        // The limit excludes both special bank values. When adding, the caller's location holds
        // only while the wizard's bank is still the caller's: a target of bank 2, location 14
        // stays at 14, but a switch to bank 3 starts at 0. When replacing, the location stays
        // open.
        if (index == m_base.partition && bank <= 0xFFFFFFFD) {
            step.target.bank = bank;
            if (!m_replace)
                step.target.location = bank == m_base.bank && m_base.location != kNone ? m_base.location : 0;
        }
        step.multiBank =
            index == m_base.partition && Product::Get()->Bundle_IsMultiBankDownloadOk(m_contentVersion);
        step.file = local;
    }
    // Tested after the up-to-date case, so a file the archive lacks goes to the sound library only
    // when the instrument needs it.
    if (!FileSystem::Fix_DoesFileExist(local->GetFullPath()))
        return kUnknownError;
    return kSuccess;
}

// Records the address the file really received, since the planned target may have left bank or
// location open. The last completed download starts the work on the set lists, which needs these
// addresses.
void CBundle::OnDownloadCompleted(const wxString& path, const SFileSpec& spec) {
    m_downloaded.push_back(spec);
    if (CFile* node = m_tree->GetFile_Abs(path))
        node->SetSpec(spec);
    if (--m_pendingTransfers == 0)
        EnqueueSetDependencies();
}

void CBundle::EnqueueSetDependencies() {
    const bool nested = std::any_of(m_tree->ConstBegin(), m_tree->ConstEnd(), [](const auto& node) {
        return node->GetFileClass() == CFile::kFileClass_DepWithDeps;
    });
    // A false result means the error has already ended the job, so the state must not move on to
    // done.
    if (nested && Product::Get()->GetSetListInfo().setListMode == 1 && !EnqueueSetDependencies_Location())
        return;
    m_state = kStateDownloadDone;
}

// Sends each base file its dependencies again, using the addresses now stored in the nodes. It
// must therefore run after the last download; the first refused command ends the job.
bool CBundle::EnqueueSetDependencies_Location() {
    std::vector<CFile*> bases;
    m_tree->Traverse(CFileTree::kTraverse_BaseFiles, bases);
    for (const CFile* base : bases) {
        std::vector<SDepSpec> deps;
        for (const CFile* dep : base->GetDeps())
            deps.emplace_back(dep->GetSpec());
        if (m_command.SetDependencyAsync(base->GetSpec(), deps) != ICommand::kSuccess) {
            OnError(m_command.GetDetailedErrorString());
            return false;
        }
    }
    return true;
}

// Shows nothing unless the description marks the bundle as converted and the report was in the
// archive. The report lies in the job's temporary folder, so this has to run before the job is
// reset.
void CBundle::ShowConversionResult(const wxString& entity) {
    const wxString report = Joined(TempDir(), kReportFile);
    if (m_converted && FileSystem::Fix_DoesFileExist(report))
        programConverter::CreatePostConvertDialog(entity, report, m_conversionCount, m_issueCount);
}

} // namespace Quarn::FileManager::Feature
