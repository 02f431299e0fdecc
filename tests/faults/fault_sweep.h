// Every allocation of one phase of the host session failing in turn. A first
// child counts the phase's allocations (N) and records what the session
// answers when nothing fails; then for k = 1..N a child runs the session with
// the k-th allocation failing and is judged against that record: it must not
// die, let an exception reach the host or hang; the instance must stay
// usable and closable; the next instance must work as the first would have;
// and no block may be left behind. A run that leaves blocks behind is run
// again with stacks kept, to say which blocks.
#pragma once

#include <string>
#include <vector>

#include "tests/faults/c_host.h"
#include "tests/faults/host_session.h"

struct FaultFinding {
    unsigned long failAt = 0;
    // Inside a call the plug-in made into Xlib, whose own failure handling
    // it is; reported, not held against the plug-in.
    bool windowSystems = false;
    // The session made fewer allocations than N this time, so the k-th never
    // came, even when tried again: a window system's sessions allocate by the
    // events they happen to get.
    bool notReached = false;
    std::string text;
};

struct FaultSweep {
    unsigned long allocations = 0;  // N
    std::string referenceProblem;   // set when the session fails with nothing failing
    std::vector<FaultFinding> findings;

    std::vector<const FaultFinding*> ours() const;
    std::vector<const FaultFinding*> windowSystems() const;
    std::vector<const FaultFinding*> notReached() const;
};

// pluginAddress: any address inside the plug-in module (its entry will do).
FaultSweep sweepAllocations(CHostEntry entry, const void* pluginAddress, SessionPhase phase, bool realWindow);
