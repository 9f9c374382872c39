#pragma once

// A connection that reports a fixed list of partition names, as the file manager would
// after reading the instrument's partition list. It takes no commands.

#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"

#include <deque>
#include <vector>

namespace ProductTest {

class CConnection : public Quarn::FileManager::ICommandEx {
public:
    using CPartition = Quarn::FileManager::CPartition;
    using SFileSpec = Quarn::FileManager::SFileSpec;

    explicit CConnection(const std::vector<wxString>& names) {
        for (const wxString& name : names) {
            Quarn::Protocol::FileTransfer::CPartInfo info;
            info.props.name = name;
            m_partitions.emplace_back().SetInfo(info);
        }
    }

    uint32_t GetPartitionCnt() const override { return static_cast<uint32_t>(m_partitions.size()); }
    CPartition* GetPartition(uint32_t index) override { return &m_partitions.at(index); }
    const CPartition* GetPartitionConst(uint32_t index) const override { return &m_partitions.at(index); }

    EResult RegisterCallback(uint32_t, Quarn::FileManager::ICallback*) override { return kNotAllowed; }
    EResult DownloadAsyncEx(const SDownloadSpec&, const Quarn::FileManager::CLocalFileCollection&,
                            EReplace) override {
        return kNotAllowed;
    }
    EResult DownloadAsyncStrict(const SDownloadSpec&, const Quarn::FileManager::CLocalFileCollection&,
                                EReplace) override {
        return kNotAllowed;
    }
    EResult UploadAsync(const FileSpecs&, EFolderMode, const Quarn::FileSystem::CFolder&) override {
        return kNotAllowed;
    }
    EResult UploadStreamAsync(const SFileSpec&, Quarn::Stream::IOutput*) override { return kNotAllowed; }
    EResult DeleteAsync(const FileSpecs&) override { return kNotAllowed; }
    EResult SwapAsync(const FileSpecs&, const FileSpecs&) override { return kNotAllowed; }
    EResult MoveAsync(const FileSpecs&, const FileSpecs&) override { return kNotAllowed; }
    EResult CopyAsync(const FileSpecs&, const FileSpecs&) override { return kNotAllowed; }
    EResult SetFilePropsAsync(uint32_t, const FileSpecs&, const wxArrayString&,
                              const std::vector<uint32_t>&) override {
        return kNotAllowed;
    }
    EResult ConvertAsync(const FileSpecs&) override { return kNotAllowed; }
    EResult EraseDeletedBlocksAsync(uint32_t) override { return kNotAllowed; }
    EResult FormatAsync(uint32_t) override { return kNotAllowed; }
    EResult GetDependencyAsync(const FileSpecs&) override { return kNotAllowed; }
    EResult SetDependencyAsync(const SFileSpec&, const std::vector<Quarn::FileManager::SDepSpec>&) override {
        return kNotAllowed;
    }
    EResult GetPartitionStateAndFileListAsync(uint32_t) override { return kNotAllowed; }
    wxString GetCommandErrorString(EResult) const override { return wxString(); }
    EResult SetFocusAsync(const SFileSpec&) override { return kNotAllowed; }
    EResult GetFocusAsync(uint32_t) override { return kNotAllowed; }
    wxString GetDetailedErrorString() const override { return wxString(); }
    bool IsConnected() const override { return true; }
    wxString GetSubFolderName(EFolderMode, uint32_t, uint32_t) const override { return wxString(); }
    wxString GetWorkingDir() const override { return wxString(); }
    void SetWorkingDir(const wxString&) override {}
    EResult GetPartitionStatesAndFileListsAsync() override { return kNotAllowed; }
    bool IsCancelSupported(Quarn::FileManager::ICallback::ECommand) const override { return false; }
    bool Queue_IsLocked() const override { return false; }
    bool Queue_Lock() override { return false; }
    bool Queue_UnLock() override { return false; }
    bool Queue_Abort() override { return false; }
    bool PreDownload_IsExtsOk(uint32_t, const Quarn::FileManager::CLocalFileCollection&,
                              wxString*) const override {
        return false;
    }
    EResult DownloadBankAsync(const Quarn::FileManager::CLocalFileCollection&, uint32_t, uint32_t) override {
        return kNotAllowed;
    }

private:
    std::deque<CPartition> m_partitions;
};

} // namespace ProductTest
