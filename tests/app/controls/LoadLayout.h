#pragma once

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

// Loads a layout given as text and creates its panel named panelName in parent; null
// when either fails. The layout stays registered under name until unloaded.
inline wxPanel* LoadLayoutPanel(wxWindow* parent, const wxString& name, const wxString& xml,
                                const wxString& panelName) {
    wxStringInputStream stream(xml);
    auto* doc = new wxXmlDocument;
    if (!doc->Load(stream)) {
        delete doc;
        ADD_FAILURE() << "layout " << name << " does not parse";
        return nullptr;
    }
    EXPECT_TRUE(wxXmlResource::Get()->LoadDocument(doc, name));
    return wxXmlResource::Get()->LoadPanel(parent, panelName);
}
