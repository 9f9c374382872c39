#pragma once

// The instrument converts its own programs to its newer program format: the partitions are
// read afresh, every intact program older than its partition's format is queued for
// conversion on the instrument, and the run ends with a status text and the converted
// programs shown selected when they are few.

#include "lib/filemanager/feature/FeatureMakers.h"
#include "lib/filemanager/feature/FeatureRequests.h"

#include <wx/string.h>

#include <vector>

namespace Quarn::FileManager::Feature {

class CProgramConvert : public CFeatureBase, public IProgramConvert {
public:
    enum EState : int32_t {
        kIdle = 0,
        kSynchronizing = 1,
        kConverting = 2,
        kCompleted = 3,
        kCancelled = 4,
    };
    enum EStart : int {
        kStarted = 0,
        kBusy = 2,
        kNothingToDo = 3,
        kSyncRefused = 4,
    };

    CProgramConvert(ICommandEx& command, IFeature& owner) : CFeatureBase(command, owner) {}
    ~CProgramConvert() override { Reset(); }

    int Convert(const std::vector<uint32_t>& partitions) override;
    int32_t GetState() const { return m_state; }

    void OnState(uint32_t partition, ICallback::EState state, const wxString& text) override;
    using CFeatureBase::OnState;
    void OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) override;
    bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) override;
    void OnCommandCompleted(const SCmdInfo& info) override;
    void OnPartitionState(uint32_t, ICallback::EResult, const Protocol::FileTransfer::CPartInfo&,
                          const Protocol::FileTransfer::CFilePtrList&, const wxString&, bool) override {}
    void OnFileState(uint32_t, const Protocol::FileTransfer::CFile&) override {}
    void OnReady() override;
    void OnBusy() override {}
    void OnClose() override {}
    void OnError(const wxString& text) override { OnError(text, text); }

private:
    // The second step of a run, once the partitions have been read afresh.
    void Convert();
    void Reset();
    void OnDone(const wxString& text);
    void OnError(const wxString& message, const wxString& detail);
    void SetProgress(double percent);

    int32_t m_state = kIdle;
    uint32_t m_pending = 0;
    std::vector<SFileSpec> m_converted;
    std::vector<uint32_t> m_partitions;
};

// Fills the program-convert slot of the feature table.
void RegisterProgramConvertFeature();

} // namespace Quarn::FileManager::Feature
