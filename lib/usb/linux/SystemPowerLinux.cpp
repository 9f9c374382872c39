// Sleep and wake on Linux: logind announces both with its PrepareForSleep signal on the
// system bus (true before sleep, false after wake). Before it sleeps it waits for the
// holders of a "delay" inhibitor lock, which is given back once the listener has closed
// the devices and taken again after the wake.
#include "lib/usb/Settings.h"
#include "lib/usb/SystemPower.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>
#include <wx/log.h>

#include <string>

namespace Quarn::USB {

namespace {

constexpr const char* kLoginService = "org.freedesktop.login1";
constexpr const char* kLoginPath = "/org/freedesktop/login1";
constexpr const char* kLoginManager = "org.freedesktop.login1.Manager";

// A connection of our own, so that a bus going away never ends the program (as the shared
// system-bus connection would) and tests can name a bus of their own.
GDBusConnection* ConnectSystemBus(GError** error) {
    std::string address = GetSystemBusAddress();
    if (address.empty()) {
        gchar* system = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, error);
        if (!system)
            return nullptr;
        address = system;
        g_free(system);
    }
    return g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, error);
}

} // namespace

struct CSystemPowerWatch::SImpl {
    explicit SImpl(IBackendListener& owner) : listener(owner) {}

    ~SImpl() {
        // A pending lock request still completes on the main thread, cancelled, without us.
        g_cancellable_cancel(cancellable);
        g_object_unref(cancellable);
        if (connection) {
            g_dbus_connection_signal_unsubscribe(connection, subscription);
            g_dbus_connection_close(connection, nullptr, nullptr, nullptr);
            g_object_unref(connection);
        }
        ReleaseDelayLock();
    }

    void TakeDelayLock() {
        if (delayLock >= 0 || lockRequested)
            return;
        lockRequested = true;
        g_dbus_connection_call_with_unix_fd_list(
            connection, kLoginService, kLoginPath, kLoginManager, "Inhibit",
            g_variant_new("(ssss)", "sleep", "Vesk Sample Editor", "Closing the connected instruments",
                          "delay"),
            G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, cancellable, &SImpl::LockTaken, this);
    }

    void ReleaseDelayLock() {
        if (delayLock >= 0)
            close(delayLock);
        delayLock = -1;
    }

    static void LockTaken(GObject* source, GAsyncResult* result, gpointer data) {
        GUnixFDList* fds = nullptr;
        GError* error = nullptr;
        GVariant* reply =
            g_dbus_connection_call_with_unix_fd_list_finish(G_DBUS_CONNECTION(source), &fds, result, &error);
        if (!reply) {
            // Cancelled: the watch is gone. Refused (no logind, no permission): the system
            // sleeps without waiting for us.
            if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
                static_cast<SImpl*>(data)->lockRequested = false;
            g_error_free(error);
            return;
        }
        auto* self = static_cast<SImpl*>(data);
        self->lockRequested = false;
        gint32 index = -1;
        g_variant_get(reply, "(h)", &index);
        g_variant_unref(reply);
        if (fds) {
            self->delayLock = g_unix_fd_list_get(fds, index, nullptr);
            g_object_unref(fds);
        }
    }

    static void Announced(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                          GVariant* parameters, gpointer data) {
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)")))
            return;
        auto* self = static_cast<SImpl*>(data);
        gboolean sleeping = FALSE;
        g_variant_get(parameters, "(b)", &sleeping);
        if (sleeping) {
            self->listener.SystemWillSleep();
            self->ReleaseDelayLock();
        } else {
            self->listener.SystemHasPoweredOn();
            self->TakeDelayLock();
        }
    }

    IBackendListener& listener;
    GDBusConnection* connection = nullptr;
    guint subscription = 0;
    GCancellable* cancellable = g_cancellable_new();
    int delayLock = -1;
    bool lockRequested = false;
};

CSystemPowerWatch::CSystemPowerWatch(IBackendListener& listener) : m_impl(std::make_unique<SImpl>(listener)) {
    GError* error = nullptr;
    m_impl->connection = ConnectSystemBus(&error);
    if (!m_impl->connection) {
        // A note for the log, not a box: nothing the user could do about it.
        wxLogStatus("No system message bus (%s): USB devices work, but the system's sleep and wake are "
                    "not followed.",
                    wxString::FromUTF8(error->message));
        g_error_free(error);
        return;
    }
    // Only logind is heard: GDBus checks each signal's sender against the owner of its name.
    m_impl->subscription = g_dbus_connection_signal_subscribe(
        m_impl->connection, kLoginService, kLoginManager, "PrepareForSleep", kLoginPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &SImpl::Announced, m_impl.get(), nullptr);
    m_impl->TakeDelayLock();
}

CSystemPowerWatch::~CSystemPowerWatch() = default;

bool CSystemPowerWatch::IsWatching() const {
    return m_impl->connection != nullptr;
}

} // namespace Quarn::USB
