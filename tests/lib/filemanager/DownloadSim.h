#pragma once

// The file manager on the simulated instrument for whole download and bank runs: the
// erase a download may need and the bank folders are the file manager's own, and
// uploads are written down instead of run.

#include "lib/foundation/filesystem/Folder.h"
#include "tests/lib/filemanager/FileManagerPeer.h"

#include <vector>

namespace FileManagerTest {

class CDownloadPeer : public CFileManagerPeer {
public:
    using CFileManagerPeer::CFileManagerPeer;

    void OnEraseStarted() override { CFileManager::OnEraseStarted(); }
    int OnEraseProgress(double percent, double rate) override {
        return CFileManager::OnEraseProgress(percent, rate);
    }
    void OnEraseCompleted(FTResult result, unsigned int toErase, unsigned int erased, double rate,
                          const wxString& text) override {
        CFileManager::OnEraseCompleted(result, toErase, erased, rate, text);
    }

    wxString GetSubFolderName(EFolderMode mode, uint32_t partition, uint32_t bank) const override {
        return CFileManager::GetSubFolderName(mode, partition, bank);
    }

    struct SUpload {
        FileSpecs files;
        EFolderMode mode;
        wxString folder;
    };
    EResult UploadAsync(const FileSpecs& files, EFolderMode mode,
                        const Quarn::FileSystem::CFolder& folder) override {
        uploads.push_back({files, mode, folder.GetFullPath()});
        return kSuccess;
    }
    std::vector<SUpload> uploads;
};

class DownloadSimTest : public FileManagerSimTest {
protected:
    void SetUp() override {
        FileManagerSimTest::SetUp();
        m_fm.reset();
        auto peer = std::make_unique<CDownloadPeer>(&m_sim.Port(), Quarn::FileManager::SConfig(), nullptr);
        m_peer = peer.get();
        m_fm = std::move(peer);
        m_fm->SetHook(&m_hook);
        m_fm->SetProtocolVersion(static_cast<int>(Model().protocols[Dufa::Port::kProtocolFileTransfer]));
    }

    CDownloadPeer* m_peer = nullptr;
};

} // namespace FileManagerTest
