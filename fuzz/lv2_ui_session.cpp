/*
 * Hosts one LV2 UI instance per fuzz input and checks every call the UI makes back into the host.
 * The constructor reads an offer byte and a scale, builds the feature list, instantiates the UI
 * and looks up its idle, show and options interfaces; play then turns each operation byte into a
 * port event, an interface call, a scale change or a pointer or key event on the UI's frame. The
 * static callbacks write, touch, resize and map reach the session through the pointer the UI hands
 * back and compare it with activeSession, which the constructor sets and the destructor clears.
 * Any broken rule is reported through fuzzFailure.
 */
#include "fuzz/lv2_ui_session.h"

#include <X11/Xlib.h>
#include <lv2/atom/atom.h>

#include <cmath>
#include <cstring>
#include <iterator>

#include "editor/panel_table.h"
#include "fuzz/frame_events.h"
#include "fuzz/fuzz_failure.h"
#include "gui/panel_scale.h"
#include "lv2ui/oscinda_lv2_ui.h"

namespace {

// The host's own window for the UI's ui:parent, made once for the process
// on a connection of its own; 0 without a display.
// Kept for the process's life (reachable: not a leak).
Display* hostDisplay = nullptr;

unsigned long hostWindow() {
    // The lambda runs once per process, so a missing display is cached as 0 and never retried;
    // XSync waits until the server has handled the create and map before the id is handed out.
    static const unsigned long window = [] {
        Display* display = hostDisplay = XOpenDisplay(nullptr);
        if (display == nullptr) return 0ul;
        const Window made = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1400, 1100, 0, 0, 0);
        XMapWindow(display, made);
        XSync(display, False);
        return static_cast<unsigned long>(made);
    }();
    return window;
}

const ControlInput* controlInput(std::uint32_t port) {
    // A linear search by port number; any port that is not a control input, outputs and
    // out-of-range numbers included, gives null.
    for (const ControlInput& input : kControlInputs)
        if (input.port == port) return &input;
    return nullptr;
}

// The sizes a panel has at the scale steps.
bool isPanelSize(int width, int height) {
    // Walks every quarter step, e.g. quarters 6 gives factor 1.5; a size matches only when both
    // width and height equal the panel's at that same step.
    for (int quarters = PanelScale::kFewestQuarters; quarters <= PanelScale::kMostQuarters; ++quarters) {
        const PanelScale scale = PanelScale::fromFactor(quarters / 4.0);
        if (width == scale.toDevice(kPanelSize.width) && height == scale.toDevice(kPanelSize.height)) return true;
    }
    return false;
}

// A port event's buffer size, a byte picking one.
constexpr std::uint32_t kEventSizes[] = {4, 4, 4, 0, 1, 2, 3, 5, 8, 16};

// The one session the callbacks accept; write gets only the controller pointer, so this is the
// only way to check it.
Lv2UiSession* activeSession = nullptr;

}  // namespace

Lv2UiSession::Lv2UiSession(FuzzInput& input) {
    // Set before instantiate, since the UI may already call back from inside it.
    activeSession = this;
    descriptor = lv2ui_descriptor(0);
    if (descriptor == nullptr) fuzzFailure("the UI binary describes no UI");
    const std::uint8_t offer = input.readByte();
    const float hostScale = input.readScaleFactor();
    // Bit 0x20 is not a feature: it decides the host's answer to ui:resize.
    refusesResize = (offer & 0x20) != 0;

    // These point back at this; the session cannot be copied, so the pointers stay valid for its
    // life.
    mapFeatureData = {this, &Lv2UiSession::map};
    resizeData = {this, &Lv2UiSession::resize};
    touchData = {this, &Lv2UiSession::touch};
    scale = hostScale;
    // The scale option points at the member scale, but it only reaches the UI when bit 0x08 also
    // adds the options feature.
    if ((offer & 0x10) != 0)
        optionList.push_back({LV2_OPTIONS_INSTANCE, 0, map(this, LV2_UI__scaleFactor), sizeof(float),
                              map(this, LV2_ATOM__Float), &scale});
    // The all-zero option ends the list the options feature points at.
    optionList.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});

    void* parent = reinterpret_cast<void*>(static_cast<std::uintptr_t>(hostWindow()));
    // The parent feature is always offered; with bit 0x01 clear its data is null.
    const LV2_Feature parentFeature = {LV2_UI__parent, (offer & 0x01) != 0 ? parent : nullptr};
    const LV2_Feature resizeFeature = {LV2_UI__resize, &resizeData};
    const LV2_Feature touchFeature = {LV2_UI__touch, &touchData};
    const LV2_Feature mapFeature = {LV2_URID__map, &mapFeatureData};
    const LV2_Feature optionsFeature = {LV2_OPTIONS__options, optionList.data()};
    std::vector<const LV2_Feature*> features;
    features.push_back(&parentFeature);
    if ((offer & 0x02) != 0) features.push_back(&resizeFeature);
    if ((offer & 0x04) != 0) features.push_back(&touchFeature);
    if ((offer & 0x08) != 0) {
        features.push_back(&mapFeature);
        features.push_back(&optionsFeature);
    }
    // LV2 feature arrays are null-terminated.
    features.push_back(nullptr);

    LV2UI_Widget widget = nullptr;
    handle =
        descriptor->instantiate(descriptor, OSCINDA_LV2_URI, "", &Lv2UiSession::write, this, &widget, features.data());
    // A missing handle is accepted only when there is no display; play then does nothing because
    // handle stays null.
    if (handle == nullptr) {
        if (hostWindow() != 0) fuzzFailure("no UI on a display that is there");
        return;
    }
    if (widget == nullptr) fuzzFailure("a UI without a widget");
    idle = static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface));
    show = static_cast<const LV2UI_Show_Interface*>(descriptor->extension_data(LV2_UI__showInterface));
    options = static_cast<const LV2_Options_Interface*>(descriptor->extension_data(LV2_OPTIONS__interface));
    // All three interfaces are required, because playOne calls them without checking.
    if (idle == nullptr || show == nullptr || options == nullptr) fuzzFailure("the UI lacks an interface it names");
}

Lv2UiSession::~Lv2UiSession() {
    // cleanup runs only for an instance that was made.
    if (handle != nullptr) descriptor->cleanup(handle);
    activeSession = nullptr;
}

void Lv2UiSession::play(FuzzInput& input, const OperationTable& operations) {
    if (handle == nullptr) return;
    while (!input.empty()) playOne(operations.pick(input.readByte()), input);
}

void Lv2UiSession::playOne(HostOperation operation, FuzzInput& input) {
    // The handle is the UI object itself, whose frame receives the pointer and key events.
    auto* ui = static_cast<OscindaLv2Ui*>(handle);
    switch (operation) {
    case HostOperation::kUiPortEvent: portEvent(input); break;
    case HostOperation::kUiIdle: idle->idle(handle); break;
    case HostOperation::kUiShow: show->show(handle); break;
    case HostOperation::kUiHide: show->hide(handle); break;
    case HostOperation::kUiScale: setScale(input.readScaleFactor()); break;
    case HostOperation::kMouseDown:
    case HostOperation::kMouseMoved:
    case HostOperation::kMouseUp:
    case HostOperation::kWheel: playPointer(ui->frame(), operation, input); break;
    case HostOperation::kKeyDown:
    case HostOperation::kKeyUp:
        playWindowKey(ui->frame(), operation == HostOperation::kKeyDown, FuzzKey::read(input).code);
        break;
    // Operations outside this target's set are ignored.
    default: break;
    }
}

void Lv2UiSession::portEvent(FuzzInput& input) {
    const auto port = static_cast<std::uint32_t>(input.readInt32());
    // Three of the ten rows are four bytes, so most events carry a whole float; e.g. byte 13 picks
    // row 3, size 0, and a null buffer.
    const std::uint32_t size = kEventSizes[input.readByte() % std::size(kEventSizes)];
    const auto format = static_cast<std::uint32_t>(input.readInt32());
    const float value = input.readFloat();
    // Exactly the size the host names, so that a read past it is seen.
    std::vector<std::uint8_t> buffer(size);
    // At most four bytes of the float are copied; for size 8 the remaining bytes stay zero from
    // the vector's initialisation.
    if (size > 0) std::memcpy(buffer.data(), &value, size < sizeof value ? size : sizeof value);
    descriptor->port_event(handle, port, size, format, size == 0 ? nullptr : buffer.data());
}

void Lv2UiSession::setScale(float factor) {
    scale = factor;
    // Only the scale option, ended by the zero option as the constructor's list is.
    const LV2_Options_Option changed[] = {
        {LV2_OPTIONS_INSTANCE, 0, map(this, LV2_UI__scaleFactor), sizeof(float), map(this, LV2_ATOM__Float), &scale},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr},
    };
    options->set(handle, changed);
}

void Lv2UiSession::write(LV2UI_Controller controller, std::uint32_t port, std::uint32_t size, std::uint32_t format,
                         const void* buffer) {
    if (controller != activeSession) fuzzFailure("a write with another controller");
    const ControlInput* input = controlInput(port);
    if (input == nullptr) fuzzFailure("the UI wrote port %u, no control input", port);
    if (size != sizeof(float) || format != 0 || buffer == nullptr)
        fuzzFailure("the UI wrote port %u as %u bytes of format %u", port, size, format);
    float value;
    std::memcpy(&value, buffer, sizeof value);
    // Written this way, a NaN fails the check too, since every comparison with it is false.
    if (!(value >= input->minimum && value <= input->maximum))
        fuzzFailure("the UI wrote %g to port %s (%g..%g)", static_cast<double>(value), input->symbol,
                    static_cast<double>(input->minimum), static_cast<double>(input->maximum));
    if (input->kind == ControlKind::kToggle && value != 0.0f && value != 1.0f)
        fuzzFailure("the UI wrote %g to the switch %s", static_cast<double>(value), input->symbol);
}

void Lv2UiSession::touch(LV2UI_Feature_Handle handle, std::uint32_t port, bool grabbed) {
    auto* session = static_cast<Lv2UiSession*>(handle);
    if (session != activeSession) fuzzFailure("a touch with another handle");
    if (controlInput(port) == nullptr) fuzzFailure("the UI touched port %u, no control input", port);
    // The array starts all false, so a port's first touch must be a grab, and grabs and releases
    // must alternate.
    if (session->grabbed[port] == grabbed)
        fuzzFailure("the UI %s port %u twice in a row", grabbed ? "grabbed" : "released", port);
    session->grabbed[port] = grabbed;
}

int Lv2UiSession::resize(LV2UI_Feature_Handle handle, int width, int height) {
    auto* session = static_cast<Lv2UiSession*>(handle);
    if (session != activeSession) fuzzFailure("a resize with another handle");
    if (!isPanelSize(width, height)) fuzzFailure("the UI told the size %d x %d, no panel's", width, height);
    // Returning nonzero tells the UI the host refused the size.
    return session->refusesResize ? 1 : 0;
}

LV2_URID Lv2UiSession::map(LV2_URID_Map_Handle handle, const char* uri) {
    auto* session = static_cast<Lv2UiSession*>(handle);
    // Ids start at 1, so 0 stays the answer for a null URI; a repeated URI gets its first id back,
    // e.g. the first URI mapped is 1 and the second 2.
    if (uri == nullptr) return 0;
    for (std::size_t row = 0; row < session->uris.size(); ++row)
        if (session->uris[row] == uri) return static_cast<LV2_URID>(row + 1);
    session->uris.emplace_back(uri);
    return static_cast<LV2_URID>(session->uris.size());
}
