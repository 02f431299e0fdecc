/*
 * Loads the built bundle into its own lilv world once per process and keeps a table of the
 * plug-in's ports in index order, each with its symbol, direction, kind and range. Lv2Instance
 * instantiates the plug-in from that world, keeps one float per port index, and connects every
 * control port to it at construction. set and get find that float through the table by symbol.
 * Audio buffers are connected separately with connectAudio, before activate and run.
 */
#include "tests/lv2/lilv_host.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Frees a node lilv hands over; lilv_node_free takes null too.
struct OwnedNode {
    explicit OwnedNode(LilvNode* owned) : node(owned) {}
    ~OwnedNode() { lilv_node_free(node); }
    OwnedNode(const OwnedNode&) = delete;
    OwnedNode& operator=(const OwnedNode&) = delete;
    LilvNode* node;
};

// Reads an integer or float node as float; an integer default of 1 gives 1.0f, while a missing or
// non-numeric node gives otherwise.
float floatOr(const LilvNode* node, float otherwise) {
    if (node == nullptr || !(lilv_node_is_float(node) || lilv_node_is_int(node))) return otherwise;
    return lilv_node_as_float(node);
}

}  // namespace

// Built on first use and kept until the program ends, so every instance shares one world and
// table.
Lv2Bundle& Lv2Bundle::instance() {
    static Lv2Bundle bundle;
    return bundle;
}

Lv2Bundle::Lv2Bundle() {
    world_ = lilv_world_new();
    // The bundle alone, found by its folder as LV2_PATH would find it.
    const OwnedNode bundleUri(lilv_new_file_uri(world_, nullptr, OSCINDA_LV2_BUNDLE "/"));
    lilv_world_load_bundle(world_, bundleUri.node);
    const OwnedNode pluginUri(lilv_new_uri(world_, OSCINDA_LV2_URI));
    plugin_ = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), pluginUri.node);
    if (plugin_ == nullptr) return;

    const OwnedNode inputClass(lilv_new_uri(world_, LILV_URI_INPUT_PORT));
    const OwnedNode audioClass(lilv_new_uri(world_, LILV_URI_AUDIO_PORT));
    const std::uint32_t count = lilv_plugin_get_num_ports(plugin_);
    for (std::uint32_t index = 0; index < count; ++index) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin_, index);
        LilvNode* minimum = nullptr;
        LilvNode* maximum = nullptr;
        LilvNode* defaultValue = nullptr;
        // The three nodes are owned here and may be null; they are freed below once converted.
        lilv_port_get_range(plugin_, port, &defaultValue, &minimum, &maximum);
        const float none = std::numeric_limits<float>::quiet_NaN();
        // Pushed in index order, so ports_[i].index equals i.
        ports_.push_back({index, lilv_node_as_string(lilv_port_get_symbol(plugin_, port)),
                          lilv_port_is_a(plugin_, port, inputClass.node),
                          lilv_port_is_a(plugin_, port, audioClass.node), floatOr(minimum, none),
                          floatOr(maximum, none), floatOr(defaultValue, none)});
        lilv_node_free(minimum);
        lilv_node_free(maximum);
        lilv_node_free(defaultValue);
    }
}

const Lv2Bundle::Port* Lv2Bundle::port(const std::string& symbol) const {
    for (const Port& candidate : ports_)
        if (candidate.symbol == symbol) return &candidate;
    return nullptr;
}

std::vector<std::string> Lv2Bundle::controlInputs() const {
    std::vector<std::string> symbols;
    for (const Port& candidate : ports_)
        if (candidate.input && !candidate.audio) symbols.push_back(candidate.symbol);
    return symbols;
}

// Leaves instance null, and valid() false, when the bundle lacks the plug-in or lilv cannot
// instantiate it.
Lv2Instance::Lv2Instance(double sampleRate) {
    const Lv2Bundle& bundle = Lv2Bundle::instance();
    if (bundle.plugin() == nullptr) return;
    instance = lilv_plugin_instantiate(bundle.plugin(), sampleRate, nullptr);
    if (instance == nullptr) return;
    // Sized once and never resized, so the addresses given to the plug-in stay valid; audio slots
    // stay NaN and unused.
    controls.assign(bundle.ports().size(), std::numeric_limits<float>::quiet_NaN());
    for (const Lv2Bundle::Port& port : bundle.ports()) {
        if (port.audio) continue;
        if (port.input) controls[port.index] = port.defaultValue;
        lilv_instance_connect_port(instance, port.index, &controls[port.index]);
    }
}

Lv2Instance::~Lv2Instance() {
    if (instance == nullptr) return;
    if (active) lilv_instance_deactivate(instance);
    lilv_instance_free(instance);
}

// An unknown or audio symbol records a test failure and returns a shared static float, so the test
// continues without touching a real port.
float& Lv2Instance::control(const std::string& symbol) {
    const Lv2Bundle::Port* port = Lv2Bundle::instance().port(symbol);
    if (port == nullptr || port->audio) {
        ADD_FAILURE() << "the plug-in has no control port '" << symbol << "'";
        static float nowhere;
        return nowhere;
    }
    return controls[port->index];
}

void Lv2Instance::set(const std::string& symbol, float value) { control(symbol) = value; }
float Lv2Instance::get(const std::string& symbol) const { return const_cast<Lv2Instance*>(this)->control(symbol); }

// Audio ports in index order: each input gets input, outputs get first then second, and any
// further output gets null.
void Lv2Instance::connectAudio(float* input, float* first, float* second) {
    const Lv2Bundle& bundle = Lv2Bundle::instance();
    std::vector<float*> outputs{first, second};
    std::size_t nextOutput = 0;
    for (const Lv2Bundle::Port& port : bundle.ports()) {
        if (!port.audio) continue;
        float* buffer = port.input ? input : nextOutput < outputs.size() ? outputs[nextOutput++] : nullptr;
        lilv_instance_connect_port(instance, port.index, buffer);
    }
}

// active lets the destructor deactivate an instance that is still running.
void Lv2Instance::activate() {
    lilv_instance_activate(instance);
    active = true;
}

void Lv2Instance::deactivate() {
    lilv_instance_deactivate(instance);
    active = false;
}

void Lv2Instance::run(std::uint32_t frames) { lilv_instance_run(instance, frames); }
