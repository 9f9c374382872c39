#include "app/core/LoopRule.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>

#include <dlfcn.h>
#include <execinfo.h>

namespace Quarn::LoopRule {

namespace {

enum class ELoop { kBox, kYield, kDialog, kLoop };

// One nested loop running now. A box of the service may show a dialog, and a dialog runs a
// loop of its own: those belong to the entry that showed them.
struct SEntry {
    ELoop kind;
    const wxDialog* dialog = nullptr;
    int dialogReentries = 0;
    const wxEventLoopBase* loop = nullptr;
};

struct SState {
    std::vector<SEntry> entries;
    // The number of entries when each grant still open was given.
    std::vector<size_t> grants;
    const wxEventLoopBase* outermost = nullptr;
    bool ending = false;
    bool yieldReported = false;
    bool runScheduled = false;
    std::vector<std::function<void()>> pending;
    std::function<void(const std::string&)> handler;
};

SState& State() {
    static SState s_state;
    return s_state;
}

// The caller's frames, innermost first: those of the program's own code, named with their source
// line by addr2line (the program's functions are not exported, so nothing else names them). The
// toolkit's and the system's frames say nothing of who entered the loop and are left out.
std::string Callers() {
    constexpr int kFrames = 96;
    void* addresses[kFrames];
    const int count = backtrace(addresses, kFrames);
    std::string module;
    std::string offsets;
    for (int i = 2; i < count; ++i) {
        Dl_info info{};
        if (!dladdr(addresses[i], &info) || !info.dli_fname ||
            std::string(info.dli_fname).rfind("/usr/", 0) == 0 ||
            std::string(info.dli_fname).rfind("/lib", 0) == 0)
            continue;
        if (module.empty())
            module = info.dli_fname;
        if (module != info.dli_fname)
            continue;
        // The return address points after the call; one byte back names the call's line.
        char offset[32];
        std::snprintf(offset, sizeof offset, " 0x%zx",
                      static_cast<size_t>(reinterpret_cast<uintptr_t>(addresses[i]) -
                                          reinterpret_cast<uintptr_t>(info.dli_fbase) - 1));
        offsets += offset;
    }
    static std::map<std::string, std::string> s_named;
    const auto known = s_named.find(offsets);
    if (known != s_named.end())
        return known->second;
    std::string text;
    if (FILE* pipe =
            popen(("addr2line -C -f -p -e '" + module + "'" + offsets + " 2>/dev/null").c_str(), "r")) {
        char line[2048];
        while (std::fgets(line, sizeof line, pipe)) {
            const std::string frame(line, std::strcspn(line, "\n"));
            // Inline code of the toolkit's and the standard library's headers names no caller either.
            if (frame.find("??") == std::string::npos && frame.find("LoopRule") == std::string::npos &&
                frame.find(" at /usr/") == std::string::npos)
                text += "\n    " + frame;
        }
        pclose(pipe);
    }
    return s_named[offsets] = text;
}

void Breach(const std::string& what, const std::string& where) {
    std::string message = "loop rule: " + what + " was entered outside the dialog service's grant, from ";
    if (!where.empty()) {
        message += where;
    } else {
        const std::string callers = Callers();
        message += callers.empty() ? std::string("an unknown caller") : callers;
    }
    SState& state = State();
    if (state.handler) {
        state.handler(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.c_str());
    const char* mode = std::getenv("VESK_LOOP_RULE");
    if (mode && std::string(mode) == "abort")
        std::abort();
}

// A loop may be entered where the innermost grant was given and no loop has been entered since.
void Check(const std::string& what, const std::string& where) {
    const SState& state = State();
    if (state.grants.empty() || state.grants.back() != state.entries.size())
        Breach(what, where);
}

std::string Describe(const wxDialog* dialog) {
    return "the modal dialog \"" + std::string(dialog->GetTitle().utf8_str()) + "\" (" +
           std::string(wxString(dialog->GetClassInfo()->GetClassName()).utf8_str()) + ")";
}

void ScheduleRun();

void RunPending() {
    SState& state = State();
    state.runScheduled = false;
    if (!state.entries.empty())
        return;
    std::vector<std::function<void()>> actions = std::exchange(state.pending, {});
    for (const auto& action : actions)
        action();
}

void ScheduleRun() {
    SState& state = State();
    if (state.pending.empty() || state.runScheduled || !wxTheApp)
        return;
    state.runScheduled = true;
    wxTheApp->CallAfter(&RunPending);
}

// While the program ends, the innermost open dialog is ended with its safe answer; the one
// below it follows once that one has returned, from the loop that is then innermost.
void EndInnermost() {
    SState& state = State();
    if (!state.ending)
        return;
    for (auto entry = state.entries.rbegin(); entry != state.entries.rend(); ++entry) {
        if (entry->kind == ELoop::kYield)
            return;
        if (!entry->dialog)
            continue;
        wxDialog* dialog = const_cast<wxDialog*>(entry->dialog);
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
        return;
    }
}

void Pop() {
    SState& state = State();
    state.entries.pop_back();
    if (state.ending && wxTheApp)
        wxTheApp->CallAfter(&EndInnermost);
    if (state.entries.empty())
        ScheduleRun();
}

class CModalHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        SState& state = State();
        if (!state.entries.empty()) {
            SEntry& top = state.entries.back();
            if (top.dialog == dialog) {
                ++top.dialogReentries;
                return wxID_NONE;
            }
            if (top.kind == ELoop::kBox && !top.dialog) {
                top.dialog = dialog;
                return wxID_NONE;
            }
        }
        if (state.ending) {
            LogUnshown(Describe(dialog));
            return wxID_CANCEL;
        }
        Check(Describe(dialog), {});
        state.entries.push_back({.kind = ELoop::kDialog, .dialog = dialog});
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override {
        SState& state = State();
        if (state.entries.empty() || state.entries.back().dialog != dialog)
            return;
        SEntry& top = state.entries.back();
        if (top.dialogReentries > 0) {
            --top.dialogReentries;
        } else if (top.kind == ELoop::kDialog) {
            Pop();
        } else {
            top.dialog = nullptr;
            top.loop = nullptr;
        }
    }
};

// Events handled while the active loop yields to everything show a yield; the toolkit's own
// narrow yields (the clipboard's) are not the program's.
class CYieldFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent&) override {
        SState& state = State();
        const wxEventLoopBase* active = wxEventLoopBase::GetActive();
        if (!active || !active->IsYielding() ||
            !active->IsEventAllowedInsideYield(wxEVT_CATEGORY_USER_INPUT)) {
            state.yieldReported = false;
            return Event_Skip;
        }
        for (const SEntry& entry : state.entries) {
            if (entry.kind == ELoop::kYield)
                return Event_Skip;
        }
        if (!std::exchange(state.yieldReported, true))
            Breach("a yield", {});
        return Event_Skip;
    }
};

} // namespace

void Install() {
    static CModalHook s_hook;
    static CYieldFilter s_filter;
    static bool s_installed = false;
    if (std::exchange(s_installed, true))
        return;
    s_hook.Register();
    wxEvtHandler::AddFilter(&s_filter);
}

void SetBreachHandler(std::function<void(const std::string&)> handler) {
    State().handler = std::move(handler);
}

CGrant::CGrant() {
    SState& state = State();
    state.grants.push_back(state.entries.size());
}

CGrant::~CGrant() {
    State().grants.pop_back();
}

CEntry::CEntry(EKind kind, const std::string& what, const std::source_location& where) {
    Check(what, std::string(where.file_name()) + ":" + std::to_string(where.line()) + " (" +
                    where.function_name() + ")");
    State().entries.push_back({.kind = kind == EKind::kYield ? ELoop::kYield : ELoop::kBox});
}

CEntry::~CEntry() {
    Pop();
}

void OnLoopEnter(wxEventLoopBase* loop) {
    SState& state = State();
    if (!loop)
        return;
    if (!state.outermost && state.entries.empty()) {
        state.outermost = loop;
        return;
    }
    if (loop == state.outermost)
        return;
    for (const SEntry& entry : state.entries) {
        if (entry.loop == loop)
            return;
    }
    if (!state.entries.empty()) {
        SEntry& top = state.entries.back();
        if (top.dialog && !top.loop) {
            top.loop = loop;
            return;
        }
    }
    Check("a nested event loop", {});
    state.entries.push_back({.kind = ELoop::kLoop, .loop = loop});
}

void OnLoopExit(wxEventLoopBase* loop) {
    SState& state = State();
    if (loop == state.outermost) {
        state.outermost = nullptr;
        return;
    }
    if (state.entries.empty() || state.entries.back().loop != loop)
        return;
    if (state.entries.back().kind == ELoop::kLoop)
        Pop();
    else
        state.entries.back().loop = nullptr;
}

int Depth() {
    return int(State().entries.size());
}

void BeginEnd() {
    SState& state = State();
    if (std::exchange(state.ending, true))
        return;
    EndInnermost();
}

bool IsEnding() {
    return State().ending;
}

void WhenOutermost(std::function<void()> action) {
    State().pending.push_back(std::move(action));
    ScheduleRun();
}

void LogUnshown(const std::string& what) {
    std::fprintf(stderr, "Not shown, as the program is ending: %s\n", what.c_str());
}

void ResetForTests() {
    SState& state = State();
    state.entries.clear();
    state.grants.clear();
    state.ending = false;
    state.yieldReported = false;
    state.pending.clear();
}

} // namespace Quarn::LoopRule
