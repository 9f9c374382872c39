/*
 * Runs one conversion at a time as a state machine driven by callbacks. Convert with a partition
 * list starts an asynchronous read; the next OnReady calls the private Convert, which locks the
 * queue, fills it with outdated programs and unlocks it. OnCommandCompleted then only updates
 * m_state and the counters, and a later OnReady turns kCompleted or kCancelled into the final
 * report. OnDone and OnError both return the state to kIdle, in which command callbacks are
 * ignored.
 */
#include "lib/filemanager/programconvert/ProgramConvert.h"

#include "app/core/DialogService.h"
#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/product/Product.h"

#include <wx/msgdlg.h>

namespace Quarn::FileManager::Feature {

namespace {

constexpr size_t kMaxFocus = 20;

} // namespace

int CProgramConvert::Convert(const std::vector<uint32_t>& partitions) {
    if (partitions.empty())
        return kNothingToDo;
    if (m_state != kIdle)
        return kBusy;
    // Has to precede the stages and the partition list, because it resets the progress calculator
    // and clears m_partitions.
    Reset();
    m_progCalc->AddStage(CProgCalc::kWeightSmall);
    m_progCalc->AddStage(CProgCalc::kWeightMedium);
    m_partitions = partitions;
    const ICommand::EResult result = m_command.GetPartitionStatesAndFileListsAsync();
    if (result != ICommand::kSuccess) {
        m_state = kIdle;
        m_owner.Feature_SetStatusLabel(
            this, wxString::Format("Unable to synchronize: %s", m_command.GetCommandErrorString(result)));
        Reset();
        return kSyncRefused;
    }
    m_state = kSynchronizing;
    m_owner.Feature_OnStarted(this);
    m_owner.Feature_SetStatusLabel(this, "Synchronizing...");
    return kStarted;
}

void CProgramConvert::Convert() {
    if (m_state != kSynchronizing) {
        m_owner.Feature_SetStatusLabel(this, "Cannot start conversion.");
        return;
    }
    // Leaves the small synchronizing stage, so that queue percentages reported from here on count
    // towards the medium conversion stage.
    m_progCalc->IncStage();
    // The lock is held while the requests are collected, so a failure at a later partition can
    // still abort what earlier partitions queued.
    if (!m_command.Queue_Lock()) {
        m_command.Queue_Abort();
        OnError("Unable to lock queue.");
        return;
    }
    const Util::CDepWalker walker(m_command);
    int missing = 0;
    for (const uint32_t index : m_partitions) {
        const CPartition* partition = m_command.GetPartitionConst(index);
        const Product::SPartition* description = Product::Get()->GetPartition(index);
        if (!partition || !description)
            continue;
        const uint32_t version = description->programConvertVersion;
        std::vector<SFileSpec> files;
        for (auto it = partition->Begin(); it != partition->End(); ++it) {
            const CFile& file = *it->second;
            // Skips files with a nonzero status and those already at or above the target: with a
            // target of 5, version 4 is queued and version 5 is not.
            if (file.GetStatus() != 0 || file.GetMetaData().GetVersion() >= version)
                continue;
            files.push_back(file.GetSpec());
            std::vector<SDepSpec> existing, absent;
            walker.DoesDepsExist(file, existing, absent);
            // Counts programs, not dependencies: one program with three absent samples adds one.
            if (!absent.empty())
                ++missing;
        }
        if (files.empty())
            continue;
        // Accumulates over all partitions: two files from the first and three from the second
        // leave m_pending at 5, the number of successes needed for completion.
        m_pending += static_cast<uint32_t>(files.size());
        if (m_command.ConvertAsync(files) != ICommand::kSuccess) {
            m_command.Queue_Abort();
            OnError("Unable to convert file.", m_command.GetDetailedErrorString());
            return;
        }
    }
    // Asked once for all partitions, after their requests are queued but before the unlock, so
    // that a refusal can still abort the queue.
    if (missing != 0) {
        const std::optional<int> answer = Dialogs().MessageBox(
            wxString::Format(
                "%d of the programs to be converted cannot find their used pianos / samples. Since the old "
                "programs are based on location, this means that the piano / sample locations are "
                "empty.\n\nYou "
                "will have to relink the programs manually after the conversion by using the \"Relink\" "
                "command "
                "on the toolbar or menu.\n\nDo you wish to proceed with the conversion?",
                missing),
            wxString(), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        if (!answer)
            return;
        if (*answer != wxYES) {
            m_command.Queue_Abort();
            OnDone("Conversion cancelled.");
            return;
        }
    }
    // Set before the unlock: if a completion arrived during that call, assigning kConverting
    // afterwards would overwrite the kCompleted it had set.
    m_state = kConverting;
    if (!m_command.Queue_UnLock()) {
        m_command.Queue_Abort();
        OnError("Unable to unlock queue.");
        return;
    }
    // With nothing queued no request reports back, so the run ends here.
    if (m_pending == 0)
        OnDone("Conversion completed sucessfully.");
}

void CProgramConvert::Reset() {
    m_state = kIdle;
    m_pending = 0;
    m_converted.clear();
    m_partitions.clear();
    m_progCalc->Reset();
}

// Does nothing in kIdle and kConverting, so a ready signal in the middle of the conversion does
// not end the run.
void CProgramConvert::OnReady() {
    if (m_state == kCompleted)
        OnDone("Conversion completed sucessfully.");
    else if (m_state == kCancelled)
        OnDone("Conversion cancelled.");
    else if (m_state == kSynchronizing)
        Convert();
}

void CProgramConvert::OnState(uint32_t, ICallback::EState state, const wxString& text) {
    // The idle check keeps a disconnect outside a run from raising a conversion error.
    if ((state == kStateDisconnected || state == kStateError) && m_state != kIdle)
        OnError(text);
}

void CProgramConvert::OnCommandStarted(uint32_t, ECommand command, const wxString&) {
    if (command != kCmdConvert || m_state == kIdle)
        return;
    m_owner.Feature_SetStatusLabel(this, "Converting...");
    m_owner.Feature_CancelEnable(this, m_command.IsCancelSupported(kCmdConvert));
}

bool CProgramConvert::OnCommandProgress(uint32_t, ECommand, const SInfo& info) {
    if (m_state == kIdle)
        return false;
    SInfo total;
    // Maps the percentage of the current stage onto the whole run, so the owner sees one progress
    // value across both stages.
    total.percentQueue = m_progCalc->GetTotalProgress(info.percentQueue);
    return m_owner.Feature_SetProgress(this, total);
}

void CProgramConvert::OnCommandCompleted(const SCmdInfo& info) {
    if (m_state == kIdle || info.command != kCmdConvert)
        return;
    if (info.result == ICallback::kCancelled) {
        m_state = kCancelled;
    } else if (info.result == kSuccess) {
        m_converted.push_back(info.spec);
        if (m_pending > 0)
            --m_pending;
        // The last success only marks the run as complete; OnReady does the reporting. With
        // m_pending at 2, the first success leaves 1 and the second sets kCompleted.
        if (m_pending == 0)
            m_state = kCompleted;
    }
}

void CProgramConvert::SetProgress(double percent) {
    SInfo info;
    info.percentQueue = percent;
    m_owner.Feature_SetProgress(this, info);
}

void CProgramConvert::OnDone(const wxString& text) {
    // Focus is set for 1 to 19 converted files and left alone from 20 on. It must happen before
    // Reset, which empties m_converted. A cancelled run also focuses the files it had finished.
    if (!m_converted.empty() && m_converted.size() < kMaxFocus)
        m_owner.Feature_SetFocus(this, m_converted);
    Reset();
    // Goes straight to the owner, bypassing the calculator that Reset has just cleared.
    SetProgress(100.0);
    m_owner.Feature_SetStatusLabel(this, text);
    m_owner.Feature_CancelEnable(this, false);
    m_owner.Feature_OnCompleted(this);
}

void CProgramConvert::OnError(const wxString& message, const wxString& detail) {
    // The run is already idle when the owner is told and the error dialog opens, so a further
    // error state arriving meanwhile is ignored by OnState.
    Reset();
    m_owner.Feature_CancelEnable(this, false);
    m_owner.Feature_OnCompleted(this);
    m_owner.Feature_SetStatusLabel(this, message);
    ShowErrorDialog(detail, "Conversion Failed");
}

// Index 5 matches bit 32, which is 1 shifted left by 5. Calling this again just stores an
// equivalent maker in the same slot.
void RegisterProgramConvertFeature() {
    // The slot of feature bit 32.
    FeatureMakers()[5] = [](const SFeatureArgs& args) -> std::unique_ptr<CFeatureBase> {
        return std::make_unique<CProgramConvert>(args.command, args.owner);
    };
}

} // namespace Quarn::FileManager::Feature
