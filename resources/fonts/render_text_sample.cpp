// Draws the editor's read-outs as the plug-in draws them, enlarged, into a
// PNG file for people to judge a glyph table by eye:
//
//     render_text_sample OUTPUT.png [MAGNIFICATION [PANEL_SCALE]]
//
// Top: read-outs as the editor shows them, in 32 x 14 boxes; below: every
// printable character. At a panel scale (1 to 3 in quarters, 1 unless
// given) the boxes take their size on screen and the text comes from that
// scale's glyph table; each pixel is then drawn MAGNIFICATION times as wide
// and high (8 unless given).
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/panel_scale.h"
#include "gui/pixel_buffer.h"
#include "gui/text_drawing.h"

namespace {

// The fourth component is 0 in all three colours; writePng keeps only red, green and blue.
constexpr CColor kBackdrop{24, 24, 24, 0};
constexpr CColor kBoxColour{51, 51, 51, 0};
constexpr CColor kTextColour{204, 204, 204, 0};

// The fill runs over box limited to picture.bounds(), while the text is centred in the full box,
// so centring follows the whole box even where part of it lies off the picture.
void drawBox(PixelBuffer& picture, const CRect& panelBox, const char* text, PanelScale scale) {
    const CRect box = scale.toDevice(panelBox);
    CRect inside = box;
    inside.bound(picture.bounds());
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x) picture.at(x, y) = pixelOf(kBoxColour);
    }
    drawCentredText(picture, box, text, kTextColour, smallFontGlyphs(scale));
}

PixelBuffer samplePicture(PanelScale scale) {
    const char* const readOuts[] = {"100", "2.000", "20.00", "15.1", "7.59", "Huge!"};
    const char* const alphabet[] = {" !\"#$%&'()*+,-./0123456789:;<=>?", "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
                                    "`abcdefghijklmnopqrstuvwxyz{|}~", "Depth Speed Change Rate 0.25 1.5 s"};
    constexpr int kMargin = 4;
    constexpr int kBoxWidth = 32;
    constexpr int kBoxHeight = 14;
    constexpr int kLineWidth = 240;
    // In panel pixels the picture is 4 + 240 + 4 = 248 wide and 4 + 5 × (14 + 4) = 94 high: one
    // row of read-outs and four alphabet lines.
    PixelBuffer picture(scale.toDevice(kMargin + kLineWidth + kMargin),
                        scale.toDevice(kMargin + 5 * (kBoxHeight + kMargin)), pixelOf(kBackdrop));
    int x = kMargin;
    for (const char* text : readOuts) {
        drawBox(picture, CRect(x, kMargin, x + kBoxWidth, kMargin + kBoxHeight), text, scale);
        // Boxes step by 36, so the sixth starts at 4 + 5 × 36 = 184 and ends at 216, inside the
        // 244 line width.
        x += kBoxWidth + kMargin;
    }
    // The alphabet lines start at 22, then 40, 58 and 76; the last ends at 90, leaving the 4-pixel
    // margin to 94.
    int y = kMargin + kBoxHeight + kMargin;
    for (const char* text : alphabet) {
        drawBox(picture, CRect(kMargin, y, kMargin + kLineWidth, y + kBoxHeight), text, scale);
        y += kBoxHeight + kMargin;
    }
    return picture;
}

bool writePng(const PixelBuffer& picture, int magnification, const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back to this setjmp with a non-zero result, which skips
    // to cleanup with written still false.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        const int width = picture.width() * magnification;
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width),
                     static_cast<png_uint_32>(picture.height() * magnification), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
        for (int y = 0; y < picture.height() * magnification; ++y) {
            for (int x = 0; x < width; ++x) {
                // Every source pixel becomes a magnification × magnification block; at 8, a
                // picture 248 pixels wide gives rows of 1984 pixels.
                const Pixel pixel = picture.at(x / magnification, y / magnification);
                const std::size_t at = static_cast<std::size_t>(x) * 3;
                row[at] = redOf(pixel);
                row[at + 1] = greenOf(pixel);
                row[at + 2] = blueOf(pixel);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // The file is closed on every path, and a failing close also counts as failure.
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi and atof give 0 for non-numeric text, which the checks below reject; a NaN factor fails
    // the !(…) test.
    const int magnification = argc >= 3 ? std::atoi(argv[2]) : 8;
    const double factor = argc == 4 ? std::atof(argv[3]) : 1.0;
    if (argc < 2 || argc > 4 || magnification < 1 || magnification > 32 || !(factor >= 1.0 && factor <= 3.0)) {
        std::fprintf(stderr,
                     "usage: render_text_sample OUTPUT.png [MAGNIFICATION 1..32, default 8 [PANEL_SCALE 1..3, "
                     "default 1]]\n");
        return 2;
    }
    // A write failure exits with 1, distinct from 2 for bad arguments.
    if (!writePng(samplePicture(PanelScale::fromFactor(factor)), magnification, argv[1])) {
        std::fprintf(stderr, "render_text_sample: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
