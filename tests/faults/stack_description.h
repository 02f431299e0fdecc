// Stacks in words: each frame's function, with its source line where the
// module keeps its symbols, innermost first; and who owns a frame.
#pragma once

#include <map>
#include <string>

#include "tests/faults/failing_allocator.h"

enum class FrameOwner {
    PlugIn,        // the loaded plug-in module
    TestProgram,   // this program, the C layer included
    WindowSystem,  // Xlib and the libraries it runs on (xcb, Xau, ...)
    Runtime,       // the C and C++ libraries, the unwinder, the loader
    Unknown
};

// A C++ symbol or type name as the source writes it.
std::string demangled(const char* symbol);

class StackDescriber {
public:
    // pluginAddress: any address inside the plug-in module.
    explicit StackDescriber(const void* pluginAddress);

    FrameOwner ownerOf(const void* address) const;

    // Who recorded a stack: the allocator (its first frame is the allocating
    // function), or a handler of this program, whose frames are left out (a
    // signal handler's with the signal's return trampoline after them).
    enum class RecordedBy { Allocator, Handler, SignalHandler };

    // "f (file.cpp:12) <- g <- ...", from the innermost frame outwards.
    std::string describe(const failing_allocator::Stack& stack, RecordedBy recorder = RecordedBy::Allocator);

    // True when both stacks are inside one call the plug-in made into the
    // window system: the same frames from the plug-in's call outwards, and
    // window-system frames inside it. What fails there, fails in Xlib.
    bool insideSameWindowSystemCall(const failing_allocator::Stack& first,
                                    const failing_allocator::Stack& second) const;

private:
    // Names every frame of the stack not named before.
    void nameFrames(const failing_allocator::Stack& stack);
    int firstPlugInFrame(const failing_allocator::Stack& stack) const;

    const void* pluginBase;
    const void* programBase;
    std::map<const void*, std::string> names;
};
