#include "tests/lib/usb/PrivateBus.h"

#include "tests/support/EventLoop.h"

#include <fcntl.h>
#include <gio/gunixfdlist.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

extern char** environ;

namespace UsbTest {

namespace {

constexpr auto kDaemonStartLimit = std::chrono::seconds(20);

constexpr const char* kLoginStandInXml = R"(<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="Inhibit">
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="h" direction="out"/>
    </method>
    <signal name="PrepareForSleep"><arg type="b"/></signal>
  </interface>
</node>)";

// The first line the daemon prints, or what it printed before the limit or its end.
std::string ReadFirstLine(int fd, bool& complete) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + kDaemonStartLimit;
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    complete = text.find('\n') != std::string::npos;
    return text.substr(0, text.find('\n'));
}

constexpr auto kBusClient = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);

} // namespace

CPrivateBus::CPrivateBus() {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        m_failure = std::string("no pipe for dbus-daemon: ") + std::strerror(errno);
        return;
    }
    std::vector<std::string> arguments = {
        "dbus-daemon",    "--session", "--nofork", "--nopidfile", "--address=unix:path=" + (m_dir / "bus"),
        "--print-address"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const int spawned = posix_spawnp(&m_daemon, "dbus-daemon", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        m_daemon = -1;
        close(output[0]);
        m_failure = std::string("dbus-daemon could not be started (") + std::strerror(spawned) +
                    "); scripts/install-deps installs it";
        return;
    }
    bool complete = false;
    const std::string line = ReadFirstLine(output[0], complete);
    close(output[0]);
    if (complete && !line.empty())
        m_address = line;
    else
        m_failure =
            "dbus-daemon printed no address within 20 s" + (line.empty() ? std::string() : ": " + line);
}

CPrivateBus::~CPrivateBus() {
    if (m_daemon <= 0)
        return;
    kill(m_daemon, SIGTERM);
    waitpid(m_daemon, nullptr, 0);
}

CLoginStandIn::CLoginStandIn(const std::string& address) {
    Start(address);
}

void CLoginStandIn::Start(const std::string& address) {
    GError* error = nullptr;
    m_connection =
        g_dbus_connection_new_for_address_sync(address.c_str(), kBusClient, nullptr, nullptr, &error);
    if (!m_connection)
        return Fail(error);
    m_interface = g_dbus_node_info_new_for_xml(kLoginStandInXml, &error);
    if (!m_interface)
        return Fail(error);
    static const GDBusInterfaceVTable vtable{&CLoginStandIn::MethodCalled, nullptr, nullptr, {}};
    m_object = g_dbus_connection_register_object(m_connection, "/org/freedesktop/login1",
                                                 m_interface->interfaces[0], &vtable, this, nullptr, &error);
    if (!m_object)
        return Fail(error);
    GVariant* reply = g_dbus_connection_call_sync(
        m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.login1", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
        5000, nullptr, &error);
    if (!reply)
        return Fail(error);
    guint32 answer = 0;
    g_variant_get(reply, "(u)", &answer);
    g_variant_unref(reply);
    if (answer != 1)
        m_failure = "the bus did not give the stand-in the name org.freedesktop.login1";
}

CLoginStandIn::~CLoginStandIn() {
    if (m_object)
        g_dbus_connection_unregister_object(m_connection, m_object);
    if (m_connection) {
        g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
        g_object_unref(m_connection);
    }
    if (m_interface)
        g_dbus_node_info_unref(m_interface);
    if (m_lastLock >= 0)
        close(m_lastLock);
}

void CLoginStandIn::Fail(GError* error) {
    m_failure = std::string("the logind stand-in failed: ") + error->message;
    g_error_free(error);
}

void CLoginStandIn::PrepareForSleep(bool sleeping) {
    GError* error = nullptr;
    if (!g_dbus_connection_emit_signal(m_connection, nullptr, "/org/freedesktop/login1",
                                       "org.freedesktop.login1.Manager", "PrepareForSleep",
                                       g_variant_new("(b)", sleeping), &error))
        Fail(error);
}

bool CLoginStandIn::LockHeld() const {
    if (m_lastLock < 0)
        return false;
    pollfd state{m_lastLock, POLLIN, 0};
    return poll(&state, 1, 0) == 0;
}

void CLoginStandIn::MethodCalled(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                 GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<CLoginStandIn*>(data);
    const gchar* what = nullptr;
    const gchar* who = nullptr;
    const gchar* why = nullptr;
    const gchar* mode = nullptr;
    g_variant_get(parameters, "(&s&s&s&s)", &what, &who, &why, &mode);
    self->m_lastInhibit = std::string(what) + " " + mode;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        g_dbus_method_invocation_return_error_literal(invocation, G_IO_ERROR, G_IO_ERROR_FAILED, "no pipe");
        return;
    }
    if (self->m_lastLock >= 0)
        close(self->m_lastLock);
    self->m_lastLock = ends[0];
    ++self->m_locksTaken;
    // The list takes the write end; the caller receives its own copy.
    GUnixFDList* handed = g_unix_fd_list_new_from_array(&ends[1], 1);
    g_dbus_method_invocation_return_value_with_unix_fd_list(invocation, g_variant_new("(h)", 0), handed);
    g_object_unref(handed);
}

bool WaitWithMainContext(const std::function<bool()>& done) {
    return TestSupport::RunEventLoopUntil([&] {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        return done();
    });
}

} // namespace UsbTest
