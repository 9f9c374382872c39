#pragma once

#include "app/namemonitor/NameMonitor.h"

#include <wx/string.h>

namespace Quarn::Widget {
class CStaticText;
}

namespace TabSimple {

// Why a typed sample name cannot be stored, in plain words, or empty when it can: the name
// becomes the sample file's name, so it may hold no folder separator and may not be dots only.
wxString S_RefusedNameReason(const wxString& name);

// Shows the display check's word under the name field: nothing for a name that fits, else
// why it does not; the text is shown only then.
void S_HandleNameMonitorResult(NameMonitor::EResult result, Quarn::Widget::CStaticText& info);

} // namespace TabSimple
