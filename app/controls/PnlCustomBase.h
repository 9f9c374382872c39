#pragma once

#include "app/controls/CustomXmlHandler.h"

#include <wx/panel.h>

// Base of the composite controls, graphs, pages and panels that layouts create by
// their class name.
class CPnlCustomBase : public wxPanel {
public:
    CPnlCustomBase() = default;
    // Subclasses create their window and children here; the base creates nothing.
    virtual bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    wxDECLARE_DYNAMIC_CLASS(CPnlCustomBase);
};

// Creates the layout objects of class "CPnlCustomBase" as the class named by their subclass.
class CPnlCustomBaseXmlHandler : public CCustomXmlHandlerBase {
public:
    bool CanHandle(wxXmlNode* node) override;
    wxObject* DoCreateResource() override;

    wxDECLARE_DYNAMIC_CLASS(CPnlCustomBaseXmlHandler);
};

// A hidden child of parent of the registered class className, standing in for a
// control that a layout lacks, so that no control pointer is null; null when the class
// is not registered. name is for the caller's record.
wxWindowBase* CreateHiddenControl(wxWindowBase* parent, const wxString& className, const wxString& name);

// The child of parent with the layout name name, or a hidden stand-in of the class
// className made in parent when the layout lacks it.
template <class T> T* FindLayoutControl(wxWindow& parent, const char* name, const char* className) {
    if (T* control = wxDynamicCast(parent.FindWindow(wxXmlResource::GetXRCID(name)), T)) {
        return control;
    }
    return wxDynamicCast(CreateHiddenControl(&parent, className, name), T);
}
