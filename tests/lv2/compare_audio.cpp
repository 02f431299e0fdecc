// lv2_compare_audio EXPECTED ACTUAL: exit 0 when both files hold the same
// channels and frames, sample for sample bit for bit (read as 32-bit floats,
// which float files give back as stored); otherwise 1 and where they first
// differ, 2 when a file cannot be read.
#include <sndfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct AudioFile {
    // info is declared before handle, so it is zeroed before sf_open fills it in, as libsndfile
    // expects for reading.
    explicit AudioFile(const char* path) : handle(sf_open(path, SFM_READ, &info)) {}
    ~AudioFile() {
        if (handle != nullptr) sf_close(handle);
    }
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    SF_INFO info{};
    SNDFILE* handle;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lv2_compare_audio EXPECTED ACTUAL\n");
        return 2;
    }
    AudioFile expected(argv[1]);
    AudioFile actual(argv[2]);
    for (const AudioFile* file : {&expected, &actual}) {
        if (file->handle == nullptr) {
            // With a null handle, libsndfile reports the error from the last failed open.
            std::fprintf(stderr, "lv2_compare_audio: %s\n", sf_strerror(nullptr));
            return 2;
        }
    }
    // Shapes are compared first, so the reads below can ask both files for the same number of
    // frames.
    if (expected.info.channels != actual.info.channels || expected.info.frames != actual.info.frames) {
        std::printf("%s: %d channels, %lld frames; %s: %d channels, %lld frames\n", argv[1], expected.info.channels,
                    static_cast<long long>(expected.info.frames), argv[2], actual.info.channels,
                    static_cast<long long>(actual.info.frames));
        return 1;
    }
    const int channels = expected.info.channels;
    constexpr sf_count_t kChunk = 4096;
    // Each buffer holds kChunk frames with the channels interleaved.
    std::vector<float> a(static_cast<std::size_t>(kChunk * channels)), b(a.size());
    for (sf_count_t frame = 0; frame < expected.info.frames;) {
        const sf_count_t got = sf_readf_float(expected.handle, a.data(), kChunk);
        // Reads as many frames from the actual file as the expected file gave. A shorter read, or
        // none from the expected file, counts as unreadable.
        if (got <= 0 || sf_readf_float(actual.handle, b.data(), got) != got) {
            std::fprintf(stderr, "lv2_compare_audio: short read at frame %lld\n", static_cast<long long>(frame));
            return 2;
        }
        for (sf_count_t i = 0; i < got * channels; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // memcmp compares the bits: a NaN matches the identical NaN, while -0 and +0 differ.
            if (std::memcmp(&a[at], &b[at], sizeof(float)) == 0) continue;
            // With 2 channels, i = 9 is frame + 4, channel 2.
            std::printf("frame %lld, channel %lld: %.9g and %.9g\n", static_cast<long long>(frame + i / channels),
                        static_cast<long long>(i % channels + 1), static_cast<double>(a[at]),
                        static_cast<double>(b[at]));
            return 1;
        }
        frame += got;
    }
    std::printf("%s and %s: %lld frames of %d channels, the same bits\n", argv[1], argv[2],
                static_cast<long long>(expected.info.frames), channels);
    return 0;
}
