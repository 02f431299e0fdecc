// The library's one entry: a host calls it once per instance it wants.
#include <exception>  // also says which C++ library this is
#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include "host/audioeffect.h"
#include "host/effect_factory.h"

#if defined(_WIN32)
#define OSCINDA_EXPORT __declspec(dllexport)
#else
#define OSCINDA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" OSCINDA_EXPORT AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster) {
    // Without a callback there is no host to ask for its version.
    if (audioMaster == nullptr) return nullptr;
    // Nothing may cross back into the host as an exception, not even one its
    // own callback threw. A cancelled thread's unwinding is the host's and
    // goes on (the record's entries do the same).
    try {
        if (audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
        AudioEffect* effect = createEffectInstance(audioMaster);
        return effect != nullptr ? effect->getAeffect() : nullptr;
#if defined(__GLIBCXX__)
    } catch (abi::__forced_unwind&) {
        throw;
#endif
    } catch (...) {
        return nullptr;
    }
}

#if !defined(_WIN32)
// Older hosts look for the entry under the name "main"; one function, two
// export names. On Windows the module definition file adds the second name.
extern "C" OSCINDA_EXPORT AEffect* vstPluginMainAlias(audioMasterCallback audioMaster) __asm__("main")
    __attribute__((alias("VSTPluginMain")));
#endif
