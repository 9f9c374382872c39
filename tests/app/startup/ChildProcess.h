#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace TestSupport {

// A program started by a test with some environment variables changed, its arguments, and its
// error output in a file if one is named. It is killed if the test ends while it still runs.
class CChildProcess {
public:
    CChildProcess(const std::string& program, const std::map<std::string, std::string>& environment,
                  const std::string& errorOutput = "", const std::vector<std::string>& arguments = {});
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    bool IsRunning();
    // Waits (with a guard of about thirty seconds) and answers the exit status, or -1.
    int Wait();

private:
    pid_t m_pid = -1;
    int m_status = -1;
};

} // namespace TestSupport
