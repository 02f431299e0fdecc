/*
 * Implements the test host for the LV2 UI. The UI binary is opened once per process, and its
 * descriptor is looked up again on each call. instantiate builds the feature and option arrays
 * from a UiOffer. The static callbacks the UI calls back through recover this host from their
 * handle and append a UiCall to calls. The feature structs point at this object, so a UiHost must
 * stay at one address while its UI lives, which the deleted copy supports.
 */
#include "tests/lv2/ui_host.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>

#include <cstring>

namespace {

using DescriptorFunction = const LV2UI_Descriptor* (*)(std::uint32_t);

void* uiBinary() {
    // A function-local static, so dlopen runs at most once per process, and a failed load stays
    // null for every later call.
    static void* const binary = dlopen(OSCINDA_LV2_UI_BINARY, RTLD_NOW | RTLD_LOCAL);
    return binary;
}

}  // namespace

UiHost::UiHost() {
    // Each feature carries this object as its handle, so the static callbacks below find the host
    // that offered them.
    resizeFeature_.handle = this;
    resizeFeature_.ui_resize = &UiHost::resize;
    touchFeature_.handle = this;
    touchFeature_.touch = &UiHost::touch;
    mapFeature_.handle = this;
    mapFeature_.map = &UiHost::mapUri;
    unmapFeature_.handle = this;
    unmapFeature_.unmap = &UiHost::unmapUrid;
}

UiHost::~UiHost() {
    // Only an instantiated UI is cleaned up; a failed or never-made instantiate leaves handle_
    // null.
    if (handle_ != nullptr) descriptor()->cleanup(handle_);
}

const LV2UI_Descriptor* UiHost::descriptor() {
    void* binary = uiBinary();
    if (binary == nullptr) {
        ADD_FAILURE() << "cannot load " << OSCINDA_LV2_UI_BINARY << ": " << dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<DescriptorFunction>(dlsym(binary, "lv2ui_descriptor"));
    // Index 0 asks for the binary's first UI; a missing symbol yields null without adding a
    // failure.
    return entry != nullptr ? entry(0) : nullptr;
}

LV2_URID UiHost::map(const char* uri) { return mapUri(this, uri); }

bool UiHost::instantiate(const UiOffer& offer, const char* pluginUri) {
    const LV2UI_Descriptor* ui = descriptor();
    if (ui == nullptr) return false;
    // options_ keeps pointers to these members, not copies of the values, so the values live as
    // long as the host.
    scale_ = offer.scale;
    scaleAsDouble_ = offer.scale;
    options_.clear();
    options_.push_back(
        {LV2_OPTIONS_INSTANCE, 0, map(LV2_UI__updateRate), sizeof(float), map(LV2_ATOM__Float), &updateRate_});
    // A zero scale leaves ui:scaleFactor out; NaN is not equal to zero, so it is passed on to the
    // UI.
    if (offer.scale != 0.0f) {
        if (offer.scaleAsDouble)
            options_.push_back({LV2_OPTIONS_INSTANCE, 0, map(LV2_UI__scaleFactor), sizeof(double),
                                map(LV2_ATOM__Double), &scaleAsDouble_});
        else
            options_.push_back(
                {LV2_OPTIONS_INSTANCE, 0, map(LV2_UI__scaleFactor), sizeof(float), map(LV2_ATOM__Float), &scale_});
    }
    // The all-zero entry ends the option list.
    options_.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});

    // The window id travels as the pointer's integer value, so parent 0 gives null data.
    const LV2_Feature parent{LV2_UI__parent, reinterpret_cast<void*>(static_cast<std::uintptr_t>(offer.parent))};
    const LV2_Feature resize{LV2_UI__resize, &resizeFeature_};
    const LV2_Feature touch{LV2_UI__touch, &touchFeature_};
    const LV2_Feature mapFeature{LV2_URID__map, &mapFeature_};
    const LV2_Feature unmapFeature{LV2_URID__unmap, &unmapFeature_};
    const LV2_Feature options{LV2_OPTIONS__options, options_.data()};
    std::vector<const LV2_Feature*> features;
    if (offer.parentFeature) features.push_back(&parent);
    if (offer.resize) features.push_back(&resize);
    if (offer.touch) features.push_back(&touch);
    if (offer.map) features.push_back(&mapFeature);
    // urid:unmap is offered whatever the offer says.
    features.push_back(&unmapFeature);
    if (offer.options) features.push_back(&options);
    // The null pointer ends the feature list.
    features.push_back(nullptr);

    // After a refused instantiate, widget() reading 0 then shows that the UI cleared it, since
    // this host set it non-null.
    widget_ = reinterpret_cast<LV2UI_Widget>(std::uintptr_t{1});  // the UI sets it, null on failure
    handle_ = ui->instantiate(ui, pluginUri != nullptr ? pluginUri : OSCINDA_LV2_URI, OSCINDA_LV2_BUNDLE,
                              &UiHost::write, this, &widget_, features.data());
    return handle_ != nullptr;
}

// The float protocol: format 0 with a buffer of sizeof(float) bytes.
void UiHost::portEvent(std::uint32_t port, float value) { portEvent(port, sizeof value, 0, &value); }

void UiHost::portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer) {
    descriptor()->port_event(handle_, port, size, format, buffer);
}

int UiHost::idle() { return extension<LV2UI_Idle_Interface>(LV2_UI__idleInterface)->idle(handle_); }
int UiHost::show() { return extension<LV2UI_Show_Interface>(LV2_UI__showInterface)->show(handle_); }
int UiHost::hide() { return extension<LV2UI_Show_Interface>(LV2_UI__showInterface)->hide(handle_); }

// The option points at the parameter factor, and the all-zero entry ends the list.
std::uint32_t UiHost::setScale(float factor) {
    const LV2_Options_Option options[] = {
        {LV2_OPTIONS_INSTANCE, 0, map(LV2_UI__scaleFactor), sizeof(float), map(LV2_ATOM__Float), &factor},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    return extension<LV2_Options_Interface>(LV2_OPTIONS__interface)->set(handle_, options);
}

// Copies the matching calls in the order they were recorded.
std::vector<UiCall> UiHost::callsOf(UiCall::Kind kind) const {
    std::vector<UiCall> found;
    for (const UiCall& call : calls)
        if (call.kind == kind) found.push_back(call);
    return found;
}

void UiHost::write(LV2UI_Controller controller, std::uint32_t port, std::uint32_t size, std::uint32_t format,
                   const void* buffer) {
    UiCall call{UiCall::kWrite};
    call.port = port;
    call.size = size;
    call.format = format;
    // The value is recorded only for four-byte buffers; other sizes keep 0.0f, while size and
    // format are kept either way.
    if (buffer != nullptr && size == sizeof(float)) std::memcpy(&call.value, buffer, sizeof call.value);
    static_cast<UiHost*>(controller)->calls.push_back(call);
}

void UiHost::touch(LV2UI_Feature_Handle handle, std::uint32_t port, bool grabbed) {
    UiCall call{UiCall::kTouch};
    call.port = port;
    call.grabbed = grabbed;
    static_cast<UiHost*>(handle)->calls.push_back(call);
}

int UiHost::resize(LV2UI_Feature_Handle handle, int width, int height) {
    UiCall call{UiCall::kResize};
    call.width = width;
    call.height = height;
    static_cast<UiHost*>(handle)->calls.push_back(call);
    return 0;
}

// A linear search: a URI seen before gets its old URID, and a new one is appended and gets the new
// size. The first URI is therefore 1, and 0 is never handed out. For example, with two URIs
// stored, a third new one gets 3.
LV2_URID UiHost::mapUri(LV2_URID_Map_Handle handle, const char* uri) {
    auto& uris = static_cast<UiHost*>(handle)->uris_;
    for (std::size_t index = 0; index < uris.size(); ++index)
        if (uris[index] == uri) return static_cast<LV2_URID>(index + 1);
    uris.emplace_back(uri);
    return static_cast<LV2_URID>(uris.size());
}

const char* UiHost::unmapUrid(LV2_URID_Unmap_Handle handle, LV2_URID urid) {
    const auto& uris = static_cast<UiHost*>(handle)->uris_;
    // URID 0 and any URID past the end of the table give null.
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}
