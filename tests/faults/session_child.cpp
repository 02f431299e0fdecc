#include "tests/faults/session_child.h"

#include <cxxabi.h>
#include <errno.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <typeinfo>

#include "tests/platform/x11_test_display.h"

namespace {

// How long a hung child has to report before it is killed outright.
constexpr std::chrono::seconds kReportTime{2};
constexpr int kSignalsReported[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGALRM};
constexpr int kNoDisplayExit = 3;
constexpr int kEndedExit = 4;

ChildReport* childReport = nullptr;  // the shared report, in the child

// The host's connection and the parent window it gives the editor.
HostConnection* hostConnection = nullptr;
Window parentWindow = 0;

// The host's own calls: what Xlib keeps for the host's connection is not the
// plug-in's.
int parentWindowChildren() {
    failing_allocator::stopTracking();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    const Status queried = XQueryTree(hostConnection->display(), parentWindow, &root, &parent, &children, &count);
    if (children != nullptr) XFree(children);
    failing_allocator::resumeTracking();
    return queried != 0 ? static_cast<int>(count) : -1;
}

template <std::size_t Size>
void copyText(char (&to)[Size], const char* from) {
    std::size_t at = 0;
    for (; at + 1 < Size && from[at] != '\0'; ++at) to[at] = from[at];
    to[at] = '\0';
}

void noteFailure() {
    ChildReport& report = *childReport;
    report.allocationsCounted = failing_allocator::allocationsCounted();
    report.failureMade = failing_allocator::failureMade() ? 1 : 0;
    report.failureStack = failing_allocator::failureStack();
    // Called as the failure happens: the step under way is the failure's.
    if (report.failureMade != 0 && report.failureStep[0] == '\0') copyText(report.failureStep, report.step);
}

void onStep(const char* step) {
    noteFailure();
    copyText(childReport->step, step);
}

[[noreturn]] void endChild(ChildEnd end, int signal) {
    childReport->end = end;
    childReport->signal = signal;
    failing_allocator::captureStack(childReport->endStack);
    noteFailure();
    _exit(kEndedExit);
}

// Runs inside exit(): whoever called it is still on the stack.
void onExit() { endChild(ChildEnd::Exited, 0); }

void onSignal(int signal) { endChild(signal == SIGALRM ? ChildEnd::Hung : ChildEnd::Signalled, signal); }

[[noreturn]] void onTerminate() {
    if (const std::type_info* type = abi::__cxa_current_exception_type())
        copyText(childReport->exceptionType, type->name());
    endChild(ChildEnd::Terminated, 0);
}

[[noreturn]] void childMain(const SessionChildSettings& settings) {
    std::set_terminate(onTerminate);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignalsReported) sigaction(signal, &action, nullptr);
    std::atexit(onExit);  // the child itself leaves with _exit

    SessionHost session;
    session.entry = settings.entry;
    session.onStep = onStep;
    std::unique_ptr<HostConnection> host;
    if (settings.realWindow) {
        try {
            host = std::make_unique<HostConnection>();
        } catch (const std::runtime_error&) {
            _exit(kNoDisplayExit);
        }
        // Away from the origin, where other suites map their windows.
        parentWindow = host->makeParent(462, 355, 500, 300);
        hostConnection = host.get();
        session.parentWindow = reinterpret_cast<void*>(static_cast<std::uintptr_t>(parentWindow));
        session.parentWindowChildren = parentWindowChildren;
    }

    // The failure goes into the shared report as it happens: some ends
    // (the C library's own fatal errors) leave no chance to write it later.
    failing_allocator::setFailureListener(noteFailure);
    failing_allocator::arm(settings.failAt);
    failing_allocator::pause();
    failing_allocator::startTracking(settings.withStacks);
    childReport->failing = runHostSession(session, settings.phase);
    noteFailure();
    childReport->settling = runHostSession(session, SessionPhase::Unarmed);
    failing_allocator::stopTracking();
    childReport->liveBlocks = failing_allocator::liveBlocks();
    if (settings.withStacks)
        childReport->leakStackCount = failing_allocator::liveBlockStacks(childReport->leakStacks, kReportedLeaks);

    host.reset();
    childReport->end = ChildEnd::Finished;
    _exit(0);
}

// One report shared with every child, mapped once.
ChildReport& sharedReport() {
    static void* const memory =
        mmap(nullptr, sizeof(ChildReport), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("cannot map the report shared with the children");
    return *static_cast<ChildReport*>(memory);
}

}  // namespace

void runSessionChild(const SessionChildSettings& settings, ChildReport& report) {
    ChildReport& shared = sharedReport();
    new (&shared) ChildReport();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        childReport = &shared;
        childMain(settings);
    }
    const auto started = std::chrono::steady_clock::now();
    auto deadline = started + settings.timeLimit;
    bool alarmed = false;
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            // The child's handler records where it is stuck; if even that
            // does not come, it goes anyway.
            kill(child, alarmed ? SIGKILL : SIGALRM);
            deadline += kReportTime;
            alarmed = true;
        }
        usleep(500);
    }
    report = shared;
    report.exitStatus = status;
    report.took = std::chrono::steady_clock::now() - started;
    const bool exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (report.end == ChildEnd::Finished && !exitedCleanly) report.end = ChildEnd::Vanished;
}
