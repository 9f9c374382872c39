#pragma once

#include <wx/xrc/xmlres.h>

// What the layout handlers of the custom widgets and panels share: a layout object of
// their class, with the real class in its "subclass" attribute, is created through
// that class's two-step creation (default construction, then CreateFromXML), hidden
// before creation when "hidden" is set, and given its layout id again at the end.
class CCustomXmlHandlerBase : public wxXmlResourceHandler {
protected:
    CCustomXmlHandlerBase() { AddWindowStyles(); }

    template <class T> wxObject* CreateCustom() {
        // The toolkit's loader has already made the object of the subclass when it is registered.
        T* object = wxDynamicCast(m_instance, T);
        if (!object) {
            object = new T;
        }
        if (GetBool("hidden", false)) {
            object->Show(false);
        }
        const int id = GetID();
        object->CreateFromXML(m_parentAsWindow, id, GetPosition(), GetSize(), GetStyle());
        SetupWindow(object);
        CreateChildren(object);
        object->SetId(id);
        return object;
    }
};
