/*
 * Turns PNG or JPEG bytes into RGBA textures, choosing the library by the leading signature bytes.
 * Both routes read the header, check the size against the budget, size the pixel storage and only
 * then decode into it. PNG goes through PngReader, where Begin must succeed before Size or Finish
 * is used; JPEG goes through DecodeJpegInto, which ReadSize stops after the header. Errors inside
 * either library jump back to a setjmp and come out as false with a reason, which the public
 * functions turn into an empty result.
 */
#include "platform/services/ImageDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// After <cstdio>: jpeglib.h uses FILE and size_t without declaring them.
#include <jpeglib.h>
#include <png.h>

namespace platform {

namespace {

constexpr unsigned char PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char JPEG_SIGNATURE[] = {0xff, 0xd8, 0xff};

// The length is compared first, so an input shorter than the signature is a plain mismatch and
// memcmp never reads past its end. N comes from the array: 8 bytes for PNG, 3 for JPEG.
template <size_t N>
bool StartsWith(std::string_view bytes, const unsigned char (&signature)[N]) {
    return bytes.size() >= N && std::memcmp(bytes.data(), signature, N) == 0;
}

// Gives back the empty result so that Decode can store the reason and return in one statement;
// callers that return bool drop the value. With a null error only the reason is lost, not the
// refusal.
std::optional<Texture> Fail(std::string* error, std::string reason) {
    if (error) {
        *error = std::move(reason);
    }
    return std::nullopt;
}

std::string SizeText(const ImageDecoder::Size& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Refuses a size beyond the limits or the budget, with the reason.
bool WithinBudget(const ImageDecoder::Size& size, uint64_t maxPixels, std::string* error) {
    if (size.width <= 0 || size.height <= 0 || size.width > ImageDecoder::MAX_SIDE ||
        size.height > ImageDecoder::MAX_SIDE) {
        Fail(error, "picture of " + SizeText(size) + " refused");
        return false;
    }
    // Exactly the budget passes: with maxPixels 1000000, 1000x1000 is accepted and 1001x1000
    // refused. A caller can lower the limit but not raise it past MAX_PIXELS. The sides are known
    // to be positive here, so Pixels() converts no negative number.
    if (size.Pixels() > std::min(maxPixels, ImageDecoder::MAX_PIXELS)) {
        Fail(error, "picture of " + SizeText(size) + " is over the budget of " +
                        std::to_string(std::min(maxPixels, ImageDecoder::MAX_PIXELS)) + " pixels");
        return false;
    }
    return true;
}

// libpng, with the header read first and the pixels then expanded to 8-bit RGBA. libpng reports
// errors by jumping back to the setjmp in the function that called it, so every libpng call
// sits in a function whose frame holds nothing with a destructor.
struct PngSource {
    std::string_view bytes;
    size_t at = 0;
};

void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // The position never passes the end, so the subtraction cannot wrap. With 40 bytes and at =
    // 33, a request for 8 finds 7 left and ends in png_error, which does not return, so nothing is
    // copied.
    if (source->bytes.size() - source->at < count) {
        png_error(png, "the picture ends early");
    }
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

struct PngErrors {
    char message[128] = {};
};

// libpng requires that its error function never returns. The text is copied into PngErrors first,
// cut to 127 characters, because Begin and Finish read it after the jump.
[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
    auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
    std::snprintf(errors->message, sizeof errors->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings do not stop the decode; without this function libpng would print them to stderr.
void PngWarn(png_structp, png_const_charp) {}

// Owns libpng's two structures.
class PngReader {
public:
    PngReader() {
        _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &_errors, PngFail, PngWarn);
        if (_png) {
            _info = png_create_info_struct(_png);
        }
    }
    ~PngReader() { png_destroy_read_struct(&_png, &_info, nullptr); }
    // libpng keeps the addresses of _errors and _source, so a copy would still report into the
    // first reader, and both would destroy the same structures.
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // The header; false with the reason.
    bool Begin(std::string_view bytes, std::string* error) {
        _source.bytes = bytes;
        if (!_png || !_info) {
            Fail(error, "out of memory");
            return false;
        }
        if (!ReadHeader()) {
            Fail(error, std::string("broken PNG: ") + _errors.message);
            return false;
        }
        return true;
    }
    [[nodiscard]] ImageDecoder::Size Size() const {
        // Sides past INT32_MAX are refused with the rest.
        return {static_cast<int32_t>(std::min<png_uint_32>(_width, INT32_MAX)),
                static_cast<int32_t>(std::min<png_uint_32>(_height, INT32_MAX))};
    }
    // The pixels into texture.rgba, which the caller sized to width x height x 4.
    bool Finish(Texture& texture, std::string* error) {
        // The row table is built before ReadPixels arms its jump, so no allocation happens in the
        // frame that a libpng error returns to. Row y starts at width x 4 x y: in a picture 100
        // wide, row 2 starts at byte 800.
        _rows.resize(_height);
        const size_t stride = static_cast<size_t>(_width) * 4;
        for (png_uint_32 y = 0; y < _height; ++y) {
            _rows[y] = texture.rgba.data() + stride * y;
        }
        if (!ReadPixels()) {
            Fail(error, std::string("broken PNG: ") + _errors.message);
            return false;
        }
        return true;
    }

private:
    bool ReadHeader() {
        if (setjmp(png_jmpbuf(_png))) {
            return false;
        }
        png_set_read_fn(_png, &_source, PngRead);
        // The chunk CRCs still guard the data; the second checksum inside the compressed
        // stream costs a tenth of the decode and protects nothing more.
        png_set_option(_png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        png_read_info(_png, _info);
        _width = png_get_image_width(_png, _info);
        _height = png_get_image_height(_png, _info);
        return true;
    }
    bool ReadPixels() {
        // The jump is armed again here because the one set in ReadHeader became invalid when that
        // function returned.
        if (setjmp(png_jmpbuf(_png))) {
            return false;
        }
        const int depth = png_get_bit_depth(_png, _info);
        const int type = png_get_color_type(_png, _info);
        // The steps from here to the filler bring every colour type to four 8-bit channels. They
        // only register conversions; png_read_update_info applies them to the row layout, so they
        // must all come before it.
        if (type == PNG_COLOR_TYPE_PALETTE) {
            png_set_palette_to_rgb(_png);
        }
        if (type == PNG_COLOR_TYPE_GRAY && depth < 8) {
            png_set_expand_gray_1_2_4_to_8(_png);
        }
        if (png_get_valid(_png, _info, PNG_INFO_tRNS)) {
            png_set_tRNS_to_alpha(_png);
        }
        if (depth == 16) {
            png_set_strip_16(_png);
        }
        if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
            png_set_gray_to_rgb(_png);
        }
        // Opaque alpha is added only where no alpha comes from the file. A palette picture without
        // tRNS becomes RGB and then gets 0xff as its fourth byte; with tRNS it already has four
        // channels, and a filler is not wanted.
        if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(_png, _info, PNG_INFO_tRNS)) {
            png_set_filler(_png, 0xff, PNG_FILLER_AFTER);
        }
        png_set_interlace_handling(_png);
        png_read_update_info(_png, _info);
        // The rows were laid out for four bytes per pixel, so a wider row would make libpng write
        // past the texture. The check has to precede png_read_image.
        if (png_get_rowbytes(_png, _info) != static_cast<size_t>(_width) * 4) {
            png_error(_png, "unexpected row size");
        }
        png_read_image(_png, _rows.data());
        // Reads on to the end chunk, so a file cut off after its last pixel row is still refused.
        png_read_end(_png, nullptr);
        return true;
    }

    PngErrors _errors;
    PngSource _source;
    png_structp _png = nullptr;
    png_infop _info = nullptr;
    png_uint_32 _width = 0;
    png_uint_32 _height = 0;
    std::vector<png_bytep> _rows;
};

std::optional<Texture> DecodePng(std::string_view bytes, std::string* error, uint64_t maxPixels) {
    PngReader reader;
    if (!reader.Begin(bytes, error)) {
        return std::nullopt;
    }
    const ImageDecoder::Size size = reader.Size();
    if (!WithinBudget(size, maxPixels, error)) {
        return std::nullopt;
    }
    Texture texture;
    texture.width = size.width;
    texture.height = size.height;
    // Allocated only after the budget check, so the header alone cannot demand more than 4096 x
    // 4096 x 4 = 67108864 bytes.
    texture.rgba.resize(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4);
    if (!reader.Finish(texture, error)) {
        return std::nullopt;
    }
    return texture;
}

// libjpeg reports errors through a callback that must not return: it jumps back into the
// decoding function, which then frees everything libjpeg allocated.
struct JpegErrors {
    // Must stay the first member: libjpeg only knows the address of manager, and the callbacks
    // cast it back to JpegErrors.
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void JpegExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->back, 1);
}

void JpegQuiet(j_common_ptr, int) {}

// libjpeg calls this repeatedly while it works, so a file with too many scans is stopped in the
// middle of decoding: scan 256 passes, and scan 257 jumps out with the same effect as a library
// error.
void JpegProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > ImageDecoder::MAX_JPEG_SCANS) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans",
                      ImageDecoder::MAX_JPEG_SCANS);
        std::longjmp(errors->back, 1);
    }
}

// Nothing with a destructor lives between setjmp and longjmp: the texture's storage is owned
// by the caller's frame, and the reasons are written after the jump.
bool DecodeJpegInto(std::string_view bytes, uint64_t maxPixels, Texture& texture,
                    ImageDecoder::Size& size, bool headerOnly, std::string& reason) {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    jpeg_progress_mgr progress{};
    // jpeg_std_error fills in every callback, so the two replacements have to follow it.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegExit;
    errors.manager.emit_message = JpegQuiet;
    // Armed before jpeg_create_decompress, which can itself fail. As info starts zeroed,
    // destroying it is harmless even when nothing was allocated yet.
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        reason = std::string("broken JPEG: ") + errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    // Set after the creation, which clears the structure except for its error manager and client
    // data.
    progress.progress_monitor = JpegProgress;
    info.progress = &progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    size.width = static_cast<int32_t>(std::min<JDIMENSION>(info.image_width, INT32_MAX));
    size.height = static_cast<int32_t>(std::min<JDIMENSION>(info.image_height, INT32_MAX));
    // A header-only call succeeds here without a budget check, so ReadSize also reports sizes that
    // Decode would refuse. Otherwise WithinBudget has already written the reason.
    if (headerOnly || !WithinBudget(size, maxPixels, &reason)) {
        jpeg_destroy_decompress(&info);
        return headerOnly;
    }
    // A libjpeg-turbo colour space that writes four bytes per pixel with alpha 255, matching the
    // stride below.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(size.width) * 4;
    // Resized by the caller's vector, so no allocation here outlives a jump.
    texture.width = size.width;
    texture.height = size.height;
    // An exception leaving this function would skip jpeg_destroy_decompress and leak libjpeg's
    // memory, so it is turned into an ordinary failure.
    try {
        texture.rgba.resize(stride * static_cast<size_t>(size.height));
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&info);
        reason = "out of memory for the JPEG's pixels";
        return false;
    }
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the next
    // row.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = texture.rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<ImageDecoder::Size> ImageDecoder::ReadSize(std::string_view bytes,
                                                         std::string* error) {
    if (StartsWith(bytes, PNG_SIGNATURE)) {
        PngReader reader;
        if (!reader.Begin(bytes, error)) {
            return std::nullopt;
        }
        return reader.Size();
    }
    if (StartsWith(bytes, JPEG_SIGNATURE)) {
        Texture unused;
        Size size;
        std::string reason;
        // The pixel budget of 0 is never consulted, because the header-only call returns first,
        // and the texture stays empty.
        if (!DecodeJpegInto(bytes, 0, unused, size, true, reason)) {
            Fail(error, reason);
            return std::nullopt;
        }
        return size;
    }
    Fail(error, bytes.empty() ? "empty picture" : "not a PNG or JPEG picture");
    return std::nullopt;
}

std::optional<Texture> ImageDecoder::Decode(std::string_view bytes, std::string* error,
                                            uint64_t maxPixels) {
    if (StartsWith(bytes, PNG_SIGNATURE)) {
        return DecodePng(bytes, error, maxPixels);
    }
    if (StartsWith(bytes, JPEG_SIGNATURE)) {
        Texture texture;
        Size size;
        std::string reason;
        // On failure the texture may be partly filled; it is dropped here, so the caller sees
        // either a whole result or none.
        if (!DecodeJpegInto(bytes, maxPixels, texture, size, false, reason)) {
            return Fail(error, reason);
        }
        return texture;
    }
    return Fail(error, bytes.empty() ? "empty picture" : "not a PNG or JPEG picture");
}

}  // namespace platform
