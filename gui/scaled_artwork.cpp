#include "gui/scaled_artwork.h"

#include <atomic>
#include <exception>
#include <memory>
#include <new>

#include "gui/area_reduction.h"
#include "gui/bitmap_resources.h"
#include "gui/decoded_bitmaps.h"

namespace {

// The pictures a panel draws, with the ids of their larger drawn sets.
struct ArtworkSets {
    int id;  // the 1x picture's
    int id2x;
    int id3x;
    ColourKey key;  // how the panel draws it
};

constexpr ArtworkSets kArtwork[] = {
    {kHandleBitmapId, kHandle2xBitmapId, kHandle3xBitmapId, ColourKey::pureWhite},
    {kBackgroundBitmapId, kBackground2xBitmapId, kBackground3xBitmapId, ColourKey::none},
    {kGrooveBitmapId, kGroove2xBitmapId, kGroove3xBitmapId, ColourKey::none},
    {kOnOffBitmapId, kOnOff2xBitmapId, kOnOff3xBitmapId, ColourKey::none},
};
constexpr int kArtworkCount = static_cast<int>(sizeof kArtwork / sizeof kArtwork[0]);
constexpr int kScaleSteps = PanelScale::kMostQuarters - PanelScale::kFewestQuarters + 1;
constexpr int k2xQuarters = 8;
constexpr int k3xQuarters = 12;

// One slot per picture and scale, filled like the 1x pictures' cache
// (gui/decoded_bitmaps.cpp): the first thread to make a picture publishes
// it, one that made it at the same time drops its own; no lock. The 1x slots
// stay empty (that cache serves 1x). The pictures go when the module is
// unloaded.
struct ScaledPictures {
    std::atomic<const PixelBuffer*> slots[kArtworkCount][kScaleSteps] = {};
    ~ScaledPictures() {
        for (auto& pictures : slots) {
            for (std::atomic<const PixelBuffer*>& slot : pictures) delete slot.exchange(nullptr);
        }
    }
};
ScaledPictures scaledPictures;

// Where id's pictures are in kArtwork, or -1.
int artworkIndex(int id) {
    for (int index = 0; index < kArtworkCount; ++index) {
        if (kArtwork[index].id == id) return index;
    }
    return -1;
}

// A drawn set's picture, if it has exactly the size the scale gives the 1x
// picture (anything else would draw out of place).
std::unique_ptr<PixelBuffer> decodeDrawn(int id, int width, int height) {
    std::unique_ptr<PixelBuffer> picture = decodeBitmapResource(id);
    if (picture == nullptr || picture->width() != width || picture->height() != height) return nullptr;
    return picture;
}

std::unique_ptr<PixelBuffer> makePicture(const ArtworkSets& sets, PanelScale scale) {
    const PixelBuffer* original = decodedBitmapResource(sets.id);
    if (original == nullptr) return nullptr;
    const int width = scale.toDevice(original->width());
    const int height = scale.toDevice(original->height());
    if (scale.quarters() == k2xQuarters) return decodeDrawn(sets.id2x, width, height);
    if (scale.quarters() == k3xQuarters) return decodeDrawn(sets.id3x, width, height);

    // Between two drawn scales: the larger one, shrunk.
    const int larger = scale.quarters() < k2xQuarters ? k2xQuarters : k3xQuarters;
    const PixelBuffer* source = scaledArtwork(sets.id, PanelScale::fromQuarters(larger));
    if (source == nullptr) return nullptr;
    std::unique_ptr<PixelBuffer> picture(new (std::nothrow) PixelBuffer);
    if (picture == nullptr || !reduceByAreaAveraging(*source, width, height, sets.key, *picture)) return nullptr;
    return picture;
}

}  // namespace

const PixelBuffer* scaledArtwork(int id, PanelScale scale) {
    try {
        if (scale.isOne()) return decodedBitmapResource(id);
        const int index = artworkIndex(id);
        if (index < 0) return nullptr;
        std::atomic<const PixelBuffer*>& slot =
            scaledPictures.slots[index][scale.quarters() - PanelScale::kFewestQuarters];
        if (const PixelBuffer* known = slot.load(std::memory_order_acquire)) return known;
        const PixelBuffer* fresh = makePicture(kArtwork[index], scale).release();
        if (fresh == nullptr) return nullptr;
        const PixelBuffer* expected = nullptr;
        if (slot.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) return fresh;
        delete fresh;
        return expected;
    } catch (const std::exception&) {
        // Out of memory: the panel draws without this picture for now, and a
        // later call tries again.
        return nullptr;
    }
}
