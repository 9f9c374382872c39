// Closing the real program while its sound library still waits for the catalogue: the
// catalogue's host lies behind an HTTPS proxy that takes the connection and never answers,
// so the refresh is still running when the window is closed. The program ends cleanly.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The toolkit's box for a warning the program logs, such as a refresh that gave up.
const std::string kWarningTitle = "Warning";

// A proxy on 127.0.0.1 that accepts every connection and never sends a byte.
class CSilentProxy {
public:
    CSilentProxy() {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener >= 0 &&
            bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            listen(m_listener, 8) == 0 &&
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~CSilentProxy() {
        m_stop = true;
        m_thread.join();
        for (const SClient& client : m_clients)
            close(client.socket);
        close(m_listener);
    }
    CSilentProxy(const CSilentProxy&) = delete;
    CSilentProxy& operator=(const CSilentProxy&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    int Connections() const { return m_connections; }
    // The connections whose request (its head, up to the empty line) has arrived: their clients
    // now wait for the answer.
    int Requests() const { return m_requests; }

private:
    void Run() {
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

    void Read(int socket) {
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

    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_requests{0};
    struct SClient {
        int socket;
        std::string received;
        // Its request arrived, or it closed.
        bool done = false;
    };
    // Held open, unanswered, until the proxy goes; only the proxy's thread adds to it.
    std::vector<SClient> m_clients;
    std::thread m_thread;
};

// The editor as a new user runs it (a sound device, the simulated instrument), with the catalogue's
// host behind the silent proxy. That the stop cuts the wait short, rather than waiting out the
// transfer's bounds, the service's own stop test shows with bounds no test outlasts.
TEST(CloseDuringCatalogueRefreshTest, TheProgramEndsCleanlyWhileTheCatalogueHostNeverAnswers) {
    CSilentProxy proxy;
    MainRoad::CEditorSession editor;
    ASSERT_TRUE(editor.Start(
        {{"https_proxy", proxy.Url()}, {"HTTPS_PROXY", proxy.Url()}, {"no_proxy", ""}, {"NO_PROXY", ""}}));
    // The refresh is waiting for the proxy's answer.
    ASSERT_TRUE(editor.WaitFor([&] { return proxy.Requests() > 0; }, 60)) << proxy.Connections();
    ASSERT_TRUE(editor.IsRunning());

    editor.KeyToEditor("ctrl+q");
    // On a slow machine the refresh may give up on the connection before the close arrives; its
    // warning box then takes the key, and the user closes the box and quits again.
    ASSERT_TRUE(editor.WaitFor([&] { return !editor.IsRunning() || editor.HasWindow(kWarningTitle); }));
    if (editor.IsRunning()) {
        ASSERT_TRUE(editor.DismissWindow(kWarningTitle));
        editor.KeyToEditor("ctrl+q");
    }
    EXPECT_EQ(editor.WaitForEnd(), 0) << "the program crashed or failed at exit";
}

} // namespace
