#include "app/core/ToolkitAssertions.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>

namespace Quarn {

namespace {

// Written straight to the standard error: the toolkit's log shows warnings and errors of a
// window program as boxes, and an assertion may come from within the log itself.
void WriteToStandardError(const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
    std::fprintf(stderr, "toolkit assertion \"%s\" failed in %s at %s:%d: %s\n", cond.utf8_str().data(),
                 func.utf8_str().data(), file.utf8_str().data(), line, msg.utf8_str().data());
    std::fflush(stderr);
}

} // namespace

void SendToolkitAssertionsToTheLog() {
    wxSetAssertHandler(&WriteToStandardError);
}

} // namespace Quarn
