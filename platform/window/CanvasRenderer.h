// Draws the UI tree as it is, once per call: every active canvas in sorting order, each
// subtree in sibling order, images (simple, sliced, filled), raw images, plain and rich text
// through the font set, the caret of a focused input field, canvas group alpha, and masks
// (RectMask, scroll view viewports) as clip rectangles. Text runs and pictures are kept as
// textures until their label or picture changes, so a steady frame allocates nothing.
// Main thread only; it owns its textures, not the renderer, fonts or sprite book.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {
class Canvas;
class Image;
class RawImage;
class SceneObject;
}  // namespace engine

namespace platform {

class FontSet;
class SpriteBook;
struct SpriteImage;
struct Texture;

class CanvasRenderer {
public:
    // The picture behind a raw image's texture name, or null (then the sprite book resolves it).
    using TextureSource = std::function<const Texture*(std::string_view name)>;

    struct Stats {
        size_t quads = 0;         // texture copies of the last frame
        size_t textBuilds = 0;    // labels laid out and rendered again in the last frame
        size_t cachedLabels = 0;  // labels kept as textures
    };

    CanvasRenderer(SDL_Renderer& renderer, FontSet& fonts, SpriteBook& sprites);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Clears the target and draws every canvas (does not present).
    void Draw();
    void SetTextureSource(TextureSource source) { _textureSource = std::move(source); }
    void SetClearColor(engine::Color color) { _clear = color; }
    [[nodiscard]] const Stats& LastFrame() const { return _stats; }

private:
    struct Clip {
        bool on = false;
        float left = 0, top = 0, right = 0, bottom = 0;  // target pixels, y down
    };
    struct Quad {
        engine::Vector3 c[4];  // world corners: lower left, upper left, upper right, lower right
    };
    struct TextPiece {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, w = 0, h = 0;  // label units from the rectangle's top left, y down
        engine::Color color;
        bool ownColor = false;  // a colour tag: its colour replaces the label's
    };
    struct LabelEntry {
        engine::Ref<engine::Text> owner;
        std::string text;
        float fontSize = 0;
        bool bold = false;
        bool bestFit = false;
        float fitMin = 0, fitMax = 0;
        engine::TextAlignment alignment{};
        engine::HorizontalWrapMode wrap{};
        float width = 0, height = 0;
        int scaleKey = 0;
        std::vector<TextPiece> pieces;
        float caretX = 0, caretY = 0, caretH = 0;
        uint64_t seen = 0;
    };
    struct Picture {
        const Texture* source = nullptr;
        size_t bytes = 0;
        uint64_t revision = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct CanvasOrder {
        engine::Canvas* canvas;
        int order;
        size_t index;
    };

    void DrawObject(engine::SceneObject& object, engine::Canvas& canvas, float alpha, Clip clip);
    void DrawImage(engine::Image& image, const Quad& quad, engine::Color color);
    void DrawRawImage(engine::RawImage& image, const Quad& quad, engine::Color color);
    void DrawText(engine::Text& text, const Quad& quad, engine::Color color, bool caret);
    LabelEntry& Label(engine::Text& text, float scale);
    void BuildLabel(engine::Text& text, LabelEntry& entry, float scale);
    void DropLabel(LabelEntry& entry);
    // Copies the texture (src null: whole) onto the part u0..u1, v0..v1 of the quad.
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const Quad& quad, float u0, float v0,
              float u1, float v1, engine::Color color);
    void ApplyClip(const Clip& clip);

    SDL_Renderer& _renderer;
    FontSet& _fonts;
    SpriteBook& _sprites;
    TextureSource _textureSource;
    engine::Color _clear{0.07f, 0.23f, 0.2f, 1.0f};
    std::vector<CanvasOrder> _canvases;
    std::unordered_map<const engine::Text*, LabelEntry> _labels;
    std::map<std::string, Picture, std::less<>> _pictures;
    float _targetHeight = 0;
    uint64_t _frame = 0;
    Clip _applied;
    bool _clipKnown = false;
    Stats _stats;
};

}  // namespace platform
