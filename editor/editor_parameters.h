// What the panel needs of the plug-in it edits, whatever the format: the
// parameters' values, the user's changes, the brackets around a gesture and
// the values in use. The VST editor binding answers from the effect; the LV2
// UI from the plug-in's ports.
//
// Values are the parameters' own (0..1 in VST terms; the LV2 ports hold the
// same numbers), indexed by parameter as the panel's control tags are.
#pragma once

#include <cstdint>

class EditorParameters {
public:
    // The value the controls show: what the plug-in holds for the parameter.
    virtual float getValue(std::int32_t index) = 0;
    // The value the read-outs show: what runs. It differs from getValue
    // where the plug-in keeps the user's value apart from the one it runs
    // (LV2: input ports hold what was asked, output ports report what runs),
    // so that a refused value never moves a handle under the user's drag.
    virtual float getValueInUse(std::int32_t index) = 0;
    // The user moved a control: a slider's move, which the host records as
    // automation, and a button's, which it does not.
    virtual void setValueAutomated(std::int32_t index, float value) = 0;
    virtual void setValue(std::int32_t index, float value) = 0;
    // The brackets around one gesture of the user's on the parameter.
    virtual void beginEdit(std::int32_t index) = 0;
    virtual void endEdit(std::int32_t index) = 0;

protected:
    ~EditorParameters() = default;
};
