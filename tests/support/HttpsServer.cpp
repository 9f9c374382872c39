/*
 * Serves canned replies over HTTPS or plain HTTP on a loopback port, with certificates signed by
 * authorities made in the process. The constructor binds the socket and starts one thread, which
 * accepts a client, answers a single request and closes the connection before it takes the next.
 * Tests set replies and read request counts from their own thread under a lock, while the stop
 * flag ends the waits of the server thread. Reply modes can hold an answer back, cut it short,
 * stall it or never finish it, to show how a client copes.
 */
#include "tests/support/HttpsServer.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace TestSupport {

namespace {

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test HTTPS server: ") + what);
}

struct SKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct SCertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, SKeyFree>;
using CertPtr = std::unique_ptr<X509, SCertFree>;

struct SIdentity {
    KeyPtr key;
    CertPtr cert;
};

void AddExtension(X509* cert, X509V3_CTX& context, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    // X509_add_ext stores a copy, so the local extension is freed here; -1 appends it after those
    // already present.
    Check(extension && X509_add_ext(cert, extension, -1) == 1, "certificate extension");
    X509_EXTENSION_free(extension);
}

// A certificate for the name, signed by the issuer, or by itself as an authority when
// there is none.
SIdentity Issue(const char* commonName, const char* altName, const SIdentity* issuer) {
    static std::atomic<long> s_serial{1};
    SIdentity identity{KeyPtr(EVP_EC_gen("P-256")), CertPtr(X509_new())};
    X509* cert = identity.cert.get();
    Check(identity.key && cert, "key");
    // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), s_serial++);
    // Valid from an hour ago until seven days (604800 seconds) from now, so a small difference
    // between clocks does no harm.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 86400);
    X509_set_pubkey(cert, identity.key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // Without an issuer the certificate is its own. Its subject name must therefore be complete by
    // now, because the next call copies it as the issuer's name.
    X509* issuerCert = issuer ? issuer->cert.get() : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(issuerCert));
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuerCert, cert, nullptr, nullptr, 0);
    // The identifier is a hash of the public key, so the key must be set before. An authority
    // needs it too: the certificates it signs refer to it in their authority key identifier.
    AddExtension(cert, context, NID_subject_key_identifier, "hash");
    if (issuer) {
        AddExtension(cert, context, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, context, NID_authority_key_identifier, "keyid:always");
        AddExtension(cert, context, NID_ext_key_usage, "serverAuth");
        AddExtension(cert, context, NID_subject_alt_name, altName);
    } else {
        AddExtension(cert, context, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, context, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last, as the signature covers all fields and extensions set above. X509_sign
    // answers the signature's size, so success is any value above zero.
    Check(X509_sign(cert, issuer ? issuer->key.get() : identity.key.get(), EVP_sha256()) > 0, "signature");
    return identity;
}

// The authorities and server certificates of the program, made on first use.
struct SPki {
    SPki() {
        // A client that leaves mid-body must not end the program with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        // The authorities come first: Issue reads their names and keys to sign the server
        // certificates below.
        trustedCa = Issue("Vesk Test Authority", nullptr, nullptr);
        unknownCa = Issue("Unknown Test Authority", nullptr, nullptr);
        trusted = Issue("127.0.0.1", "IP:127.0.0.1", &trustedCa);
        unknown = Issue("127.0.0.1", "IP:127.0.0.1", &unknownCa);
        otherHost = Issue("other.example", "DNS:other.example", &trustedCa);
        // The process id keeps test programs that run at the same time from sharing a folder.
        const auto folder =
            std::filesystem::temp_directory_path() / ("vesk-test-ca-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        caFile = (folder / "ca.pem").string();
        std::FILE* file = std::fopen(caFile.c_str(), "w");
        Check(file && PEM_write_X509(file, trustedCa.cert.get()) == 1, "CA file");
        std::fclose(file);
    }
    ~SPki() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(caFile).parent_path(), ignored);
    }
    const SIdentity& For(CHttpsServer::ECertificate certificate) const {
        switch (certificate) {
        case CHttpsServer::ECertificate::kUnknownCa:
            return unknown;
        case CHttpsServer::ECertificate::kOtherHost:
            return otherHost;
        default:
            return trusted;
        }
    }

    SIdentity trustedCa, unknownCa, trusted, unknown, otherHost;
    std::string caFile;
};

SPki& Pki() {
    // Built once, even when several threads ask first, and destroyed at program exit, which
    // removes the CA file's folder.
    static SPki pki;
    return pki;
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Whether the client sent anything more or closed: after its request it only ever
// does that when it leaves.
bool PeerGone(int socket) {
    pollfd entry{socket, POLLIN, 0};
    // The zero timeout makes this a look without waiting, and nothing is read. A closed connection
    // counts as readable too.
    return poll(&entry, 1, 0) > 0;
}

// One connection, through TLS when there is a session, else plain.
struct SConnection {
    int socket;
    SSL* ssl;

    int Read(char* buffer, int size) const {
        return ssl ? SSL_read(ssl, buffer, size) : static_cast<int>(recv(socket, buffer, size, 0));
    }
    bool WriteAll(const std::string& bytes) const {
        // An empty body counts as sent; SSL_write is not defined for zero bytes.
        if (bytes.empty())
            return true;
        // Without partial writes enabled, a positive result from SSL_write means the whole buffer
        // was written.
        if (ssl)
            return SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size())) > 0;
        return send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
};

} // namespace

CHttpsServer::CHttpsServer(ECertificate certificate) {
    if (certificate != ECertificate::kNone) {
        const SIdentity& identity = Pki().For(certificate);
        m_context = SSL_CTX_new(TLS_server_method());
        Check(m_context && SSL_CTX_use_certificate(m_context, identity.cert.get()) == 1 &&
                  SSL_CTX_use_PrivateKey(m_context, identity.key.get()) == 1,
              "TLS context");
    }
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port in the address is zero, so the system picks a free one, and getsockname then reads
    // back which.
    Check(m_listener >= 0 && bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
              listen(m_listener, 16) == 0 &&
              getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0,
          "listening socket");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
}

CHttpsServer::~CHttpsServer() {
    m_stop = true;
    // The thread must have ended before the listener and the TLS context it uses are released.
    // When idle it notices the flag within one 20 ms poll.
    m_thread.join();
    close(m_listener);
    SSL_CTX_free(m_context);
}

std::string CHttpsServer::CaFile() {
    return Pki().caFile;
}

std::string CHttpsServer::Host() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string CHttpsServer::Url(const std::string& path) const {
    return (m_context ? "https://" : "http://") + Host() + path;
}

void CHttpsServer::Set(const std::string& path, const SReply& reply) {
    std::lock_guard guard(m_lock);
    m_replies[path] = reply;
}

int CHttpsServer::Requests(const std::string& path) const {
    std::lock_guard guard(m_lock);
    const auto found = m_requests.find(path);
    return found == m_requests.end() ? 0 : found->second;
}

void CHttpsServer::Run() {
    while (!m_stop) {
        pollfd entry{m_listener, POLLIN, 0};
        if (poll(&entry, 1, 20) <= 0)
            continue;
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Clients are served one at a time, so a silent one would block the thread for good; with
        // these limits a single read or write gives up after five seconds.
        timeval timeout{5, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        Handle(client);
        close(client);
    }
}

void CHttpsServer::Handle(int socket) {
    SSL* ssl = nullptr;
    if (m_context) {
        ssl = SSL_new(m_context);
        SSL_set_fd(ssl, socket);
        if (SSL_accept(ssl) <= 0) {
            // A client that refused the certificate.
            ERR_clear_error();
            SSL_free(ssl);
            return;
        }
    }
    const SConnection connection{socket, ssl};
    std::string request;
    char buffer[4096];
    // The head may arrive in several pieces, so reading goes on until its blank line, a closed or
    // silent connection, or about 64 KiB.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const int got = connection.Read(buffer, sizeof(buffer));
        if (got <= 0)
            break;
        request.append(buffer, static_cast<size_t>(got));
    }
    // For "GET /a HTTP/1.1" the path starts at 4 and the next space is at 6, which gives "/a".
    // When nothing was received, npos + 1 wraps to 0 and the path is empty.
    const size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    SReply reply{404, "not here", {}, SReply::kWhole};
    {
        std::lock_guard guard(m_lock);
        // Counted before the wait below, so a test can learn from Requests that a held request has
        // arrived.
        ++m_requests[path];
        if (const auto found = m_replies.find(path); found != m_replies.end())
            reply = found->second;
    }
    while (reply.mode == SReply::kHeld && !m_gateOpen && !m_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The announced length decides what the client waits for. A 20-byte body is announced as 1020
    // bytes when truncated or stalled and as 1048596 when trickled, so the client knows the rest
    // is missing.
    size_t announced = reply.body.size();
    if (reply.mode == SReply::kTruncated || reply.mode == SReply::kStall)
        announced += 1000;
    else if (reply.mode == SReply::kTrickle)
        announced += size_t(1) << 20;
    else if (reply.mode == SReply::kEndless)
        announced = size_t(1) << 40;
    std::string head =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\nConnection: close\r\n";
    // Without a length, only the end of the connection tells the client that the body is complete.
    if (reply.mode != SReply::kUnsized)
        head += "Content-Length: " + std::to_string(announced) + "\r\n";
    if (!reply.location.empty())
        head += "Location: " + reply.location + "\r\n";
    bool sent = connection.WriteAll(head + "\r\n") && connection.WriteAll(reply.body);
    if (reply.mode == SReply::kStall || reply.mode == SReply::kEndless || reply.mode == SReply::kTrickle) {
        const std::string block(reply.mode == SReply::kTrickle ? 1 : 4096, 'x');
        // A stalled reply sends nothing more and only watches for the client to leave; the others
        // send a block after each pause, one byte for a trickle and 4096 for an endless body.
        while (sent && !m_stop && !PeerGone(socket)) {
            std::this_thread::sleep_for(reply.mode == SReply::kTrickle ? SReply::kTrickleInterval
                                                                       : std::chrono::milliseconds(10));
            if (reply.mode != SReply::kStall)
                sent = connection.WriteAll(block);
        }
        // An end caused by the server's own stop is not counted as a client leaving.
        if (!m_stop)
            ++m_clientsLeft;
    }
    if (!ssl)
        return;
    // A truncated reply skips the TLS closing message, so the client sees the connection break off
    // instead of ending properly.
    if (sent && reply.mode != SReply::kTruncated)
        SSL_shutdown(ssl);
    ERR_clear_error();
    // SSL_free leaves a descriptor given by SSL_set_fd open; Run closes the socket once this
    // method returns.
    SSL_free(ssl);
}

} // namespace TestSupport
