// The UI as a host reads it from the bundle through lilv, before loading any
// code: one X11 UI in its own binary, needing the idle interface alone (the
// panel draws and reads its events in idle()), offering the interfaces hosts
// look for (a console host picks a UI by its show interface), and notified
// of exactly the ports the panel follows, each in the float protocol.
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "lv2/lv2_ports.h"
#include "tests/lv2/lilv_host.h"

namespace {

struct Node {
    explicit Node(LilvNode* created) : node(created) {}
    ~Node() { lilv_node_free(node); }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    LilvNode* node;
};

class UiDescription : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(bundle.plugin(), nullptr);
        LilvUIs* uis = lilv_plugin_get_uis(bundle.plugin());
        ASSERT_EQ(lilv_uis_size(uis), 1u);
        ui = lilv_uis_get(uis, lilv_uis_begin(uis));
        ownedUis = uis;
    }
    void TearDown() override { lilv_uis_free(ownedUis); }

    LilvNode* uri(const char* text) { return lilv_new_uri(bundle.world(), text); }
    // The objects of (the UI, predicate) as strings.
    std::set<std::string> objects(const char* predicate) {
        const Node property(uri(predicate));
        LilvNodes* found = lilv_world_find_nodes(bundle.world(), lilv_ui_get_uri(ui), property.node, nullptr);
        std::set<std::string> texts;
        LILV_FOREACH(nodes, it, found)
        texts.insert(lilv_node_as_string(lilv_nodes_get(found, it)));
        lilv_nodes_free(found);
        return texts;
    }

    Lv2Bundle& bundle = Lv2Bundle::instance();
    const LilvUI* ui = nullptr;
    LilvUIs* ownedUis = nullptr;
};

TEST_F(UiDescription, OneX11UiInItsOwnBinary) {
    EXPECT_STREQ(lilv_node_as_uri(lilv_ui_get_uri(ui)), OSCINDA_LV2_URI ":ui");
    const Node x11(uri(LV2_UI__X11UI));
    EXPECT_TRUE(lilv_ui_is_a(ui, x11.node));
    const std::string binary = lilv_node_as_uri(lilv_ui_get_binary_uri(ui));
    EXPECT_EQ(binary.substr(binary.rfind('/') + 1), "oscinda_ui.so");
}

TEST_F(UiDescription, RequiresIdleAndOffersItsInterfaces) {
    EXPECT_EQ(objects(LV2_CORE__requiredFeature), (std::set<std::string>{LV2_UI__idleInterface}));
    EXPECT_EQ(objects(LV2_CORE__optionalFeature),
              (std::set<std::string>{LV2_UI__parent, LV2_UI__resize, LV2_UI__touch, LV2_UI__noUserResize,
                                     LV2_OPTIONS__options, LV2_URID__map}));
    EXPECT_EQ(objects(LV2_CORE__extensionData),
              (std::set<std::string>{LV2_UI__idleInterface, LV2_UI__showInterface, LV2_OPTIONS__interface}));
    EXPECT_EQ(objects(LV2_OPTIONS__supportedOption), (std::set<std::string>{LV2_UI__scaleFactor}));
}

// Every control input and every speed in use, by symbol, in the float
// protocol: the port table's ports, none other (not the enabled port, which
// is the host's).
TEST_F(UiDescription, NotifiedOfThePortsThePanelFollows) {
    std::set<std::string> expected;
    for (const ControlInput& input : kControlInputs) expected.insert(input.symbol);
    for (const ControlOutput& output : kControlOutputs) expected.insert(output.symbol);

    const Node notification(uri(LV2_UI__portNotification));
    const Node plugin(uri(LV2_UI__plugin));
    const Node symbol(uri(LV2_CORE__symbol));
    const Node protocol(uri(LV2_UI__protocol));
    LilvNodes* found = lilv_world_find_nodes(bundle.world(), lilv_ui_get_uri(ui), notification.node, nullptr);
    std::set<std::string> notified;
    LILV_FOREACH(nodes, it, found) {
        const LilvNode* entry = lilv_nodes_get(found, it);
        const Node entryPlugin(lilv_world_get(bundle.world(), entry, plugin.node, nullptr));
        const Node entrySymbol(lilv_world_get(bundle.world(), entry, symbol.node, nullptr));
        const Node entryProtocol(lilv_world_get(bundle.world(), entry, protocol.node, nullptr));
        ASSERT_NE(entrySymbol.node, nullptr);
        const std::string name = lilv_node_as_string(entrySymbol.node);
        notified.insert(name);
        EXPECT_NE(bundle.port(name), nullptr) << name << " is no port";
        ASSERT_NE(entryPlugin.node, nullptr);
        EXPECT_STREQ(lilv_node_as_uri(entryPlugin.node), OSCINDA_LV2_URI);
        ASSERT_NE(entryProtocol.node, nullptr);
        EXPECT_STREQ(lilv_node_as_uri(entryProtocol.node), LV2_UI__floatProtocol) << name;
    }
    lilv_nodes_free(found);
    EXPECT_EQ(notified, expected);
}

}  // namespace
