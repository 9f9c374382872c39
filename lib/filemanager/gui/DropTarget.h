#pragma once

// The drop target of a file list: it offers the toolkit desktop files and the rows of
// another file list at once, and hands every drag event, unchanged, to the receiver.

#include "lib/filemanager/gui/ListDataObject.h"

#include <wx/dnd.h>

class wxFileDataObject;

namespace Quarn::FileManager::View {

// Coordinates are client coordinates of the list; def is what the toolkit proposes.
class IRecvDropControl {
public:
    virtual wxDragResult OnDraggingOver(int x, int y, wxDragResult def) = 0;
    virtual void OnLeave() = 0;
    // A drop that carried no list rows.
    virtual wxDragResult OnFilesDropped(int x, int y, wxFileDataObject* files, wxDragResult def) = 0;
    virtual wxDragResult OnListDataDropped(int x, int y, IDListDataObject* rows, wxDragResult def) = 0;

protected:
    ~IRecvDropControl() = default;
};

class CLibrarianDropTarget : public wxDropTarget {
public:
    explicit CLibrarianDropTarget(IRecvDropControl* control);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    bool OnDrop(wxCoord x, wxCoord y) override { return true; }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    IRecvDropControl* m_control;
    // Owned by the composite, which the toolkit's target owns.
    wxDataObjectComposite* m_composite;
    IDListDataObject* m_listData;
    wxFileDataObject* m_fileData;
};

} // namespace Quarn::FileManager::View
