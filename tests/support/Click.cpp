#include "tests/support/Click.h"

#include "tests/support/GuiEnvironment.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace TestSupport {

namespace {

// One simulator for the program: making one lets the display settle for 50 ms first.
wxUIActionSimulator& Mouse() {
    static wxUIActionSimulator s_mouse;
    return s_mouse;
}

guint XButton(wxMouseButton button) {
    switch (button) {
    case wxMOUSE_BTN_MIDDLE:
        return 2;
    case wxMOUSE_BTN_RIGHT:
        return 3;
    default:
        return 1;
    }
}

// Hears the releases of the button as the toolkit gives them to any widget: a window of the
// program, a native control, or the menu a press opened. The event loop's pass that delivered
// one has handled it when it ends. A release goes up from widget to parent: it counts once.
class CReleasesHeard {
public:
    explicit CReleasesHeard(wxMouseButton button)
        : m_button(XButton(button)), m_signal(g_signal_lookup("button-release-event", GTK_TYPE_WIDGET)),
          m_hook(g_signal_add_emission_hook(m_signal, 0, &CReleasesHeard::OnRelease, this, nullptr)) {}
    ~CReleasesHeard() { g_signal_remove_emission_hook(m_signal, m_hook); }
    int Count() const { return static_cast<int>(m_times.size()); }

private:
    static gboolean OnRelease(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
        auto* self = static_cast<CReleasesHeard*>(data);
        const auto* event = count > 1 ? static_cast<const GdkEvent*>(g_value_get_boxed(&values[1])) : nullptr;
        if (event && event->type == GDK_BUTTON_RELEASE && event->button.button == self->m_button)
            self->m_times.insert(event->button.time);
        return TRUE;
    }

    const guint m_button;
    const guint m_signal;
    const gulong m_hook;
    std::set<guint32> m_times;
};

// The frame or dialog is mapped by the display, not only asked to be.
bool MappedByDisplay(const wxWindow& target) {
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&target));
    GdkWindow* window = top && top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    return window && !(gdk_window_get_state(window) & GDK_WINDOW_STATE_WITHDRAWN);
}

// The pointer is at the point as the display sees it, over the target's frame or dialog: no other
// window of the program, such as a help popup that goes once the program sees the pointer move on,
// lies in front of it.
bool PointerOnTarget(const wxWindow& target, const wxPoint& screen) {
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    int x = -1, y = -1;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    GdkWindow* under = gdk_device_get_window_at_position(pointer, nullptr, nullptr);
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&target));
    return wxPoint(x, y) == screen && under && top && top->GetHandle() &&
           gdk_window_get_toplevel(under) == gtk_widget_get_window(top->GetHandle());
}

wxPoint PointIn(const wxWindow& target, const SClick& click) {
    return click.at == wxDefaultPosition ? wxPoint(target.GetClientSize().x / 2, target.GetClientSize().y / 2)
                                         : click.at;
}

// Where the click lands on the screen when the target can take it now.
std::optional<wxRect> Place(const wxWindow& target, const SClick& click) {
    const wxSize size = target.GetSize();
    if (!target.IsShownOnScreen() || size.x <= 0 || size.y <= 0 || target.IsEnabled() == click.disabled ||
        !MappedByDisplay(target))
        return std::nullopt;
    return wxRect(target.ClientToScreen(PointIn(target, click)), size);
}

std::string Name(const wxWindow& target) {
    return wxString(target.GetClassInfo()->GetClassName()).utf8_string() + " \"" +
           target.GetName().utf8_string() + "\"";
}

// Where the display has the pointer, and which window of the program lies there: for a failure.
std::string WhereThePointerIs() {
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    int x = -1, y = -1;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    const wxWindow* under = wxFindWindowAtPoint(wxPoint(x, y));
    return "the pointer is at (" + std::to_string(x) + ", " + std::to_string(y) + ") over " +
           (under ? Name(*under) + " in " + Name(*wxGetTopLevelParent(const_cast<wxWindow*>(under)))
                  : std::string("no window of the program"));
}

// The display joins a click to the one before it into a double click when both come within its
// double-click time and distance.
class CLastClick {
public:
    void WaitUntilApartFrom(const wxPoint& screen) const {
        if (!m_any || std::abs(screen.x - m_where.x) > wxSystemSettings::GetMetric(wxSYS_DCLICK_X) ||
            std::abs(screen.y - m_where.y) > wxSystemSettings::GetMetric(wxSYS_DCLICK_Y))
            return;
        const auto apart =
            m_when + std::chrono::milliseconds(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) + 50);
        RunEventsUntil([&] { return std::chrono::steady_clock::now() >= apart; });
    }
    void Note(const wxPoint& screen) {
        m_any = true;
        m_where = screen;
        m_when = std::chrono::steady_clock::now();
    }

private:
    bool m_any = false;
    wxPoint m_where;
    std::chrono::steady_clock::time_point m_when;
};

CLastClick& LastClick() {
    static CLastClick s_last;
    return s_last;
}

void HoldKeys(int modifiers, bool down) {
    for (const auto& [modifier, key] : {std::pair{wxMOD_CONTROL, WXK_CONTROL}, {wxMOD_SHIFT, WXK_SHIFT}}) {
        if (!(modifiers & modifier))
            continue;
        if (down)
            Mouse().KeyDown(key);
        else
            Mouse().KeyUp(key);
    }
}

} // namespace

bool WaitUntilClickable(wxWindow& target, const SClick& click) {
    // A pending layout may still move the target (on a loaded machine it comes late): it must
    // stay in place between two looks with the events run in between.
    std::optional<wxRect> last;
    const bool ready = RunEventsUntil([&] {
        const std::optional<wxRect> now = Place(target, click);
        const bool still = now && last && *now == *last;
        last = now;
        return still;
    });
    EXPECT_TRUE(ready) << Name(target) << " never became " << (click.disabled ? "disabled" : "enabled")
                       << ", shown, sized and still";
    return ready;
}

bool ClickAndWait(wxWindow& target, const SClick& click) {
    LastClick().WaitUntilApartFrom(target.ClientToScreen(PointIn(target, click)));
    if (!WaitUntilClickable(target, click))
        return false;
    const wxPoint screen = target.ClientToScreen(PointIn(target, click));
    CReleasesHeard heard(click.button);
    Mouse().MouseMove(screen);
    // As a person waits for what covers the control to go before clicking.
    if (!RunEventsUntil([&] { return PointerOnTarget(target, screen); })) {
        ADD_FAILURE() << "another window stayed in front of " << Name(target) << " at (" << screen.x << ", "
                      << screen.y << "): " << WhereThePointerIs();
        return false;
    }
    HoldKeys(click.modifiers, true);
    for (int i = 0; i < click.count; ++i)
        Mouse().MouseClick(click.button);
    HoldKeys(click.modifiers, false);
    LastClick().Note(screen);
    // A disabled control takes no event of the display: nothing comes to wait for.
    if (click.disabled) {
        RunEventPasses(1);
        return true;
    }
    const bool handled = RunEventsUntil([&] { return heard.Count() >= click.count; });
    EXPECT_TRUE(handled) << "the click on " << Name(target) << " was not handled";
    return handled;
}

bool ClickAndWait(const wxPoint& screen, SClick click) {
    wxWindow* target = wxFindWindowAtPoint(screen);
    EXPECT_TRUE(target) << "no window at " << screen.x << "," << screen.y;
    if (!target)
        return false;
    click.at = target->ScreenToClient(screen);
    return ClickAndWait(*target, click);
}

} // namespace TestSupport
