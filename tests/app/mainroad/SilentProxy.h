#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace MainRoad {

// An HTTPS proxy on 127.0.0.1 that accepts every connection and takes its request. Silent, it
// never sends a byte: the catalogue's host behind it never answers, and the refresh gives up
// after its own bound. Tunnelling, it answers each request with the tunnel to a server on
// 127.0.0.1 and relays between the two, whatever host the request named.
class CSilentProxy {
public:
    // Silent; with a port, tunnelling to the server there.
    explicit CSilentProxy(uint16_t tunnelPort = 0);
    ~CSilentProxy();
    CSilentProxy(const CSilentProxy&) = delete;
    CSilentProxy& operator=(const CSilentProxy&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    int Connections() const { return m_connections; }
    // The connections whose request (its head, up to the empty line) has arrived: their clients
    // now wait for the answer.
    int Requests() const { return m_requests; }
    // The editor's environment that sends its HTTPS through the proxy.
    std::vector<std::pair<std::string, std::string>> Environment() const;

private:
    struct SClient {
        int socket;
        std::string received;
        // Its request has arrived.
        bool requested = false;
        // Neither end has closed.
        bool open = true;
        // The tunnel's end at the server, once opened.
        int server = -1;
    };

    void Run();
    // Takes what the socket, a client's or its server's, has to give.
    void Read(int socket);
    void ReadRequest(SClient& client);
    void OpenTunnel(SClient& client);
    // Passes what came in on one end of the tunnel to the other; answers false once an end closed.
    static bool Relay(int from, int to);

    int m_listener = -1;
    uint16_t m_port = 0;
    const uint16_t m_tunnelPort;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_requests{0};
    // Held open until the proxy goes; only the proxy's thread uses it.
    std::vector<SClient> m_clients;
    std::thread m_thread;
};

} // namespace MainRoad
