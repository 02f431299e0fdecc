// A program a test starts: in a process group of its own, with variables
// added to the test's environment, its standard input empty and its output
// in files. It is ended when the object goes, or when the test's process
// dies. Hosts such as jalv do not always leave on SIGTERM: whatever the group
// still holds after a grace period gets SIGKILL.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class ChildProcess {
public:
    // arguments[0] is looked up on PATH. Never throws for a program that
    // cannot start: it ends at once with status 127.
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 const std::string& outputFile, const std::string& errorFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    // Waits for the end, up to limit; false when it still runs.
    bool waitForExit(std::chrono::milliseconds limit);
    // The exit status once ended (128 + signal when killed), -1 before.
    int exitStatus() const { return status_; }
    // SIGTERM to the group, then SIGKILL after grace; returns once the
    // process is gone.
    void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// The program's path on PATH; empty when there is none.
std::string programOnPath(const std::string& name);
// A whole file as text; empty when it cannot be read.
std::string fileText(const std::string& path);
