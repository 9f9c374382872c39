#pragma once

// The first page of the bundle download wizard: which bundle comes, the destination bank
// for its programs, add to the bank or replace it, and at once whether the bundle fits:
// in locations for partitions that count files (the destination bank first), in bytes for
// the others, where the restore object works out the deletions the second page offers.

#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/bundle/FileTree.h"
#include "lib/filemanager/bundlefeature/SampleSupport.h"
#include "lib/foundation/filesystem/File.h"
#include "lib/widget/Geometry.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <set>

class wxBoxSizer;
class wxChoice;
class wxRadioButton;
class wxStaticBitmap;

namespace Quarn::Widget {
class CStaticText;
}
namespace Quarn::FileManager::Util {
class CRestore;
}

namespace Quarn::FileManager::Feature::BundleDialog {

// Which mode the page preselects.
enum EAction : uint32_t { kActionAdd = 0, kActionReplace = 1 };
// Whether a dependency of the bundle has dependencies of its own.
enum EDepMode : uint32_t { kDepModeFlat = 0, kDepModeNested = 1 };

// The wizard, as the page reports to it.
class IBankSelection {
public:
    // The text is the whole message to show.
    virtual void BankSelection_OnError(wxString text) = 0;
    virtual void BankSelection_AllowNext(bool allow) = 0;
    // The suggested deletions may have changed.
    virtual void BankSelection_Populate() = 0;
};

struct SFit {
    bool m_fit = true;
    bool m_bankFit = true;
    bool m_partitionsFit = true;
    wxString m_text;
};

class CBankSelectionPage : public wxPanel {
public:
    enum EId : int { kIdAddToBank = 12350, kIdReplaceBank = 12351, kIdBankList = 12352 };

    CBankSelectionPage(IBankSelection* callback, wxWindow* parent, Util::CRestore* restore,
                       const FileSystem::CFile& bundleFile, const wxString& bundleDesc,
                       const wxString& entityName, const wxString& dependencyPlural, const CFileTree& tree,
                       unsigned contentVersion, const ICommandEx& command, const SFileSpec& destination,
                       EAction action, ESampleSupport sampleSupport, EDepMode depMode, Widget::CCoord border,
                       wxSize size);

    bool IsReplaceBank() const;
    int GetDestinationBank() const;
    void OnBankChange(wxCommandEvent& event);
    void OnBankChange();

    // What the page shows, for its callers and tests.
    wxString GetModeText() const;
    wxString GetBundleNameText() const;
    bool IsPageLabelShown() const;

private:
    SFit CalculateFit();
    void CalculateSuggestedDeletes();
    void BuildImportantDependencies();
    void Create_Header(wxBoxSizer* sizer);
    void Create_SourceDestination(unsigned preferredBank, wxBoxSizer* sizer);
    void Create_Mode(wxBoxSizer* sizer);

    IBankSelection* m_callback;
    Util::CRestore* m_restore;
    SFileSpec m_destination;
    Widget::CCoord m_border;
    wxSize m_size;
    FileSystem::CFile m_bundleFile;
    wxString m_bundleDesc;
    wxString m_entityName;
    wxString m_dependencyPlural;
    ESampleSupport m_sampleSupport;
    EDepMode m_depMode;
    unsigned m_contentVersion;
    std::set<wxString> m_importantDependencies;
    const CFileTree* m_tree;
    const ICommandEx* m_command;
    Widget::CStaticText* m_modeText = nullptr;
    Widget::CStaticText* m_pageLabel = nullptr;
    wxStaticBitmap* m_headerIcon = nullptr;
    wxStaticBitmap* m_statusIcon = nullptr;
    wxChoice* m_bankList = nullptr;
    wxRadioButton* m_add = nullptr;
    wxRadioButton* m_replace = nullptr;
    Widget::CStaticText* m_bundleName = nullptr;
};

// The cached files of one bank of the bundle's base partition.
std::set<const Protocol::FileTransfer::CFile*> S_GetFilesInBank(const CFileTree& tree,
                                                                const ICommandEx& command, unsigned bank);
// Appends a sentence, after ". " when the text holds one already.
void S_GramaticFormat(wxString& text, wxString sentence);
// The bundle's name broken into lines: words at spaces ("\ " keeps a space), long words
// cut after 30 characters with a hyphen.
wxString WrapBundleName(const wxString& name);

} // namespace Quarn::FileManager::Feature::BundleDialog
