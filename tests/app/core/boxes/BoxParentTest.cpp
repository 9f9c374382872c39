// Boxes shown from places with no window of their own (the import's messages, a worker's result,
// a box right after a chooser closes) belong to the main frame: transient for it, on top of the
// window manager's stacking order and with the input focus, even when the user clicked into
// another program while the work ran.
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

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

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

// The window the window manager stacks above all others it manages.
Window TopOfStacking() {
    Display* display = XDisplay();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window top = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False), 0, 1024, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count > 0)
        top = reinterpret_cast<unsigned long*>(data)[count - 1];
    if (data)
        XFree(data);
    return top;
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
            if (!(seen.onTop && seen.focused) && std::chrono::steady_clock::now() - started < kGuard)
                return;
            seen.screen = Screen();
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

// A window of another program on the display, which the user clicks to work in.
class COtherProgram {
public:
    COtherProgram() : m_display(XOpenDisplay(nullptr)) {
        m_window =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 300, 200, 400, 300, 0, 0, 0xffffff);
        XStoreName(m_display, m_window, "Another program");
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

private:
    Display* m_display;
    Window m_window = None;
};

// The user works in another program while the frame's work runs on: the box, chooser or modal
// dialog the result asks for still opens over the frame, on top and with the focus, since the
// program waits for it.
TEST_F(BoxParentTest, AWorkersResultWhileTheUserWorksInAnotherProgram) {
    wxDialog question(nullptr, wxID_ANY, "Keep the results?");
    const struct {
        const char* what;
        std::function<void()> ask;
        std::function<void()> close;
    } asks[] = {
        {"a box",
         [] {
             Quarn::AppLoops().Dialogs(nullptr).MessageBox("The work failed.", "Worker", wxOK | wxICON_ERROR);
         },
         {}},
        {"a chooser",
         [] { Quarn::AppLoops().Dialogs(nullptr).ChooseFolder("Save the results in", "/tmp"); },
         {}},
        {"a modal dialog", [&] { Quarn::AppLoops().Dialogs(nullptr).ShowModal(question); },
         [&] { question.EndModal(wxID_CANCEL); }},
    };
    for (const auto& [what, ask, close] : asks) {
        const COtherProgram other;
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
            return other.Middle() && TopOfStacking() == other.Id();
        })) << "the other program's window never showed";
        wxUIActionSimulator user;
        user.MouseMove(*other.Middle());
        user.MouseClick();
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return HoldsFocus(other.Id()); }))
            << "the other program's window never had the focus";
        SSeen seen;
        bool done = false;
        std::thread worker([&] {
            wxTheApp->CallAfter([&] {
                seen = Watch(ask, {}, close);
                done = true;
            });
        });
        worker.join();
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return done; }));
        ExpectOverTheFrame(seen, frame, what);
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
