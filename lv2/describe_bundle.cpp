// Writes the bundle's Turtle files from the plug-ins' descriptions, at build
// time: manifest.ttl and each plug-in's own file, into the bundle folder.
//   oscinda_lv2_describe BUNDLE_FOLDER
// A file is written under a temporary name and renamed when complete; a
// description with a fault, or a file that cannot be written, ends the
// program with status 2 and one line saying which.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "lv2/oscinda_description.h"
#include "lv2/turtle_writer.h"

namespace {

bool writeFile(const std::string& path, const std::function<void(std::ostream&)>& write) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        write(out);
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUNDLE_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string bundle = argv[1];
    const std::vector<PluginDescription> plugins = {oscindaDescription()};
    for (const PluginDescription& plugin : plugins) {
        if (const std::string fault = descriptionFault(plugin); !fault.empty()) {
            std::fprintf(stderr, "%s: %s\n", plugin.uri, fault.c_str());
            return 2;
        }
    }
    for (const PluginDescription& plugin : plugins) {
        const std::string path = bundle + "/" + plugin.turtleFile;
        if (!writeFile(path, [&](std::ostream& out) { writePluginTurtle(out, plugin); })) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 2;
        }
    }
    const std::string manifest = bundle + "/manifest.ttl";
    if (!writeFile(manifest, [&](std::ostream& out) { writeManifest(out, plugins); })) {
        std::fprintf(stderr, "cannot write %s\n", manifest.c_str());
        return 2;
    }
    return 0;
}
