#include "gui/scaled_artwork.h"

#include "gui/decoded_bitmaps.h"

// Until the artwork is drawn for larger scales, every scale draws the 1x
// pictures.
const PixelBuffer* scaledArtwork(int id, PanelScale /*scale*/) { return decodedBitmapResource(id); }
