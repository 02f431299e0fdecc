// The host the VST fuzz targets play. It makes one instance through the
// module's entry point, plays a fuzz input against it as a sequence of host
// operations (see host_operation.h) drawn from the target's table, checking
// every text, pointer and audio block it gets back, and closes the instance
// as the very last step.
//
// Like a host, it answers the plug-in's requests, and it reacts to two of
// them as hosts do: on an automated parameter it reads the parameter and its
// display text back, and on a display update it reads the program name and
// every parameter's display.
//
// The editor is held to its scale: effEditGetRect answers the panel's size
// at the scale in effect (the host's last scale call, 1x before any: no
// display is asked), and after an idle an open panel is built at that scale,
// its pixels the panel's size at it.
#pragma once

#include <string>

#include "engine/adelay.h"
#include "fuzz/dispatch_arguments.h"
#include "fuzz/frame_events.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/host_operation.h"
#include "gui/panel_scale.h"
#include "host/aeffect.h"

class FuzzHost {
public:
    FuzzHost();
    ~FuzzHost();
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    // Plays every operation of input; nothing when the entry gave no instance.
    void play(FuzzInput& input, const OperationTable& operations);

private:
    static VstIntPtr VSTCALLBACK hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                              void* ptr, float opt);

    void playOne(HostOperation operation, FuzzInput& input);
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, bool passNull, const std::string& text,
                       float opt);
    void dispatchFrom(VstInt32 opcode, FuzzInput& input);
    void process(FuzzInput& input);
    void readTexts(VstInt32 index);
    void key(bool down, const FuzzKey& key);
    // The editor's frame, reached through the effect's editor; null while
    // the editor is closed.
    CFrame* frame() const;
    void checkEditorAfter(VstInt32 opcode, VstIntPtr result, const DispatchArguments& arguments) const;

    AEffect* record = nullptr;
    bool opensEditor = false;              // the table's, while it plays
    PanelScale scaleInEffect;              // as the host's scale calls set it
    bool editing[kNumOscindaParams] = {};  // a gesture open, by parameter
};
