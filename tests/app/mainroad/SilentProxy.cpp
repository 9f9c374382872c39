#include "tests/app/mainroad/SilentProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace MainRoad {

CSilentProxy::CSilentProxy() {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_listener >= 0 && bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        listen(m_listener, 8) == 0 &&
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
}

CSilentProxy::~CSilentProxy() {
    m_stop = true;
    m_thread.join();
    for (const SClient& client : m_clients)
        close(client.socket);
    close(m_listener);
}

std::vector<std::pair<std::string, std::string>> CSilentProxy::Environment() const {
    return {{"https_proxy", Url()}, {"HTTPS_PROXY", Url()}, {"no_proxy", ""}, {"NO_PROXY", ""}};
}

void CSilentProxy::Run() {
    while (!m_stop) {
        std::vector<pollfd> entries{{m_listener, POLLIN, 0}};
        for (const SClient& client : m_clients)
            if (!client.done)
                entries.push_back({client.socket, POLLIN, 0});
        if (poll(entries.data(), entries.size(), 20) <= 0)
            continue;
        for (size_t at = 1; at < entries.size(); ++at)
            if (entries[at].revents != 0)
                Read(entries[at].fd);
        if (entries[0].revents == 0)
            continue;
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            m_clients.push_back({client, {}});
            ++m_connections;
        }
    }
}

void CSilentProxy::Read(int socket) {
    const auto client = std::find_if(m_clients.begin(), m_clients.end(),
                                     [&](const SClient& each) { return each.socket == socket; });
    char bytes[512];
    const ssize_t read = recv(socket, bytes, sizeof(bytes), 0);
    if (read > 0)
        client->received.append(bytes, static_cast<size_t>(read));
    client->done = read <= 0 || client->received.find("\r\n\r\n") != std::string::npos;
    if (read > 0 && client->done)
        ++m_requests;
}

} // namespace MainRoad
