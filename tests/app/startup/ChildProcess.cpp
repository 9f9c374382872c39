/*
 * Starts a program with a changed environment and follows it until it ends. The constructor
 * prepares everything in the parent, then forks and replaces the child; IsRunning collects the
 * exit status once and stores it, and Wait and the destructor are built on it.
 */
#include "tests/app/startup/ChildProcess.h"

#include "tests/support/LoadScaledClock.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace TestSupport {

CChildProcess::CChildProcess(const std::string& program,
                             const std::map<std::string, std::string>& environment,
                             const std::string& errorOutput, const std::vector<std::string>& arguments) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        std::string const text = *entry;
        // Inherited variables that the caller also gives are left out, so no name appears twice.
        if (!environment.count(text.substr(0, text.find('=')))) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : environment) {
        entries.push_back(name + "=" + value);
    }
    // The pointers lead into the strings above, which must not change or move until execve.
    std::vector<char*> envp;
    for (std::string& entry : entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The test's own working folder may be a scratch folder that an earlier test removed.
    const auto home = environment.find("HOME");
    const std::string folder = home != environment.end() ? home->second : "/";

    m_pid = fork();
    if (m_pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        // Sends the standard error into the file; 126 and 127 mark failures before and at the
        // start of the program.
        if (!errorOutput.empty()) {
            const int fd = open(errorOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0)
                _exit(126);
            close(fd);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
}

CChildProcess::~CChildProcess() {
    if (IsRunning()) {
        kill(m_pid, SIGKILL);
        Wait();
    }
}

bool CChildProcess::IsRunning() {
    if (m_pid <= 0 || m_status != -1) {
        return false;
    }
    int status = 0;
    // A child can be collected only once, hence the stored status, with -1 for none yet. An end by
    // signal becomes 128 plus its number: SIGKILL, 9, gives 137.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

int CChildProcess::Wait() {
    CLoadScaledClock clock;
    while (IsRunning() && clock.Seconds() < 30) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_status;
}

} // namespace TestSupport
