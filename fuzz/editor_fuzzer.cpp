// The editor target: every input is one host session with a fresh instance
// whose panel is opened, closed and scaled at any point and driven by
// pointer, wheel and keys at device pixels of its scale.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_host.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/large_block_pool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    playCheckingLargeBlocks([data, size] {
        FuzzInput input(data, size);
        FuzzHost host;
        host.play(input, kEditorOperationTable);
    });
    return 0;
}
