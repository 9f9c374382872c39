/*
 * The peer is spawned with the socket path as its first argument, and the constructor then polls
 * until the socket appears. Stop and Wait collect the exit status and clear the process number,
 * which marks the peer as gone.
 */
#include "tests/support/SimPeerProcess.h"

#include "tests/support/LoadScaledClock.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <thread>

extern char** environ;

namespace TestSupport {

CSimPeerProcess::CSimPeerProcess(const std::string& program, const std::string& socketPath,
                                 const std::vector<std::string>& options) {
    std::vector<std::string> arguments{program, socketPath};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, which must stay unchanged until the
    // spawn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        m_pid = -1;
        return;
    }
    CLoadScaledClock clock;
    struct stat info {};
    // Ends when the path is a socket, after 30 seconds on the scaled clock, or once the peer is no
    // longer running.
    while (!(m_listening = ::stat(socketPath.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) &&
           clock.Seconds() < 30 && ::waitpid(m_pid, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::setenv("VESK_TEST_INSTRUMENT", socketPath.c_str(), 1);
}

CSimPeerProcess::~CSimPeerProcess() {
    ::unsetenv("VESK_TEST_INSTRUMENT");
    if (m_pid > 0)
        Stop(SIGTERM);
}

int CSimPeerProcess::Stop(int signal) {
    // The test matters: kill with -1 would signal every process it may reach.
    if (m_pid > 0)
        ::kill(m_pid, signal);
    return Wait();
}

int CSimPeerProcess::Wait() {
    if (m_pid <= 0)
        return -1;
    int status = 0;
    // A signal handled in this process can interrupt the wait, which is then repeated.
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    // A peer ended by SIGTERM, signal 15, answers 143.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace TestSupport
