#pragma once

// The question of a substitute or relink: says what the operation will do and lets the
// user choose the replacement, a sound file from the computer (converted first when the
// instrument cannot take it) or a file on the instrument, optionally of another partition.

#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/repair/DlgTranscodeBase.h"

#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <vector>

class wxButton;
class wxChoice;
class wxStaticText;

namespace Quarn::Product {
class SPartition;
}

namespace Quarn::FileManager::View {
class CFileListSimple;
}

namespace Quarn::FileManager::Feature {

class CDlgReplace : public wxDialog, public Util::CDlgTranscodeBase {
public:
    enum EMode : uint32_t {
        kModeSubstitute = 0, // the replacement is a local file
        kModeRelink = 1,     // the replacement is an instrument file
        kModeRelinkDep = 2,  // one dependency slot gets an instrument file
    };
    enum EId : int {
        kIdCancel = 12322,
        kIdOk = 12323,
        kIdChooseLabel = 12324,
        kIdBrowse = 12326,
        kIdPartition = 12327,
    };

    struct SReplacement {
        bool fromInstrument = false;
        SFileSpec spec;
        CLocalFilePtr file = CLocalFile::S_GetPtr();
    };

    CDlgReplace(ICommandEx& command, uint32_t partition, EMode mode, const wxString& name,
                const wxString& entity);

    int ShowModal() override;
    void GetReplacement(SReplacement& replacement) const { replacement = m_replacement; }
    // Lets the user take the replacement from any of these partitions.
    void EnableMultiPartition(const std::vector<unsigned>& partitions);
    void Populate();
    void ResetFile();
    void UpdateUI();

    // The description as composed, before it is wrapped.
    wxString GetDescription() const;
    wxString GetFileLine() const;
    bool IsOkEnabled() const;

protected:
    void DlgTranscodeBase_SetFiles(const CLocalFileCollection& files) override;
    void DlgTranscodeBase_OnText(const wxString& text) override;
    void DlgTranscodeBase_EnableUI(bool enable) override;

private:
    const Product::SPartition& CurrentPartition() const;
    void SetDescription(const wxString& text);
    void OnClose(wxCloseEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnListChange(wxListEvent& event);
    void OnListDoubleClick(wxListEvent& event);
    void OnPartCombo(wxCommandEvent& event);

    wxButton* m_cancel = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_browse = nullptr;
    View::CFileListSimple* m_list = nullptr;
    wxStaticText* m_fileLine = nullptr;
    wxStaticText* m_description = nullptr;
    // The description before wrapping.
    wxString m_descriptionText;
    wxStaticText* m_chooseLabel = nullptr;
    SReplacement m_replacement;
    ICommandEx& m_command;
    uint32_t m_partition;
    EMode m_mode;
    wxString m_name;
    wxString m_entity;
    const Product::SPartition* m_initialPartition;
    std::vector<unsigned> m_partitions;
    bool m_multiPartition = false;
    wxChoice* m_partitionChoice = nullptr;
    static constexpr int kWrapWidth = 500;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn::FileManager::Feature
