/*
 * Turns files dragged over the keyboard into a preview on the key under the pointer and, when
 * dropped, into one engine call for that key. Hovering tests the position alone; the names are
 * filtered once the dropped data has been read. A path that ends in wxDragNone clears the preview
 * first.
 */
#include "Src/Panel/Keyboard/DropTarget.h"

#include "Src/Framework/Progress.h"
#include "app/audiofile/AudioFile.h"
#include "app/core/App.h"
#include "app/kbd/Engine.h"
#include "app/kbd/KeyboardPanelBase.h"
#include "lib/foundation/filesystem/FileCollection.h"

#include <memory>

namespace Kbd {

const char* const CDropTarget::kRefusedText = "Only WAV and AIFF files can be dropped on the keyboard.";

wxArrayString& CWavFileDataObject::GetFilenames() {
    // The list is a member returned by reference, so a later call rebuilds what an earlier caller
    // still refers to.
    m_accepted.clear();
    const std::unique_ptr<Quarn::FileSystem::CFileCollection> files(
        Quarn::FileSystem::CFileCollection::S_Create(wxFileDataObject::GetFilenames()));
    if (files)
        files->GetFileNames(CAudioFile::S_GetSupportedExts(), m_accepted);
    return m_accepted;
}

CDropTarget::CDropTarget(CEngine& engine, CKeyboardPanelBase& base)
    : m_engine(engine), m_base(base), m_wavFiles(new CWavFileDataObject) {
    // The composite owns both data objects and the drop target owns the composite, so m_wavFiles
    // stays valid as long as this target does.
    auto* composite = new wxDataObjectComposite;
    composite->Add(m_wavFiles, true);
    composite->Add(new CStrokeDataObject);
    SetDataObject(composite);
}

wxDragResult CDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult /*proposed*/) {
    int key = -1;
    if (!m_base.GetKeyExact(wxPoint(x, y), &key)) {
        m_engine.DnD_Effect_None();
        return wxDragNone;
    }
    m_engine.DnD_Effect_FileDrop(key);
    return wxDragCopy;
}

void CDropTarget::OnLeave() {
    m_engine.DnD_Effect_None();
}

wxDragResult CDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult /*proposed*/) {
    if (CApp* app = CApp::S_Get())
        app->BringToFront();
    // GetData fills the data objects from the drag; before it succeeds there are no names for Drop
    // to read.
    if (!GetData()) {
        m_engine.DnD_Effect_None();
        return wxDragNone;
    }
    return Drop(x, y);
}

wxDragResult CDropTarget::Drop(wxCoord x, wxCoord y) {
    int key = -1;
    if (!m_base.GetKeyExact(wxPoint(x, y), &key)) {
        m_engine.DnD_Effect_None();
        return wxDragNone;
    }
    return OnDropFiles(key, m_wavFiles->GetFilenames());
}

wxDragResult CDropTarget::OnDropFiles(int key, const wxArrayString& files) {
    if (files.empty())
        return Refuse();
    m_engine.OnFileDrop(kHitFileDrop, key, files);
    return wxDragCopy;
}

wxDragResult CDropTarget::Refuse() {
    m_engine.DnD_Effect_None();
    if (Progress::CProgress* progress = Progress::CProgress::S_Get())
        progress->Refuse(kRefusedText);
    return wxDragNone;
}

} // namespace Kbd
