/*
 * Finds the four font files once, opens each face and size on first demand, and answers layout's
 * questions about text width and height. Construction checks the files and then measures the
 * regular face at METRIC_SIZE, so SDL_ttf has to be running before it and until the destructor has
 * closed the cached fonts. Widths and heights are scaled from that single size, while At() opens
 * the size a caller wants to draw.
 */
#include "platform/window/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "platform/window/WindowError.h"

namespace platform {
namespace {

// Indexed by Face(), where bold adds 1 and italic adds 2, so the order must stay regular, bold,
// italic, bold italic.
constexpr std::array<const char*, 4> FILES = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf",
                                              "NotoSans-Italic.ttf", "NotoSans-BoldItalic.ttf"};

}  // namespace

std::filesystem::path FontSet::Folder() {
    const char* own = std::getenv(FOLDER_VARIABLE);
    return own != nullptr && *own != '\0' ? std::filesystem::path(own)
                                          : std::filesystem::path(DEFAULT_FOLDER);
}

FontSet::FontSet() {
    const std::filesystem::path folder = Folder();
    // All four are checked up front, so a missing italic fails here and not at the first italic
    // label.
    for (size_t i = 0; i < FILES.size(); ++i) {
        const std::filesystem::path path = folder / FILES[i];
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            throw WindowError("font not found: " + path.string() + " (set " + FOLDER_VARIABLE +
                              " or install fonts-noto-core), or run with --headless");
        }
        _paths[i] = path.string();
    }
    TTF_Font* metric = At(METRIC_SIZE, false, false);
    _lineSkip = static_cast<float>(TTF_FontLineSkip(metric));
    _height = static_cast<float>(TTF_FontHeight(metric));
}

FontSet::~FontSet() {
    for (auto& [key, font] : _open) {
        TTF_CloseFont(font);
    }
}

TTF_Font* FontSet::At(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const int face = Face(bold, italic);
    // The four faces fit between two sizes: 24 bold italic gives 99, 25 regular gives 100.
    const int key = pixelSize * 4 + face;
    if (auto found = _open.find(key); found != _open.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(_paths[static_cast<size_t>(face)].c_str(), pixelSize);
    if (font == nullptr) {
        throw WindowError("font " + _paths[static_cast<size_t>(face)] +
                          " does not open: " + TTF_GetError() + "; run with --headless");
    }
    // Runs are stretched to the sum of their advances: no kerning, light hinting keep the two
    // within a pixel, and marks still sit on their letters.
    TTF_SetFontKerning(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _open.emplace(key, font);
    return font;
}

float FontSet::Advance(char32_t character, float fontSize, bool bold) {
    if (character == U'\n') {
        return 0.0f;
    }
    auto& table = _advances[bold ? 1 : 0];
    auto found = table.find(character);
    if (found == table.end()) {
        int advance = 0;
        TTF_Font* font = At(METRIC_SIZE, bold, false);
        // A character outside Unicode or without a glyph is measured as '?'.
        const bool known = character <= 0x10FFFF &&
                           TTF_GlyphIsProvided32(font, static_cast<Uint32>(character)) != 0;
        const Uint32 glyph = known ? static_cast<Uint32>(character) : U'?';
        if (TTF_GlyphMetrics32(font, glyph, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
            advance = METRIC_SIZE / 2;
        }
        // Kept under the character asked for even when '?' was measured, so a missing glyph is
        // looked up once per weight.
        found = table.emplace(character, static_cast<float>(advance)).first;
    }
    // An advance of 40 at size 64 becomes 20 at font size 32.
    return found->second * fontSize / METRIC_SIZE;
}

float FontSet::LineHeight(float fontSize) const {
    return _lineSkip * fontSize / METRIC_SIZE;
}

float FontSet::Height(float fontSize) const {
    return _height * fontSize / METRIC_SIZE;
}

}  // namespace platform
