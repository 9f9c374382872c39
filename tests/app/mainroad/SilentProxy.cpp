/*
 * Runs a small proxy on a thread of its own, which polls the listener and the connections and
 * handles one ready socket at a time. A connection first collects its request in ReadRequest; with
 * a tunnel port, OpenTunnel then connects it to the server, and Relay passes bytes both ways until
 * one end closes. The counters and the stop flag are atomic because other threads use them while
 * the loop runs.
 */
#include "tests/app/mainroad/SilentProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace MainRoad {

namespace {

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A send may take only part of the bytes: if 1000 of 4096 go out, the loop continues with the
// remaining 3096. MSG_NOSIGNAL turns a closed peer into a false answer instead of a SIGPIPE that
// would end the process.
bool SendAll(int socket, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t sent = send(socket, bytes, count, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        count -= static_cast<size_t>(sent);
    }
    return true;
}

} // namespace

CSilentProxy::CSilentProxy(uint16_t tunnelPort) : m_tunnelPort(tunnelPort) {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof(address);
    // Binding to port 0 lets the system choose a free port, which getsockname then reads back for
    // Url.
    if (m_listener >= 0 && bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        listen(m_listener, 8) == 0 &&
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
    // Started last, so the thread finds the listener and the port already set.
    m_thread = std::thread([this] { Run(); });
}

CSilentProxy::~CSilentProxy() {
    // The thread must have ended before the sockets are closed, since it polls them and changes
    // the client list.
    m_stop = true;
    m_thread.join();
    for (const SClient& client : m_clients) {
        close(client.socket);
        if (client.server >= 0)
            close(client.server);
    }
    close(m_listener);
}

std::vector<std::pair<std::string, std::string>> CSilentProxy::Environment() const {
    return {{"https_proxy", Url()}, {"HTTPS_PROXY", Url()}, {"no_proxy", ""}, {"NO_PROXY", ""}};
}

void CSilentProxy::Run() {
    while (!m_stop) {
        std::vector<pollfd> entries{{m_listener, POLLIN, 0}};
        for (const SClient& client : m_clients) {
            if (!client.open)
                continue;
            // A client that has sent its request but has no tunnel is not polled, so Read never
            // relays to a server of -1.
            if (!client.requested || client.server >= 0)
                entries.push_back({client.socket, POLLIN, 0});
            if (client.server >= 0)
                entries.push_back({client.server, POLLIN, 0});
        }
        // The timeout bounds how long the destructor waits: the stop flag is looked at again after
        // at most 20 ms without traffic.
        if (poll(entries.data(), entries.size(), 20) <= 0)
            continue;
        // Entry 0 is the listener. New clients are added only after this loop, so the list does
        // not grow while Read holds a reference into it.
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
    // Both ends of a tunnel can be ready in one round; once the first has closed it, the second's
    // entry matches no open client and is ignored.
    const auto client = std::find_if(m_clients.begin(), m_clients.end(), [&](const SClient& each) {
        return each.open && (each.socket == socket || each.server == socket);
    });
    if (client == m_clients.end())
        return;
    if (!client->requested) {
        ReadRequest(*client);
        return;
    }
    client->open = socket == client->socket ? Relay(socket, client->server) : Relay(socket, client->socket);
    if (!client->open) {
        close(client->server);
        // Keeps the destructor from closing the same descriptor twice.
        client->server = -1;
    }
}

void CSilentProxy::ReadRequest(SClient& client) {
    char bytes[512];
    const ssize_t read = recv(client.socket, bytes, sizeof(bytes), 0);
    if (read > 0)
        client.received.append(bytes, static_cast<size_t>(read));
    client.open = read > 0;
    // The search covers everything received so far, so an empty line split between two reads is
    // still found.
    client.requested = read > 0 && client.received.find("\r\n\r\n") != std::string::npos;
    if (!client.requested)
        return;
    ++m_requests;
    if (m_tunnelPort != 0)
        OpenTunnel(client);
}

void CSilentProxy::OpenTunnel(SClient& client) {
    client.server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(m_tunnelPort);
    static const std::string kEstablished = "HTTP/1.1 200 Connection established\r\n\r\n";
    // The client waits for the answer before it sends more than its request.
    client.open = client.server >= 0 &&
                  connect(client.server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                  SendAll(client.socket, kEstablished.data(), kEstablished.size());
}

bool CSilentProxy::Relay(int from, int to) {
    char bytes[4096];
    const ssize_t read = recv(from, bytes, sizeof(bytes), 0);
    return read > 0 && SendAll(to, bytes, static_cast<size_t>(read));
}

} // namespace MainRoad
