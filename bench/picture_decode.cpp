// Decoding a 512 x 512 RGBA picture from PNG bytes, as a bundle border or an avatar arrives.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/ImageDecoder.h"

namespace {

// A smooth gradient with an alpha ramp: compresses like a drawn border, not like noise.
std::string GradientPng(int side) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xff);
            p[3] = static_cast<uint8_t>(255 - (x + y) / 4);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(side);
    image.height = static_cast<png_uint_32>(side);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

void BM_DecodePng512(benchmark::State& state) {
    const std::string png = GradientPng(512);
    for (auto _ : state) {
        auto texture = platform::ImageDecoder::Decode(png);
        benchmark::DoNotOptimize(texture);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 512 * 512 * 4);
}
BENCHMARK(BM_DecodePng512);

}  // namespace
