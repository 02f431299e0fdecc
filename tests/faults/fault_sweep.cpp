/*
 * Runs the allocation sweep for one session phase. A Sweep first runs an unarmed reference child
 * and checks that its answers are sane. It then runs a fresh child for each k from 1 to the
 * counted total, with the k-th allocation failing, and judges the report. Each run ends as an
 * abnormal end, a k not reached, wrong answers against the reference, extra live blocks, or no
 * finding. Only extra live blocks lead to further runs with stacks kept, so the left blocks can be
 * named. One settings object serves every child run, so each path sets failAt (and, when judging,
 * withStacks) before runSessionChild. FaultSweep's three accessors then split the collected
 * findings.
 */
#include "tests/faults/fault_sweep.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <sstream>

#include "tests/faults/session_child.h"
#include "tests/faults/stack_description.h"

namespace {

using failing_allocator::Stack;

// The floor of a child's time limit, used even when the reference ran much faster than a tenth of
// it.
constexpr std::chrono::milliseconds kShortestTimeLimit{2000};
// A k whose allocation did not come is run again this many times before it
// counts as not reached.
constexpr int kRetriesForAnAllocationNotMade = 2;
// Multiplier on the reference run's duration. A reference taking 300 ms gives max(2000 ms, 3000
// ms) = 3000 ms; one taking 50 ms gives the 2000 ms floor.
constexpr int kTimeLimitPerReference = 10;
// How the C library and the dynamic loader leave after printing a fatal
// error (a thread's storage that cannot be allocated, for one).
constexpr int kFatalErrorExit = 127;

// Used in every report that quotes answers. With no record (created 0) the other fields were never
// filled, so only "no record" is printed.
std::string describeAnswers(const SessionAnswers& answers) {
    std::ostringstream text;
    if (answers.created == 0) return "no record";
    text << (answers.hasEditor != 0 ? "an editor of " : "no editor, rectangle ") << answers.rectWidth << "x"
         << answers.rectHeight << ", reopen " << answers.reopenAnswer << ", editor windows " << answers.editorWindows
         << " (after effEditClose " << answers.windowsAfterClose << "), effClose " << answers.closeAnswer
         << ", parameters";
    for (float value : answers.parameters) text << " " << value;
    return text.str();
}

// Stacks match only with the same depth and the same return addresses in the same order.
// describeLeak uses this to pair a left block with a block the reference also left.
bool sameStack(const Stack& first, const Stack& second) {
    return first.depth == second.depth &&
           std::equal(first.frames, first.frames + first.depth, second.frames, second.frames + second.depth);
}

// What a session that ran to the end answered wrong, if anything.
std::string wrongAnswers(const ChildReport& run, const ChildReport& reference, SessionPhase phase) {
    // The run's first instance is held against the reference's first instance. sweep() passes the
    // reference as both run and reference to check the fixed expectations alone: reopen answers 1,
    // close answers 1, no windows left after close, and a next instance equal to the first.
    const SessionAnswers& failing = run.failing;
    const SessionAnswers& expected = reference.failing;
    std::ostringstream wrong;
    if (failing.created == 0) {
        // Only the entry itself may answer a shortage with no record.
        if (phase != SessionPhase::Construction) wrong << "\n    the entry gave no record";
    } else {
        // A refused allocation during construction may change the flags the entry reports, so only
        // later phases require the same editor flag.
        if (failing.hasEditor != expected.hasEditor && phase != SessionPhase::Construction)
            wrong << "\n    the record's editor flag changed";
        if (failing.hasEditor != 0 &&
            (failing.rectWidth != expected.rectWidth || failing.rectHeight != expected.rectHeight))
            wrong << "\n    effEditGetRect gave " << failing.rectWidth << "x" << failing.rectHeight << ", not "
                  << expected.rectWidth << "x" << expected.rectHeight;
        // Whatever the first effEditOpen answered, the one after effEditClose must answer 1.
        if (failing.hasEditor != 0 && failing.reopenAnswer != 1)
            wrong << "\n    effEditOpen after it answered " << failing.reopenAnswer
                  << ": the editor does not open again";
        if (failing.hasEditor != 0 && failing.editorWindows != expected.editorWindows)
            wrong << "\n    the host's parent holds " << failing.editorWindows
                  << " window(s) after the second open, not " << expected.editorWindows;
        if (failing.windowsAfterClose != 0)
            wrong << "\n    the host's parent still holds " << failing.windowsAfterClose
                  << " window(s) after effEditClose";
        if (failing.closeAnswer != 1) wrong << "\n    effClose answered " << failing.closeAnswer;
        // The parameters are compared byte for byte, so a value read back even slightly
        // differently counts as wrong.
        if (std::memcmp(failing.parameters, expected.parameters, sizeof failing.parameters) != 0)
            wrong << "\n    parameters read back: " << describeAnswers(failing);
    }
    // settling holds the answers of the next instance the child ran. It must equal the reference's
    // first instance under SessionAnswers::operator==, which compares every field.
    if (run.settling != expected)
        wrong << "\n    the next instance answered: " << describeAnswers(run.settling)
              << "\n    where the first answers:    " << describeAnswers(expected);
    return wrong.str();
}

// Holds one sweep's state. reference is the unarmed run, and latest is overwritten by every later
// child run, including the stacked rerun in describeLeak.
class Sweep {
public:
    Sweep(CHostEntry entry, const void* pluginAddress, SessionPhase phaseIn, bool realWindow)
        : phase(phaseIn), inRealWindow(realWindow), describer(pluginAddress) {
        settings.entry = entry;
        settings.realWindow = realWindow;
        settings.phase = phase;
    }

    // Returns early with referenceProblem set when the unarmed run does not finish, answers
    // wrongly, gives no record or no editor, or, in a real window, leaves other than one window in
    // the host's parent. Findings then stay empty and allocations stays 0.
    FaultSweep sweep() {
        settings.failAt = 0;
        runSessionChild(settings, reference);
        if (reference.end != ChildEnd::Finished) {
            result.referenceProblem = "with nothing failing:" + ending(reference);
            return result;
        }
        const std::string wrong = wrongAnswers(reference, reference, SessionPhase::Unarmed);
        if (!wrong.empty() || reference.failing.created == 0 || reference.failing.hasEditor == 0) {
            result.referenceProblem =
                "with nothing failing the session answered " + describeAnswers(reference.failing) + wrong;
            return result;
        }
        if (inRealWindow && reference.failing.editorWindows != 1) {
            result.referenceProblem =
                "the editor did not open in the host's window: " + describeAnswers(reference.failing);
            return result;
        }
        // N comes from the reference run. A later run that makes fewer allocations never reaches
        // the larger k, which then shows up as not reached.
        result.allocations = reference.allocationsCounted;
        // Generous for a loaded machine; short enough that the hangs inside
        // Xlib's own failing calls do not make the sweep slow.
        settings.timeLimit =
            std::max(kShortestTimeLimit,
                     std::chrono::duration_cast<std::chrono::milliseconds>(reference.took * kTimeLimitPerReference));
        // Starts at 1 because failAt 0 means nothing fails.
        for (unsigned long k = 1; k <= result.allocations; ++k) judge(k);
        return result;
    }

private:
    void judge(unsigned long k) {
        settings.failAt = k;
        settings.withStacks = false;
        runSessionChild(settings, latest);
        // Only a run that finished without the k-th allocation coming is retried, up to twice
        // more. A crash, or a failure that was made, is judged on the first run.
        for (int retry = 0;
             retry < kRetriesForAnAllocationNotMade && latest.end == ChildEnd::Finished && latest.failureMade == 0;
             ++retry)
            runSessionChild(settings, latest);
        FaultFinding finding;
        finding.failAt = k;
        if (latest.end != ChildEnd::Finished) {
            // An abnormal end is put down to the window system only if it was neither a terminate
            // nor a vanish, it came in the same step as the failure, and both stacks lie inside
            // the same plug-in call into Xlib.
            finding.windowSystems = latest.end != ChildEnd::Terminated && latest.end != ChildEnd::Vanished &&
                                    std::strcmp(latest.step, latest.failureStep) == 0 &&
                                    describer.insideSameWindowSystemCall(latest.failureStack, latest.endStack);
            finding.text = ending(latest) + failedAllocation();
        } else if (latest.failureMade == 0) {
            finding.notReached = true;
            finding.text = " the allocation never came (" + std::to_string(latest.allocationsCounted) +
                           " counted): the session allocates differently from run to run";
        } else {
            const std::string wrong = wrongAnswers(latest, reference, phase);
            if (!wrong.empty()) {
                finding.text = " wrong answers after the failure:" + wrong + failedAllocation();
            } else if (latest.liveBlocks > reference.liveBlocks) {
                describeLeak(k, finding);
            } else {
                // A run that answered right and left no extra block gives no finding, so nothing
                // is pushed.
                return;
            }
        }
        result.findings.push_back(finding);
    }

    std::string failedAllocation() {
        // Empty when the k-th allocation never came, so that the report does not quote a stack
        // that was never recorded.
        if (latest.failureMade == 0) return "";
        return "\n    the failed allocation (in " + std::string(latest.failureStep) +
               "): " + describer.describe(latest.failureStack);
    }

    // Turns a child's abnormal end into report text. The describer is told whether a handler or a
    // signal handler recorded the end stack.
    std::string ending(const ChildReport& child) {
        std::ostringstream text;
        switch (child.end) {
        case ChildEnd::Finished: return "";
        case ChildEnd::Terminated:
            text << " an exception (" << demangled(child.exceptionType) << ") reached the host in " << child.step
                 << ": std::terminate\n    thrown at: "
                 << describer.describe(child.endStack, StackDescriber::RecordedBy::Handler);
            break;
        case ChildEnd::Signalled:
            text << " died of " << strsignal(child.signal) << " in " << child.step
                 << "\n    at: " << describer.describe(child.endStack, StackDescriber::RecordedBy::SignalHandler);
            break;
        case ChildEnd::Hung:
            text << " still running after its time in " << child.step
                 << "\n    at: " << describer.describe(child.endStack, StackDescriber::RecordedBy::SignalHandler);
            break;
        case ChildEnd::Exited:
            text << " called exit() in " << child.step
                 << "\n    at: " << describer.describe(child.endStack, StackDescriber::RecordedBy::Handler);
            break;
        case ChildEnd::Vanished:
            // Exit code 127 is named apart because the C library and the loader use it after
            // printing a fatal error. Other exits report their code, and anything else reports the
            // raw wait status.
            if (WIFEXITED(child.exitStatus) && WEXITSTATUS(child.exitStatus) == kFatalErrorExit)
                text << " ended by a fatal error of the C library or the loader (exit code 127, its message above) in "
                     << child.step;
            else if (WIFEXITED(child.exitStatus))
                text << " left with exit code " << WEXITSTATUS(child.exitStatus) << " in " << child.step;
            else
                text << " ended with status " << child.exitStatus << " in " << child.step;
            break;
        }
        return text.str();
    }

    // The blocks left behind, found by running k and the reference again
    // with a stack kept for every block.
    void describeLeak(unsigned long k, FaultFinding& finding) {
        // The stacked reference run is made once, at the first leak, and reused for every later k.
        if (!referenceWithStacks) {
            referenceWithStacks = std::make_unique<ChildReport>();
            settings.failAt = 0;
            settings.withStacks = true;
            runSessionChild(settings, *referenceWithStacks);
        }
        settings.failAt = k;
        settings.withStacks = true;
        // This stacked rerun replaces latest, so the counts printed below come from the rerun, not
        // from the run that judge() compared.
        runSessionChild(settings, latest);
        // This is a consumable copy: each reference stack pairs with at most one left block. Two
        // blocks left from one site against one in the reference leave one unmatched.
        std::vector<Stack> expected(referenceWithStacks->leakStacks,
                                    referenceWithStacks->leakStacks + referenceWithStacks->leakStackCount);
        std::ostringstream text;
        text << " " << latest.liveBlocks - reference.liveBlocks << " block(s) left behind (" << latest.liveBlocks
             << " live after both sessions, " << reference.liveBlocks << " with nothing failing)";
        bool allInsideTheFailingCall = true;
        int shown = 0;
        for (std::size_t block = 0; block < latest.leakStackCount; ++block) {
            const Stack& stack = latest.leakStacks[block];
            const auto match = std::find_if(expected.begin(), expected.end(),
                                            [&](const Stack& other) { return sameStack(stack, other); });
            if (match != expected.end()) {
                expected.erase(match);
                continue;
            }
            // The finding stays the window system's only while every unmatched block was allocated
            // inside the same Xlib call as the failed allocation.
            allInsideTheFailingCall =
                allInsideTheFailingCall && describer.insideSameWindowSystemCall(latest.failureStack, stack);
            // At most three unmatched stacks are written out, but shown counts every unmatched
            // block.
            if (shown++ < 3) text << "\n    left behind: " << describer.describe(stack);
        }
        // With no unmatched block (all paired with the reference's), the finding is counted as the
        // plug-in's.
        finding.windowSystems = shown > 0 && allInsideTheFailingCall;
        finding.text = text.str() + failedAllocation();
    }

    SessionPhase phase;
    bool inRealWindow;
    StackDescriber describer;
    SessionChildSettings settings;
    ChildReport reference;
    ChildReport latest;  // the run judged last
    // Made lazily by describeLeak, and only if some k leaves blocks behind.
    std::unique_ptr<ChildReport> referenceWithStacks;
    FaultSweep result;
};

}  // namespace

// The findings held against the plug-in: those neither inside Xlib's own calls nor unreached.
std::vector<const FaultFinding*> FaultSweep::ours() const {
    std::vector<const FaultFinding*> found;
    for (const FaultFinding& finding : findings)
        if (!finding.windowSystems && !finding.notReached) found.push_back(&finding);
    return found;
}

std::vector<const FaultFinding*> FaultSweep::windowSystems() const {
    std::vector<const FaultFinding*> found;
    for (const FaultFinding& finding : findings)
        if (finding.windowSystems) found.push_back(&finding);
    return found;
}

std::vector<const FaultFinding*> FaultSweep::notReached() const {
    std::vector<const FaultFinding*> found;
    for (const FaultFinding& finding : findings)
        if (finding.notReached) found.push_back(&finding);
    return found;
}

// Sweep holds three ChildReports, each with its stacks.
FaultSweep sweepAllocations(CHostEntry entry, const void* pluginAddress, SessionPhase phase, bool realWindow) {
    // Large reports: kept off the stack.
    auto sweep = std::make_unique<Sweep>(entry, pluginAddress, phase, realWindow);
    return sweep->sweep();
}
