#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace TestSupport {

// The test peer (vesk-sim-peer) run as a child process on a socket, with
// VESK_TEST_INSTRUMENT pointing the device layer there while this object lives.
class CSimPeerProcess {
public:
    // Starts the peer program with the socket path and the options, and waits until it listens.
    CSimPeerProcess(const std::string& program, const std::string& socketPath,
                    const std::vector<std::string>& options = {});
    // Ends the peer with SIGTERM if it still runs.
    ~CSimPeerProcess();
    CSimPeerProcess(const CSimPeerProcess&) = delete;
    CSimPeerProcess& operator=(const CSimPeerProcess&) = delete;

    bool IsListening() const { return m_listening; }
    // Sends the signal and waits for the end; answers the exit status, or 128 plus the signal
    // that ended it.
    int Stop(int signal);
    // Waits for the peer to end by itself.
    int Wait();

private:
    pid_t m_pid = -1;
    bool m_listening = false;
};

} // namespace TestSupport
