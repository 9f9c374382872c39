#pragma once

#include "app/controls/EmbeddedLayouts.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "resources/catalogue/Layouts.h"

#include <gtest/gtest.h>
#include <wx/xrc/xmlres.h>

#include <span>

std::span<const SEmbeddedFile> TabLayouts();

namespace TestSupport {

// The program's layouts as the application registers them at start, and this
// program's own test layouts; once for the program.
inline void LoadLayouts() {
    static const bool s_loaded = [] {
        wxXmlResource::Get()->InitAllHandlers();
        resXML_Init();
        wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
        wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
        return LoadEmbeddedLayouts(TabLayouts());
    }();
    ASSERT_TRUE(s_loaded);
}

} // namespace TestSupport
