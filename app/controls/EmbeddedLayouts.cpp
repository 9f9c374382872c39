/*
 * Parses each embedded file from memory and registers it as a layout, carrying on after a failure.
 */
#include "app/controls/EmbeddedLayouts.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <memory>

bool LoadEmbeddedLayouts(std::span<const SEmbeddedFile> layouts) {
    bool loaded = true;
    for (const SEmbeddedFile& layout : layouts) {
        wxMemoryInputStream stream(layout.m_data, layout.m_size);
        auto doc = std::make_unique<wxXmlDocument>();
        // The resource takes ownership of the document, hence the release; one that fails to parse
        // is freed here.
        if (!doc->Load(stream) || !wxXmlResource::Get()->LoadDocument(doc.release(), layout.m_name)) {
            loaded = false;
        }
    }
    return loaded;
}
