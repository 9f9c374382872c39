#pragma once

// The restore object: repairs programs whose sounds are missing by bringing the sounds
// from the online sound library (or its local cache) to the instrument, deleting the
// files the user accepts when their partition lacks room, and converting samples the
// instrument cannot take. It also estimates what sounds take on the instrument and keeps
// the suggested deletions that the bundle download pages show.
//
// Made by its owner (a librarian pane, the bundle download) with the owner as IRestore;
// the owner hands it the file manager's command interface with Hack_ConnectCommandEx.
// Everything runs on the main thread except the result of a download, which arrives on
// the sound library's job thread and is passed on to the main thread as an event.

#include "lib/filemanager/bundle/BundleUtil.h"
#include "lib/filemanager/repair/SuggestedFileList.h"
#include "lib/filemanager/repair/TranscodeHelper.h"
#include "lib/soundlibrary/TransferHelper.h"

#include <wx/panel.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Quarn::FileManager::Util {

class IRestore {
public:
    virtual void Restore_OnText(const wxString& text) = 0;
    // A running sample conversion's progress, 0 to 100.
    virtual void Restore_OnProgress(unsigned percent) = 0;
    // The owner's nested loops: the restore's boxes, dialog and yield count as its own.
    virtual CDialogsOf Restore_Dialogs() = 0;

protected:
    ~IRestore() = default;
};

// One program with the suggested deletions it uses.
struct SReverseReference {
    wxString m_name;
    SFileSpec m_spec;
    std::vector<const CFile*> m_files;
};

wxDECLARE_EVENT(EVT_RESTORE_DL_FINISHED, wxCommandEvent);

class CRestore : public ITranscodeHelper,
                 public ITransferHelper,
                 public Feature::IRequiredSize,
                 public wxPanel {
public:
    // One missing sound; a set holds one entry per name.
    struct SRepairFile {
        wxString m_name;
        uint32_t m_partition = 0;

        bool operator<(const SRepairFile& other) const { return m_name < other.m_name; }
    };
    using SpecSet = std::set<SFileSpec>;

    // What RestoreFiles and RequestDelete answer when the owner went inside one of their
    // nested loops: nothing of the restore may be touched any more.
    static constexpr int kOwnerGone = 4;

    // The library defaults to the service singleton.
    explicit CRestore(IRestore* owner, SoundLibrary::CSoundLibrary* library = nullptr);
    // Withdraws from the sound library first, so that no download result can arrive
    // while the object goes.
    ~CRestore() override;
    CRestore(const CRestore&) = delete;
    CRestore& operator=(const CRestore&) = delete;

    void Hack_ConnectCommandEx(ICommandEx* command) { m_command = command; }

    // Sizes on the instrument in bytes, -1 when unknown.
    int64_t GetRequiredSizeFromLocalFile(const wxString& path) const;
    int64_t GetRequiredSizeFromLibrary(const wxString& name) const;
    // The same sizes as the bundle's size sums ask for them.
    int64_t GetRequiredSizeFromLocalFile(const wxString& path) override {
        return std::as_const(*this).GetRequiredSizeFromLocalFile(path);
    }
    int64_t GetRequiredSizeFromLibrary(const wxString& name) override {
        return std::as_const(*this).GetRequiredSizeFromLibrary(name);
    }
    int64_t GetRequiredSizeFromLibrary(const wxString& name, uint32_t partition) const;
    int64_t GetRequiredSizeFromLibrary(const std::set<wxString>& names, uint32_t partition) const;
    int64_t GetAvailableSize(uint32_t partition) const;
    int64_t GetUsedSize(uint32_t partition) const;
    int64_t GetFileSizeOnProduct(uint32_t partition, uint64_t size) const;

    void ClearSuggestedDeleteList() { m_suggestedDeleteList.Clear(); }
    void BuildSuggestedDeleteList(const CPartition& partition, std::set<wxString> keep);
    bool PopulateSuggestedDeleteList(const CPartition& partition, int64_t bytesNeeded);
    bool PopulateSuggestedDeleteList(const CPartition& partition, std::set<const CFile*> ignore,
                                     int64_t bytesNeeded);
    CSuggestedFileList& GetSuggestedDeleteList() { return m_suggestedDeleteList; }
    // Suggests deletions in the partition for the need, never a sound that one of the
    // programs still has: 0, or 2 without a command interface.
    int CollectAutoDeleteFiles(const SpecSet& programs, const CPartition& partition, int64_t bytesNeeded);
    // The programs the suggested deletions damage, each once with the deletions it uses.
    std::vector<SReverseReference> GetAffectedReferences() const;
    // One delete command for every suggested file: 0 when it was queued, else 2, or
    // kOwnerGone.
    int RequestDelete();

    // The whole repair of the missing sounds of the programs (their present sounds are
    // never suggested for deletion); the entity partition's words label the dialog.
    // 0 every repair requested; 2 no command interface, dialog not accepted, nothing to
    // delete, the deletion refused or a repair request refused; 3 the user declined;
    // kOwnerGone.
    int RestoreFiles(const std::set<SRepairFile>& files, const SpecSet& programs, uint32_t entityPartition);
    // Brings one library sound to the instrument; false when the request failed.
    bool RequestRepair(const wxString& url, const wxString& text);
    // Transfers a cached sound to the target, converting it first when needed.
    bool RequestTransferOrTranscode(const wxString& url, SFileSpec target);

    void TranscodeHelper_OnDone(ITranscodeHelper::EResult result, const CLocalFileCollection& files) override;
    void TranscodeHelper_OnText(const wxString& text) override;
    void TranscodeHelper_OnProgress(unsigned percent) override;
    CDialogsOf TranscodeHelper_Dialogs() override { return m_owner->Restore_Dialogs(); }
    void TransferHelper_OnDownloadResult(const wxString& url,
                                         SoundLibrary::ISoundLibraryListener::DownloadResult result) override;
    void OnDownloadFinished(wxCommandEvent& event);

private:
    SoundLibrary::CSoundLibrary& Library() const;
    const CPartition* CachedPartition(uint32_t partition) const;
    // Asks the user to accept the suggested deletions: 0 accepted, else RestoreFiles' code.
    int ConfirmDeletion(uint32_t entityPartition);
    // A failure box; false when the owner went inside it.
    bool ErrorBox(const wxString& message, const wxString& caption);

    IRestore* m_owner;
    ICommandEx* m_command = nullptr;
    SoundLibrary::CSoundLibrary* m_library;
    std::unique_ptr<CTranscodeHelper> m_transcodeHelper;
    std::unique_ptr<CTransferHelper> m_transferHelper;
    CSuggestedFileList m_suggestedDeleteList;
    // Whether the sound library knows the transfer helper, which it must forget first.
    bool m_downloadRequested = false;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn::FileManager::Util
