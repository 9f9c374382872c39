#pragma once

// A feature that hears every file-manager event and report and does nothing with them:
// the base of test features that answer only the requests of their slot.

#include "lib/filemanager/feature/FeatureMakers.h"

namespace ProtocolManagerTest {

class CQuietFeature : public Quarn::FileManager::Feature::CFeatureBase {
public:
    explicit CQuietFeature(const Quarn::FileManager::Feature::SFeatureArgs& args)
        : CFeatureBase(args.command, args.owner) {}

    void OnState(uint32_t, EState, const wxString&) override {}
    using CFeatureBase::OnState;
    void OnCommandStarted(uint32_t, ECommand, const wxString&) override {}
    bool OnCommandProgress(uint32_t, ECommand, const SInfo&) override { return false; }
    void OnCommandCompleted(const SCmdInfo&) override {}
    void OnPartitionState(uint32_t, EResult, const Quarn::Protocol::FileTransfer::CPartInfo&,
                          const Quarn::Protocol::FileTransfer::CFilePtrList&, const wxString&,
                          bool) override {}
    void OnFileState(uint32_t, const Quarn::Protocol::FileTransfer::CFile&) override {}
    void OnReady() override {}
    void OnBusy() override {}
    void OnClose() override {}
    void OnError(const wxString&) override {}
};

} // namespace ProtocolManagerTest
