/*
 * Turns stacks captured by failing_allocator into readable text. A StackDescriber remembers the
 * base of the plug-in's module and of the module this code is in, and classifies each frame by the
 * module holding it. nameFrames runs addr2line once per module for the frames it has not named yet
 * and caches the names by address, and describe joins those names. firstPlugInFrame and
 * insideSameWindowSystemCall compare two stacks from the plug-in's first frame outward.
 */
#include "tests/faults/stack_description.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const void* moduleBaseOf(const void* address) {
    Dl_info info{};
    // Null when no loaded module holds the address.
    return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

std::string baseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// rfind starting at position 0 can only match there, so this is true only for a prefix.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string hex(std::uintptr_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(value));
    return text;
}

// addr2line's function (and source line, where the module was built with
// them) for each offset into one module; "" where it knows none.
std::vector<std::string> symbolize(const char* modulePath, const std::vector<std::uintptr_t>& offsets) {
    // One slot per offset, in the same order; all stay "" if popen fails.
    std::vector<std::string> names(offsets.size());
    // With -f, addr2line prints two lines per address: the function, then file:line. -C demangles
    // and -s keeps only the file's base name.
    std::string command = "addr2line -f -C -s -e '" + std::string(modulePath) + "'";
    for (std::uintptr_t offset : offsets) command += " " + hex(offset);
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return names;
    char function[2048];
    char line[1024];
    for (std::string& name : names) {
        // A short read stops the loop, and the offsets after it keep "".
        if (std::fgets(function, sizeof function, pipe) == nullptr || std::fgets(line, sizeof line, pipe) == nullptr)
            break;
        function[std::strcspn(function, "\n")] = '\0';
        line[std::strcspn(line, "\n")] = '\0';
        if (std::strcmp(function, "??") == 0) continue;
        name = function;
        if (std::strchr(line, '?') == nullptr) name += " (" + std::string(line) + ")";
    }
    pclose(pipe);
    return names;
}

}  // namespace

std::string demangled(const char* symbol) {
    int status = 0;
    char* readable = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : symbol;
    std::free(readable);
    return name;
}

// The address of a function in this file gives the base of the module this code is linked into.
StackDescriber::StackDescriber(const void* pluginAddress)
    : pluginBase(moduleBaseOf(pluginAddress)),
      programBase(moduleBaseOf(reinterpret_cast<const void*>(&moduleBaseOf))) {}

FrameOwner StackDescriber::ownerOf(const void* address) const {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return FrameOwner::Unknown;
    if (info.dli_fbase == pluginBase) return FrameOwner::PlugIn;
    if (info.dli_fbase == programBase) return FrameOwner::TestProgram;
    const std::string module = baseName(info.dli_fname);
    // Matched on the file's base name, so "libX11.so.6" and "libxcb.so.1" both count as the window
    // system.
    if (startsWith(module, "libX") || startsWith(module, "libxcb")) return FrameOwner::WindowSystem;
    if (startsWith(module, "libc.") || startsWith(module, "libstdc++") || startsWith(module, "libgcc_s") ||
        startsWith(module, "ld-linux") || startsWith(module, "libm."))
        return FrameOwner::Runtime;
    return FrameOwner::Unknown;
}

void StackDescriber::nameFrames(const failing_allocator::Stack& stack) {
    // The frames not named yet, by module: one addr2line per module.
    std::map<std::string, std::vector<const void*>> unnamed;
    for (int frame = 0; frame < stack.depth; ++frame) {
        const void* address = stack.frames[frame];
        Dl_info info{};
        // Already cached: repeated frames and repeated stacks never reach addr2line again.
        if (names.count(address) != 0) continue;
        if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
            names[address] = hex(reinterpret_cast<std::uintptr_t>(address));
            continue;
        }
        std::vector<const void*>& addresses = unnamed[info.dli_fname];
        // Each address is queried once per module, even if it appears in several frames.
        if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) addresses.push_back(address);
    }
    for (const auto& [module, addresses] : unnamed) {
        std::vector<std::uintptr_t> offsets;
        // Every address in this list comes from one module, so the first one's base serves all.
        const void* base = moduleBaseOf(addresses.front());
        // Return addresses: the call is the instruction before each.
        for (const void* address : addresses)
            offsets.push_back(reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(base) - 1);
        const std::vector<std::string> found = symbolize(module.c_str(), offsets);
        for (std::size_t at = 0; at < addresses.size(); ++at) {
            const void* address = addresses[at];
            Dl_info info{};
            dladdr(address, &info);
            const FrameOwner owner = ownerOf(address);
            std::string name = found[at];
            // A library without symbols of its own is named by its exported
            // functions, which addr2line takes for the function around the
            // address: say which one comes before it, and how far.
            const bool sourceLine = name.find(" (") != std::string::npos;
            // Outside the plug-in and this program, the function addr2line names without a source
            // line is dropped.
            if (owner != FrameOwner::PlugIn && owner != FrameOwner::TestProgram && !sourceLine) name.clear();
            if (name.empty() && info.dli_sname != nullptr)
                name =
                    demangled(info.dli_sname) + "+" +
                    hex(reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_saddr));
            // One is added back, so the offset shown is the return address's own.
            if (name.empty()) name = baseName(module.c_str()) + "+" + hex(offsets[at] + 1);
            // The entry's two export names share one address; the symbol
            // table may give either.
            if (owner == FrameOwner::PlugIn && name == "main") name = "VSTPluginMain";
            // Every frame outside the plug-in is tagged with its module, as in "[libc.so.6]".
            if (owner != FrameOwner::PlugIn) name += " [" + baseName(module.c_str()) + "]";
            names[address] = name;
        }
    }
}

std::string StackDescriber::describe(const failing_allocator::Stack& stack, RecordedBy recorder) {
    nameFrames(stack);
    int frame = 0;
    // A stack from the allocator begins at its first useful frame. Otherwise the leading frames of
    // this program are the recorder's own and are skipped, and for a signal handler one more frame
    // is dropped.
    if (recorder != RecordedBy::Allocator) {
        while (frame < stack.depth && ownerOf(stack.frames[frame]) == FrameOwner::TestProgram) ++frame;
        if (recorder == RecordedBy::SignalHandler) ++frame;
    }
    std::string text;
    for (; frame < stack.depth; ++frame) {
        if (!text.empty()) text += "\n      <- ";
        text += names[stack.frames[frame]];
    }
    return text.empty() ? "(no stack)" : text;
}

int StackDescriber::firstPlugInFrame(const failing_allocator::Stack& stack) const {
    for (int frame = 0; frame < stack.depth; ++frame)
        if (ownerOf(stack.frames[frame]) == FrameOwner::PlugIn) return frame;
    // -1 when no frame belongs to the plug-in.
    return -1;
}

bool StackDescriber::insideSameWindowSystemCall(const failing_allocator::Stack& first,
                                                const failing_allocator::Stack& second) const {
    const int firstCall = firstPlugInFrame(first);
    const int secondCall = firstPlugInFrame(second);
    if (firstCall < 0 || secondCall < 0) return false;
    // The two stacks must be the same length from the plug-in frame outward, and every frame in
    // that part must match.
    if (first.depth - firstCall != second.depth - secondCall) return false;
    for (int outward = 0; firstCall + outward < first.depth; ++outward)
        if (first.frames[firstCall + outward] != second.frames[secondCall + outward]) return false;
    auto windowSystemInside = [&](const failing_allocator::Stack& stack, int call) {
        // Frames before the plug-in frame are deeper, called from inside the plug-in.
        for (int frame = 0; frame < call; ++frame)
            if (ownerOf(stack.frames[frame]) == FrameOwner::WindowSystem) return true;
        return false;
    };
    // Both stacks must pass through the window system below the same plug-in call.
    return windowSystemInside(first, firstCall) && windowSystemInside(second, secondCall);
}
