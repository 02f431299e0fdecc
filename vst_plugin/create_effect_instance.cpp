// Where one instance of the VST 2.4 plug-in is put together: the effect,
// then its editor. The only place that names every layer of the VST module.
#include <new>

#include "engine/adelay.h"
#include "host/effect_factory.h"
#include "vst_editor/aeffguieditor.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
    ADelay* effect = ADelay::create(audioMaster);
    if (effect == nullptr) return nullptr;
    // The editor registers itself with the effect. Without memory for it or
    // its artwork the effect runs without one, and the record says so.
    try {
        AEffGUIEditor* editor = new (std::nothrow) AEffGUIEditor(effect);
        // An editor whose artwork could not be had (the memory to decode it
        // was lacking) would open an empty window.
        if (editor != nullptr && !editor->hasArtwork()) {
            effect->setEditor(nullptr);
            delete editor;
        }
    } catch (...) {
        effect->setEditor(nullptr);
    }
    return effect;
}
