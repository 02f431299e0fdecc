// The VST target: every input is one host session with a fresh instance,
// the record and the dispatcher driven as a host does, audio above all.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_host.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/large_block_pool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    playCheckingLargeBlocks([data, size] {
        FuzzInput input(data, size);
        FuzzHost host;
        host.play(input, kVstOperationTable);
    });
    return 0;
}
