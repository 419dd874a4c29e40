// Decoding a 512 x 512 RGBA picture from PNG bytes, as a bundle border or an avatar arrives.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/ImageDecoder.h"
#include "platform/services/PngEncoder.h"

namespace {

// A smooth gradient with an alpha ramp: compresses like a drawn border, not like noise.
std::string GradientPng(int side) {
    platform::Texture picture;
    picture.width = side;
    picture.height = side;
    picture.rgba.resize(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * side + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xff);
            p[3] = static_cast<uint8_t>(255 - (x + y) / 4);
        }
    }
    return platform::PngEncoder::Encode(picture).value();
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
