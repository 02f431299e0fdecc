// The LV2 DSP target: every input is one host session with a fresh instance
// of the LV2 descriptor, checked against the VST module's instance.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/large_block_pool.h"
#include "fuzz/lv2_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    playCheckingLargeBlocks([data, size] {
        FuzzInput input(data, size);
        Lv2Session session(input);
        session.play(input, kLv2OperationTable);
    });
    return 0;
}
