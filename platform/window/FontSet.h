// The app's font in its four faces (regular, bold, italic, bold italic), opened at the pixel
// sizes that drawing asks for, and the real TextMetrics of that font that layout measures
// with. The folder comes from KRVO_FONT_DIR, else the Debian Noto Sans folder. Main thread
// only; the set owns its fonts, and callers must not close what At() returns.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/engine/ui/TextMetrics.h"

struct _TTF_Font;

namespace platform {

class FontSet {
public:
    static constexpr const char* DEFAULT_FOLDER = "/usr/share/fonts/truetype/noto";
    static constexpr const char* FOLDER_VARIABLE = "KRVO_FONT_DIR";
    // Metrics are taken at this size and scaled linearly, as drawing stretches each run to them.
    static constexpr int METRIC_SIZE = 64;

    // Throws WindowError naming the missing file and --headless. SDL_ttf must be initialised.
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The folder the set reads (the variable or the default).
    [[nodiscard]] static std::filesystem::path Folder();

    // The face at a pixel size (at least 1), opened on first use.
    [[nodiscard]] _TTF_Font* At(int pixelSize, bool bold, bool italic);

    // Width of a character in pixels at a font size, and the height of a line.
    [[nodiscard]] float Advance(char32_t character, float fontSize, bool bold);
    [[nodiscard]] float LineHeight(float fontSize) const;
    // Ascent plus descent at a font size: how tall a drawn run is.
    [[nodiscard]] float Height(float fontSize) const;

private:
    [[nodiscard]] static int Face(bool bold, bool italic) {
        return (bold ? 1 : 0) + (italic ? 2 : 0);
    }

    std::array<std::string, 4> _paths;
    std::map<int, _TTF_Font*> _open;  // key: pixel size * 4 + face
    std::unordered_map<char32_t, float> _advances[2];
    float _lineSkip = 0;
    float _height = 0;
};

// TextMetrics over a font set, installed while a window is open.
class FontMetrics final : public engine::TextMetrics {
public:
    explicit FontMetrics(FontSet& fonts) : _fonts(fonts) {}
    [[nodiscard]] float Advance(char32_t character, float fontSize, bool bold) const override {
        return _fonts.Advance(character, fontSize, bold);
    }
    [[nodiscard]] float LineHeight(float fontSize) const override {
        return _fonts.LineHeight(fontSize);
    }

private:
    FontSet& _fonts;
};

}  // namespace platform
