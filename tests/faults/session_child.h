// Runs host sessions in a child process, so that whatever one does to the
// process (a death, an exception that reaches std::terminate, a hang) is
// reported for it alone. The child runs the session with one allocation
// failing, then the same session again with none (an instance made after the
// failure must work as the first would have), keeping every block its thread
// allocated, and reports through memory it shares with the parent.
#pragma once

#include <chrono>
#include <cstddef>

#include "tests/faults/failing_allocator.h"
#include "tests/faults/host_session.h"

constexpr std::size_t kReportedLeaks = 256;

enum class ChildEnd {
    Finished,    // both sessions ran to the end
    Terminated,  // std::terminate: an exception found no way out
    Signalled,   // a fatal signal (a crash, an abort)
    Hung,        // still running when its time ran out (SIGALRM from the parent)
    Exited,      // something called exit() (Xlib's default handlers do)
    Vanished     // ended without a word (its status says how)
};

// Written by the child, read by the parent: plain values only.
struct ChildReport {
    ChildEnd end = ChildEnd::Vanished;
    int signal = 0;
    int exitStatus = 0;                       // waitpid's
    std::chrono::duration<double> took{0.0};  // from the fork to the child's end
    char step[64] = {};                       // the step under way at the end
    char failureStep[64] = {};                // the step in which the allocation failed
    char exceptionType[128] = {};             // Terminated: the exception's type, mangled
    failing_allocator::Stack endStack;        // where it died, hung or terminated
    unsigned long allocationsCounted = 0;
    int failureMade = 0;
    failing_allocator::Stack failureStack;
    SessionAnswers failing;      // the session with the failing allocation
    SessionAnswers settling;     // the session after it
    std::size_t liveBlocks = 0;  // blocks of the child's thread still allocated after both sessions
    std::size_t leakStackCount = 0;
    failing_allocator::Stack leakStacks[kReportedLeaks];  // with stacks: theirs
};

struct SessionChildSettings {
    CHostEntry entry = nullptr;
    bool realWindow = false;  // the editor in an X11 parent window (DISPLAY must name a server)
    SessionPhase phase = SessionPhase::Unarmed;
    unsigned long failAt = 0;  // 0: count only
    bool withStacks = false;   // keep each live block's stack (slower)
    // A child still running after this is stopped and reported as hung.
    std::chrono::milliseconds timeLimit{20000};
};

// Forks, runs the sessions in the child and waits for it; the report comes
// back in `report`.
void runSessionChild(const SessionChildSettings& settings, ChildReport& report);
