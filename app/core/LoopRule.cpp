#include "app/core/LoopRule.h"

#include "app/core/DragStarts.h"
#include "app/core/FrameNamer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>

#include <gtk/gtk.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <sys/auxv.h>
#include <unistd.h>

namespace Quarn::LoopRule {

namespace {

enum class ELoop { kBox, kYield, kMenu, kDrag, kDialog, kLoop };

// One nested loop running now. A box of the service may show a dialog, and a dialog runs a
// loop of its own: those belong to the entry that showed them.
struct SEntry {
    ELoop kind;
    const wxDialog* dialog = nullptr;
    int dialogReentries = 0;
    const wxEventLoopBase* loop = nullptr;
    // How deep GLib dispatched where the entry was entered: its own loop dispatches one deeper.
    int depth = g_main_depth();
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

// The caller's frames, innermost first: those of the program's own code. The toolkit's and the
// system's frames say nothing of who entered the loop and are left out. By default they are
// raw addresses in the program's module; where the rule is being checked (VESK_LOOP_RULE is
// set) addr2line names them with their source line, as the program's functions are not
// exported. It is started with an argument vector: the module's path never passes a shell.
struct SFrames {
    std::string module;
    std::vector<std::string> offsets;
};

// The running program's module: where it was loaded, which tells its frames from the toolkit's
// and the system's wherever it is installed, and its path from the system's link to the running
// program. The name it was started by may be a bare name found on the search path, or relative to
// a folder the program has since left.
struct SProgram {
    const void* base = nullptr;
    std::string path;
};

const SProgram& Program() {
    static const SProgram s_program = [] {
        SProgram program;
        Dl_info info{};
        // The program's headers lie at the start of its module.
        if (dladdr(reinterpret_cast<void*>(getauxval(AT_PHDR)), &info)) {
            program.base = info.dli_fbase;
            program.path = info.dli_fname ? info.dli_fname : "";
        }
        char path[4096];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
        if (length > 0 && size_t(length) < sizeof path)
            program.path.assign(path, size_t(length));
        return program;
    }();
    return s_program;
}

SFrames OwnFrames() {
    // Deep enough to reach past a signal emission of GTK's to the code that entered the loop.
    constexpr int kFrames = 512;
    void* addresses[kFrames];
    const int count = backtrace(addresses, kFrames);
    const SProgram& program = Program();
    SFrames frames{.module = program.path, .offsets = {}};
    for (int i = 3; i < count; ++i) {
        Dl_info info{};
        if (!program.base || !dladdr(addresses[i], &info) || info.dli_fbase != program.base)
            continue;
        // The return address points after the call; one byte back names the call's line.
        char offset[32];
        std::snprintf(offset, sizeof offset, "0x%zx",
                      static_cast<size_t>(reinterpret_cast<uintptr_t>(addresses[i]) -
                                          reinterpret_cast<uintptr_t>(info.dli_fbase) - 1));
        frames.offsets.emplace_back(offset);
    }
    return frames;
}

// addr2line's lines for the frames, empty when it could not run.
std::string NamedFrames(const SFrames& frames) {
    static CFrameNamer s_namer(frames.module);
    const std::string output = s_namer.Name(frames.offsets);
    std::string text;
    for (size_t at = 0; at < output.size();) {
        const size_t end = std::min(output.find('\n', at), output.size());
        const std::string frame = output.substr(at, end - at);
        at = end + 1;
        // The rule's own frames, and inline code of the toolkit's and the standard library's
        // headers, name no caller either.
        if (frame.find("??") == std::string::npos && frame.find("Quarn::LoopRule::") == std::string::npos &&
            frame.find("/app/core/LoopRule.") == std::string::npos &&
            frame.find(" at /usr/") == std::string::npos)
            text += "\n    " + frame;
    }
    return text;
}

std::string Callers() {
    const SFrames frames = OwnFrames();
    if (frames.offsets.empty())
        return {};
    if (!std::getenv("VESK_LOOP_RULE")) {
        std::string text = "\n    " + frames.module + ":";
        for (const std::string& offset : frames.offsets)
            text += " " + offset;
        return text;
    }
    std::string key = frames.module;
    for (const std::string& offset : frames.offsets)
        key += " " + offset;
    static std::map<std::string, std::string> s_named;
    const auto known = s_named.find(key);
    if (known != s_named.end())
        return known->second;
    return s_named[key] = NamedFrames(frames);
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

// A box the toolkit's own chooser shows over itself while it is the innermost entry, such as
// its "Please choose an existing file." in answer to a name typed in its location field: the
// chooser's code shows it, within the chooser's grant, and it is ended as the chooser is.
bool IsChoosersOwn(const SState& state, const wxDialog& dialog) {
    if (state.entries.empty())
        return false;
    const wxDialog* const chooser = state.entries.back().dialog;
    return chooser && dialog.GetParent() == chooser &&
           (dynamic_cast<const wxFileDialogBase*>(chooser) || dynamic_cast<const wxDirDialogBase*>(chooser));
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

// Ends one open dialog with its safe answer: the toolkit's own dialog loop, or the loop GTK's
// native boxes run. False when it is neither, which the end cannot end.
bool EndDialog(wxDialog& dialog) {
    if (dialog.IsModal()) {
        dialog.EndModal(wxID_CANCEL);
        return true;
    }
    GtkWidget* widget = dialog.GetHandle();
    if (!widget || !GTK_IS_DIALOG(widget))
        return false;
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    return true;
}

// GTK's own dialogs that the dialog waits for, shown modally over it (the file chooser's questions).
std::vector<GtkDialog*> GtksOwnDialogsOver(const wxDialog& dialog) {
    std::vector<GtkDialog*> dialogs;
    GtkWidget* const under = dialog.GetHandle();
    GList* const toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        if (GTK_WIDGET(window) != under && GTK_IS_DIALOG(window) &&
            gtk_widget_get_visible(GTK_WIDGET(window)) && gtk_window_get_modal(window) &&
            GTK_WIDGET(gtk_window_get_transient_for(window)) == under)
            dialogs.push_back(GTK_DIALOG(window));
    }
    g_list_free(toplevels);
    return dialogs;
}

// Whether a loop the rule was not told of runs inside the entry's own, which cannot return before
// it. The toolkit's narrow yields (the clipboard's) return by themselves.
bool RunsInsideAnUnknownLoop(const SEntry& entry) {
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    return g_main_depth() > entry.depth + 1 && !(active && active->IsYielding());
}

// While the program ends, the innermost open loop is ended with its safe answer; the one below
// it follows once that one has returned, from the loop that is then innermost. A yield, and a
// box of the service that shows no dialog of the toolkit's, return by themselves. A dialog of
// GTK's own that the innermost dialog waits for is answered first, with its safe answer.
void EndInnermost() {
    SState& state = State();
    if (!state.ending || state.entries.empty())
        return;
    SEntry& top = state.entries.back();
    if (top.dialog) {
        auto* const dialog = const_cast<wxDialog*>(top.dialog);
        const std::vector<GtkDialog*> own = GtksOwnDialogsOver(*dialog);
        const bool held = own.empty() && RunsInsideAnUnknownLoop(top);
        for (GtkDialog* question : own)
            gtk_dialog_response(question, GTK_RESPONSE_CANCEL);
        if (!EndDialog(*dialog) || held)
            Breach(Describe(dialog) + ", which the end cannot end,", {});
        return;
    }
    auto* loop = const_cast<wxEventLoopBase*>(top.loop);
    if (top.kind == ELoop::kLoop && loop && loop->IsRunning())
        loop->ScheduleExit();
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
        if (!IsChoosersOwn(state, *dialog))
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
    int FilterEvent(wxEvent& event) override {
        SState& state = State();
        // A pop-up menu runs a loop of the toolkit's own; the service's is its innermost entry.
        if (event.GetEventType() == wxEVT_MENU_OPEN && static_cast<wxMenuEvent&>(event).IsPopup() &&
            (state.entries.empty() || state.entries.back().kind != ELoop::kMenu))
            Check("the pop-up menu", {});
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
    // A drag runs a loop of the toolkit's own too; the service's is its innermost entry.
    WatchDragStarts([] {
        const SState& state = State();
        if (state.entries.empty() || state.entries.back().kind != ELoop::kDrag)
            Check("the drag and drop", {});
    });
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
    const ELoop loop = kind == EKind::kYield  ? ELoop::kYield
                       : kind == EKind::kMenu ? ELoop::kMenu
                       : kind == EKind::kDrag ? ELoop::kDrag
                                              : ELoop::kBox;
    State().entries.push_back({.kind = loop});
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
    // Once the end has begun, a loop entered is ended from its first pass.
    if (state.ending && wxTheApp)
        wxTheApp->CallAfter(&EndInnermost);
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
