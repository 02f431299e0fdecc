// Every allocation the plug-in makes in each phase of a host session, failing
// in turn, with the host's calls made through the C layer: nothing may reach
// the host as an exception, nothing may crash or hang, the instance stays
// usable and closable, the next one works as the first would have, and
// nothing is left behind. What fails inside Xlib's own failing calls is
// Xlib's and is listed, not held against the plug-in.
#include <iostream>

#include "tests/faults/c_host_record.h"
#include "tests/faults/fault_sweep.h"
#include "tests/support/plugin_host.h"
#include "tests/support/row_name.h"
// Last: Xlib's macros (None, Status) would break the headers above.
#include "tests/platform/x11_test_display.h"

namespace {

struct SweepRow {
    std::string name;
    SessionPhase phase;
    bool realWindow;  // the editor in an X11 parent window; offscreen otherwise
    friend void PrintTo(const SweepRow& row, std::ostream* out) { *out << row.name; }
};

class AllocationFailure : public testing::TestWithParam<SweepRow> {};

TEST_P(AllocationFailure, NeitherReachesTheHostNorBreaksTheInstance) {
    const SweepRow& row = GetParam();
    if (row.realWindow) {
        ASSERT_TRUE(useTestDisplay()) << "no X server: run through ctest (it starts one) or set DISPLAY";
    }
    const PluginLibrary::EntryFunction entry = PluginLibrary::instance().entry("VSTPluginMain");
    ASSERT_NE(entry, nullptr);

    const FaultSweep sweep =
        sweepAllocations(asCHostEntry(entry), reinterpret_cast<const void*>(entry), row.phase, row.realWindow);
    ASSERT_TRUE(sweep.referenceProblem.empty()) << sweep.referenceProblem;

    const std::vector<const FaultFinding*> ours = sweep.ours();
    const std::vector<const FaultFinding*> xlibs = sweep.windowSystems();
    std::cout << row.name << ": " << sweep.allocations << " allocations in " << phaseName(row.phase) << ", "
              << ours.size() << " failing, " << xlibs.size() << " inside Xlib's own failing calls\n";
    for (const FaultFinding* finding : xlibs)
        std::cout << "  k = " << finding->failAt << " (Xlib's):" << finding->text << "\n";
    // Offscreen sessions allocate the same every time; in an X11 window the
    // events the server happens to send can make a session allocate less.
    const std::vector<const FaultFinding*> unreached = sweep.notReached();
    for (const FaultFinding* finding : unreached)
        std::cout << "  k = " << finding->failAt << " (not reached):" << finding->text << "\n";
    if (!row.realWindow) {
        EXPECT_TRUE(unreached.empty()) << unreached.size() << " allocations of " << phaseName(row.phase)
                                       << " were not made again in a session that should allocate alike";
    }

    std::string failures;
    for (const FaultFinding* finding : ours)
        failures += "\nk = " + std::to_string(finding->failAt) + " of " + std::to_string(sweep.allocations) + ":" +
                    finding->text;
    EXPECT_TRUE(ours.empty()) << ours.size() << " of the " << sweep.allocations << " allocations in "
                              << phaseName(row.phase) << " break the host or the instance when they fail:" << failures;
}

INSTANTIATE_TEST_SUITE_P(Phases, AllocationFailure,
                         testing::Values(SweepRow{"Construction", SessionPhase::Construction, false},
                                         SweepRow{"EditorOpenOffscreen", SessionPhase::EditorOpen, false},
                                         SweepRow{"EditorOpenX11", SessionPhase::EditorOpen, true},
                                         SweepRow{"EditorEventsOffscreen", SessionPhase::EditorEvents, false},
                                         SweepRow{"EditorEventsX11", SessionPhase::EditorEvents, true},
                                         SweepRow{"ProgramCalls", SessionPhase::Programs, false},
                                         SweepRow{"ParametersAndAudio", SessionPhase::ParametersAndAudio, false},
                                         SweepRow{"CloseOffscreen", SessionPhase::Close, false},
                                         SweepRow{"CloseX11", SessionPhase::Close, true}),
                         rowName<SweepRow>);

}  // namespace
