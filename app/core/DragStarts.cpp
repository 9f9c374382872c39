#include "app/core/DragStarts.h"

#include <cstring>
#include <gtk/gtk.h>

#include <dlfcn.h>
#include <execinfo.h>

namespace Quarn::LoopRule {

namespace {

void (*s_started)() = nullptr;

// The drag source's function is on the stack: the platform begins its own drags from its widgets'
// event handlers, without it.
bool FromTheDragSource() {
    constexpr int kFrames = 64;
    void* addresses[kFrames];
    const int count = backtrace(addresses, kFrames);
    for (int i = 0; i < count; ++i) {
        Dl_info info{};
        if (dladdr(addresses[i], &info) && info.dli_sname &&
            std::strcmp(info.dli_sname, "_ZN12wxDropSource10DoDragDropEi") == 0)
            return true;
    }
    return false;
}

gboolean OnDragBegin(GSignalInvocationHint*, guint, const GValue*, gpointer) {
    if (s_started && FromTheDragSource())
        s_started();
    return TRUE;
}

} // namespace

void WatchDragStarts(void (*started)()) {
    s_started = started;
    // The widgets' signals exist once their class does, which the toolkit makes only as it starts.
    g_type_class_ref(GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(g_signal_lookup("drag-begin", GTK_TYPE_WIDGET), 0, &OnDragBegin, nullptr,
                               nullptr);
}

} // namespace Quarn::LoopRule
