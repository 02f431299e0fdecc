// The effect seeds its Random generator from the clock as it is made. The
// fuzz targets stop that clock, so that an input plays the same way every
// time it runs: a failure found with Random on replays from its input, and
// two instances made for one input draw the same changes.
#include <ctime>

extern "C" std::time_t time(std::time_t* stored) noexcept {
    constexpr std::time_t kStoppedClock = 1700000000;
    if (stored != nullptr) *stored = kStoppedClock;
    return kStoppedClock;
}
