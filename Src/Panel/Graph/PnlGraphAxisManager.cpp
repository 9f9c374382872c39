/*
 * Fills the two axis control panels from their named layouts, through a loader that the graph
 * panel also uses. CreateFromXML and Create end in the same load, and a missing layout still
 * yields a real, empty window, so both report success.
 */
#include "Src/Panel/Graph/PnlGraphAxisManager.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPnlGraphXAxisManager, CPnlCustomBase);
wxIMPLEMENT_DYNAMIC_CLASS(CPnlGraphYAxisManager, CPnlCustomBase);

wxBEGIN_EVENT_TABLE(CPnlGraphXAxisManager, CPnlCustomBase) EVT_SIZE(CPnlGraphXAxisManager::OnSize)
    wxEND_EVENT_TABLE()

        void S_LoadLayoutPanel(wxPanel& panel, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style, const char* name) {
    // The id, position, size and style serve just the fallback below; a loaded layout brings its
    // own.
    if (!wxXmlResource::Get()->LoadPanel(&panel, parent, name)) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        panel.Create(parent, id, pos, size, style);
    }
}

bool CPnlGraphXAxisManager::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                          long style) {
    return Create(parent, id, pos, size, style);
}

bool CPnlGraphXAxisManager::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                   long style) {
    S_LoadLayoutPanel(*this, parent, id, pos, size, style, "ID_PNLGRAPHXAXISMANAGER");
    return true;
}

void CPnlGraphXAxisManager::OnSize(wxSizeEvent& event) {
    // Repaints the whole panel, and Skip then lets the default size handling lay out the children.
    Refresh();
    event.Skip();
}

bool CPnlGraphYAxisManager::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                          long style) {
    return Create(parent, id, pos, size, style);
}

bool CPnlGraphYAxisManager::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                   long style) {
    S_LoadLayoutPanel(*this, parent, id, pos, size, style, "ID_PNLGRAPHYAXISMANAGER");
    // The empty fallback panel has no sizer.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}
