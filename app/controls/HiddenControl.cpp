#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "lib/foundation/html/FormatStreamHTML.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace {

using Quarn::FileManager::Format::EscapeHTML;

// The custom classes are made hidden and then created through their own creation step.
template <class T> wxWindow* CreateHiddenCustom(const wxClassInfo& info, wxWindow& parent) {
    auto* control = static_cast<T*>(info.CreateObject());
    control->Show(false);
    control->CreateFromXML(&parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    return control;
}

// A toolkit control cannot be used on this platform before its native window exists,
// so it is built hidden by the toolkit's own layout handler for its class.
// A class of ours derived from a toolkit control is made by that control's handler, as its subclass.
wxWindow* CreateHiddenToolkitControl(wxWindow* parent, const wxClassInfo& info, const wxString& name) {
    const wxClassInfo* toolkit = &info;
    while (toolkit && !wxString(toolkit->GetClassName()).StartsWith("wx")) {
        toolkit = toolkit->GetBaseClass1();
    }
    if (!toolkit) {
        return nullptr;
    }
    const wxString className = toolkit->GetClassName();
    const wxString subclass =
        toolkit == &info ? wxString() : " subclass=\"" + EscapeHTML(info.GetClassName()) + "\"";
    const wxString docName = "hidden-control";
    const wxString text = "<?xml version=\"1.0\"?><resource version=\"2.5.3.0\"><object class=\"" +
                          EscapeHTML(className) + "\" name=\"" + EscapeHTML(name) + "\"" + subclass +
                          "><hidden>1</hidden></object></resource>";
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
    if (!info || !info->IsDynamic() || !parentWindow) {
        return nullptr;
    }
    if (info->IsKindOf(wxCLASSINFO(CPnlCustomBase))) {
        return CreateHiddenCustom<CPnlCustomBase>(*info, *parentWindow);
    }
    if (info->IsKindOf(wxCLASSINFO(CWidgetBase))) {
        return CreateHiddenCustom<CWidgetBase>(*info, *parentWindow);
    }
    return CreateHiddenToolkitControl(parentWindow, *info, name);
}
