/*
 * Binds a file-manager operation and its arguments into a callable when the entry is made and runs
 * it when the queue reaches the entry. The shared Execute turns the outcome into 0 for an accepted
 * command or 1 with the error record filled, and WasSynchronous then tells whether there is
 * anything left to wait for. Because time passes between construction and execution, the lambdas
 * capture their arguments by value. The file manager itself is held as a raw pointer and has to
 * outlive the entries.
 */
#pragma once

// The file-manager commands as queue entries. Each calls one operation of the file
// manager's command interface with the arguments it carries; the command then runs
// inside the file manager and the entry waits for the file manager to become ready.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/foundation/filesystem/Folder.h"
#include "lib/protocolmanager/FTNotifications.h"

#include <functional>

namespace Quarn::ProtocolManager {

// What a refused command leaves in the error record: the message format (its %s takes
// the file manager's text for the result), the dialog title and whether the dialog body
// is the file manager's detailed error.
struct SFailureTexts {
    // Must contain exactly one string placeholder, since Execute formats it with a single
    // argument. The pointer is stored as it is, so the text must live as long as the entry; string
    // literals do.
    const char* message;
    const char* title;
    // When false, Execute leaves the body text of the error record untouched.
    bool detail;
};

// The subclasses differ only in the callable, the failure texts, the partition and, for some, the
// answers of IsDownload or WasSynchronous; the handling of results stays in one place.
class CFTReqBase : public CFTBaseQueueEntry {
public:
    using FileSpecs = FileManager::ICommand::FileSpecs;
    using SFileSpec = FileManager::SFileSpec;
    using FCall = std::function<FileManager::ICommand::EResult(FileManager::ICommandEx&)>;

    // The callable is only stored here, not run, so it may refer to members of a subclass that are
    // not yet initialised at this point.
    CFTReqBase(FileManager::ICommandEx* fileManager, uint32_t partition, const SFailureTexts& texts,
               FCall call)
        : CFTBaseQueueEntry(partition), m_fileManager(fileManager), m_texts(texts), m_call(std::move(call)) {}
    // Keeps the command's result for GetResult and returns 0 only for kSuccess. Any other result
    // counts as a refusal and returns 1, so a callable with a second good outcome has to translate
    // it first.
    int32_t Execute() final;
    // Finished at once when it left the file manager idle.
    bool WasSynchronous() const override;

protected:
    // Used again after Execute by WasSynchronous, which asks whether the manager is ready. An
    // implementation of the interface that is not a CFileManager counts as still busy, so the
    // entry waits.
    FileManager::ICommandEx* m_fileManager;

private:
    SFailureTexts m_texts;
    FCall m_call;
};

// The lambda captures the concrete manager and ignores its parameter, because the start-up call is
// made on CFileManager and not through the command interface. Both refer to the same object.
class CFTReqPartList : public CFTReqBase {
public:
    explicit CFTReqPartList(FileManager::CFileManager* fm)
        : CFTReqBase(fm, kNoPartition, {"GetPartitionList failed: %s", "File Listing Failed", true},
                     [fm](FileManager::ICommandEx&) { return fm->Init_GetPartitionListAsync(); }) {}
};

// Done at once (result 20) on an instrument too old to be asked: the version 0 has then
// been reported from inside Execute.
class CFTQryContentVersion : public CFTReqBase {
public:
    // The lambda captures this in order to set m_synchronous, so the entry must stay at its
    // address: a copy would still write to the original.
    explicit CFTQryContentVersion(FileManager::CFileManager* fm)
        : CFTReqBase(fm, kNoPartition, {"GetContentVersion failed: %s", "Get Content Version Failed", true},
                     [this, fm](FileManager::ICommandEx&) {
                         const FileManager::ICommand::EResult result = fm->Init_GetContentVersionAsync();
                         // Remembered before the result is translated, because the translation
                         // loses the difference between done and merely started.
                         m_synchronous = result == FileManager::ICommand::kDoneAtOnce;
                         // Execute would treat kDoneAtOnce as a refusal. With result 20 the flag
                         // becomes true, kSuccess is returned, Execute answers 0 and the queue
                         // need not wait; other results pass through unchanged.
                         return m_synchronous ? FileManager::ICommand::kSuccess : result;
                     }) {}
    // Answers from the recorded result instead of testing whether the file manager is idle.
    bool WasSynchronous() const override { return m_synchronous; }

private:
    // Stays false until Execute has run, and is set afresh by each run.
    bool m_synchronous = false;
};

// Switches the instrument's invalidation notices on (start-up) or off (shutdown).
class CFTReqInvalidateEnable : public CFTReqBase {
public:
    CFTReqInvalidateEnable(FileManager::CFileManager* fm, bool on)
        : CFTReqBase(fm, kNoPartition, {"InvalidateEnable failed: %s", "", false},
                     [fm, on](FileManager::ICommandEx&) {
                         // Both directions share one entry type and one failure message; the flag
                         // is captured, so the choice is fixed when the entry is made.
                         return on ? fm->Init_InvalidateEnableAsync() : fm->Shutdown_InvalidateDisableAsync();
                     }) {}
};

class CFTReqInvalidate : public CFTReqBase {
public:
    // The partition goes both to the base, for GetPartition, and into the lambda, for the call.
    CFTReqInvalidate(FileManager::CFileManager* fm, uint32_t partition)
        : CFTReqBase(fm, partition, {"InvalidatePartition failed: %s", "", false},
                     [fm, partition](FileManager::ICommandEx&) { return fm->InvalidateAsync(partition); }) {}
};

// The files must not be empty; the partition is that of the first.
class CFTReqInvalidateFile : public CFTReqBase {
public:
    // The first element is read while the entry is being constructed, so the check for an empty
    // list belongs before the construction. With files in partitions 3 and 5, GetPartition answers
    // 3, yet the whole list is passed on.
    CFTReqInvalidateFile(FileManager::CFileManager* fm, const FileSpecs& files)
        : CFTReqBase(fm, files.front().partition, {"InvalidateFile failed: %s", "", false},
                     [fm, files](FileManager::ICommandEx&) { return fm->InvalidateAsync(files); }) {}
};

// Concerns the partitions as a whole, hence kNoPartition; CFTReqPartitionState is the form for a
// single one.
class CFTReqPartStates : public CFTReqBase {
public:
    explicit CFTReqPartStates(FileManager::ICommandEx* fm)
        : CFTReqBase(fm, kNoPartition,
                     {"GetPartitionStatesAndFileLists failed: %s", "File Listing Failed", true},
                     [](FileManager::ICommandEx& f) { return f.GetPartitionStatesAndFileListsAsync(); }) {}
};

class CFTReqPartitionState : public CFTReqBase {
public:
    CFTReqPartitionState(FileManager::ICommandEx* fm, uint32_t partition)
        : CFTReqBase(fm, partition, {"GetPartitionStateAndFileList failed: %s", "File Listing Failed", true},
                     [partition](FileManager::ICommandEx& f) {
                         return f.GetPartitionStateAndFileListAsync(partition);
                     }) {}
};

class CFTReqDownload : public CFTReqBase {
public:
    // The entry's partition is taken from the destination, so it matches the one the files are
    // written to. The file collection is captured by value and stays with the entry until it is
    // destroyed.
    CFTReqDownload(FileManager::ICommandEx* fm, const FileManager::ICommand::SDownloadSpec& dest,
                   const FileManager::CLocalFileCollection& files, FileManager::ICommand::EReplace replace)
        : CFTReqBase(fm, dest.spec.partition, {"Unable to download: %s", "Download Failed", true},
                     [dest, files, replace](FileManager::ICommandEx& f) {
                         return f.DownloadAsyncStrict(dest, files, replace);
                     }) {}
    // Together with GetPartition this tells the queue's users which partition is about to receive
    // files.
    bool IsDownload() const override { return true; }
};

class CFTReqUpload : public CFTReqBase {
public:
    // Carries no partition, since each file spec names its own. The folder travels as text and
    // becomes a CFolder only when the command is issued.
    CFTReqUpload(FileManager::ICommandEx* fm, const FileSpecs& files, FileManager::ICommand::EFolderMode mode,
                 const wxString& folder)
        : CFTReqBase(fm, kNoPartition, {"Unable to upload: %s", "Upload Failed", true},
                     [files, mode, folder](FileManager::ICommandEx& f) {
                         return f.UploadAsync(files, mode, FileSystem::CFolder(folder));
                     }) {}
};

// The stream has to stay valid while the entry waits in the queue and also while the upload it
// starts is running, because Execute returns before the command is finished.
class CFTReqUploadStream : public CFTReqBase {
public:
    // The stream is not owned.
    CFTReqUploadStream(FileManager::ICommandEx* fm, const SFileSpec& file, Stream::IOutput* stream)
        : CFTReqBase(
              fm, kNoPartition, {"Unable to upload: %s", "Upload Failed", true},
              [file, stream](FileManager::ICommandEx& f) { return f.UploadStreamAsync(file, stream); }) {}
};

class CFTReqDelete : public CFTReqBase {
public:
    CFTReqDelete(FileManager::ICommandEx* fm, const FileSpecs& files)
        : CFTReqBase(fm, kNoPartition, {"Unable to delete: %s", "Delete Failed", true},
                     [files](FileManager::ICommandEx& f) { return f.DeleteAsync(files); }) {}
};

class CFTReqConvert : public CFTReqBase {
public:
    CFTReqConvert(FileManager::ICommandEx* fm, const FileSpecs& files)
        : CFTReqBase(fm, kNoPartition, {"Unable to convert: %s", "Convert Failed", true},
                     [files](FileManager::ICommandEx& f) { return f.ConvertAsync(files); }) {}
};

// Both lists are captured whole and passed on in the order given.
class CFTReqSwap : public CFTReqBase {
public:
    CFTReqSwap(FileManager::ICommandEx* fm, const FileSpecs& first, const FileSpecs& second)
        : CFTReqBase(fm, kNoPartition, {"Unable to swap: %s", "Swap Failed", true},
                     [first, second](FileManager::ICommandEx& f) { return f.SwapAsync(first, second); }) {}
};

// The source list comes first and the target list second; both have the same type, so the compiler
// does not notice an exchange.
class CFTReqMove : public CFTReqBase {
public:
    CFTReqMove(FileManager::ICommandEx* fm, const FileSpecs& from, const FileSpecs& to)
        : CFTReqBase(fm, kNoPartition, {"Unable to move: %s", "Move Failed", true},
                     [from, to](FileManager::ICommandEx& f) { return f.MoveAsync(from, to); }) {}
};

// Takes its lists in the same order as CFTReqMove.
class CFTReqCopy : public CFTReqBase {
public:
    CFTReqCopy(FileManager::ICommandEx* fm, const FileSpecs& from, const FileSpecs& to)
        : CFTReqBase(fm, kNoPartition, {"Unable to duplicate: %s", "Duplicate Failed", true},
                     [from, to](FileManager::ICommandEx& f) { return f.CopyAsync(from, to); }) {}
};

// Whatever the selector, a refusal is reported with the rename texts. Files, names and values are
// passed on side by side, without being compared here.
class CFTReqSetFileProps : public CFTReqBase {
public:
    CFTReqSetFileProps(FileManager::ICommandEx* fm, uint32_t selector, const FileSpecs& files,
                       const wxArrayString& names, const std::vector<uint32_t>& values)
        : CFTReqBase(fm, kNoPartition, {"Unable to rename: %s", "Rename Failed", true},
                     [selector, files, names, values](FileManager::ICommandEx& f) {
                         return f.SetFilePropsAsync(selector, files, names, values);
                     }) {}
};

// Reported to the user as cleaning: the call erases the blocks of deleted files and is distinct
// from CFTReqFormat.
class CFTReqErase : public CFTReqBase {
public:
    CFTReqErase(FileManager::ICommandEx* fm, uint32_t partition)
        : CFTReqBase(
              fm, partition, {"Clean failed: %s", "Clean Failed", true},
              [partition](FileManager::ICommandEx& f) { return f.EraseDeletedBlocksAsync(partition); }) {}
};

class CFTReqFormat : public CFTReqBase {
public:
    CFTReqFormat(FileManager::ICommandEx* fm, uint32_t partition)
        : CFTReqBase(fm, partition, {"Format failed: %s", "Format Failed", true},
                     [partition](FileManager::ICommandEx& f) { return f.FormatAsync(partition); }) {}
};

// A refusal leaves only a message, without the manager's detailed error, as with the two focus
// requests below.
class CFTReqGetDependency : public CFTReqBase {
public:
    CFTReqGetDependency(FileManager::ICommandEx* fm, const FileSpecs& files)
        : CFTReqBase(fm, kNoPartition, {"GetDependency failed: %s", "", false},
                     [files](FileManager::ICommandEx& f) { return f.GetDependencyAsync(files); }) {}
};

// Unlike CFTReqGetDependency, which takes a list, this sets the dependencies of one file, and a
// refusal includes the detailed error.
class CFTReqSetDependency : public CFTReqBase {
public:
    CFTReqSetDependency(FileManager::ICommandEx* fm, const SFileSpec& file,
                        const std::vector<FileManager::SDepSpec>& deps)
        : CFTReqBase(fm, kNoPartition, {"SetDependency failed: %s", "Relink Failed", true},
                     [file, deps](FileManager::ICommandEx& f) { return f.SetDependencyAsync(file, deps); }) {}
};

class CFTReqSetFocus : public CFTReqBase {
public:
    CFTReqSetFocus(FileManager::ICommandEx* fm, const SFileSpec& file)
        : CFTReqBase(fm, kNoPartition, {"Unable to set focus: %s", "", false},
                     [file](FileManager::ICommandEx& f) { return f.SetFocusAsync(file); }) {}
};

class CFTReqGetFocus : public CFTReqBase {
public:
    CFTReqGetFocus(FileManager::ICommandEx* fm, uint32_t partition)
        : CFTReqBase(fm, partition, {"Unable to get focus: %s", "", false},
                     [partition](FileManager::ICommandEx& f) { return f.GetFocusAsync(partition); }) {}
};

// Partition and bank are separate arguments here, where CFTReqDownload takes them from a
// destination record.
class CFTReqDownloadBank : public CFTReqBase {
public:
    CFTReqDownloadBank(FileManager::ICommandEx* fm, const FileManager::CLocalFileCollection& files,
                       uint32_t partition, uint32_t bank)
        : CFTReqBase(fm, partition, {"Unable to download: %s", "Download Failed", true},
                     [files, partition, bank](FileManager::ICommandEx& f) {
                         return f.DownloadBankAsync(files, partition, bank);
                     }) {}
    // Must be overridden here as well, since the class does not derive from CFTReqDownload and the
    // base answers false.
    bool IsDownload() const override { return true; }
};

// Knows its partition, unlike CFTReqUpload, because a bank is addressed by partition and number.
// The concrete manager is captured for the call, and the folder is passed on as text.
class CFTReqUploadBank : public CFTReqBase {
public:
    CFTReqUploadBank(FileManager::CFileManager* fm, uint32_t partition, uint32_t bank, const wxString& folder,
                     FileManager::ICommand::EFolderMode mode)
        : CFTReqBase(fm, partition, {"Unable to upload: %s", "Upload Failed", true},
                     [fm, partition, bank, folder, mode](FileManager::ICommandEx&) {
                         return fm->UploadBankAsync(partition, bank, folder, mode);
                     }) {}
};

// Releases the file manager's queue lock, which starts the commands queued meanwhile.
class CFTQueuePost : public CFTBaseQueueEntry {
public:
    // The released commands may concern several partitions, so none is named.
    explicit CFTQueuePost(FileManager::ICommandEx* fileManager)
        : CFTBaseQueueEntry(kNoPartition), m_fileManager(fileManager) {}
    // Stands outside CFTReqBase because the unlocking answers true or false and not a command
    // result. False fills the error record with fixed texts and returns 1.
    int32_t Execute() override;
    // Finished at once when nothing was waiting behind the lock.
    bool WasSynchronous() const override;

private:
    FileManager::ICommandEx* m_fileManager;
};

} // namespace Quarn::ProtocolManager
