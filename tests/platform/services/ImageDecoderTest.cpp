/*
 * Checks that ImageDecoder turns PNG and JPEG bytes into RGBA pixels and refuses damaged, foreign
 * or oversized input with a reason. Small generated pictures serve as input, and expected pixels,
 * sizes or message fragments decide the result. ReadSize supplies dimensions to compare with
 * Decode and to show that a picture's cost is known from its header. The last test sends pixels
 * through PngEncoder and back through the decoder.
 */
#include "platform/services/ImageDecoder.h"
#include "platform/services/PngEncoder.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "platform/TestPictures.h"

namespace {

using platform::ImageDecoder;
using platform::Rgba;

// The four pixels all differ, so a flipped row order, swapped axes or exchanged colour channels
// would show. The last one also checks that alpha 128 survives and leaves the white unscaled.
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
    // In a PNG the width starts at byte 16, highest byte first, so the width of 2 becomes
    // 0x7f000002, or 2,130,706,434.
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

namespace {

using testing_support::FlatJpeg;
using testing_support::FlatPng;
using testing_support::FromHex;

TEST(ImageDecoderTest, EveryPngKindAndBaselineJpegDecodeToRgba) {
    struct Case {
        const char* name;
        std::string bytes;
        // The colour expected anywhere in the picture, since these pictures are flat; the loop
        // compares it with the bottom-right pixel.
        Rgba first;
    };
    // The odd sizes matter. Nine one-bit pixels need two bytes per row, so the last pixel lies in
    // a partly used byte, and a 17 x 9 JPEG ends in partly used 8 x 8 blocks.
    const Case cases[] = {
        {"one-bit grey", FlatPng(9, 3, PNG_COLOR_TYPE_GRAY, 1, 0xff), {255, 255, 255, 255}},
        {"16-bit grey with alpha",
         FlatPng(5, 4, PNG_COLOR_TYPE_GRAY_ALPHA, 16, 0x80),
         {128, 128, 128, 128}},
        {"palette", FlatPng(7, 2, PNG_COLOR_TYPE_PALETTE, 8, 1), {200, 100, 50, 255}},
        {"RGB", FlatPng(3, 3, PNG_COLOR_TYPE_RGB, 8, 7), {7, 7, 7, 255}},
        {"JPEG", FlatJpeg(17, 9, 0, 0, 255), {0, 0, 254, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto size = ImageDecoder::ReadSize(c.bytes, &error);
        const auto texture = ImageDecoder::Decode(c.bytes, &error);
        ASSERT_TRUE(size && texture) << error;
        EXPECT_EQ(texture->width, size->width);
        EXPECT_EQ(texture->height, size->height);
        EXPECT_EQ(texture->rgba.size(), size->Pixels() * 4);
        // Widens the channels to int, so that they can be compared with a tolerance and a failure
        // prints numbers rather than characters.
        auto channels = [](Rgba p) {
            return std::array<int, 4>{p.r, p.g, p.b, p.a};
        };
        const auto got = channels(texture->PixelAt(texture->width - 1, texture->height - 1));
        const auto want = channels(c.first);
        for (size_t channel = 0; channel < 4; ++channel) {
            // JPEG is lossy, so a channel may be off by 2; pure blue is already expected as 254
            // here.
            EXPECT_NEAR(got[channel], want[channel], 2) << channel;
        }
    }
}

TEST(ImageDecoderTest, HostileOrForeignBytesAreRefusedWithoutDecoding) {
    const std::string png = testing_support::TinyPng();
    std::string wideHeader = png;
    wideHeader[16] = 0x7f;  // width far above the limit, and the header's CRC now wrong
    struct Case {
        const char* name;
        std::string bytes;
    };
    // These rows cover formats other than PNG and JPEG as well as broken files of both. The
    // side-limit row is only one pixel high, so its total pixel count stays small and the long
    // side itself has to be the reason.
    const Case cases[] = {
        {"JPEG Huffman counts past 256", FromHex("ffd8ffc4001f00d3d9")},
        {"16-bit PNM", FromHex("5036360a310a3632352a")},
        {"PNM whose size overflows", FromHex("50363831313131313131313145")},
        {"GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
        {"BMP", std::string("BM") + std::string(60, '\0')},
        {"PNG signature only", png.substr(0, 8)},
        {"PNG cut in its pixels", png.substr(0, png.size() - 20)},
        {"JPEG start only", FromHex("ffd8ff")},
        {"JPEG cut in its scan", FlatJpeg(16, 16, 1, 2, 3).substr(0, 200)},
        {"PNG over the side limit", FlatPng(ImageDecoder::MAX_SIDE + 1, 1)},
        {"PNG with a wrong header CRC", wideHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ImageDecoder::Decode(c.bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ImageDecoderTest, APictureOverTheCallersBudgetIsRefusedFromItsHeader) {
    // A one-bit 4096 x 4096 picture: a few kilobytes that would decode to 64 MB.
    const std::string big = FlatPng(4096, 4096);
    // Shows why the file's length cannot serve as the limit: under 10,000 bytes stand for
    // 16,777,216 pixels of four bytes each.
    EXPECT_LT(big.size(), 10000u);
    std::string error;
    const auto size = ImageDecoder::ReadSize(big, &error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->Pixels(), 4096u * 4096u);
    // The third argument is a budget in pixels, not bytes: 1024 * 1024 = 1,048,576, a sixteenth of
    // this picture.
    EXPECT_FALSE(ImageDecoder::Decode(big, &error, 1024 * 1024));
    EXPECT_NE(error.find("budget"), std::string::npos) << error;
    const std::string jpeg = FlatJpeg(64, 64, 9, 9, 9);
    // The budget is inclusive: the JPEG has 4,096 pixels, so 4,032 refuses it and exactly 4,096
    // lets it through.
    EXPECT_FALSE(ImageDecoder::Decode(jpeg, &error, 64 * 63));
    EXPECT_TRUE(ImageDecoder::Decode(jpeg, &error, 64 * 64)) << error;
}

}  // namespace

namespace {

TEST(PngEncoderTest, EncodedPixelsDecodeBackUnchangedAndAShortTextureIsRefused) {
    platform::Texture picture;
    picture.width = 3;
    picture.height = 2;
    // 3 x 2 pixels of four channels make 24 bytes. The values 0, 10 up to 230 are all different,
    // so a moved row or channel cannot go unnoticed, and the varied alpha shows that colours are
    // not multiplied by it.
    for (uint8_t i = 0; i < 24; ++i) {
        picture.rgba.push_back(static_cast<uint8_t>(i * 10));
    }
    const std::optional<std::string> bytes = platform::PngEncoder::Encode(picture);
    ASSERT_TRUE(bytes.has_value());
    const std::optional<platform::Texture> back = platform::ImageDecoder::Decode(*bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, picture.rgba);

    // The second picture claims 3 x 2 pixels but holds 3 bytes instead of 24. It gets the same
    // message as the one without a size, so "empty picture" also covers too little pixel data.
    for (platform::Texture bad : {platform::Texture{}, platform::Texture{3, 2, {1, 2, 3}}}) {
        std::string why;
        EXPECT_FALSE(platform::PngEncoder::Encode(bad, &why).has_value());
        EXPECT_EQ(why, "empty picture");
    }
}

}  // namespace
