/*
 * Supplies the pictures the LV2 UI tests compare against: a committed reference PNG read from the
 * source tree, or the VST editor's panel drawn offscreen by a new effect instance after the given
 * parameter changes.
 */
#include "tests/lv2/vst_panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "gui/cframe.h"
#include "host/audioeffect.h"
#include "host/effect_factory.h"
#include "tests/support/png_file.h"
#include "vst_editor/aeffguieditor.h"

PixelBuffer referencePicture(const std::string& name) {
    PixelBuffer picture;
    // On a failed read the test is marked failed but goes on, and a default PixelBuffer is
    // returned.
    EXPECT_TRUE(readPng(OSCINDA_SOURCE_DIR "/tests/editor/reference/" + name, picture)) << "cannot read " << name;
    return picture;
}

PixelBuffer vstPanel(const std::vector<std::pair<VstInt32, float>>& changes) {
    std::unique_ptr<AudioEffect> effect(createEffectInstance(nullptr));
    auto* editor = dynamic_cast<AEffGUIEditor*>(effect->getEditor());
    for (const auto& [parameter, value] : changes) effect->setParameter(parameter, value);
    editor->open(nullptr);
    editor->idle();
    PixelBuffer pixels = editor->getFrame()->getPixels();
    editor->close();
    return pixels;
}
