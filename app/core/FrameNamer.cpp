#include "app/core/FrameNamer.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Quarn::LoopRule {

CFrameNamer::~CFrameNamer() {
    Stop();
}

std::string CFrameNamer::Name(const std::vector<std::string>& offsets) {
    if (offsets.empty())
        return {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_socket < 0 && !Start())
            return {};
        std::string lines = Ask(offsets);
        if (!lines.empty())
            return lines;
        Stop();
    }
    return {};
}

bool CFrameNamer::Start() {
    // A socket rather than pipes: a write to an addr2line that has ended fails with an error
    // instead of raising SIGPIPE in the program.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    std::vector<std::string> arguments = {"addr2line", "-C", "-f", "-p", "-e", m_module};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const bool started = posix_spawnp(&child, "addr2line", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (!started) {
        close(ends[0]);
        return false;
    }
    m_socket = ends[0];
    m_child = child;
    return true;
}

void CFrameNamer::Stop() {
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
    // Its input has ended, so it ends; one a waiter for any child took is gone already.
    while (m_child > 0 && waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_child = -1;
}

// addr2line answers each offset it reads with one line, at once: the answer is complete when it
// holds as many lines as were asked. The question fits the socket's buffer, so it is written
// whole before the answer is read.
std::string CFrameNamer::Ask(const std::vector<std::string>& offsets) {
    std::string question;
    for (const std::string& offset : offsets)
        question += offset + "\n";
    for (size_t sent = 0; sent < question.size();) {
        const ssize_t wrote = send(m_socket, question.data() + sent, question.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return {};
        sent += size_t(wrote);
    }
    std::string answer;
    char bytes[4096];
    for (size_t lines = 0; lines < offsets.size();) {
        const ssize_t read = recv(m_socket, bytes, sizeof bytes, 0);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return {};
        lines += size_t(std::count(bytes, bytes + read, '\n'));
        answer.append(bytes, size_t(read));
    }
    return answer;
}

} // namespace Quarn::LoopRule
