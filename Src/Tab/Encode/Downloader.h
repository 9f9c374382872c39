#pragma once

#include "app/core/DialogService.h"
#include "lib/filemanager/base/Command.h"
#include "lib/protocolmanager/Callback.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace Quarn::ProtocolManager {
class CManager;
}

// What the downloader tells its owner, the encode engine.
class IDownloader {
public:
    enum EResult : int32_t { kDone = 0, kCancelled = 1, kFailed = 2 };

    virtual void Downloader_OnDone(EResult result, const wxString& text) = 0;
    virtual void Downloader_OnCancel() = 0;
    virtual ~IDownloader() = default;
};

// Transfers one generated sample file into the instrument's "Samp Lib" partition through the
// protocol manager: an older version of the sample (same name, or same split name with a close
// revision) is replaced, in its old place when the bank is the same; when the memory is full the
// user chooses samples to delete; a new enough instrument then selects the sample. An older
// version is deleted only once the new file will fit, so a cancel leaves the instrument as it was.
// Each request ends with the manager's ready notice, which the owner forwards to OnReady.
// Its boxes and the delete dialog belong to the connection: an unplug inside one ends the
// request there, without a notice. Main thread.
class CDownloader {
public:
    using SFileSpec = Dufa::Protocol::FileTransfer::SFileSpec;
    using FileSpecs = Quarn::FileManager::ICommand::FileSpecs;

    // What DownloadAsync and DeleteDlgAsync answer.
    enum EStart : int32_t {
        kStarted = 0,  // a ready notice follows
        kUpToDate = 1, // the instrument already holds the file
        kFailed = 2,
        kStopped = 3, // the memory stays full, or the user cancelled the browse dialog
        kGone = 4,    // the instrument went inside the delete dialog; no notice follows
    };
    enum EState : int32_t {
        kIdle = 0,
        kDeleting = 1,
        kTransferring = 2,
        kSelecting = 3,
        kBrowseDeleting = 4
    };

    explicit CDownloader(IDownloader& receiver);

    void OnConnect(Quarn::ProtocolManager::CManager* manager);
    // Whatever was under way ends without a notice, a dialog of the connection included.
    void OnDisconnect();
    bool IsConnected() const;
    EState GetState() const { return m_state; }

    EStart DownloadAsync(const wxString& path);
    // The address of the first file of the sample library named like the file of the path.
    bool GetFileSpec(const wxString& path, SFileSpec& spec) const;
    // The same by split name: equal main, sub and aux names and format, and a revision equal
    // to the sample's in its tens.
    bool GetFileSpec_NoRev(const wxString& path, SFileSpec& spec) const;
    EStart DoDownloadAsync(const wxString& path, const SFileSpec& target);
    void OnDeleteCompleted(Quarn::ProtocolManager::EResult result);
    void OnDownloadCompleted(Quarn::ProtocolManager::EResult result);
    // Lets the user browse the samples and delete those chosen.
    EStart DeleteDlgAsync();
    void OnReady(Quarn::ProtocolManager::EResult result);
    void OnDone(IDownloader::EResult result, const wxString& text);

private:
    // Shows the delete dialog: true and the chosen files when the user pressed Delete, false
    // when cancelled, none when the connection went inside it.
    std::optional<bool> AskDelete(uint32_t blocksNeeded, bool browse, FileSpecs& chosen) const;
    // The blocks the file lacks at the target once the older version at old (if any) is gone;
    // false when it fits.
    bool IsShort(const wxString& path, const SFileSpec& target, const SFileSpec* old,
                 uint32_t& missing) const;
    // Deletes the files, then transfers from the ready notice.
    EStart DeleteThenTransfer(const FileSpecs& files);
    SFileSpec AnyLocation() const;

    IDownloader& m_receiver;
    Quarn::ProtocolManager::CManager* m_manager = nullptr;
    // The loops of the current connection, made anew for each one.
    std::unique_ptr<Quarn::CLoopOwner> m_loops = std::make_unique<Quarn::CLoopOwner>();
    uint32_t m_sampLib = 0;
    wxString m_path;
    SFileSpec m_target;
    EState m_state = kIdle;
};
