#pragma once

// One row of a librarian pane's file list: an instrument file record, or an empty
// location, or a spacer taken by the file of a base row above it, with the row's cached
// info text and the sorter and list that own it.

#include "lib/protocol/filetransfer/File.h"

#include <wx/string.h>

#include <cstdint>

namespace Quarn::FileManager::View {

using Dufa::Protocol::FileTransfer::SFileSpec;

class CFileListSort;
class CFileListCtrl;

class CItem : public Protocol::FileTransfer::CFile {
public:
    // An empty row without address or owners.
    CItem();
    // The row of an empty location.
    CItem(const SFileSpec& spec, CFileListSort* sort, CFileListCtrl* list);
    // The row of a file.
    CItem(const CFile& file, CFileListSort* sort, CFileListCtrl* list);
    // Copies all but the info text, which the copy computes again.
    CItem(const CItem& other);
    CItem& operator=(const CItem& other);

    void SetEmpty(bool empty) { m_empty = empty; }
    bool IsEmpty() const { return m_empty; }
    void SetIsSpacer(bool spacer) { m_isSpacer = spacer; }
    bool IsSpacer() const { return m_isSpacer; }
    void SetHasSpacers(bool hasSpacers) { m_hasSpacers = hasSpacers; }
    bool HasSpacers() const { return m_hasSpacers; }
    void SetSpacerBaseBank(unsigned bank) { m_spacerBaseBank = bank; }
    unsigned GetSpacerBaseBank() const { return m_spacerBaseBank; }
    void SetSpacerBaseEntry(unsigned entry) { m_spacerBaseEntry = entry; }
    unsigned GetSpacerBaseEntry() const { return m_spacerBaseEntry; }

    void SetInfo(const wxString& info) {
        m_info = info;
        m_infoValid = true;
    }
    wxString GetInfo() const { return m_info; }
    void InvalidateInfo() { m_infoValid = false; }
    bool IsInfoValid() const { return m_infoValid; }

    CFileListSort* GetSort() const { return m_sort; }
    CFileListCtrl* GetList() const { return m_list; }

    // Bank and entry of the row.
    unsigned GetBank() const { return GetMetaData().GetBank(); }
    unsigned GetEntry() const { return GetMetaData().GetEntry(); }

private:
    bool m_empty = true;
    bool m_isSpacer = false;
    bool m_hasSpacers = false;
    uint32_t m_spacerBaseBank = 0xFFFFFFFF;
    uint32_t m_spacerBaseEntry = 0xFFFFFFFF;
    CFileListSort* m_sort = nullptr;
    CFileListCtrl* m_list = nullptr;
    wxString m_info;
    bool m_infoValid = false;
};

} // namespace Quarn::FileManager::View
