// Resolves sprite names to textures: picture files under the assets folder ("sprites/Cards/x.png"
// is "Cards/x") and sprites drawn at start (the 52 card faces "Cards/3S".."Cards/2H" and the backs
// "CardHide" and "CardHideVip", rounded panels and buttons, badges, chip, gem and experience
// icons, avatar layers "Avatar/<part>/<name>" and borders "Borders/<name>"). An unknown name
// resolves to a magenta checker and is logged once. Main thread only; the book owns every
// texture it returns, which lives as long as the book.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class FontSet;
struct Texture;

struct SpriteImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // Sliced drawing keeps these edges (texture pixels) unscaled: left, bottom, right, top.
    int border[4] = {0, 0, 0, 0};
};

class SpriteBook {
public:
    static constexpr const char* ASSETS_VARIABLE = "KRVO_ASSETS_DIR";
    static constexpr const char* PLACEHOLDER = "";

    SpriteBook(SDL_Renderer& renderer, FontSet& fonts);
    ~SpriteBook();
    SpriteBook(const SpriteBook&) = delete;
    SpriteBook& operator=(const SpriteBook&) = delete;

    // The assets folder: KRVO_ASSETS_DIR, else the project's own.
    [[nodiscard]] static std::filesystem::path AssetsFolder();

    // The sprite of a name; never null: unknown names give the placeholder.
    [[nodiscard]] const SpriteImage& Resolve(std::string_view name);
    [[nodiscard]] bool Knows(std::string_view name) const;
    // A plain white pixel, for images without a sprite.
    [[nodiscard]] const SpriteImage& White() const { return _white; }
    // A texture made from pixels (RawImage pictures); the book keeps it under the name.
    const SpriteImage& AddPicture(const std::string& name, const Texture& picture);
    [[nodiscard]] size_t Count() const { return _sprites.size(); }

private:
    void DrawStartSprites();
    void LoadFiles(const std::filesystem::path& folder);
    const SpriteImage& Add(std::string name, int width, int height, const unsigned char* rgba,
                           int border = 0);
    // Families drawn when first asked for (avatar layers, borders).
    const SpriteImage* DrawOnDemand(std::string_view name);

    SDL_Renderer& _renderer;
    FontSet& _fonts;
    std::map<std::string, SpriteImage, std::less<>> _sprites;
    std::set<std::string, std::less<>> _reported;
    SpriteImage _white;
    SpriteImage _placeholder;
};

}  // namespace platform
