#pragma once

// The modal dialog in which the user gives an instrument file a new name and, where the
// partition allows it, a new category. Names keep to the instrument's 64 characters and
// the partition's length; a name authority may refuse names other files carry.

#include "lib/protocol/filetransfer/FileSpec.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class wxTextCtrl;
class wxChoice;
class wxStaticText;
class wxStaticBitmap;
class wxCommandEvent;

namespace Quarn::FileManager::View {

using Dufa::Protocol::FileTransfer::SFileSpec;

// Tells the rename dialog which names are taken.
class IDlgRename {
public:
    virtual void DlgRename_SetName(const SFileSpec& spec, const wxString& name) = 0;
    virtual bool DlgRename_IsNameTaken(const SFileSpec& spec, const wxString& name) const = 0;

protected:
    ~IDlgRename() = default;
};

class CDummy : public IDlgRename {
public:
    void DlgRename_SetName(const SFileSpec&, const wxString&) override {}
    bool DlgRename_IsNameTaken(const SFileSpec&, const wxString&) const override { return false; }
};

struct SConfigDlg {
    static constexpr uint32_t kFlagRename = 1;
    static constexpr uint32_t kFlagCategory = 2;
    static constexpr uint32_t kFlagCheckName = 4;

    SConfigDlg(IDlgRename& lookup, uint32_t flags, uint32_t maxLen)
        : m_lookup(&lookup), m_flags(flags), m_maxLen(maxLen) {}

    IDlgRename* m_lookup;
    uint32_t m_flags;
    uint32_t m_maxLen;
    // With kFlagCategory: the values offered and their names, in display order.
    const std::vector<uint32_t>* m_categoryIds = nullptr;
    const wxArrayString* m_categoryNames = nullptr;
};

class CDlgRename : public wxDialog {
public:
    CDlgRename();
    // config and spec must outlive the dialog.
    CDlgRename(const SConfigDlg& config, const SFileSpec& spec, const wxString& name, uint32_t category);

    wxString GetFileName() const;
    // The chosen category; the file's own when none of the offered ones is chosen.
    uint32_t GetCategory() const;
    void ValidateName();

    // The name the dialog proposes for a file's current name.
    static wxString ProposeName(const wxString& name, uint32_t maxLen);

private:
    void OnTextChanged(wxCommandEvent& event);

    const SConfigDlg* m_config;
    const SFileSpec* m_spec;
    uint32_t m_category = 0xFFFFFFFF;
    wxTextCtrl* m_text = nullptr;
    wxChoice* m_categoryChoice = nullptr;
    wxStaticText* m_warningText = nullptr;
    wxStaticBitmap* m_warningIcon = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CDlgRename);
};

} // namespace Quarn::FileManager::View
