#include "gui/area_reduction.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr Pixel kPureWhite = 0x00FFFFFFu;

// How one axis of sourceLength pixels maps onto targetLength. Lengths are
// counted in 1/targetLength of a source pixel, so every overlap is a whole
// number: source pixel i spans [i * target, (i + 1) * target) and result
// pixel j spans [j * source, (j + 1) * source).
class AxisSpans {
public:
    AxisSpans(int sourceLength, int targetLength) {
        const std::int64_t source = sourceLength;
        const std::int64_t target = targetLength;
        firsts.reserve(static_cast<std::size_t>(target));
        starts.reserve(static_cast<std::size_t>(target) + 1);
        weights.reserve(static_cast<std::size_t>(source + target));
        for (std::int64_t j = 0; j < target; ++j) {
            const std::int64_t begin = j * source;
            const std::int64_t end = begin + source;
            firsts.push_back(static_cast<int>(begin / target));
            starts.push_back(weights.size());
            for (std::int64_t i = begin / target; i * target < end; ++i) {
                const std::int64_t overlap = std::min((i + 1) * target, end) - std::max(i * target, begin);
                weights.push_back(static_cast<std::uint32_t>(overlap));
            }
        }
        starts.push_back(weights.size());
    }

    // The first source pixel under result pixel j.
    int first(std::size_t j) const { return firsts[j]; }
    // How many source pixels lie under result pixel j, from first(j) on.
    std::size_t count(std::size_t j) const { return starts[j + 1] - starts[j]; }
    // The overlap of the n-th of them.
    std::uint64_t weight(std::size_t j, std::size_t n) const { return weights[starts[j] + n]; }

private:
    std::vector<int> firsts;
    std::vector<std::size_t> starts;
    std::vector<std::uint32_t> weights;
};

// Channel sums of drawn pixels, each weighted by its area, and the area
// they cover. Across one source row they stay below 255 * 16384 * 16384.
struct Sums {
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
    std::uint64_t drawn = 0;
};

// Source row y reduced across: one Sums per result column.
void reduceRow(const PixelBuffer& source, int y, const AxisSpans& columns, ColourKey key, std::vector<Sums>& sums) {
    const Pixel* line = source.row(y);
    for (std::size_t x = 0; x < sums.size(); ++x) {
        Sums row;
        const Pixel* under = line + columns.first(x);
        for (std::size_t c = 0; c < columns.count(x); ++c) {
            const Pixel pixel = under[c];
            if (key == ColourKey::pureWhite && (pixel & kPureWhite) == kPureWhite) continue;
            const std::uint64_t weight = columns.weight(x, c);
            row.red += weight * redOf(pixel);
            row.green += weight * greenOf(pixel);
            row.blue += weight * blueOf(pixel);
            row.drawn += weight;
        }
        sums[x] = row;
    }
}

std::uint8_t mean(std::uint64_t sum, std::uint64_t area) { return static_cast<std::uint8_t>((sum + area / 2) / area); }

}  // namespace

bool reduceByAreaAveraging(const PixelBuffer& source, int width, int height, ColourKey key, PixelBuffer& out) {
    if (width < 1 || height < 1 || width > source.width() || height > source.height()) return false;
    const AxisSpans columns(source.width(), width);
    const AxisSpans rows(source.height(), height);
    // Each result pixel's area, in those units.
    const std::uint64_t area =
        std::uint64_t{static_cast<unsigned>(source.width())} * static_cast<unsigned>(source.height());

    PixelBuffer reduced(width, height);
    const std::size_t columnCount = static_cast<std::size_t>(width);
    std::vector<Sums> across(columnCount);
    std::vector<Sums> sums(columnCount);
    int reducedRow = -1;  // the source row across holds
    for (int y = 0; y < height; ++y) {
        const std::size_t down = static_cast<std::size_t>(y);
        std::fill(sums.begin(), sums.end(), Sums());
        for (std::size_t r = 0; r < rows.count(down); ++r) {
            // Neighbouring result rows share at most their boundary row:
            // reduced once, for both.
            const int sourceRow = rows.first(down) + static_cast<int>(r);
            if (sourceRow != reducedRow) reduceRow(source, sourceRow, columns, key, across);
            reducedRow = sourceRow;
            const std::uint64_t weight = rows.weight(down, r);
            for (std::size_t x = 0; x < columnCount; ++x) {
                sums[x].red += weight * across[x].red;
                sums[x].green += weight * across[x].green;
                sums[x].blue += weight * across[x].blue;
                sums[x].drawn += weight * across[x].drawn;
            }
        }
        Pixel* target = reduced.row(y);
        for (std::size_t x = 0; x < columnCount; ++x) {
            const Sums& total = sums[x];
            if (2 * total.drawn < area) {  // never less than the whole area without a key
                target[x] = pixelOf(255, 255, 255);
                continue;
            }
            Pixel pixel =
                pixelOf(mean(total.red, total.drawn), mean(total.green, total.drawn), mean(total.blue, total.drawn));
            if (key == ColourKey::pureWhite && (pixel & kPureWhite) == kPureWhite) pixel = pixelOf(254, 254, 254);
            target[x] = pixel;
        }
    }
    out = std::move(reduced);
    return true;
}
