#pragma once

// A small HTTPS server for tests, on 127.0.0.1 at a port the system picks. Its
// certificates come from a test certificate authority made when the program runs; a
// client trusts that authority through its CA file. It can also serve plain HTTP. Each path answers as it was
// set up: a whole body, an error status, a redirect, or one of the faults of a real network (a body cut
// short, a stall, a body that never ends).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

struct ssl_ctx_st;

namespace TestSupport {

class CHttpsServer {
public:
    enum class ECertificate {
        kTrusted,   // issued for 127.0.0.1 by the authority in CaFile()
        kUnknownCa, // issued for 127.0.0.1 by an authority nobody trusts
        kOtherHost, // issued by the trusted authority for another host name
        kNone,      // no TLS at all: a plain HTTP server
    };

    struct SReply {
        enum EMode {
            kWhole,
            kTruncated, // announces more than it sends, then closes
            kStall,     // sends the head and a few bytes, then nothing until the client leaves
            kEndless,   // sends blocks every few milliseconds until the client leaves
            kHeld,      // answers as kWhole once the gate is opened
            kUnsized,   // sends no length: the body ends where the server closes
            kTrickle,   // announces a megabyte more than the body, then sends it a byte every
                        // kTrickleInterval until the client leaves
        };
        static constexpr std::chrono::milliseconds kTrickleInterval{10};
        SReply() = default;
        SReply(int status, std::string body, std::string location = {}, EMode mode = kWhole)
            : status(status), body(std::move(body)), location(std::move(location)), mode(mode) {}

        int status = 200;
        std::string body;
        std::string location; // for a redirect
        EMode mode = kWhole;
    };

    explicit CHttpsServer(ECertificate certificate = ECertificate::kTrusted);
    ~CHttpsServer();
    CHttpsServer(const CHttpsServer&) = delete;
    CHttpsServer& operator=(const CHttpsServer&) = delete;

    // The file of the trusted test authority (the same for every server of the program).
    static std::string CaFile();

    // "127.0.0.1:<port>", and the https (or, without TLS, http) URL of a path on it.
    std::string Host() const;
    std::string Url(const std::string& path) const;

    // Paths compare exactly, query included; a path not set up answers 404.
    void Set(const std::string& path, const SReply& reply);
    void Serve(const std::string& path, const std::string& body) {
        Set(path, {200, body, {}, SReply::kWhole});
    }
    // Lets the held replies go.
    void OpenGate() { m_gateOpen = true; }
    // Requests of the path that got as far as their request line.
    int Requests(const std::string& path) const;
    // Connections whose client went away while the server was still sending.
    int ClientsLeft() const { return m_clientsLeft; }

private:
    void Run();
    void Handle(int socket);

    // Null for a plain HTTP server.
    ssl_ctx_st* m_context = nullptr;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_gateOpen{false};
    std::atomic<int> m_clientsLeft{0};
    mutable std::mutex m_lock;
    std::map<std::string, SReply> m_replies;
    std::map<std::string, int> m_requests;
    std::thread m_thread;
};

} // namespace TestSupport
