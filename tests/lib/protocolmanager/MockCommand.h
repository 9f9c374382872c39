/*
 * Stands in for a file manager behind the ICommandEx interface, so that code which sends commands
 * can be tested without an instrument. Each method is a gmock method with no behaviour of its own:
 * a test scripts the answers and checks the calls. Nothing links one method to another, so any
 * state a test relies on, such as a locked queue, has to be scripted on each method that shows it.
 */
#pragma once

// A file manager's command interface whose answers each test scripts.

#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/filesystem/Folder.h"

#include <gmock/gmock.h>

namespace ProtocolManagerTest {

namespace FM = Quarn::FileManager;

class CMockCommand : public FM::ICommandEx {
public:
    // The callback is not kept. A test that wants events sent back has to take the pointer in its
    // own action.
    MOCK_METHOD(EResult, RegisterCallback, (uint32_t, FM::ICallback*), (override));
    MOCK_METHOD(EResult, DownloadAsyncEx, (const SDownloadSpec&, const FM::CLocalFileCollection&, EReplace),
                (override));
    // Takes the same arguments as DownloadAsyncEx but is mocked apart from it, so an expectation
    // on one is not met by a call of the other.
    MOCK_METHOD(EResult, DownloadAsyncStrict,
                (const SDownloadSpec&, const FM::CLocalFileCollection&, EReplace), (override));
    MOCK_METHOD(EResult, UploadAsync, (const FileSpecs&, EFolderMode, const Quarn::FileSystem::CFolder&),
                (override));
    MOCK_METHOD(EResult, UploadStreamAsync, (const FM::SFileSpec&, Quarn::Stream::IOutput*), (override));
    MOCK_METHOD(EResult, DeleteAsync, (const FileSpecs&), (override));
    MOCK_METHOD(EResult, SwapAsync, (const FileSpecs&, const FileSpecs&), (override));
    MOCK_METHOD(EResult, MoveAsync, (const FileSpecs&, const FileSpecs&), (override));
    MOCK_METHOD(EResult, CopyAsync, (const FileSpecs&, const FileSpecs&), (override));
    MOCK_METHOD(EResult, SetFilePropsAsync,
                (uint32_t, const FileSpecs&, const wxArrayString&, const std::vector<uint32_t>&), (override));
    MOCK_METHOD(EResult, ConvertAsync, (const FileSpecs&), (override));
    MOCK_METHOD(EResult, EraseDeletedBlocksAsync, (uint32_t), (override));
    MOCK_METHOD(EResult, FormatAsync, (uint32_t), (override));
    MOCK_METHOD(EResult, GetDependencyAsync, (const FileSpecs&), (override));
    MOCK_METHOD(EResult, SetDependencyAsync, (const FM::SFileSpec&, const std::vector<FM::SDepSpec>&),
                (override));
    MOCK_METHOD(EResult, GetPartitionStateAndFileListAsync, (uint32_t), (override));
    MOCK_METHOD(wxString, GetCommandErrorString, (EResult), (const, override));
    MOCK_METHOD(EResult, SetFocusAsync, (const FM::SFileSpec&), (override));
    MOCK_METHOD(EResult, GetFocusAsync, (uint32_t), (override));
    MOCK_METHOD(wxString, GetDetailedErrorString, (), (const, override));
    MOCK_METHOD(bool, IsConnected, (), (const, override));
    MOCK_METHOD(uint32_t, GetPartitionCnt, (), (const, override));
    MOCK_METHOD(wxString, GetSubFolderName, (EFolderMode, uint32_t, uint32_t), (const, override));
    MOCK_METHOD(wxString, GetWorkingDir, (), (const, override));
    MOCK_METHOD(void, SetWorkingDir, (const wxString&), (override));
    MOCK_METHOD(FM::CPartition*, GetPartition, (uint32_t), (override));
    // Separate from GetPartition: code that uses both needs both scripted, or the one left out
    // returns null.
    MOCK_METHOD(const FM::CPartition*, GetPartitionConst, (uint32_t), (const, override));
    MOCK_METHOD(EResult, GetPartitionStatesAndFileListsAsync, (), (override));
    MOCK_METHOD(bool, IsCancelSupported, (FM::ICallback::ECommand), (const, override));
    MOCK_METHOD(bool, Queue_IsLocked, (), (const, override));
    // Locking does not change what Queue_IsLocked answers; the two are scripted independently.
    MOCK_METHOD(bool, Queue_Lock, (), (override));
    MOCK_METHOD(bool, Queue_UnLock, (), (override));
    MOCK_METHOD(bool, Queue_Abort, (), (override));
    // Unless an action writes to it, the text behind the wxString pointer stays as the caller left
    // it.
    MOCK_METHOD(bool, PreDownload_IsExtsOk, (uint32_t, const FM::CLocalFileCollection&, wxString*),
                (const, override));
    MOCK_METHOD(EResult, DownloadBankAsync, (const FM::CLocalFileCollection&, uint32_t, uint32_t),
                (override));
};

} // namespace ProtocolManagerTest
