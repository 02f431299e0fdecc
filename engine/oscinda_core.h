// Oscinda's engine, known to no plug-in API: the six parameters with their
// rules, the bank of 16 programs, the gate and the rate sweep, and the
// processing of one mono input into two outputs. The formats wrap it: the
// VST effect class forwards every call to it, the LV2 adapter feeds it from
// its ports.
//
// Construction is the order the gate and the sweep rely on: the gate closed
// and the sweep rising with a first change of 10 s at 44100 Hz, the first
// phase sized from a sweep call made while both periods are still 0 (so it
// lasts one sample), the random source seeded, then program 0 applied.
//
// Threads: process runs on the audio thread (and through it the gate and the
// sweep); the parameter, program and sample-rate calls on the host's other
// threads. The values both sides touch are relaxed atomics, each written
// whole; the gate and the sweep belong to the audio thread alone.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/gate.h"
#include "engine/oscinda_parameters.h"
#include "engine/program_name_bank.h"
#include "engine/rate_sweep.h"

constexpr std::int32_t kNumOscindaPrograms = 16;
// What an unnamed program stores; hosts read it as "Init 1" to "Init 16".
constexpr char kUnnamedProgramName[] = "Init";
// The rate the engine runs at until told another.
constexpr float kInitialSampleRate = 44100.0f;

// One program of the bank: the parameter values as last requested (after
// the 0.05 s floor), which for the two periods may differ from what the
// ordering rule let into the engine. A new bank holds these in every record;
// Maximum Speed 0.8 is refused when the first program is applied.
struct ProgramRecord {
    std::atomic<float> speed{0.5f};
    std::atomic<float> maxSpeed{0.8f};
    std::atomic<float> depth{0.25f};
    std::atomic<float> changeRate{1.0f};
    std::atomic<float> random{0.0f};  // exactly 1.0 or 0.0
};

class OscindaCore final : private Gate::PhaseLengths {
public:
    // Hears what a format passes on to its host and its panel. Called on the
    // thread that set the parameter.
    class Observer {
    public:
        // The ordering rule kept a period other than the one asked for.
        virtual void periodReplaced() = 0;
        // At the end of every setParameter, with the value asked for (after
        // the floor of the two periods), whatever the rule kept.
        virtual void parameterSet(std::int32_t index, float value) = 0;

    protected:
        ~Observer() = default;
    };

    using ProgramName = ProgramNameBank<kNumOscindaPrograms>::Name;

    // randomSeed: where the random change lengths start. observer may be
    // null; it hears program 0 being applied, from inside the constructor.
    explicit OscindaCore(std::uint32_t randomSeed, Observer* observer = nullptr);
    OscindaCore(const OscindaCore&) = delete;
    OscindaCore& operator=(const OscindaCore&) = delete;

    // Runs the gate over frames samples of input into both outputs. With the
    // input also the first output, the second output's open-phase samples
    // scale what the first just stored. frames <= 0 does nothing.
    void process(const float* input, float* first, float* second, std::int32_t frames) {
        gate.process(input, first, second, frames);
    }

    // Heard from the next phase change on.
    void setSampleRate(float rate) { sampleRate.store(rate, kRelaxed); }
    float getSampleRate() const { return sampleRate.load(kRelaxed); }

    // Applies a value with the parameter's rule and stores it in the current
    // program: Depth and Change Rate as they are, Random on from 0.5, the two
    // periods floored at 0.05 s and kept apart (a Speed no longer than the
    // Maximum Speed in use takes the program's Maximum Speed, and the other
    // way round). Other indexes store nothing.
    void setParameter(std::int32_t index, float value);
    // The value in use: Random 1 or 0; 0 for other indexes.
    float getParameter(std::int32_t index) const;
    // Seconds per glide, from Change Rate.
    float getChangeTime() const { return changeTime.load(kRelaxed); }

    // Makes program current and applies its values one after another, Speed
    // before Maximum Speed, each against what is in use at that moment.
    // false, changing nothing, for a program outside the bank.
    bool setProgram(std::int32_t program);
    std::int32_t getProgram() const { return curProgram.load(kRelaxed); }
    // Names the current program; longer names are cut to 23 characters.
    void setProgramName(const char* name);
    // The name stored for program; false (name untouched) outside the bank.
    bool getProgramName(std::int32_t program, ProgramName& name) const;
    // As last requested, for the bank's own tests and state.
    const ProgramRecord& getProgramRecord(std::int32_t program) const { return programs[program]; }

    // Where the gate and the sweep stand, for tests that follow them.
    const GateState& gateState() const { return gate.state; }
    const RateSweep& rateSweep() const { return sweep; }

private:
    static constexpr auto kRelaxed = std::memory_order_relaxed;

    // The gate's phase change: the sweep's next period at the settings in
    // force now, as a phase length at the current sample rate.
    std::int32_t nextHalfPeriod() override;
    SweepSettings sweepSettings() const;

    Observer* const observer;
    std::atomic<float> sampleRate{kInitialSampleRate};

    // Parameter values in use, written by setParameter, read by the audio thread.
    std::atomic<float> depth{0.0f};       // gain of the closed phase
    std::atomic<float> slowPeriod{0.0f};  // Speed: the slow end, seconds
    std::atomic<float> fastPeriod{0.0f};  // Maximum Speed: the fast end, seconds
    std::atomic<float> changeRate{0.0f};
    // Seconds per change before random shortening, from Change Rate. Only
    // the end of a change reads it; the first change has a length of its own.
    std::atomic<float> changeTime{0.0f};
    std::atomic<bool> randomChange{false};

    std::atomic<std::int32_t> curProgram{0};
    ProgramRecord programs[kNumOscindaPrograms];
    // The programs' names: host threads only, never the audio thread.
    ProgramNameBank<kNumOscindaPrograms> programNames{kUnnamedProgramName};

    Gate gate{depth, *this};  // audio thread
    RateSweep sweep;          // audio thread
};
