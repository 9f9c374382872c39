#include "lib/filemanager/replace/Replace.h"

#include "app/core/DialogService.h"
#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/UtilCompare.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/replace/DlgDepSelect.h"
#include "lib/filemanager/replace/DlgReplace.h"
#include "lib/product/Product.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace Quarn::FileManager::Feature {

namespace {

using Dufa::Protocol::FileTransfer::kNone;

// The name as the instrument's C library reads it, cut to fit its field.
void SetDepName(SDepSpec& dep, const wxString& name) {
    const wxCharBuffer text = name.mb_str(wxConvLibc);
    Dufa::Protocol::FileTransfer::SetName(dep.name, text.data() ? text.data() : "");
}

const Product::SPartition& Description(uint32_t partition) {
    return *Product::Get()->GetPartition(partition);
}

} // namespace

const char* const CReplace::kReplace = "Substitute";
const char* const CReplace::kRelink = "Relink";

CReplace::CReplace(ICommandEx& command, IFeature& owner) : CFeatureBase(command, owner) {
    for (uint32_t i = 0; i < m_command.GetPartitionCnt(); ++i)
        if (IsRegisterable(i))
            m_command.RegisterCallback(i, this);
}

bool CReplace::IsRegisterable(uint32_t partition) const {
    return !Description(partition).isHidden;
}

void CReplace::Replace(const SFileSpec& file) {
    if (Description(file.partition).isReferenced)
        Private_Replace(file, CLocalFile::S_GetPtr(wxString()), kModeSubstitute);
}

void CReplace::Replace(const SFileSpec& file, const CLocalFilePtr& local) {
    Private_Replace(file, local, kModeSubstitute);
}

void CReplace::Relink(const SFileSpec& file) {
    const Product::SPartition& description = Description(file.partition);
    if (description.isReferenced) {
        Private_Replace(file, CLocalFile::S_GetPtr(wxString()), kModeRelink);
        return;
    }
    uint32_t slot = 0;
    if (description.GetDepInfo().count >= 2) {
        CDlgDepSelect dialog(m_command, file);
        if (Dialogs().ShowModal(dialog) != wxID_OK)
            return;
        const int index = dialog.GetDepIndex();
        if (index < 0)
            return;
        slot = static_cast<uint32_t>(index);
    }
    RelinkDep({file}, slot);
}

bool CReplace::GetName(const SFileSpec& spec, wxString& name) {
    CPartition* partition = m_command.GetPartition(spec.partition);
    CFile* file = nullptr;
    if (!partition || partition->GetFile(spec, &file) != 0 || !file)
        return false;
    name = file->GetMetaData().GetName();
    return true;
}

void CReplace::AbortWithError() {
    m_command.Queue_Abort();
    OnError(m_command.GetDetailedErrorString());
}

void CReplace::Private_Replace(const SFileSpec& sound, const CLocalFilePtr& file, EMode mode) {
    if (m_state != kIdle) {
        m_owner.Feature_SetStatusLabel(this,
                                       wxString::Format("Unable to %s: Instrument seems busy.", m_name));
        return;
    }
    m_name = mode == kModeRelink ? kRelink : kReplace;
    m_focus.clear();
    SReplace plan;
    if (BuildReplaceOperation(mode, sound, file, plan) != 0)
        return;
    if (plan.file->DoesExist())
        m_command.SetWorkingDir(wxFileName(plan.file->GetFullPath()).GetPath());
    std::vector<SFileSpec> users;
    if (Util::CDepWalker(m_command).GetReferences(sound, users) != Util::CDepWalker::kOk) {
        m_owner.Feature_SetStatusLabel(
            this, wxString::Format("%s failed: Unable to get references to this sound.", m_name));
        return;
    }
    if (!m_command.Queue_Lock()) {
        OnError(m_command.GetDetailedErrorString());
        return;
    }
    if (plan.download) {
        if (plan.remove && m_command.DeleteAsync(plan.removeList) != ICommand::kSuccess)
            return AbortWithError();
        ICommandEx::SDownloadSpec dest;
        dest.spec = SFileSpec(plan.partition, sound.bank, sound.location);
        const CPartition* target = m_command.GetPartitionConst(plan.partition);
        if (target && target->HasDedicatedBanks()) {
            FileStream::EResult result = FileStream::EResult();
            const FileStream::CMetaData& metadata = plan.file->GetMetaData(&result);
            if (result != FileStream::EResult()) {
                m_command.Queue_Abort();
                OnError(plan.file->GetErrorStringLong());
                return;
            }
            if (metadata.GetBank() != sound.bank) {
                dest.spec.bank = kNone;
                dest.spec.location = kNone;
            }
        }
        CLocalFileCollection files;
        files.Add(plan.file);
        if (m_command.DownloadAsyncStrict(dest, files, ICommandEx::kReplaceNever) != ICommand::kSuccess)
            return AbortWithError();
    }
    m_pendingRelinks = 0;
    for (const SFileSpec& user : users) {
        CPartition* partition = m_command.GetPartition(user.partition);
        CFile* file = nullptr;
        if (!partition || partition->GetFile(user, &file) != 0 || !file)
            return AbortWithError();
        std::vector<SDepSpec> deps = file->GetDeps();
        for (SDepSpec& dep : deps)
            if (wxString(dep.name, wxConvLibc) == plan.oldName) {
                dep.partition = plan.partition;
                SetDepName(dep, plan.newName);
            }
        if (m_command.SetDependencyAsync(user, deps) != ICommand::kSuccess)
            return AbortWithError();
        ++m_pendingRelinks;
    }
    if (!plan.download && m_pendingRelinks <= 0) {
        m_owner.Feature_SetStatusLabel(this, wxString::Format("%s: Nothing to be done.", m_name));
        m_command.Queue_Abort();
        return;
    }
    m_command.Queue_UnLock();
    m_state = kStarted;
    m_owner.Feature_OnStarted(this);
}

int CReplace::BuildReplaceOperation(EMode mode, const SFileSpec& sound, const CLocalFilePtr& file,
                                    SReplace& plan) {
    plan.partition = sound.partition;
    if (!GetName(sound, plan.oldName)) {
        m_owner.Feature_SetStatusLabel(
            this, wxString::Format("%s failed: Unable to get source file information", m_name));
        return 1;
    }
    if (!file->GetFullPath().empty()) {
        plan.newName = file->GetName();
        plan.file = file;
    } else {
        m_state = kDialog;
        CDlgReplace dialog(m_command, sound.partition,
                           mode == kModeSubstitute ? CDlgReplace::kModeSubstitute : CDlgReplace::kModeRelink,
                           plan.oldName, wxString());
        m_dialog = &dialog;
        if (mode == kModeRelink)
            EnableMultiDependencyHack(dialog);
        const std::optional<int> answer = Dialogs().ShowModal(dialog);
        if (!answer)
            return 1;
        m_dialog = nullptr;
        m_state = kIdle;
        if (*answer != wxID_OK)
            return 1;
        CDlgReplace::SReplacement replacement;
        dialog.GetReplacement(replacement);
        plan.partition = replacement.spec.partition;
        if (!replacement.fromInstrument) {
            plan.newName = replacement.file->GetName();
            plan.file = replacement.file;
        } else {
            plan.download = false;
            if (!GetName(replacement.spec, plan.newName)) {
                OnError(m_command.GetDetailedErrorString());
                return 2;
            }
        }
    }
    if (mode == kModeRelink)
        return 0;
    SFileSpec existing;
    if (CheckIfReplacementFileExists(plan.file, plan.partition, plan.download, plan.remove, existing))
        return 1;
    if (plan.remove && !(existing == sound))
        plan.removeList.push_back(existing);
    plan.remove = true;
    plan.removeList.push_back(sound);
    return 0;
}

bool CReplace::CheckIfReplacementFileExists(const CLocalFilePtr& file, uint32_t partition, bool& download,
                                            bool& replaceExisting, SFileSpec& existing) {
    download = true;
    replaceExisting = false;
    const CPartition* instrument = m_command.GetPartitionConst(partition);
    Util::SCmpFileResult comparison;
    if (!instrument)
        return false;
    Util::CmpFile(*instrument, file, comparison);
    if (!(comparison.flags & Util::SCmpFileResult::kExists))
        return false;
    const Product::SPartition& description = Description(partition);
    const wxString entity = description.GetEntityName();
    if (comparison.flags & Util::SCmpFileResult::kDiffers) {
        const std::optional<int> answer = Dialogs().MessageBox(
            wxString::Format(
                "The %s \"%s\" does already exist in instrument. The %s you are downloading is %s than "
                "the one in the instrument.\n\nDo you wish to replace this %s?",
                entity, file->GetName(), entity,
                (comparison.flags & Util::SCmpFileResult::kLocalOlder) ? "older" : "newer", entity),
            kReplace, wxYES_NO | wxCANCEL | wxICON_QUESTION);
        if (answer == wxYES) {
            replaceExisting = true;
            existing = comparison.address;
            return false;
        }
        if (answer == wxNO) {
            download = false;
            return false;
        }
        return true;
    }
    download = false;
    std::vector<SFileSpec> users;
    Util::CDepWalker(m_command).GetReferences(comparison.address, users);
    const std::optional<int> answer = Dialogs().MessageBox(
        wxString::Format(
            "The substitute %s \"%s\" does already exist in instrument and will not be downloaded. It "
            "is currently used by %zu %ss.\n\nIf you proceed a Relink operation to this %s will be "
            "performed instead of a Substitute (nothing will be deleted).\n\nDo you wish to continue?",
            entity, file->GetName(), users.size(), description.GetEntityName_Reference(), entity),
        kReplace, wxYES_NO | wxICON_QUESTION);
    return answer != wxYES;
}

std::vector<unsigned> CReplace::PartitionsNamed(const std::vector<wxString>& names) const {
    std::vector<unsigned> partitions;
    for (const wxString& name : names)
        for (uint32_t i = 0; i < m_command.GetPartitionCnt(); ++i) {
            const CPartition* partition = m_command.GetPartitionConst(i);
            if (partition && partition->GetName() == name) {
                partitions.push_back(i);
                break;
            }
        }
    return partitions;
}

void CReplace::EnableMultiDependencyHack(CDlgReplace& dialog) const {
    if (Product::Get()->GetName() != "Vesk Fenwy 4")
        return;
    const Product::SPartition* program = Product::Get()->GetPartitionByName("Program");
    if (!program || program->GetDepInfo().count == 0)
        return;
    const std::vector<unsigned> partitions = PartitionsNamed(program->GetDepInfo().entries[0].alternatives);
    if (!partitions.empty())
        dialog.EnableMultiPartition(partitions);
}

void CReplace::RelinkDep(const std::vector<SFileSpec>& files, uint32_t slot) {
    // A refused relink leaves the name of the job that is running.
    if (m_state != kIdle) {
        m_owner.Feature_SetStatusLabel(this, "Unable to relink: Instrument seems busy.");
        return;
    }
    m_name = kRelink;
    m_focus.clear();
    // Every file of the list is looked up and its slot count checked before anything is
    // asked or queued, so that a file with fewer slots is never written past its end.
    for (const SFileSpec& spec : files) {
        const CPartition* partition = m_command.GetPartitionConst(spec.partition);
        CFile* file = nullptr;
        if (!partition || partition->GetFile(spec, &file) != 0 || !file) {
            m_owner.Feature_SetStatusLabel(this, "Unable to relink: Cannot find source file.");
            return;
        }
        if (slot >= file->GetDeps().size()) {
            m_owner.Feature_SetStatusLabel(this, "Unable to relink: Incorrect dep index.");
            return;
        }
    }
    if (files.empty()) {
        m_owner.Feature_SetStatusLabel(this, "Unable to relink: Cannot find source file.");
        return;
    }
    CFile* first = nullptr;
    m_command.GetPartitionConst(files[0].partition)->GetFile(files[0], &first);
    const SDepSpec chosen = first->GetDeps()[slot];
    const CPartition* usedPartition = Util::GetCachedPartition(m_command, chosen.partition);
    const Product::SPartition* usedDescription = chosen.partition < m_command.GetPartitionCnt()
                                                     ? Product::Get()->GetPartition(chosen.partition)
                                                     : nullptr;
    const Util::CDepSpec dep(m_command, chosen, usedPartition ? usedPartition->GetName() : wxString(),
                             usedDescription ? usedDescription->GetEntityName() : wxString());
    SFileSpec target;
    {
        m_state = kDialog;
        CDlgReplace dialog(m_command, chosen.partition, CDlgReplace::kModeRelinkDep, dep.GetName(),
                           Description(files[0].partition).GetEntityName());
        m_dialog = &dialog;
        const Product::CDepInfo& depInfo = Description(files[0].partition).GetDepInfo();
        if (slot < depInfo.count && !depInfo.entries[slot].alternatives.empty())
            dialog.EnableMultiPartition(PartitionsNamed(depInfo.entries[slot].alternatives));
        const std::optional<int> answer = Dialogs().ShowModal(dialog);
        if (!answer)
            return;
        m_dialog = nullptr;
        m_state = kIdle;
        if (*answer != wxID_OK)
            return;
        CDlgReplace::SReplacement replacement;
        dialog.GetReplacement(replacement);
        target = replacement.spec;
    }
    if (!m_command.Queue_Lock()) {
        OnError(m_command.GetDetailedErrorString());
        return;
    }
    m_state = kRelinking;
    const CPartition* targetPartition = m_command.GetPartitionConst(target.partition);
    CFile* targetFile = nullptr;
    if (!targetPartition || targetPartition->GetFile(target, &targetFile) != 0 || !targetFile)
        return AbortWithError();
    const wxString targetName = targetFile->GetMetaData().GetName();
    m_pendingRelinks = static_cast<int>(files.size());
    for (const SFileSpec& spec : files) {
        const CPartition* partition = m_command.GetPartitionConst(spec.partition);
        CFile* file = nullptr;
        if (!partition || partition->GetFile(spec, &file) != 0 || !file) {
            m_command.Queue_Abort();
            m_state = kIdle;
            m_owner.Feature_SetStatusLabel(this, "Unable to relink: Cannot find source file.");
            return;
        }
        std::vector<SDepSpec> deps = file->GetDeps();
        for (SDepSpec& each : deps) {
            // A slot not in use keeps its state: only a used slot whose file is gone is missing.
            if (!Util::CDepSpec(m_command, each, wxString(), wxString()).IsInUse())
                continue;
            const CPartition* own = Util::GetCachedPartition(m_command, each.partition);
            CFile* found = nullptr;
            if (!own || own->GetFile(wxString(each.name, wxConvLibc), &found, CPartition::kCaseExact) != 0)
                each.status = 1;
        }
        SDepSpec& edited = deps[slot];
        edited.partition = target.partition;
        if (edited.kind == SDepSpec::kByAddress) {
            edited.bank = target.bank;
            edited.location = target.location;
        } else {
            SetDepName(edited, targetName);
        }
        edited.status = 0;
        if (m_command.SetDependencyAsync(spec, deps) != ICommand::kSuccess)
            return AbortWithError();
    }
    m_command.Queue_UnLock();
    m_owner.Feature_OnStarted(this);
}

void CReplace::OnState(uint32_t, ICallback::EState state, const wxString& text) {
    if (m_state == kIdle)
        return;
    if (m_state == kDialog && state == kStateDisconnected && m_dialog)
        m_dialog->EndModal(wxID_CANCEL);
    if (state == kStateError)
        OnError(text);
}

void CReplace::OnCommandStarted(uint32_t, ECommand command, const wxString& text) {
    if (m_state == kIdle)
        return;
    m_owner.Feature_SetStatusLabel(this, text);
    m_owner.Feature_CancelEnable(this, m_command.IsCancelSupported(command));
}

bool CReplace::OnCommandProgress(uint32_t, ECommand, const SInfo& info) {
    if (m_state == kIdle)
        return false;
    return m_owner.Feature_SetProgress(this, info);
}

void CReplace::OnCommandCompleted(const SCmdInfo& info) {
    if (m_state == kIdle || m_state == kDialog)
        return;
    const bool relevant =
        (m_state == kStarted && info.command == kCmdDelete) ||
        (m_state == kDeleted && (info.command == kCmdDownload || info.command == kCmdClean)) ||
        (m_state == kRelinking && info.command == kCmdSetDependency);
    if (!relevant)
        return;
    if (info.result == kSuccess) {
        if (info.command == kCmdDelete) {
            m_state = kDeleted;
        } else if (info.command == kCmdDownload) {
            m_focus.push_back(info.spec);
            m_state = kRelinking;
        } else if (info.command == kCmdSetDependency) {
            m_pendingRelinks = std::max(0, m_pendingRelinks - 1);
            if (m_pendingRelinks == 0)
                m_state = kIdle;
        }
    } else if (info.result == kCancelled && info.command != kCmdDelete) {
        OnCancel(info.message);
    } else {
        OnError(info.message);
    }
}

void CReplace::OnReady() {
    if (!m_focus.empty()) {
        m_owner.Feature_SetFocus(this, m_focus);
        m_focus.clear();
    }
    m_state = kIdle;
    m_owner.Feature_OnCompleted(this);
    SInfo done;
    done.percentQueue = 100;
    m_owner.Feature_SetProgress(this, done);
    m_owner.Feature_SetStatusLabel(this, wxString::Format("%s completed successfully.", m_name));
}

void CReplace::OnBusy() {
    m_owner.Feature_OnCompleted(this);
}

void CReplace::OnClose() {
    m_state = kIdle;
    m_owner.Feature_OnCompleted(this);
}

void CReplace::OnError(const wxString& text) {
    OnError(wxString::Format("%s failed: %s", m_name, text), wxString::Format("%s Failed", m_name));
}

void CReplace::OnCancel(const wxString& text) {
    OnError(wxString::Format("%s not completed: %s", m_name, text),
            wxString::Format("%s Not Completed", m_name));
}

void CReplace::OnError(const wxString& message, const wxString& caption) {
    if (m_state != kIdle)
        m_owner.Feature_OnCompleted(this);
    m_state = kIdle;
    m_owner.Feature_SetStatusLabel(this, message);
    ShowErrorDialog(message, caption);
}

void RegisterReplaceFeature() {
    // The slot of feature bit 8.
    FeatureMakers()[3] = [](const SFeatureArgs& args) -> std::unique_ptr<CFeatureBase> {
        return std::make_unique<CReplace>(args.command, args.owner);
    };
}

} // namespace Quarn::FileManager::Feature
