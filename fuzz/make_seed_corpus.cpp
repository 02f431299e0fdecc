// Writes the fuzz targets' seed corpora: a few short host sessions, each
// reaching one part of the plug-in, in the format FuzzInput reads, one
// folder per target.
//   make_seed_corpus DIRECTORY   (writes DIRECTORY/vst, DIRECTORY/editor, ...)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "editor/panel_table.h"
#include "engine/adelay.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/host_operation.h"
#include "gui/panel_scale.h"
#include "host/aeffect.h"
#include "lv2/lv2_ports.h"

namespace {

using namespace fuzz_encoding;

// The inverse of FuzzInput: values always in an encoding that gives them back
// exactly, operations as the row of the target's table that holds them.
class SessionWriter {
public:
    explicit SessionWriter(const OperationTable& table) : operations(table) {}

    void byte(std::uint8_t value) { bytes.push_back(value); }
    void operation(HostOperation value) {
        for (std::size_t row = 0; row < operations.count; ++row) {
            if (operations.rows[row] != value) continue;
            byte(static_cast<std::uint8_t>(row));
            return;
        }
        std::fprintf(stderr, "operation %d is not in the target's table\n", static_cast<int>(value));
        std::exit(1);
    }
    void uint16(std::uint16_t value) {
        byte(static_cast<std::uint8_t>(value & 0xFF));
        byte(static_cast<std::uint8_t>(value >> 8));
    }
    void int32(std::int32_t value) {
        if (value >= -kSmallIntOffset && value < kFirstSpecialSelector - kSmallIntOffset) {
            byte(static_cast<std::uint8_t>(value + kSmallIntOffset));
            return;
        }
        byte(kFirstRawSelector);
        raw(static_cast<std::uint32_t>(value), 4);
    }
    void intptr(std::int64_t value) {
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            int32(static_cast<std::int32_t>(value));
            return;
        }
        byte(kFirstWideRawSelector);
        raw(static_cast<std::uint64_t>(value), 8);
    }
    void real(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        byte(kFirstRawSelector);
        raw(bits, 4);
    }
    // A panel pixel, at the first device pixel the panel's scale gives it.
    void axis(int panel) {
        if (panel >= -kCoordinateOffset && panel < kCoordinateSpan - kCoordinateOffset) {
            uint16(static_cast<std::uint16_t>(panel + kCoordinateOffset));
            return;
        }
        rawAxis(panel);
    }
    void rawAxis(int device) {
        uint16(kFirstRawCoordinate);
        uint16(static_cast<std::uint16_t>(static_cast<std::int16_t>(device)));
    }
    void frames(std::uint32_t count) {
        if (count < kFirstLongBlockSelector) {
            byte(static_cast<std::uint8_t>(count));
            return;
        }
        byte(kFirstLongBlockSelector);
        uint16(static_cast<std::uint16_t>(count));
    }
    void scaleFactor(float factor) {
        byte(kFirstRawScaleSelector);
        real(factor);
    }
    void text(const std::string& value) {
        byte(static_cast<std::uint8_t>(value.size()));
        for (char character : value) byte(static_cast<std::uint8_t>(character));
    }

    // Operations with their operands.
    void dispatch(VstInt32 opcode, VstInt32 index = 0, std::int64_t value = 0, float opt = 0.0f,
                  const std::string& passedText = std::string()) {
        operation(HostOperation::kDispatch);
        int32(opcode);
        arguments(opcode, index, value, opt, passedText);
    }
    void editorDispatch(VstInt32 opcode, VstInt32 index = 0, std::int64_t value = 0, float opt = 0.0f) {
        operation(HostOperation::kEditorDispatch);
        const auto row = std::find(std::begin(kEditorOpcodes), std::end(kEditorOpcodes), opcode);
        byte(static_cast<std::uint8_t>(row - std::begin(kEditorOpcodes)));
        arguments(opcode, index, value, opt, std::string());
    }
    void arguments(VstInt32 opcode, VstInt32 index, std::int64_t value, float opt, const std::string& passedText) {
        int32(index);
        intptr(value);
        real(opt);
        byte(0);  // the pointer a host passes
        if (opcode == effSetProgramName || opcode == effString2Parameter || opcode == effCanDo || opcode == effSetChunk)
            text(passedText);
    }
    void setParameter(VstInt32 index, float value) {
        operation(HostOperation::kSetParameter);
        int32(index);
        real(value);
    }
    void setProgram(std::int64_t program) {
        operation(HostOperation::kSetProgram);
        intptr(program);
    }
    void setSampleRate(float rate) {
        operation(HostOperation::kSetSampleRate);
        real(rate);
    }
    void setBlockSize(std::int64_t size) {
        operation(HostOperation::kSetBlockSize);
        intptr(size);
    }
    void mainsChanged(bool on) {
        operation(HostOperation::kMainsChanged);
        byte(on ? 1 : 0);
    }
    void process(std::uint16_t count, ProcessLayout layout = ProcessLayout::kSeparate,
                 SignalShape shape = SignalShape::kNoise, float amplitude = 1.0f, float special = 0.0f,
                 std::uint16_t position = 0) {
        operation(HostOperation::kProcess);
        frames(count);
        byte(static_cast<std::uint8_t>(layout));
        byte(static_cast<std::uint8_t>(shape));
        real(amplitude);
        byte(static_cast<std::uint8_t>(count * 7));  // noise seed
        real(special);
        uint16(position);
    }
    void hostScale(float factor) {
        operation(HostOperation::kHostScale);
        scaleFactor(factor);
    }
    // Panel coordinates, placed by the host at the panel's scale.
    void mouse(HostOperation which, int x, int y, std::uint8_t buttons = 1) {
        operation(which);
        axis(x);
        axis(y);
        byte(buttons);
    }
    void wheel(int x, int y, float distance) {
        operation(HostOperation::kWheel);
        axis(x);
        axis(y);
        real(distance);
        byte(0);
    }
    enum class KeyRoute : std::uint8_t { kWindow, kHost };
    void key(HostOperation which, std::int32_t character, std::uint8_t virtualKey, std::uint8_t modifier = 0,
             KeyRoute route = KeyRoute::kWindow) {
        operation(which);
        int32(character);
        byte(virtualKey);
        byte(modifier);
        byte(static_cast<std::uint8_t>(route));
    }
    void expose(int left, int top, int right, int bottom) {
        operation(HostOperation::kExpose);
        for (int edge : {left, top, right, bottom}) axis(edge);
    }
    void readTexts(VstInt32 index) {
        operation(HostOperation::kReadTexts);
        int32(index);
    }
    void rename(const std::string& name) {
        operation(HostOperation::kRenameProgram);
        text(name);
    }

    // The LV2 DSP's operations; places as Lv2Session::placeOf reads them.
    void connect(std::uint32_t port, std::uint8_t place) {
        operation(HostOperation::kLv2Connect);
        int32(static_cast<std::int32_t>(port));
        byte(place);
    }
    void setValue(std::uint8_t place, float value) {
        operation(HostOperation::kLv2SetValue);
        byte(place);
        real(value);
    }
    void run(std::uint16_t count, SignalShape shape = SignalShape::kNoise, float amplitude = 1.0f, float special = 0.0f,
             std::uint16_t position = 0) {
        operation(HostOperation::kLv2Run);
        frames(count);
        byte(static_cast<std::uint8_t>(shape));
        real(amplitude);
        byte(static_cast<std::uint8_t>(count * 7));  // noise seed
        real(special);
        uint16(position);
    }

    // The LV2 UI's: a port event of a float, its size a row of the UI
    // session's sizes (0: four bytes).
    void portEvent(std::int32_t port, float value, std::uint8_t sizeRow = 0, std::int32_t format = 0) {
        operation(HostOperation::kUiPortEvent);
        int32(port);
        byte(sizeRow);
        int32(format);
        real(value);
    }
    void uiScale(float factor) {
        operation(HostOperation::kUiScale);
        scaleFactor(factor);
    }

    bool save(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }

private:
    OperationTable operations;
    void raw(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t> bytes;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kDenormal = std::numeric_limits<float>::denorm_min();

SessionWriter vstSession() { return SessionWriter(kVstOperationTable); }
SessionWriter editorSession() { return SessionWriter(kEditorOperationTable); }

// Blocks of every layout and several sizes with the defaults in force.
SessionWriter processing() {
    SessionWriter session = vstSession();
    session.mainsChanged(true);
    session.process(512);
    session.process(64, ProcessLayout::kInPlaceFirst);
    session.process(17, ProcessLayout::kInPlaceSecond, SignalShape::kConstant, 0.5f);
    session.process(0);
    session.process(8192, ProcessLayout::kSeparate, SignalShape::kImpulse, 1.0f, 0.0f, 100);
    session.mainsChanged(false);
    session.mainsChanged(true);
    session.process(1);
    return session;
}

// Every parameter at its ends and in between, every program recalled and
// renamed, every text read.
SessionWriter parametersAndPrograms() {
    SessionWriter session = vstSession();
    for (VstInt32 index = 0; index < kNumOscindaParams; ++index) {
        for (float value : {0.0f, 1.0f, 0.3f}) session.setParameter(index, value);
        session.readTexts(index);
    }
    for (VstInt32 program = 0; program < 16; ++program) {
        session.setProgram(program);
        session.rename(program % 2 ? "A long program name beyond its room" : "Gate");
        session.readTexts(program);
        session.process(100);
    }
    session.setProgram(-1);
    session.setProgram(16);
    session.readTexts(-1);
    return session;
}

// Sample rates from 1 Hz to 1 MHz and beyond reason, block size settings,
// the power switch between blocks.
SessionWriter ratesAndBlocks() {
    SessionWriter session = vstSession();
    const float rates[] = {1.0f, 8000.0f, 44100.0f, 96000.0f, 768000.0f, 1e6f, 0.0f, -44100.0f, kNaN, kInfinity};
    for (float rate : rates) {
        session.mainsChanged(false);
        session.setSampleRate(rate);
        session.setBlockSize(4096);
        session.mainsChanged(true);
        session.process(200);
        session.process(1);
    }
    session.setBlockSize(-1);
    session.setBlockSize(std::numeric_limits<std::int64_t>::max());
    session.process(4096);
    session.process(33);
    return session;
}

// Every opcode once, with the arguments hosts pass.
SessionWriter everyOpcode() {
    SessionWriter session = vstSession();
    for (VstInt32 opcode = 0; opcode <= effGetNumMidiOutputChannels + 1; ++opcode) {
        if (opcode == effClose) continue;
        session.dispatch(opcode, 0, 0, 0.0f, "receiveVstEvents");
    }
    session.dispatch(effEditKeyDown, 'a', VKEY_LEFT, 1.0f);
    session.dispatch(effEditKeyUp, 'a', VKEY_LEFT, 1.0f);
    session.dispatch(effCanDo, 0, 0, 0.0f, "bypass");
    session.dispatch(-1);
    session.dispatch(1000);
    return session;
}

// Values no sane host sends: NaN, infinities, denormals and +-1e30 for every
// parameter, then audio and texts.
SessionWriter hostileValues() {
    SessionWriter session = vstSession();
    const float values[] = {kNaN, kInfinity, -kInfinity, kDenormal, -kDenormal, 1e30f, -1e30f, -1.0f, 2.0f};
    for (float value : values) {
        // Every index, and one past each end.
        for (VstInt32 index = -1; index <= kNumOscindaParams; ++index) session.setParameter(index, value);
        session.readTexts(kDepthParam);
        session.readTexts(kChangeRateParam);
        session.process(200, ProcessLayout::kSeparate, SignalShape::kSpecial, 1.0f, value, 17);
    }
    session.dispatch(effSetSampleRate, 0, 0, 1e30f);
    session.process(2048);
    return session;
}

// Random changes with the shortest change time and the fastest gate at the
// highest rate: many changes, many draws.
SessionWriter randomSweep() {
    SessionWriter session = vstSession();
    session.setSampleRate(768000.0f);
    session.setParameter(kRandomParam, 1.0f);
    session.setParameter(kChangeRateParam, 0.0f);
    session.setParameter(kMaxSpeedParam, 0.05f);
    session.setParameter(kSpeedParam, 1.0f);
    session.setParameter(kDepthParam, 0.0f);
    for (int block = 0; block < 8; ++block) session.process(8192);
    session.setSampleRate(1.0f);
    session.process(8192);
    return session;
}

// The editor as a host reaches it through the dispatcher alone: its size
// before and after the host's scale, opened offscreen, idled, closed.
SessionWriter editorThroughDispatcher() {
    SessionWriter session = vstSession();
    session.dispatch(effEditGetRect);
    session.hostScale(1.5f);
    session.dispatch(effEditGetRect);
    session.dispatch(effEditOpen);
    session.dispatch(effEditIdle);
    session.setParameter(kDepthParam, 0.7f);
    session.process(64);
    session.dispatch(effEditIdle);
    session.dispatch(effEditClose);
    return session;
}

// The panel at one scale step: opened, a drag on every slider (past both
// ends), the wheel, the arrow keys from the window and from the host, the
// Random button, an expose of the whole panel, idle passes, and closing in
// the middle of a drag.
SessionWriter editorAtStep(int quarters) {
    SessionWriter session = editorSession();
    session.hostScale(static_cast<float>(quarters) / 4.0f);
    session.editorDispatch(effEditGetRect);
    session.operation(HostOperation::kEditorOpen);
    session.operation(HostOperation::kEditorIdle);
    for (const SliderColumn& column : kSliderColumns) {
        const int x = column.rect.centre().x;
        session.mouse(HostOperation::kMouseDown, x, column.rect.centre().y);
        session.mouse(HostOperation::kMouseMoved, x, column.rect.top - 20);
        session.mouse(HostOperation::kMouseMoved, x, column.rect.bottom + 20);
        session.mouse(HostOperation::kMouseUp, x, column.rect.centre().y);
        session.wheel(x, column.rect.centre().y, 1.0f);
        session.key(HostOperation::kKeyDown, 0, VKEY_UP);
        session.key(HostOperation::kKeyUp, 0, VKEY_UP);
        session.key(HostOperation::kKeyDown, 0, VKEY_DOWN, 0, SessionWriter::KeyRoute::kHost);
        session.operation(HostOperation::kEditorIdle);
    }
    const PanelPoint button = kRandomButton.rect.centre();
    session.mouse(HostOperation::kMouseDown, button.x, button.y);
    session.mouse(HostOperation::kMouseUp, button.x, button.y);
    session.expose(0, 0, kPanelSize.width, kPanelSize.height);
    session.setParameter(kSpeedParam, 0.9f);
    session.operation(HostOperation::kEditorIdle);
    const PanelPoint firstSlider = kSliderColumns[0].rect.centre();
    session.mouse(HostOperation::kMouseDown, firstSlider.x, firstSlider.y);
    session.operation(HostOperation::kEditorClose);
    session.mouse(HostOperation::kMouseMoved, firstSlider.x, firstSlider.y - 30);
    return session;
}

// The host's screen scale: before the size is asked, at 2x under gestures,
// changed while open (the panel rebuilt at the next idle) in the middle of a
// drag, values no host should send, and reopened at another.
SessionWriter editorScales() {
    SessionWriter session = editorSession();
    session.hostScale(2.0f);
    session.editorDispatch(effEditGetRect);
    session.operation(HostOperation::kEditorOpen);
    session.operation(HostOperation::kEditorIdle);
    const PanelPoint slider = kSliderColumns[0].rect.centre();
    session.mouse(HostOperation::kMouseDown, slider.x, slider.y);
    session.mouse(HostOperation::kMouseMoved, slider.x, slider.y - 40);
    session.hostScale(1.5f);
    session.operation(HostOperation::kEditorIdle);  // rebuilt in the middle of the drag
    session.mouse(HostOperation::kMouseUp, slider.x, slider.y - 40);
    session.wheel(slider.x, slider.y, -1.0f);
    for (float odd : {kNaN, 100.0f, -1.0f, 1.37f, 3.0f}) {
        session.hostScale(odd);
        session.operation(HostOperation::kEditorIdle);
    }
    session.operation(HostOperation::kEditorClose);
    session.hostScale(1.25f);
    session.operation(HostOperation::kEditorOpen);
    session.operation(HostOperation::kEditorIdle);
    session.editorDispatch(effVendorSpecific, kHostScaleCallIndex, kHostScaleCallValue, 2.75f);
    session.editorDispatch(effEditIdle);
    return session;
}

SessionWriter lv2Session(float sampleRate) {
    SessionWriter session(kLv2OperationTable);
    session.real(sampleRate);
    return session;
}

// Place bytes (Lv2Session::placeOf): the audio buffers, then the control
// places.
constexpr std::uint8_t kBufferA = 1, kBufferB = 2, kBufferC = 3;
constexpr std::uint8_t placeOfControl(int row) { return static_cast<std::uint8_t>(4 + row); }

// Every port where a host puts it, each control set, runs of several
// lengths, the periods reversed and back, activation again, bypass and
// back.
SessionWriter lv2PortsInOrder(float sampleRate) {
    SessionWriter session = lv2Session(sampleRate);
    session.connect(kInputPort, kBufferA);
    session.connect(kFirstOutputPort, kBufferB);
    session.connect(kSecondOutputPort, kBufferC);
    for (std::uint32_t port = kDepthPort; port < kNumOscindaLv2Ports; ++port)
        session.connect(port, placeOfControl(static_cast<int>(port - kDepthPort)));
    const float values[] = {0.3f, 0.2f, 0.9f, 0.5f, 1.0f, 0.0f};
    for (int row = 0; row < kNumControlInputs; ++row) session.setValue(placeOfControl(row), values[row]);
    const std::uint8_t enabled = placeOfControl(static_cast<int>(kEnabledPort - kDepthPort));
    session.setValue(enabled, 1.0f);
    session.run(256);
    session.run(0);
    session.run(1, SignalShape::kImpulse);
    session.setValue(placeOfControl(1), 0.95f);  // Speed moved past Maximum Speed
    session.run(64);
    session.setValue(placeOfControl(1), 0.2f);
    session.run(64);
    session.operation(HostOperation::kLv2Activate);
    session.run(100, SignalShape::kConstant, 0.5f);
    session.operation(HostOperation::kLv2Deactivate);
    session.operation(HostOperation::kLv2Activate);
    session.setValue(placeOfControl(3), 0.0f);
    session.run(2048);
    session.setValue(enabled, 0.0f);
    session.run(300);
    session.run(2048);
    session.setValue(enabled, 1.0f);
    session.run(2048);
    return session;
}

// Buffers shared: in place on either output, both outputs on one buffer,
// controls on one place, the speeds in use written over a control input.
SessionWriter lv2SharedBuffers() {
    SessionWriter session = lv2Session(44100.0f);
    session.connect(kInputPort, kBufferA);
    session.connect(kFirstOutputPort, kBufferA);
    session.connect(kSecondOutputPort, kBufferB);
    session.run(300);
    session.connect(kFirstOutputPort, kBufferB);
    session.connect(kSecondOutputPort, kBufferA);
    session.run(1000);
    session.connect(kFirstOutputPort, kBufferA);
    session.run(17);
    session.connect(kDepthPort, placeOfControl(0));
    session.connect(kChangeRatePort, placeOfControl(0));
    session.connect(kSpeedInUsePort, placeOfControl(1));
    session.connect(kSpeedPort, placeOfControl(1));
    session.connect(kMaxSpeedInUsePort, kBufferA);
    session.setValue(placeOfControl(0), 0.1f);
    session.run(500);
    session.run(500);
    return session;
}

// Values no host should send (the enabled port's too), ports the plug-in
// does not have, ports left unconnected and disconnected again.
SessionWriter lv2HostileValues() {
    SessionWriter session = lv2Session(96000.0f);
    session.connect(kInputPort, kBufferA);
    session.connect(kFirstOutputPort, kBufferB);
    session.run(50);  // the second output unconnected: controls only
    session.connect(kSecondOutputPort, kBufferC);
    for (std::uint32_t port = kDepthPort; port <= kPingPongPort; ++port)
        session.connect(port, placeOfControl(static_cast<int>(port - kDepthPort)));
    session.connect(kEnabledPort, placeOfControl(kNumControlInputs));
    const float values[] = {kNaN, kInfinity, -kInfinity, kDenormal, -kDenormal, 1e30f, -1e30f, -1.0f, 2.0f};
    for (float value : values) {
        for (int row = 0; row <= kNumControlInputs; ++row) session.setValue(placeOfControl(row), value);
        session.run(200, SignalShape::kSpecial, 1.0f, value, 17);
    }
    constexpr auto kPastTheLast = static_cast<std::uint32_t>(kNumOscindaLv2Ports);
    for (std::uint32_t port : {kPastTheLast, kPastTheLast + 1u, 1000u, 0xFFFFFFFFu})
        session.connect(port, placeOfControl(9));
    session.connect(kInputPort, 0);
    session.run(10);
    return session;
}

SessionWriter lv2UiSession(std::uint8_t offer, float scale) {
    SessionWriter session(kLv2UiOperationTable);
    session.byte(offer);
    session.scaleFactor(scale);
    return session;
}

// Offers for the UI session's first byte.
constexpr std::uint8_t kOfferParent = 0x01, kOfferResize = 0x02, kOfferTouch = 0x04, kOfferMap = 0x08,
                       kOfferScale = 0x10;

// Embedded with every feature: every port's event, a drag on every slider,
// the wheel, keys, the button, the host's scale changed twice.
SessionWriter lv2UiEmbedded(float scale) {
    SessionWriter session = lv2UiSession(kOfferParent | kOfferResize | kOfferTouch | kOfferMap | kOfferScale, scale);
    for (std::int32_t port = 0; port < static_cast<std::int32_t>(kNumOscindaLv2Ports); ++port)
        session.portEvent(port, 0.3f);
    session.operation(HostOperation::kUiIdle);
    for (const SliderColumn& column : kSliderColumns) {
        const int x = column.rect.centre().x;
        session.mouse(HostOperation::kMouseDown, x, column.rect.centre().y);
        session.mouse(HostOperation::kMouseMoved, x, column.rect.top - 20);
        session.mouse(HostOperation::kMouseUp, x, column.rect.top - 20);
        session.wheel(x, column.rect.centre().y, -1.0f);
        session.key(HostOperation::kKeyDown, 0, VKEY_UP);
        session.operation(HostOperation::kUiIdle);
    }
    const PanelPoint button = kRandomButton.rect.centre();
    session.mouse(HostOperation::kMouseDown, button.x, button.y);
    session.mouse(HostOperation::kMouseUp, button.x, button.y);
    session.uiScale(2.0f);
    session.operation(HostOperation::kUiIdle);
    session.uiScale(1.25f);
    session.operation(HostOperation::kUiIdle);
    return session;
}

// A window of its own with no features: shown, hidden, odd port events.
SessionWriter lv2UiOwnWindow() {
    SessionWriter session = lv2UiSession(0, 1.0f);
    session.operation(HostOperation::kUiShow);
    session.operation(HostOperation::kUiIdle);
    session.portEvent(kSpeedInUsePort, 0.7f);
    session.portEvent(kDepthPort, kNaN);
    session.portEvent(kSpeedPort, 0.5f, 3);      // no bytes
    session.portEvent(kMaxSpeedPort, 0.5f, 8);   // eight bytes
    session.portEvent(kDepthPort, 0.5f, 0, 77);  // another format
    session.portEvent(1000, 0.5f);
    session.operation(HostOperation::kUiHide);
    session.operation(HostOperation::kUiIdle);
    session.operation(HostOperation::kUiShow);
    return session;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    struct Seed {
        std::string folder;
        std::string name;
        SessionWriter session;
    };
    std::vector<Seed> seeds = {
        {"vst", "processing", processing()},
        {"vst", "parameters_and_programs", parametersAndPrograms()},
        {"vst", "rates_and_blocks", ratesAndBlocks()},
        {"vst", "every_opcode", everyOpcode()},
        {"vst", "hostile_values", hostileValues()},
        {"vst", "random_sweep", randomSweep()},
        {"vst", "editor_through_dispatcher", editorThroughDispatcher()},
        {"editor", "scales", editorScales()},
    };
    for (int quarters = PanelScale::kFewestQuarters; quarters <= PanelScale::kMostQuarters; ++quarters)
        seeds.push_back({"editor", "gestures_at_" + std::to_string(quarters) + "_quarters", editorAtStep(quarters)});
    for (float rate : {44100.0f, 1.0f, 192000.0f})
        seeds.push_back(
            {"lv2", "ports_in_order_at_" + std::to_string(static_cast<int>(rate)) + "_hz", lv2PortsInOrder(rate)});
    seeds.push_back({"lv2", "shared_buffers", lv2SharedBuffers()});
    seeds.push_back({"lv2", "hostile_values", lv2HostileValues()});
    seeds.push_back({"lv2ui", "embedded_at_1x", lv2UiEmbedded(1.0f)});
    seeds.push_back({"lv2ui", "embedded_at_1_5x", lv2UiEmbedded(1.5f)});
    seeds.push_back({"lv2ui", "own_window", lv2UiOwnWindow()});
    for (const Seed& seed : seeds) {
        const std::string folder = directory + "/" + seed.folder;
        std::filesystem::create_directories(folder);
        if (!seed.session.save(folder + "/" + seed.name)) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), seed.name.c_str());
            return 1;
        }
    }
    return 0;
}
