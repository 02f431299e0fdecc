// What opening the editor's panel costs at 1x, 2x and 3x, as a host opens it
// (its scale call, effEditOpen, the first effEditIdle, which draws the panel
// and shows it): offscreen, and in an X11 parent window when DISPLAY names a
// server; an instance's first open and the opens after it. Before the
// benchmarks, the process's very first open (the artwork decoded) and the
// display's scale query are timed once.
#include <benchmark/benchmark.h>

#if OSCINDA_X11
#include <X11/Xlib.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "gui/platform/platform_scale.h"
#include "host/audioeffect.h"
#include "host/effect_factory.h"

namespace {

VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

class Instance {
public:
    Instance() : record(createEffectInstance(quietHost)->getAeffect()) {}
    ~Instance() { dispatch(effClose); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        return record->dispatcher(record, opcode, index, value, ptr, opt);
    }
    void setScale(float factor) {
        dispatch(effVendorSpecific, kHostScaleCallIndex, kHostScaleCallValue, nullptr, factor);
    }
    void open(void* parent) {
        dispatch(effEditOpen, 0, 0, parent);
        dispatch(effEditIdle);
    }

private:
    AEffect* record;
};

// The host's window for the X11 cases; null offscreen.
void* parentWindow = nullptr;

float scaleOf(const benchmark::State& state) { return static_cast<float>(state.range(0)) / 4.0f; }

void firstOpen(benchmark::State& state, void* parent) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Instance instance;
            instance.setScale(scaleOf(state));
            state.ResumeTiming();
            instance.open(parent);
            state.PauseTiming();
            instance.dispatch(effEditClose);
        }
        state.ResumeTiming();
    }
}

void laterOpen(benchmark::State& state, void* parent) {
    Instance instance;
    instance.setScale(scaleOf(state));
    instance.open(parent);
    instance.dispatch(effEditClose);
    for (auto _ : state) {
        instance.open(parent);
        state.PauseTiming();
        instance.dispatch(effEditClose);
        state.ResumeTiming();
    }
}

void offscreenFirst(benchmark::State& state) { firstOpen(state, nullptr); }
void offscreenLater(benchmark::State& state) { laterOpen(state, nullptr); }
void windowFirst(benchmark::State& state) { firstOpen(state, parentWindow); }
void windowLater(benchmark::State& state) { laterOpen(state, parentWindow); }

// The scales in quarters: 1x, 2x, 3x.
void scales(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(4)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();
}

double millisecondsOf(void (*work)()) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Once per process: the first open decodes the artwork every later one shares.
    std::printf("first open in the process (1x, offscreen): %.2f ms\n", millisecondsOf([] {
                    Instance instance;
                    instance.setScale(1.0f);
                    instance.open(nullptr);
                }));
    BENCHMARK(offscreenFirst)->Apply(scales);
    BENCHMARK(offscreenLater)->Apply(scales);
#if OSCINDA_X11
    Display* display = XOpenDisplay(nullptr);
    if (display != nullptr) {
        std::printf("the display's scale asked (Xft.dpi, a connection of its own): %.2f ms\n",
                    millisecondsOf([] { platformPanelScale(nullptr); }));
        // Large enough for 3x; mapped, as a host's window is when it opens the editor.
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1386, 1065, 0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);
        parentWindow = reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
        BENCHMARK(windowFirst)->Apply(scales);
        BENCHMARK(windowLater)->Apply(scales);
    } else {
        std::printf("no display: the X11 cases are left out\n");
    }
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#if OSCINDA_X11
    if (display != nullptr) XCloseDisplay(display);
#endif
    return 0;
}
