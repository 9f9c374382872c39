#pragma once

// The bank download feature: a folder of files dropped or chosen for a partition goes
// through the bank download dialog; the chosen files are added to a bank by the caller's
// ordinary download, or replace the whole contents of a bank (or of every bank, each file
// into the bank its header names) as one queued request.

#include "lib/filemanager/feature/FeatureMakers.h"
#include "lib/filemanager/feature/FeatureRequests.h"

namespace Quarn::FileManager::Feature {

class CBank : public CFeatureBase, public IBank {
public:
    CBank(ICommandEx& command, IFeature& owner) : CFeatureBase(command, owner) {}

    int Download(const CLocalFileCollection& files, const SFileSpec& target) override;
    // The bank of the last accepted dialog; all banks answer -1.
    uint32_t GetDestination() const override;
    const CLocalFileCollection& GetFileList() const override { return m_files; }

    void OnState(uint32_t, ICallback::EState, const wxString&) override {}
    using CFeatureBase::OnState;
    void OnCommandStarted(uint32_t, ECommand, const wxString&) override {}
    bool OnCommandProgress(uint32_t, ECommand, const SInfo&) override { return false; }
    void OnCommandCompleted(const SCmdInfo&) override {}
    void OnPartitionState(uint32_t, ICallback::EResult, const Protocol::FileTransfer::CPartInfo&,
                          const Protocol::FileTransfer::CFilePtrList&, const wxString&, bool) override {}
    void OnFileState(uint32_t, const Protocol::FileTransfer::CFile&) override {}
    void OnReady() override {}
    void OnBusy() override {}
    void OnClose() override {}
    void OnError(const wxString&) override {}

private:
    int32_t m_destination = -1;
    CLocalFileCollection m_files;
};

// Fills the bank slot of the feature table.
void RegisterBankFeature();

} // namespace Quarn::FileManager::Feature
