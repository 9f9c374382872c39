#pragma once

// A small report list of instrument files for dialogs (its rows are real list items):
// every file of one partition, the dependencies of one file, or the files that use it.
// Each row keeps its own copy of its file's address, so a refresh of the partition cache
// while a dialog shows the list never leaves it pointing at freed records.

#include "lib/filemanager/base/Command.h"
#include "lib/widget/art/ArtProvider.h"

#include <wx/listctrl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::FileManager::View {

using Dufa::Protocol::FileTransfer::SFileSpec;

// The row-colour policy of a simple list; this one gives no row an alternate colour.
class CFormatter {
public:
    virtual ~CFormatter() = default;
    virtual bool IsAltRowColor() const { return false; }
    virtual wxColour GetRowColor() { return *wxWHITE; }
    virtual void Reset() {}
};

class CFileListSimple : public wxListView {
public:
    enum EMode : uint32_t {
        kModeSingle = 0,
        kModeDisplay = 1, // disabled, as high as its rows, hidden when empty
        kModeSingle2 = 2,
    };
    enum EDepMode : uint32_t { kDependencies = 0, kReferences = 1, kPartitionFiles = 2 };
    enum EColumn : int {
        kColIcon,
        kColSlot,
        kColBank,
        kColLoc,
        kColName,
        kColSize,
        kColCategory,
        kColInfo,
        kColCnt
    };

    struct SConfig {
        explicit SConfig(EMode mode) : m_mode(mode) {}
        EMode m_mode;
        bool m_showBank = true;
        bool m_showSize = false;
        bool m_showCategory = false;
        bool m_showInfo = false;
    };

    CFileListSimple(wxWindow* parent, wxWindowID id, const wxSize& size, const SConfig& config,
                    const wxFont& font);

    // Every file of the partition, in the partition's order.
    void Populate(ICommandEx& cmd, unsigned partition);
    // The dependencies (kDependencies) or the files that use the file (kReferences), in
    // their order; kPartitionFiles only clears and adjusts.
    void Populate(const Protocol::FileTransfer::CFile& file, ICommandEx& cmd, EDepMode mode);
    void Reset();

    bool IsError() const { return m_error; }
    unsigned GetDepCnt() const { return m_depCnt; }
    bool IsItemSelected() const { return GetFirstSelected() != -1; }
    // The address of the first selected row; null when it has none.
    const SFileSpec* GetSelectedItem() const;
    // Rows without an address are left out.
    void GetSelectedItems(std::vector<SFileSpec>& specs) const;
    void EnableMultiSelection(bool on);
    void StretchLastCol();
    // A long name is cut in its column: the columns after it stay inside the list.
    void FitNameColumn();
    // The reference walk of the file at the address; a failure sets the error flag.
    int GetRefs(ICommandEx& cmd, const SFileSpec& spec, std::vector<SFileSpec>& users);

    static wxString FormatBank(const ICommandEx& cmd, const SFileSpec& spec);
    static wxString FormatLocation(const ICommandEx& cmd, const SFileSpec& spec);
    static wxString FormatSize(unsigned size, const SFileSpec& spec);
    static wxString FormatCategory(unsigned category, const SFileSpec& spec);

private:
    struct SRow {
        Art::EIcon icon = Art::kDocument;
        std::array<wxString, kColCnt> texts;
        std::unique_ptr<SFileSpec> spec;
        bool highlight = false;
    };

    void Clear();
    // The texts of a file row; size is the figure the Size column shows.
    void FillFileTexts(SRow& row, ICommandEx& cmd, const Protocol::FileTransfer::CFile& file, unsigned size,
                       bool category) const;
    void AddRow(SRow row);
    void Adjust(EDepMode mode);
    void FitColumn(int col);
    wxColour ParentBackground() const;
    void OnSize(wxSizeEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    bool m_populated = false;
    bool m_error = false;
    bool m_showSlot = false;
    uint32_t m_depCnt = 0;
    SConfig m_config;
    std::unique_ptr<CFormatter> m_formatter = std::make_unique<CFormatter>();
    wxFont m_font;
    wxString m_slotLabel = "Slot";
    // The addresses the rows carry as item data.
    std::vector<std::unique_ptr<SFileSpec>> m_specs;
};

} // namespace Quarn::FileManager::View
