#pragma once

// What a file list shares with the pane that owns it: the columns, the questions the list
// asks its pane, and what the pane asks its partition panel about drags.

#include "app/core/DialogService.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/gui/Item.h"
#include "lib/filemanager/gui/ListDataObject.h"

#include <wx/dnd.h>
#include <wx/string.h>

#include <cstdint>

class wxFileDataObject;

namespace Quarn::FileManager::View {

// The list columns; the number is the toolkit's column index.
enum EColumn : uint32_t {
    kColBank = 0,
    kColEntry = 1,
    kColName = 2,
    kColExtra = 3,
    kColVersion = 4,
    kColCategory = 5,
    kColSize = 6,
    kColDate = 7,
    kColInfo = 8,
    kColDownloadState = 9, // never shown, only a sort key
    kColumnCnt = 10,
};

// Answered by the pane that owns a file list.
class IFileListCtrl {
public:
    virtual wxDragResult OnFilesDropped(const SFileSpec& where, wxFileDataObject* files,
                                        wxDragResult def) = 0;
    virtual wxDragResult OnListDataDropped(const SFileSpec& where, IDListDataObject* rows,
                                           wxDragResult def) = 0;
    virtual unsigned GetCurrentPartition() const = 0;
    virtual wxString GetCurrentPartitionName() const = 0;
    virtual unsigned GetCurrentBank() const = 0;
    virtual wxString GetBankName(unsigned bank) const = 0;
    virtual bool IsAllBanks() const = 0;
    virtual bool IsOneBank() const = 0;
    virtual void SetStatusLabel(const wxString& text) = 0;
    // The bytes a file of this metadata size takes in the partition.
    virtual unsigned GetActualFileSize(unsigned size) const = 0;
    // count receives the number of missing dependencies.
    virtual wxString GetItemDepString(const CItem& item, unsigned* count) const = 0;
    // count receives the number of files that use the row's file.
    virtual wxString GetItemRefString(const CItem& item, unsigned* count) const = 0;
    virtual ICommandEx& GetCmd() = 0;
    // Not empty when the row is selected elsewhere.
    virtual wxString GetItemSelectedString(const CItem& item) const = 0;
    // The owner's nested loops, of which the list's popup menu and drag are two.
    virtual CDialogsOf Dialogs() = 0;
    virtual ~IFileListCtrl() = default;
};

// What a pane asks its partition panel about a drag in either pane.
class IParentDragDrop {
public:
    virtual bool IsSiblingDragging() const = 0;
    virtual unsigned GetSiblingDragCnt() = 0;
    virtual ~IParentDragDrop() = default;
};

} // namespace Quarn::FileManager::View
