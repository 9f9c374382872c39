/*
 * Stands between a view and its command interface and keeps a history of the traffic. With a
 * target, commands take real effect and its results come back; without one, each command returns
 * the value in answer and nothing else happens. Tests set answer beforehand and read calls
 * afterwards.
 */
#pragma once

// A command interface that writes down the commands a view issues, with their arguments,
// and passes them on to the file manager behind it (or answers a set result without one).

#include "lib/filemanager/base/Command.h"
#include "lib/foundation/filesystem/Folder.h"

#include <string>
#include <vector>

namespace FileManagerGuiTest {

using Dufa::Protocol::FileTransfer::SFileSpec;

class CCommandLog : public Quarn::FileManager::ICommand {
public:
    // The target is only pointed to, never deleted, and has to live as long as commands are
    // issued.
    explicit CCommandLog(ICommand* target = nullptr) : m_target(target) {}

    EResult RegisterCallback(uint32_t partition, Quarn::FileManager::ICallback* callback) override;
    EResult DownloadAsyncEx(const SDownloadSpec& dest, const Quarn::FileManager::CLocalFileCollection& files,
                            EReplace replace) override;
    EResult DownloadAsyncStrict(const SDownloadSpec& dest,
                                const Quarn::FileManager::CLocalFileCollection& files,
                                EReplace replace) override;
    EResult UploadAsync(const FileSpecs& files, EFolderMode mode,
                        const Quarn::FileSystem::CFolder& target) override;
    EResult UploadStreamAsync(const SFileSpec& file, Quarn::Stream::IOutput* stream) override;
    EResult DeleteAsync(const FileSpecs& files) override;
    EResult SwapAsync(const FileSpecs& first, const FileSpecs& second) override;
    EResult MoveAsync(const FileSpecs& from, const FileSpecs& to) override;
    EResult CopyAsync(const FileSpecs& from, const FileSpecs& to) override;
    EResult SetFilePropsAsync(uint32_t selector, const FileSpecs& files, const wxArrayString& names,
                              const std::vector<uint32_t>& categories) override;
    EResult ConvertAsync(const FileSpecs& files) override;
    EResult EraseDeletedBlocksAsync(uint32_t partition) override;
    EResult FormatAsync(uint32_t partition) override;
    EResult GetDependencyAsync(const FileSpecs& files) override;
    EResult SetDependencyAsync(const SFileSpec& file,
                               const std::vector<Quarn::FileManager::SDepSpec>& deps) override;
    EResult GetPartitionStateAndFileListAsync(uint32_t partition) override;
    wxString GetCommandErrorString(EResult result) const override;
    EResult SetFocusAsync(const SFileSpec& file) override;
    EResult GetFocusAsync(uint32_t partition) override;
    wxString GetDetailedErrorString() const override;

    // Public and static, so that expected lines can be built with the same formatting as the
    // logged ones.
    static std::string Specs(const FileSpecs& specs);

    // Lines are appended and never removed by the class itself. A test that looks at one step
    // alone has to clear the list first.
    std::vector<std::string> calls;
    // What the log answers without a file manager behind it.
    EResult answer = kSuccess;

private:
    EResult Log(const std::string& call, EResult forwarded);
    // The preset answer is used only when there is no target; otherwise the target's own result
    // wins. Being a template, it takes any lambda that accepts an ICommand reference.
    template <typename TCall> EResult Forward(TCall call) { return m_target ? call(*m_target) : answer; }

    ICommand* m_target;
};

} // namespace FileManagerGuiTest
