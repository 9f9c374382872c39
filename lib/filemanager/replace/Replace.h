#pragma once

// Substitute and relink: a sound the instrument's files use is replaced by a file from the
// computer (the old sound deleted, the new one downloaded, its users re-pointed), or its
// users are re-pointed to another sound on the instrument; or one dependency slot of some
// program-like files is re-pointed to a file chosen on the instrument.

#include "lib/filemanager/feature/FeatureMakers.h"
#include "lib/filemanager/feature/FeatureRequests.h"

#include <wx/string.h>

#include <vector>

namespace Quarn::FileManager::Feature {

class CDlgReplace;

class CReplace : public CFeatureBase, public IReplace {
public:
    enum EMode : uint32_t { kModeSubstitute = 0, kModeRelink = 1 };
    enum EState : int {
        kIdle = 0,
        kDialog = 1,
        kStarted = 2,
        kDeleted = 3,
        kRelinking = 6,
    };

    // The plan of one substitute or sound relink.
    struct SReplace {
        wxString oldName;
        wxString newName;
        uint32_t partition = 0;
        bool download = false;
        CLocalFilePtr file = CLocalFile::S_GetPtr();
        bool remove = false;
        std::vector<SFileSpec> removeList;
    };

    static const char* const kReplace;
    static const char* const kRelink;

    CReplace(ICommandEx& command, IFeature& owner);

    bool IsRegisterable(uint32_t partition) const;
    int GetState() const { return m_state; }

    void Replace(const SFileSpec& file) override;
    void Replace(const SFileSpec& file, const CLocalFilePtr& local) override;
    void Relink(const SFileSpec& file) override;
    void RelinkDep(const std::vector<SFileSpec>& files, uint32_t slot) override;

    void OnState(uint32_t partition, ICallback::EState state, const wxString& text) override;
    using CFeatureBase::OnState;
    void OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) override;
    bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) override;
    void OnCommandCompleted(const SCmdInfo& info) override;
    void OnPartitionState(uint32_t, ICallback::EResult, const Protocol::FileTransfer::CPartInfo&,
                          const Protocol::FileTransfer::CFilePtrList&, const wxString&, bool) override {}
    void OnFileState(uint32_t, const Protocol::FileTransfer::CFile&) override {}
    void OnReady() override;
    void OnBusy() override;
    void OnClose() override;
    void OnError(const wxString& text) override;

private:
    void OnCancel(const wxString& text);
    void OnError(const wxString& message, const wxString& caption);
    void AbortWithError();
    bool GetName(const SFileSpec& spec, wxString& name);
    void Private_Replace(const SFileSpec& sound, const CLocalFilePtr& file, EMode mode);
    int BuildReplaceOperation(EMode mode, const SFileSpec& sound, const CLocalFilePtr& file, SReplace& plan);
    bool CheckIfReplacementFileExists(const CLocalFilePtr& file, uint32_t partition, bool& download,
                                      bool& replaceExisting, SFileSpec& existing);
    void EnableMultiDependencyHack(CDlgReplace& dialog) const;
    // The instrument partitions of these names, each the first of its name.
    std::vector<unsigned> PartitionsNamed(const std::vector<wxString>& names) const;

    int m_state = kIdle;
    int m_pendingRelinks = 0;
    wxString m_name;
    std::vector<SFileSpec> m_focus;
    CDlgReplace* m_dialog = nullptr;
};

// Fills the replace slot of the feature table.
void RegisterReplaceFeature();

} // namespace Quarn::FileManager::Feature
