#include "app/controls/PnlCustomBase.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPnlCustomBase, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CPnlCustomBaseXmlHandler, wxXmlResourceHandler);

// The base makes a plain panel: on this toolkit a window must exist before a layout's
// properties and children are applied to it, even when no subclass is named.
bool CPnlCustomBase::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                   long style) {
    return wxPanel::Create(parent, id, pos, size, style);
}

bool CPnlCustomBaseXmlHandler::CanHandle(wxXmlNode* node) {
    return IsOfClass(node, "CPnlCustomBase");
}

wxObject* CPnlCustomBaseXmlHandler::DoCreateResource() {
    return CreateCustom<CPnlCustomBase>();
}
