// The Turtle files of an LV2 bundle, written from plug-in descriptions: the
// manifest (what a host reads first: each plug-in's binary, its version and
// where the rest of its description is; each UI's binary) and each
// plug-in's own file (its ports, port groups and UI).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "lv2/plugin_description.h"

// "" when the description makes a sound file, else what is wrong with it:
// ports numbered 0 to n - 1 once each, symbols unique and made of letters,
// digits and '_' (not starting with a digit), ranges finite with the
// default inside, switches on whole numbers, groups of as many ports as
// their kind has channels, notified ports that exist. lv2_validate checks
// none of these.
std::string descriptionFault(const PluginDescription& plugin);

// The manifest of a bundle holding these plug-ins.
void writeManifest(std::ostream& out, const std::vector<PluginDescription>& plugins);
// A plug-in's own file; the description must have no fault.
void writePluginTurtle(std::ostream& out, const PluginDescription& plugin);

// The shortest decimal that a host reads back as value (lilv reads a double
// and makes it a float), always with a point or an exponent so Turtle
// takes it for a decimal or a double, not an integer.
std::string turtleDecimal(float value);
