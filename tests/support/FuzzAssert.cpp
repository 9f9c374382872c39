// Linked into every fuzz target: a toolkit assertion reached from crafted input, or a
// warning or error the toolkit itself logs about it, is a fault like a crash, so it ends
// the run where a sanitizer report would. The program's own messages (a refusal's
// warning) are part of handling the input and are dropped.
#include <wx/debug.h>
#include <wx/log.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void AbortOnAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                      const wxString& msg) {
    std::fprintf(stderr, "toolkit assertion \"%s\" in %s at %s:%d: %s\n", cond.utf8_str().data(),
                 func.utf8_str().data(), file.utf8_str().data(), line, msg.utf8_str().data());
    std::abort();
}

// The toolkit logs under its own component, "wx" and below; the program's code under none.
class CAbortOnToolkitComplaint : public wxLog {
public:
    // The toolkit's start deletes the log target it finds once it has made the application
    // object, and its end deletes it again: the first of each two puts a new one in place.
    ~CAbortOnToolkitComplaint() override {
        static unsigned deleted = 0;
        if (++deleted % 2 == 1)
            wxLog::SetActiveTarget(new CAbortOnToolkitComplaint);
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override {
        if (level > wxLOG_Warning || !info.component || std::strncmp(info.component, "wx", 2) != 0)
            return;
        std::fprintf(stderr, "toolkit complaint at %s:%d: %s\n", info.filename ? info.filename : "?",
                     info.line, msg.utf8_str().data());
        std::abort();
    }
};

const bool g_installed = (wxSetAssertHandler(&AbortOnAssertion),
                          delete wxLog::SetActiveTarget(new CAbortOnToolkitComplaint), true);

} // namespace
