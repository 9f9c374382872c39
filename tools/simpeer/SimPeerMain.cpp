// vesk-sim-peer: the simulated instrument on a virtual bus, served over a local socket to
// a program whose device layer VESK_TEST_INSTRUMENT points there. It serves one host and
// exits when the host disconnects or on SIGTERM; a frame that breaks the rules ends it
// with an error.
#include "lib/usb/socket/SocketLink.h"
#include "tests/support/siminstrument/SimFileTransfer.h"
#include "tests/support/siminstrument/SimInstrument.h"
#include "tests/support/siminstrument/SimProducts.h"
#include "tools/simpeer/FileDump.h"
#include "tools/simpeer/PeerOptions.h"
#include "tools/simpeer/PeerSession.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

using namespace SimPeer;
using Quarn::USB::Socket::CSocketLink;

// SIGTERM and SIGINT arrive as reads of this descriptor (the signals stay blocked), so a
// stop is never lost between two waits, whatever the runtime does with signal handlers.
int g_signals = -1;
bool g_stop = false;

// Listens at the path (replacing a stale socket there); -1 on failure. The socket appears
// at the path only once it listens, so that whoever sees it there can connect.
int Listen(const std::string& path) {
    const std::string bound = path + ".new";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (bound.size() >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, bound.c_str(), bound.size() + 1);
    ::unlink(bound.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 1) != 0 || ::rename(bound.c_str(), path.c_str()) != 0) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(bound.c_str());
        return -1;
    }
    return fd;
}

// Waits until the descriptor is readable or a stop is asked for; answers whether readable.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd entries[] = {{fd, POLLIN, 0}, {g_signals, POLLIN, 0}};
    if (::poll(entries, 2, timeoutMs) <= 0)
        return false;
    if (entries[1].revents & POLLIN)
        g_stop = true;
    return (entries[0].revents & (POLLIN | POLLHUP | POLLERR)) && !g_stop;
}

TestSupport::Sim::SModel Model(const SOptions& options) {
    TestSupport::Sim::SModel model =
        options.plainMemory ? TestSupport::Sim::CSimInstrument::DefaultModel()
                            : TestSupport::Sim::ModelOf(*TestSupport::Sim::FindProduct(options.productId));
    // Every protocol the protocol manager asks for.
    model.protocols = {{6, 1}, {7, 0}, {12, 10}, {13, 0}};
    model.productId = options.productId;
    if (options.osVersion)
        model.osVersion = *options.osVersion;
    if (options.build)
        model.build = *options.build;
    return model;
}

int Serve(const SOptions& options) {
    const int listener = Listen(options.socketPath);
    if (listener < 0) {
        std::cerr << "vesk-sim-peer: cannot listen at " << options.socketPath << ": " << std::strerror(errno)
                  << "\n";
        return 1;
    }
    auto bus = Quarn::USB::CVirtualBus::Create();
    TestSupport::Sim::CSimInstrument instrument(bus, Model(options));
    std::unique_ptr<CFileDump> dump;
    if (!options.dumpDir.empty())
        dump = std::make_unique<CFileDump>(options.dumpDir);
    instrument.Plug();

    while (!g_stop && !WaitReadable(listener, 100)) {
    }
    const int fd = g_stop ? -1 : ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ::close(listener);
    ::unlink(options.socketPath.c_str());
    if (fd < 0)
        return g_stop ? 0 : 1;

    CSocketLink link(fd);
    auto& fileTransfer = instrument.Family<TestSupport::Sim::CSimFileTransfer>();
    size_t blocks = 0;
    // Whether the host's last write was a file block: those are what the session holds up.
    const auto afterWrite = [&] {
        if (dump)
            dump->Update(instrument.Model(), false);
        const bool block = fileTransfer.writes.size() > blocks;
        blocks = fileTransfer.writes.size();
        return block;
    };
    int status = 0;
    {
        auto backend = bus->MakeBackend();
        CPeerSession session(link, *backend, afterWrite, options.transferDelay, options.holdFile,
                             options.holdAnswersFile);
        Quarn::USB::Socket::SFrame frame;
        while (!g_stop) {
            if (WaitReadable(fd, 20)) {
                const CSocketLink::EReceived received = link.Receive(frame);
                if (received == CSocketLink::kEnd)
                    break;
                if (received == CSocketLink::kBadFrame || !session.Handle(frame)) {
                    std::cerr << "vesk-sim-peer: the host sent a frame that breaks the rules\n";
                    status = 1;
                    break;
                }
            }
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            session.SendDueCompletions();
        }
        // A stop asked for unplugs the instrument, which the host hears.
        if (g_stop)
            instrument.Unplug();
    }
    if (dump)
        dump->Update(instrument.Model(), true);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const SParsed parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "vesk-sim-peer: " << parsed.error
                  << "\nusage: vesk-sim-peer <socket path> [--product-id N] [--os-version N] [--build N] "
                     "[--plain-memory] [--transfer-delay-ms N] [--hold-file FILE] [--hold-answers-file FILE] "
                     "[--dump-dir DIR]\n";
        return 2;
    }
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    // Blocked before any thread starts, so every thread inherits the mask.
    ::pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    g_signals = ::signalfd(-1, &stops, SFD_CLOEXEC);
    if (g_signals < 0)
        return 1;
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    return Serve(parsed.options);
}
