// GTK's settings are kept in memory exactly where no session bus answers and the user chose no
// store: a bus named by a socket that takes connections (by path or in the abstract namespace),
// another transport, or the user's bus in the runtime folder keep the desktop's store.
#include "app/core/ToolkitSettingsBackend.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A local socket that takes connections, at a path or (abstract) in the abstract namespace.
class CListeningSocket {
public:
    CListeningSocket(const std::string& name, bool abstract) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + name.size() +
                                      (abstract ? 0 : 1));
        m_listening =
            bind(m_fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(m_fd, 4) == 0;
    }
    ~CListeningSocket() { close(m_fd); }
    CListeningSocket(const CListeningSocket&) = delete;
    CListeningSocket& operator=(const CListeningSocket&) = delete;
    bool IsListening() const { return m_listening; }

private:
    int m_fd;
    bool m_listening = false;
};

// Sets or unsets a variable for the test's length.
class CVariable {
public:
    CVariable(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        Set(value);
    }
    ~CVariable() { Set(m_old); }
    CVariable(const CVariable&) = delete;
    CVariable& operator=(const CVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            setenv(m_name, value->c_str(), 1);
        else
            unsetenv(m_name);
    }
    const char* m_name;
    std::optional<std::string> m_old;
};

struct SCase {
    const char* what;
    // The bus's address, with <dir> for the scratch folder and <abstract> for the abstract name.
    std::optional<std::string> address;
    bool runtimeBus;
    std::optional<std::string> chosen;
    // The store GTK is left with: empty for the desktop's own.
    std::string store;
};

std::string Filled(std::string text, const std::string& dir, const std::string& abstract) {
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"<dir>", dir}, {"<abstract>", abstract}})
        for (size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), value);
    return text;
}

TEST(ToolkitSettingsBackendTest, MemoryOnlyWhereNoSessionBusAnswersAndNoStoreWasChosen) {
    const SCase cases[] = {
        {"no bus named, none in the runtime folder", std::nullopt, false, std::nullopt, "memory"},
        {"an empty address", "", false, std::nullopt, "memory"},
        {"a socket nobody listens on", "unix:path=<dir>/none", false, std::nullopt, "memory"},
        {"the user's bus in the runtime folder", std::nullopt, true, std::nullopt, ""},
        {"a listening socket", "unix:path=<dir>/bus", false, std::nullopt, ""},
        {"a listening socket, escaped", "unix:path=<dir>%2fbus,guid=1", false, std::nullopt, ""},
        {"an abstract socket", "unix:abstract=<abstract>", false, std::nullopt, ""},
        {"a dead one, then a listening one", "unix:path=<dir>/none;unix:path=<dir>/bus", false, std::nullopt,
         ""},
        {"another transport", "tcp:host=localhost,port=1", false, std::nullopt, ""},
        {"a store the user chose", std::nullopt, false, "dconf", "dconf"},
    };
    for (const SCase& c : cases) {
        TestSupport::CScratchDir dir;
        const std::string abstract = "vesk-test-bus-" + std::to_string(getpid());
        const CListeningSocket bus(dir / "bus", false);
        const CListeningSocket abstractBus(abstract, true);
        ASSERT_TRUE(bus.IsListening() && abstractBus.IsListening());
        const CVariable address("DBUS_SESSION_BUS_ADDRESS",
                                c.address ? std::optional(Filled(*c.address, dir.Path().string(), abstract))
                                          : std::nullopt);
        const CVariable runtimeFolder("XDG_RUNTIME_DIR",
                                      (c.runtimeBus ? dir.Path() : dir.Path() / "elsewhere").string());
        const CVariable store("GSETTINGS_BACKEND", c.chosen);
        Quarn::KeepToolkitSettingsInMemoryWithoutASessionBus();
        const char* now = std::getenv("GSETTINGS_BACKEND");
        EXPECT_EQ(now ? now : "", c.store) << c.what;
    }
}

} // namespace
