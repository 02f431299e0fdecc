// The parameters' rules and the bank of 16 programs.
#include "engine/oscinda_core.h"

namespace {

bool isProgram(std::int32_t index) { return index >= 0 && index < kNumOscindaPrograms; }

}  // namespace

void OscindaCore::setParameter(std::int32_t index, float value) {
    ProgramRecord& current = programs[curProgram.load(kRelaxed)];
    switch (index) {
    case kDepthParam:
        current.depth.store(value, kRelaxed);
        depth.store(value, kRelaxed);
        break;
    case kSpeedParam:
        // The slow end must stay strictly longer than the fast end;
        // otherwise it takes the program's requested Maximum Speed.
        if (value <= kShortestPeriod) value = kShortestPeriod;
        current.speed.store(value, kRelaxed);
        slowPeriod.store(value, kRelaxed);
        if (!(fastPeriod.load(kRelaxed) < value)) {
            slowPeriod.store(current.maxSpeed.load(kRelaxed), kRelaxed);
            if (observer != nullptr) observer->periodReplaced();
        }
        break;
    case kMaxSpeedParam:
        if (value <= kShortestPeriod) value = kShortestPeriod;
        current.maxSpeed.store(value, kRelaxed);
        fastPeriod.store(value, kRelaxed);
        if (!(slowPeriod.load(kRelaxed) > value)) {
            fastPeriod.store(current.speed.load(kRelaxed), kRelaxed);
            if (observer != nullptr) observer->periodReplaced();
        }
        break;
    case kChangeRateParam:
        changeRate.store(value, kRelaxed);
        // 1.5 s at 0 to 16.5 s at 1. Out of range values overflow to an
        // infinite time (IEEE rounding), which the sweep saturates. The
        // panel's read-out shows 15p + 0.1 s, 1.4 s less: they differ on
        // purpose.
        changeTime.store(static_cast<float>((static_cast<double>(value) + 0.1) * 15.0), kRelaxed);
        current.changeRate.store(value, kRelaxed);
        break;
    case kRandomParam: {
        const bool on = value >= 0.5f;
        randomChange.store(on, kRelaxed);
        current.random.store(on ? 1.0f : 0.0f, kRelaxed);
        break;
    }
    default:  // Ping Pong and unknown indexes store nothing
        break;
    }
    // The requested (floored) value, even where the ordering rule kept
    // another one; a panel reads the kept value back itself.
    if (observer != nullptr) observer->parameterSet(index, value);
}

float OscindaCore::getParameter(std::int32_t index) const {
    switch (index) {
    case kDepthParam: return depth.load(kRelaxed);
    case kSpeedParam: return slowPeriod.load(kRelaxed);
    case kMaxSpeedParam: return fastPeriod.load(kRelaxed);
    case kChangeRateParam: return changeRate.load(kRelaxed);
    case kRandomParam: return randomChange.load(kRelaxed) ? 1.0f : 0.0f;
    default: return 0.0f;
    }
}

bool OscindaCore::setProgram(std::int32_t program) {
    // The bank is indexed by the current program: an index outside it is
    // refused rather than made current.
    if (!isProgram(program)) return false;
    curProgram.store(program, kRelaxed);
    // Speed goes before Maximum Speed, so it is tested against the Maximum
    // Speed of the program left behind.
    const ProgramRecord& selected = programs[program];
    setParameter(kDepthParam, selected.depth.load(kRelaxed));
    setParameter(kSpeedParam, selected.speed.load(kRelaxed));
    setParameter(kMaxSpeedParam, selected.maxSpeed.load(kRelaxed));
    setParameter(kChangeRateParam, selected.changeRate.load(kRelaxed));
    setParameter(kRandomParam, selected.random.load(kRelaxed));
    return true;
}

void OscindaCore::setProgramName(const char* name) { programNames.rename(curProgram.load(kRelaxed), name); }

bool OscindaCore::getProgramName(std::int32_t program, ProgramName& name) const {
    return programNames.read(program, name);
}
