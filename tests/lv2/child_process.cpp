/*
 * Starts a program in a process group of its own, with the test's environment plus given
 * variables, standard input from /dev/null and standard output and error written to files. The
 * constructor forks and execs. running() polls waitpid without blocking and stores the exit status
 * in status_ once the child is reaped. waitForExit polls running() until a deadline. stop() and
 * the destructor end the whole group with signals.
 */
#include "tests/lv2/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// Read by mergedEnvironment to copy the test process's own variables.
extern char** environ;

namespace {

constexpr int kExecFailed = 127;

// The test's environment with these NAME=VALUE entries in place of its own.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& added) {
    // For example, with PATH=/bin and HOME=/h in environ and PATH=/x added, the result is HOME=/h
    // then PATH=/x. An entry without '=' is compared whole as its name.
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string current = *entry;
        const std::string name = current.substr(0, current.find('='));
        bool replaced = false;
        for (const std::string& change : added)
            if (change.substr(0, change.find('=')) == name) replaced = true;
        if (!replaced) merged.push_back(current);
    }
    merged.insert(merged.end(), added.begin(), added.end());
    return merged;
}

// Each pointer points into a string's own buffer, so texts must outlive the result and must not
// change. The trailing null ends the list, as execvpe requires.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    // A child killed by SIGKILL (9) reports 137. Any other state gives -1.
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                           const std::string& outputFile, const std::string& errorFile) {
    // Everything the child needs is built before fork, so after fork the child only reads memory
    // that already exists.
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = mergedEnvironment(environment);
    std::vector<char*> argv = pointersTo(argumentTexts);
    std::vector<char*> envp = pointersTo(environmentTexts);
    // Recorded before fork, so the child can tell that its parent died before the death signal was
    // set up.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ != 0) {
        if (pid_ > 0) setpgid(pid_, pid_);  // also done in the child: whichever runs first
        return;
    }
    // The child: only calls that are safe after fork.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // PR_SET_PDEATHSIG only covers a parent that dies after the call. A parent already gone shows
    // up here as a different parent pid.
    if (getppid() != parent) _exit(kExecFailed);
    const int input = open("/dev/null", O_RDONLY);
    const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (input < 0 || output < 0 || error < 0) _exit(kExecFailed);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    // Returns only on failure, which falls through to status 127.
    execvpe(argv[0], argv.data(), envp.data());
    _exit(kExecFailed);
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::running() {
    // Once status_ is set, the child has been reaped, so waitpid is not called on its pid again. A
    // failed fork also lands here.
    if (pid_ <= 0 || status_ >= 0) return false;
    int waitStatus = 0;
    const pid_t ended = waitpid(pid_, &waitStatus, WNOHANG);
    if (ended == pid_) {
        status_ = statusOf(waitStatus);
        return false;
    }
    // A waitpid error (-1) reads as not running, and status_ stays at -1.
    return ended == 0;
}

bool ChildProcess::waitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return;
    if (running()) {
        // A negative pid sends the signal to the whole process group.
        kill(-pid_, SIGTERM);
        if (!waitForExit(grace)) {
            kill(-pid_, SIGKILL);
            waitForExit(std::chrono::milliseconds(10000));
        }
    }
    // Whatever the program left in its group goes with it.
    kill(-pid_, SIGKILL);
    // Makes a second stop, such as the destructor's after an explicit call, do nothing.
    pid_ = -1;
}

std::string programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry stands for the current directory. The first executable match wins.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
