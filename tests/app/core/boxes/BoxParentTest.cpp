// Boxes shown from places with no window of their own (the import's messages, a worker's result,
// a box right after a chooser closes) belong to the main frame: transient for it, on top of the
// window manager's stacking order and with the input focus while the user works in the frame.
// When the user works in another program meanwhile, the box leaves the focus there and demands
// attention, and is on top with the focus once the user comes back.
#include "app/core/DialogService.h"
#include "app/import/ImportMessages.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Only against a box that never comes on top, which would hold the test for ever.
constexpr std::chrono::seconds kGuard(60);

Display* XDisplay() {
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

Window XidOf(GtkWidget* widget) {
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    return window ? GDK_WINDOW_XID(window) : None;
}

// The values of a window's property of 32-bit items (windows, atoms); none when it has none.
std::vector<unsigned long> Property(Window window, const char* name, Atom itemType) {
    Display* display = XDisplay();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, itemType,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
        items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data)
        XFree(data);
    return items;
}

// The window the window manager stacks above all others it manages.
Window TopOfStacking() {
    const std::vector<unsigned long> stacking =
        Property(DefaultRootWindow(XDisplay()), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    return stacking.empty() ? None : stacking.back();
}

// Whether the keyboard's focus is in the window (GTK gives it to a child of its toplevel).
bool HoldsFocus(Window window) {
    Display* display = XDisplay();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    while (focus != None && focus != PointerRoot && focus != DefaultRootWindow(display)) {
        if (focus == window)
            return true;
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

// What the display shows.
wxImage Screen() {
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    if (!pixbuf)
        return wxImage();
    return wxBitmap(pixbuf).ConvertToImage();
}

// A dialog of GTK's own (a box or a chooser) mapped on the screen, null before.
GtkWindow* ShownDialog() {
    GtkWindow* shown = nullptr;
    GList* const toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next)
        if ((GTK_IS_DIALOG(item->data) || gtk_window_get_modal(GTK_WINDOW(item->data))) &&
            gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            shown = GTK_WINDOW(item->data);
    g_list_free(toplevels);
    return shown;
}

// What the test saw of a box once it showed.
struct SSeen {
    bool shown = false;
    // The screen while the box was on top.
    wxImage screen;
    GtkWidget* transientFor = nullptr;
    bool onTop = false;
    bool focused = false;
};

class BoxParentTest : public testing::Test {
public:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "Vesk Sample Editor", wxPoint(40, 40), wxSize(700, 500));
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        // The user works in the frame: the manager has stacked and focused it.
        ASSERT_TRUE(TestSupport::ClickAndWait(*frame));
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
            return HoldsFocus(XidOf(frame->GetHandle())) && TopOfStacking() == XidOf(frame->GetHandle());
        })) << "the frame never had the focus";
    }
    void TearDown() override {
        frame->Destroy();
        TestSupport::RunEventPasses(2);
    }

    // Runs show, which shows one box, while a watch looks at the box once it shows: it waits until
    // the box is on top and focused (or a guard's time has passed), then closes it (with close when
    // given, else as a toolkit dialog). answerFirst answers the dialogs before the box.
    SSeen Watch(const std::function<void()>& show, const std::function<bool(GtkWindow*)>& answerFirst = {},
                const std::function<void()>& close = {}) {
        SSeen seen;
        const auto started = std::chrono::steady_clock::now();
        wxTimer watch;
        watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWindow* dialog = ShownDialog();
            if (!dialog)
                return;
            if (answerFirst && answerFirst(dialog))
                return;
            seen.shown = true;
            seen.transientFor = GTK_WIDGET(gtk_window_get_transient_for(dialog));
            const Window box = XidOf(GTK_WIDGET(dialog));
            seen.onTop = TopOfStacking() == box;
            seen.focused = HoldsFocus(box);
            const bool guarded = std::chrono::steady_clock::now() - started >= kGuard;
            if (!(seen.onTop && seen.focused) && !guarded)
                return;
            // The box is painted once the screen stays as it is from one look to the next.
            wxImage screen = Screen();
            const bool still =
                screen.IsOk() && seen.screen.IsOk() && screen.GetSize() == seen.screen.GetSize() &&
                std::equal(screen.GetData(), screen.GetData() + screen.GetWidth() * screen.GetHeight() * 3,
                           seen.screen.GetData());
            seen.screen = std::move(screen);
            if (!still && !guarded)
                return;
            if (close)
                close();
            else
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        });
        watch.Start(20);
        show();
        watch.Stop();
        return seen;
    }

    wxFrame* frame = nullptr;
};

void ExpectOverTheFrame(const SSeen& seen, wxFrame* frame, const char* where) {
    ASSERT_TRUE(seen.shown) << where;
    EXPECT_EQ(seen.transientFor, frame->GetHandle()) << where;
    EXPECT_TRUE(seen.onTop) << where << ": the box is not the top of the stacking order";
    EXPECT_TRUE(seen.focused) << where << ": the box has not the input focus";
}

TEST_F(BoxParentTest, TheImportsMessage) {
    const SSeen seen = Watch([] { ImportMessages::UnableToOpen("/tmp/import/broken.wav"); });
    ExpectOverTheFrame(seen, frame, "the import's message");
    EXPECT_FALSE(TestSupport::SaveScreenshotImage(seen.screen, "import-message-over-the-frame").empty());
}

// Whether the window manager marks the window as demanding the user's attention.
bool DemandsAttention(Window window) {
    const std::vector<unsigned long> states = Property(window, "_NET_WM_STATE", XA_ATOM);
    return std::count(states.begin(), states.end(),
                      XInternAtom(XDisplay(), "_NET_WM_STATE_DEMANDS_ATTENTION", False)) > 0;
}

// A window of another program on the display, which the user clicks to work in and types into;
// beside the frame, so that a click on either lands on it.
class COtherProgram {
public:
    COtherProgram() : m_display(XOpenDisplay(nullptr)) {
        m_window =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 800, 200, 400, 300, 0, 0, 0xffffff);
        XSizeHints where{};
        where.flags = USPosition | USSize;
        where.x = 800;
        where.y = 200;
        where.width = 400;
        where.height = 300;
        XSetWMNormalHints(m_display, m_window, &where);
        XStoreName(m_display, m_window, "Another program");
        XSelectInput(m_display, m_window, KeyPressMask);
        XMapWindow(m_display, m_window);
        XFlush(m_display);
    }
    ~COtherProgram() {
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    COtherProgram(const COtherProgram&) = delete;
    COtherProgram& operator=(const COtherProgram&) = delete;

    Window Id() const { return m_window; }
    // Where the window's middle is on the screen once the window manager has placed it.
    std::optional<wxPoint> Middle() const {
        XWindowAttributes attributes;
        Window child = None;
        int x = 0, y = 0;
        if (!XGetWindowAttributes(m_display, m_window, &attributes) || attributes.map_state != IsViewable ||
            !XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), attributes.width / 2,
                                   attributes.height / 2, &x, &y, &child))
            return std::nullopt;
        return wxPoint(x, y);
    }
    // The Return keys the program has received so far.
    int ReturnsTyped() {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_Return)
                ++m_returns;
        }
        return m_returns;
    }

private:
    Display* m_display;
    Window m_window = None;
    int m_returns = 0;
};

// What the test saw of a box that came while the user worked in another program.
struct SSeenElsewhere {
    bool shown = false;
    GtkWidget* transientFor = nullptr;
    bool demandsAttention = false;
    bool focusStayed = false;
    bool boxFocused = false;
    bool answeredByTheReturn = false;
    bool returnReachedTheProgram = false;
    // Once the user came back to the frame.
    bool onTopOnReturn = false;
    bool focusedOnReturn = false;
    wxImage screen;
};

// The user works in another program, and types there, while the frame's work runs on: the box,
// chooser or modal dialog the result asks for leaves the focus and the keys where they are and
// demands the user's attention; once the user comes back to the frame it is on top with the focus.
TEST_F(BoxParentTest, AWorkersResultWhileTheUserWorksInAnotherProgram) {
    wxDialog question(nullptr, wxID_ANY, "Keep the results?");
    const struct {
        const char* what;
        const char* shot;
        std::function<void()> ask;
        std::function<void()> close;
    } asks[] = {
        {"a box",
         "box",
         [] {
             Quarn::AppLoops().Dialogs(nullptr).MessageBox("The work failed.", "Worker", wxOK | wxICON_ERROR);
         },
         {}},
        {"a chooser",
         "chooser",
         [] { Quarn::AppLoops().Dialogs(nullptr).ChooseFolder("Save the results in", "/tmp"); },
         {}},
        {"a modal dialog", "modal-dialog", [&] { Quarn::AppLoops().Dialogs(nullptr).ShowModal(question); },
         [&] { question.EndModal(wxID_CANCEL); }},
    };
    for (const auto& [what, shot, ask, close] : asks) {
        SCOPED_TRACE(what);
        COtherProgram other;
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return other.Middle().has_value(); }))
            << "the other program's window never showed";
        wxUIActionSimulator user;
        user.MouseMove(*other.Middle());
        user.MouseClick();
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
            return HoldsFocus(other.Id()) && TopOfStacking() == other.Id();
        })) << "the other program's window never came on top with the focus";
        user.Text("ls");

        SSeenElsewhere seen;
        int phase = 0;
        auto started = std::chrono::steady_clock::now();
        const auto waited = [&] { return std::chrono::steady_clock::now() - started >= kGuard; };
        wxTimer watch;
        watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWindow* dialog = ShownDialog();
            const Window box = XidOf(GTK_WIDGET(dialog));
            switch (phase) {
            case 0:
                // The box shows and the manager marks it; the user types Return where they work.
                if (!dialog || (!DemandsAttention(box) && !waited()))
                    return;
                seen.shown = true;
                seen.transientFor = GTK_WIDGET(gtk_window_get_transient_for(dialog));
                seen.demandsAttention = DemandsAttention(box);
                seen.focusStayed = HoldsFocus(other.Id());
                seen.boxFocused = HoldsFocus(box);
                user.Char(WXK_RETURN);
                started = std::chrono::steady_clock::now();
                phase = 1;
                return;
            case 1:
                // The Return reached the other program; the box is still there. The user comes back
                // with a click on the frame.
                if (other.ReturnsTyped() == 0 && !waited())
                    return;
                seen.returnReachedTheProgram = other.ReturnsTyped() > 0;
                user.MouseMove(frame->ClientToScreen(wxPoint(20, 20)));
                user.MouseClick();
                started = std::chrono::steady_clock::now();
                phase = 2;
                return;
            case 2:
                seen.onTopOnReturn = TopOfStacking() == box;
                seen.focusedOnReturn = HoldsFocus(box);
                if (!(seen.onTopOnReturn && seen.focusedOnReturn) && !waited())
                    return;
                seen.screen = Screen();
                phase = 3;
                if (close)
                    close();
                else
                    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
                return;
            default:
                return;
            }
        });
        watch.Start(20);
        bool done = false;
        std::thread worker([&] {
            wxTheApp->CallAfter([&] {
                ask();
                // Answered before the user came back: by the Return typed in the other program.
                seen.answeredByTheReturn = phase < 2;
                done = true;
            });
        });
        worker.join();
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return done; }));
        watch.Stop();
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.transientFor, frame->GetHandle());
        EXPECT_TRUE(seen.demandsAttention) << "the box does not demand attention";
        EXPECT_TRUE(seen.focusStayed) << "the box took the focus from the other program";
        EXPECT_FALSE(seen.boxFocused);
        EXPECT_TRUE(seen.returnReachedTheProgram) << "the Return typed in the other program did not reach it";
        EXPECT_FALSE(seen.answeredByTheReturn) << "the Return typed in the other program answered the box";
        EXPECT_TRUE(seen.onTopOnReturn) << "back in the frame, the box is not the top of the stacking order";
        EXPECT_TRUE(seen.focusedOnReturn) << "back in the frame, the box has not the input focus";
        EXPECT_FALSE(
            TestSupport::SaveScreenshotImage(seen.screen, std::string("back-from-another-program-") + shot)
                .empty());
    }
}

TEST_F(BoxParentTest, AWorkersResult) {
    bool done = false;
    SSeen seen;
    std::thread worker([&] {
        wxTheApp->CallAfter([&] {
            seen = Watch([] {
                Quarn::AppLoops().Dialogs(nullptr).MessageBox("The work failed.", "Worker",
                                                              wxOK | wxICON_ERROR);
            });
            done = true;
        });
    });
    worker.join();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return done; }));
    ExpectOverTheFrame(seen, frame, "a worker's result");
}

// The user's click on the chooser's Cancel button, once the chooser holds the focus.
bool ClickCancel(GtkWindow* chooser) {
    GtkWidget* cancel = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
    if (!cancel || !gtk_widget_get_mapped(cancel) || !HoldsFocus(XidOf(GTK_WIDGET(chooser))))
        return false;
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(cancel), &x, &y);
    GtkAllocation where;
    gtk_widget_get_allocation(cancel, &where);
    wxUIActionSimulator user;
    user.MouseMove(x + where.x + where.width / 2, y + where.y + where.height / 2);
    user.MouseClick();
    return true;
}

TEST_F(BoxParentTest, ABoxRightAfterAChooserCloses) {
    bool clicked = false;
    const SSeen seen = Watch(
        [] {
            Quarn::AppLoops().Dialogs(nullptr).ChooseFolder("Select Folder to Import", "/tmp");
            Quarn::AppLoops().Dialogs(nullptr).MessageBox("Unable to open broken.wav.",
                                                          "Unable to open audio file", wxOK | wxICON_ERROR);
        },
        [&](GtkWindow* dialog) {
            if (!GTK_IS_FILE_CHOOSER_DIALOG(dialog))
                return false;
            if (!clicked)
                clicked = ClickCancel(dialog);
            return true;
        });
    ExpectOverTheFrame(seen, frame, "a box after a chooser");
}

} // namespace
