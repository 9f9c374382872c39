#include "app/controls/PnlCustomBase.h"

#include "lib/foundation/html/FormatStreamHTML.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPnlCustomBase, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CPnlCustomBaseXmlHandler, wxXmlResourceHandler);

bool CPnlCustomBase::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                   long style) {
    return wxPanel::Create(parent, id, pos, size, style);
}

CPnlCustomBaseXmlHandler::CPnlCustomBaseXmlHandler() {
    AddWindowStyles();
}

bool CPnlCustomBaseXmlHandler::CanHandle(wxXmlNode* node) {
    return IsOfClass(node, "CPnlCustomBase");
}

wxObject* CPnlCustomBaseXmlHandler::DoCreateResource() {
    CPnlCustomBase* panel = wxDynamicCast(m_instance, CPnlCustomBase);
    if (!panel) {
        panel = new CPnlCustomBase;
    }
    const int id = GetID();
    panel->CreateFromXML(m_parentAsWindow, id, GetPosition(), GetSize(), GetStyle());
    SetupWindow(panel);
    CreateChildren(panel);
    panel->SetId(id);
    return panel;
}

namespace {

using Quarn::FileManager::Format::EscapeHTML;

// A toolkit control cannot be used on this platform before its native window exists,
// so it is built hidden by the toolkit's own layout handler for its class.
wxWindow* CreateHiddenToolkitControl(wxWindow* parent, const wxString& className, const wxString& name) {
    const wxString docName = "hidden-control";
    const wxString text = "<?xml version=\"1.0\"?><resource version=\"2.5.3.0\"><object class=\"" +
                          EscapeHTML(className) + "\" name=\"" + EscapeHTML(name) +
                          "\"><hidden>1</hidden></object></resource>";
    wxStringInputStream stream(text);
    auto* doc = new wxXmlDocument;
    if (!doc->Load(stream)) {
        delete doc;
        return nullptr;
    }
    wxXmlResource& resources = *wxXmlResource::Get();
    resources.LoadDocument(doc, docName);
    wxObject* object = resources.LoadObject(parent, name, className);
    resources.Unload(docName);
    return wxDynamicCast(object, wxWindow);
}

} // namespace

wxWindowBase* CreateHiddenControl(wxWindowBase* parent, const wxString& className, const wxString& name) {
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    auto* parentWindow = static_cast<wxWindow*>(parent);
    if (!info || !parentWindow) {
        return nullptr;
    }
    if (info->IsKindOf(wxCLASSINFO(CPnlCustomBase))) {
        auto* panel = static_cast<CPnlCustomBase*>(info->CreateObject());
        panel->CreateFromXML(parentWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        panel->Hide();
        return panel;
    }
    return CreateHiddenToolkitControl(parentWindow, className, name);
}
