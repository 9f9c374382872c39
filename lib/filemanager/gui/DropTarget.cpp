/*
 * Combines two data formats in one drop target; after a drop, GetData fills them and OnData picks
 * the receiver's method, list rows taking precedence over files.
 */
#include "lib/filemanager/gui/DropTarget.h"

namespace Quarn::FileManager::View {

CLibrarianDropTarget::CLibrarianDropTarget(IRecvDropControl* control)
    : m_control(control), m_composite(new wxDataObjectComposite), m_listData(new IDListDataObject),
      m_fileData(new wxFileDataObject) {
    m_composite->Add(m_fileData);
    m_composite->Add(m_listData);
    SetDataObject(m_composite);
}

wxDragResult CLibrarianDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def) {
    return m_control->OnDraggingOver(x, y, def);
}

void CLibrarianDropTarget::OnLeave() {
    m_control->OnLeave();
}

wxDragResult CLibrarianDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def) {
    // The data objects can be read for this drop only after GetData succeeds; a failure is
    // answered as no drop.
    if (!GetData())
        return wxDragNone;
    if (m_listData->IsValid())
        return m_control->OnListDataDropped(x, y, m_listData, def);
    return m_control->OnFilesDropped(x, y, m_fileData, def);
}

} // namespace Quarn::FileManager::View
