#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace MainRoad {

// A proxy on 127.0.0.1 that accepts every connection and never sends a byte: the catalogue's
// host behind it never answers, and the refresh gives up after its own bound.
class CSilentProxy {
public:
    CSilentProxy();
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
    void Run();
    void Read(int socket);

    struct SClient {
        int socket;
        std::string received;
        // Its request arrived, or it closed.
        bool done = false;
    };

    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_requests{0};
    // Held open, unanswered, until the proxy goes; only the proxy's thread uses it.
    std::vector<SClient> m_clients;
    std::thread m_thread;
};

} // namespace MainRoad
