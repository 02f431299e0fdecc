// Where a host's code calls ours: an entry of the VST record, of the LV2
// plug-in or of its UI. Hosts call them from C, or from C++ built without
// unwind tables, so an exception that left one would end the host's
// process: each entry makes its call through withinBoundary.
#pragma once

#include <memory>  // also says which C++ library this is

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

// The call's own result, or onThrow's when the call throws. A thread the
// host cancels unwinds through here as an exception too; that unwinding is
// the host's and must go on (the C library aborts if it is swallowed).
template <class Call, class OnThrow>
auto withinBoundary(Call call, OnThrow onThrow) -> decltype(call()) {
    try {
        return call();
#if defined(__GLIBCXX__)
    } catch (abi::__forced_unwind&) {
        throw;
#endif
    } catch (...) {
        return onThrow();
    }
}
