#pragma once

#include <wx/dnd.h>

#include <functional>

// Files dropped from the desktop onto a window of the editor: one project file or one
// instrument sample file of generation 3 or 4 is opened as a document, anything else is
// imported as audio with automatic key assignment. While a recording is armed or running
// drops change nothing. Owned by the window it is set on.
class CFileDropTarget : public wxFileDropTarget {
public:
    // Imports audio files with automatic key assignment; true when it imported.
    using ImportAuto = std::function<bool(const wxArrayString& names)>;

    explicit CFileDropTarget(ImportAuto importAuto);

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override;
    // Opens a single dropped document; true when it did, or when drops are locked.
    static bool HandleProjectFile(const wxArrayString& names);

private:
    ImportAuto m_importAuto;
};
