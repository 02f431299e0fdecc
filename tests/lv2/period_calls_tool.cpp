// The two periods' calls that the adapter makes on a fresh instance given
// these port values, as oscinda-host's --set options in the adapter's
// order, for tools_render_like_vst.sh:
//   lv2_period_calls SPEED MAX_SPEED   (either "-" for the port's default)
// prints e.g. "--set 2=0.0799999982 --set 1=0.300000012".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/oscinda_core.h"
#include "lv2/lv2_ports.h"
#include "lv2/period_calls.h"
#include "lv2/port_values.h"

namespace {

float portValue(const char* text, const ControlInput& input) {
    float value = startingValueOfPort(input);
    if (std::strcmp(text, "-") != 0) parameterValueOfPort(input, std::strtof(text, nullptr), value);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SPEED MAX_SPEED\n", argv[0]);
        return 2;
    }
    const OscindaCore fresh(1);
    const PeriodCalls periods = periodCallsFor(portValue(argv[1], kControlInputs[kSpeedParam]),
                                               portValue(argv[2], kControlInputs[kMaxSpeedParam]),
                                               fresh.getParameter(kSpeedParam), fresh.getParameter(kMaxSpeedParam));
    for (int call = 0; call < periods.count; ++call)
        std::printf("%s--set %d=%.9g", call == 0 ? "" : " ", static_cast<int>(periods.calls[call].parameter),
                    static_cast<double>(periods.calls[call].value));
    std::printf("\n");
    return 0;
}
