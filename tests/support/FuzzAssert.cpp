// Linked into every fuzz target: a toolkit assertion reached from crafted input
// is a fault like a crash, so it ends the run where a sanitizer report would.
#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>

namespace {

void AbortOnAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                      const wxString& msg) {
    std::fprintf(stderr, "toolkit assertion \"%s\" in %s at %s:%d: %s\n", cond.utf8_str().data(),
                 func.utf8_str().data(), file.utf8_str().data(), line, msg.utf8_str().data());
    std::abort();
}

const bool g_installed = (wxSetAssertHandler(&AbortOnAssertion), true);

} // namespace
