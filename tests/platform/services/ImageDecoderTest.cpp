#include "platform/services/ImageDecoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/TestPictures.h"

namespace {

using platform::ImageDecoder;
using platform::Rgba;

TEST(ImageDecoderTest, APngDecodesToItsPixelsTopRowFirst) {
    std::string error;
    const auto texture = ImageDecoder::Decode(testing_support::TinyPng(), &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 2);
    EXPECT_EQ(texture->PixelAt(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(texture->PixelAt(1, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(texture->PixelAt(0, 1), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(texture->PixelAt(1, 1), (Rgba{255, 255, 255, 128}));
}

TEST(ImageDecoderTest, BytesThatAreNoWholePictureAreRefusedWithAReason) {
    const std::string png = testing_support::TinyPng();
    std::string oversized = png;
    oversized[16] = 0x7f;  // width far above the limit
    const std::string cases[] = {"", "hello", png.substr(0, 20), png.substr(0, 50), oversized};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        std::string error;
        EXPECT_FALSE(ImageDecoder::Decode(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
