#include "app/core/ToolkitSettingsBackend.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Quarn {

namespace {

// A value of a bus address, whose bytes outside the plain ones are written %XX.
std::string Unescaped(const std::string& value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size() &&
            std::isxdigit(static_cast<unsigned char>(value[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
            text += char(std::strtol(value.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            text += value[i];
        }
    }
    return text;
}

// Whether a local socket at the path (in the abstract namespace when abstract) takes a connection.
bool Connects(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    if (path.empty() || path.size() + offset >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return connected;
}

// Whether one address of the bus ("transport:key=value,...") answers; an address of another
// transport than a local socket is taken to.
bool Answers(const std::string& entry) {
    if (entry.rfind("unix:", 0) != 0)
        return true;
    const std::string pairs = entry.substr(5);
    for (size_t start = 0; start <= pairs.size();) {
        const size_t end = std::min(pairs.find(',', start), pairs.size());
        const std::string pair = pairs.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos) {
            const std::string key = pair.substr(0, equals);
            if ((key == "path" || key == "abstract") &&
                Connects(Unescaped(pair.substr(equals + 1)), key == "abstract"))
                return true;
        }
        start = end + 1;
    }
    return false;
}

// The session bus as GIO finds it: the addresses its variable lists, or else the user's bus in
// the runtime folder.
bool SessionBusAnswers() {
    const char* addresses = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!addresses || !*addresses) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        return runtime && *runtime && Connects(std::string(runtime) + "/bus", false);
    }
    const std::string list = addresses;
    for (size_t start = 0; start < list.size();) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start && Answers(list.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

void KeepToolkitSettingsInMemoryWithoutASessionBus() {
    const char* chosen = std::getenv("GSETTINGS_BACKEND");
    if ((!chosen || !*chosen) && !SessionBusAnswers())
        setenv("GSETTINGS_BACKEND", "memory", 1);
}

} // namespace Quarn
