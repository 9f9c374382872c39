#pragma once

// The question before a restore: names the backup archive, warns that the instrument's
// contents will be replaced and, on request, shows what the unpacked archive holds as a
// tree of partitions, banks and sounds. It only reads the unpacked folder.

#include "lib/filemanager/base/Command.h"
#include "lib/foundation/filesystem/File.h"
#include "lib/foundation/filesystem/Folder.h"

#include <wx/dialog.h>

#include <wx/treectrl.h>

class wxButton;
class wxStaticLine;
class wxStaticText;

namespace Quarn::FileManager::Feature {

// The contents tree: the icon provider's small icons (index = icon number) on the file
// lists' background.
class CTreeCtrlBackup : public wxGenericTreeCtrl {
public:
    CTreeCtrlBackup(wxWindow* parent, wxWindowID id, const wxSize& size, long style);
};

class CDlgBackupContents : public wxDialog {
public:
    enum EId : int {
        kIdDetails = 12343,
        kIdCancel = 12344,
        kIdRestore = 12345,
        kIdExpand = 12346,
    };

    CDlgBackupContents(const FileSystem::CFile& archive, const FileSystem::CFolder& folder,
                       const ICommandEx& command);

    void Populate(const FileSystem::CFolder& folder);
    static bool IsFirstLevelDir(const wxString& root, const wxString& folder);

    CTreeCtrlBackup& GetTree() { return *m_tree; }
    bool IsDetailsShown() const { return m_details; }
    bool IsExpanded() const { return m_expanded; }
    wxSize GetCompactSize() const { return wxSize(m_compactWidth, m_compactHeight); }

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnDetails(wxCommandEvent& event);
    void OnExpand(wxCommandEvent& event);

    CTreeCtrlBackup* m_tree = nullptr;
    wxButton* m_detailsButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_restoreButton = nullptr;
    wxButton* m_expandButton = nullptr;
    wxStaticLine* m_separator = nullptr;
    wxStaticText* m_contentsLabel = nullptr;
    int m_compactWidth = 0;
    int m_compactHeight = 0;
    bool m_details = false;
    bool m_expanded = false;
};

} // namespace Quarn::FileManager::Feature
