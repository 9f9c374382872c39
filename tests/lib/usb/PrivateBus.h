#pragma once

#include "tests/support/ScratchDir.h"

#include <gio/gio.h>
#include <sys/types.h>

#include <functional>
#include <string>

namespace UsbTest {

// A message bus of the test's own: a dbus-daemon listening on a socket in a scratch
// folder, ended with the object.
class CPrivateBus {
public:
    CPrivateBus();
    ~CPrivateBus();
    CPrivateBus(const CPrivateBus&) = delete;
    CPrivateBus& operator=(const CPrivateBus&) = delete;

    // Empty when the daemon did not start; Failure() then tells why.
    const std::string& Address() const { return m_address; }
    const std::string& Failure() const { return m_failure; }

private:
    TestSupport::CScratchDir m_dir;
    pid_t m_daemon = -1;
    std::string m_address;
    std::string m_failure;
};

// Stands in for logind on a bus: owns its name, hands out delay locks (the write end of
// a pipe whose read end it keeps) and announces sleep and wake. Its calls are answered on
// the main thread while the main context runs.
class CLoginStandIn {
public:
    explicit CLoginStandIn(const std::string& address);
    ~CLoginStandIn();
    CLoginStandIn(const CLoginStandIn&) = delete;
    CLoginStandIn& operator=(const CLoginStandIn&) = delete;

    // Empty when it is ready on the bus.
    const std::string& Failure() const { return m_failure; }
    void PrepareForSleep(bool sleeping);
    int LocksTaken() const { return m_locksTaken; }
    // The arguments of the last Inhibit call, joined by spaces.
    const std::string& LastInhibit() const { return m_lastInhibit; }
    // Some process still holds the last lock handed out.
    bool LockHeld() const;

private:
    static void MethodCalled(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);
    void Start(const std::string& address);
    void Fail(GError* error);

    GDBusConnection* m_connection = nullptr;
    GDBusNodeInfo* m_interface = nullptr;
    guint m_object = 0;
    int m_locksTaken = 0;
    int m_lastLock = -1;
    std::string m_lastInhibit;
    std::string m_failure;
};

// Runs the event loop, and the main context with it, until done() answers true.
bool WaitWithMainContext(const std::function<bool()>& done);

} // namespace UsbTest
