// A small LV2 host on Debian's lilv: it finds the plug-in in the built bundle
// as a host does (the bundle's Turtle files, then the binary they name) and
// runs instances with their ports found by symbol, so the tests use the
// numbering the Turtle file gives, not the adapter's own table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <lilv/lilv.h>

// The bundle, loaded once per test program.
class Lv2Bundle {
public:
    static Lv2Bundle& instance();

    // Null when the bundle does not describe the plug-in's URI.
    const LilvPlugin* plugin() const { return plugin_; }
    LilvWorld* world() const { return world_; }

    struct Port {
        std::uint32_t index;
        std::string symbol;
        bool input;
        bool audio;
        float minimum;  // NaN where the Turtle file gives none
        float maximum;
        float defaultValue;
    };
    // Every port, by index.
    const std::vector<Port>& ports() const { return ports_; }
    // The port with that symbol; null when there is none.
    const Port* port(const std::string& symbol) const;
    // The control inputs' symbols in port order.
    std::vector<std::string> controlInputs() const;

private:
    Lv2Bundle();
    LilvWorld* world_ = nullptr;
    const LilvPlugin* plugin_ = nullptr;
    std::vector<Port> ports_;
};

// One instance, its control ports held here at their defaults until set,
// its control outputs filled with NaN until the plug-in writes them.
class Lv2Instance {
public:
    explicit Lv2Instance(double sampleRate);
    ~Lv2Instance();
    Lv2Instance(const Lv2Instance&) = delete;
    Lv2Instance& operator=(const Lv2Instance&) = delete;

    bool valid() const { return instance != nullptr; }

    // A control port's value (input or output) by symbol.
    void set(const std::string& symbol, float value);
    float get(const std::string& symbol) const;

    // Connects the audio ports; input and an output may be the same buffer.
    void connectAudio(float* input, float* first, float* second);
    void activate();
    void deactivate();
    void run(std::uint32_t frames);

private:
    float& control(const std::string& symbol);
    LilvInstance* instance = nullptr;
    bool active = false;
    std::vector<float> controls;  // by port index
};
