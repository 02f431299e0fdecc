// The LV2 UI target: every input is one host session with a fresh instance
// of the UI, on the display the run script gives it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/large_block_pool.h"
#include "fuzz/lv2_ui_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    playCheckingLargeBlocks([data, size] {
        FuzzInput input(data, size);
        Lv2UiSession session(input);
        session.play(input, kLv2UiOperationTable);
    });
    return 0;
}
