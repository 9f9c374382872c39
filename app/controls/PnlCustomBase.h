#pragma once

// Temporary stand-in for the custom panel base and its layout handler, just enough
// for the panels that exist so far. The custom controls replace this file.

#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

// Base of the panels that layouts create by their class name.
class CPnlCustomBase : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(CPnlCustomBase);

public:
    CPnlCustomBase() = default;
    // Builds the panel's window from a layout object. The base makes a plain panel.
    virtual bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
};

// Creates the layout objects of class "CPnlCustomBase" as the class named by their subclass.
class CPnlCustomBaseXmlHandler : public wxXmlResourceHandler {
    wxDECLARE_DYNAMIC_CLASS(CPnlCustomBaseXmlHandler);

public:
    CPnlCustomBaseXmlHandler();
    bool CanHandle(wxXmlNode* node) override;
    wxObject* DoCreateResource() override;
};

// A hidden child of parent of the registered class className, standing in for a
// control that a layout lacks; null when the class is unknown. name is for the caller's record.
wxWindowBase* CreateHiddenControl(wxWindowBase* parent, const wxString& className, const wxString& name);
