#pragma once

#include <wx/arrstr.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>

namespace Kbd {

class CEngine;
class CKeyboardPanelBase;

// The names of dropped files and folders (the toolkit's file-name format), of
// which only the supported audio files are taken.
class CWavFileDataObject : public wxFileDataObject {
public:
    // The supported audio files among the dropped names: the files named, and the
    // files of the folders named, "wav" first, then "aiff", then "aif".
    wxArrayString& GetFilenames();

private:
    wxArrayString m_accepted;
};

// The private format of a stroke dragged between keys. Nothing starts such a drag
// yet, so the flag stays false and every drop is a file drop.
class CStrokeDataObject : public wxDataObjectSimple {
public:
    CStrokeDataObject() : wxDataObjectSimple(wxDataFormat("CStrokeDataObject")) {}
    static inline bool s_isDraggingStroke = false;
};

// The drag source of a stroke drag (no cursors of its own).
class CFileDropSource : public wxDropSource {
public:
    CFileDropSource(wxDataObject& data, wxWindow* window) : wxDropSource(data, window) {}
};

// The keyboard panel's drop target: while audio files hover over a key the
// keyboard previews the zone their import creates; dropped there, they go to the
// main view as one files-dropped event for that key.
class CDropTarget : public wxDropTarget {
public:
    // The status text of a drop that holds nothing the editor can import.
    static const char* const kRefusedText;

    CDropTarget(CEngine& engine, CKeyboardPanelBase& base);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult proposed) override;
    void OnLeave() override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult proposed) override;

    // The drop of what the data objects hold, at a point of the keyboard.
    wxDragResult Drop(wxCoord x, wxCoord y);
    wxDragResult OnDropFiles(int key, const wxArrayString& files);

    CWavFileDataObject& GetWavFileDataObject() { return *m_wavFiles; }

private:
    wxDragResult Refuse();

    CEngine& m_engine;
    CKeyboardPanelBase& m_base;
    CWavFileDataObject* m_wavFiles; // owned by the composite
};

} // namespace Kbd
