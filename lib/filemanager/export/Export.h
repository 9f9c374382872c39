#pragma once

// The sound-list export: asks the instrument for fresh partition states and file lists,
// then writes one HTML table per user-visible partition into a folder the user picks,
// named after the model, the partition and today's date.

#include "lib/filemanager/feature/FeatureMakers.h"
#include "lib/filemanager/feature/FeatureRequests.h"

#include <wx/string.h>

#include <memory>

namespace Quarn::FileManager::Feature {

class CExport : public CFeatureBase, public IExport {
public:
    enum EState : uint32_t {
        kIdle = 0,
        kSynchronizing = 1,
        kWriting = 2,
        kSyncRefused = 3,
    };

    CExport(ICommandEx& command, IFeature& owner);

    bool IsExportable(uint32_t partition) const;
    void Export() override;
    EState GetState() const { return m_state; }

    // The file of a partition's sound list in the folder: the model's and the partition's
    // names and the date, made one safe file name; false when it would lie elsewhere.
    static bool GetExportPath(const wxString& folder, const wxString& model, const wxString& partition,
                              const wxString& date, wxString& path);

    void OnState(uint32_t, ICallback::EState, const wxString&) override {}
    using CFeatureBase::OnState;
    void OnCommandStarted(uint32_t, ECommand, const wxString&) override {}
    bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) override;
    void OnCommandCompleted(const SCmdInfo&) override {}
    void OnPartitionState(uint32_t, ICallback::EResult, const Protocol::FileTransfer::CPartInfo&,
                          const Protocol::FileTransfer::CFilePtrList&, const wxString&, bool) override {}
    void OnFileState(uint32_t, const Protocol::FileTransfer::CFile&) override {}
    void OnReady() override;
    void OnBusy() override {}
    void OnClose() override {}
    // The tables are written from the cached lists even after a failed synchronisation.
    void OnError(const wxString&) override {}

private:
    void DoExport();
    void SetStatus(const wxString& text);
    void SetProgress(double percent);

    EState m_state = kIdle;
    wxString m_folder;
};

// Fills the export slot of the feature table.
void RegisterExportFeature();

} // namespace Quarn::FileManager::Feature
