// Where the read-outs take their values when they differ from what the
// sliders show. An effect that keeps the user's values apart from the values
// it runs (an LV2 UI: input ports hold what was asked, output ports report
// what the DSP runs) has its sliders follow the values asked for, so that a
// refused speed never moves the handle under the user's drag, and its
// read-outs show the values in use. Without one, both show the effect's
// parameter values, as the VST effect keeps them.
#pragma once

#include <cstdint>

class ValuesInUse {
public:
    // The value in use of a parameter, in the parameter's own units. Called
    // wherever the editor shows a parameter: from the effect's parameter
    // hook, on the thread that changed it.
    virtual float valueInUse(std::int32_t index) = 0;

protected:
    ~ValuesInUse() = default;
};
