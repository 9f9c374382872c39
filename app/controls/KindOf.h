#pragma once

#include <wx/object.h>

// object as a T when the toolkit's class information says it is one, else null
// (unlike wxDynamicCast, never a cast to a class the object does not have).
template <class T> T* KindOf(wxObject* object) {
    return object && object->IsKindOf(wxCLASSINFO(T)) ? static_cast<T*>(object) : nullptr;
}
