// Oscinda as the bundle describes it to LV2 hosts: its URI, its ports (the
// control inputs from the parameter table, numbered as lv2/lv2_ports.h
// numbers them) and its UI.
#pragma once

#include "lv2/plugin_description.h"

PluginDescription oscindaDescription();
