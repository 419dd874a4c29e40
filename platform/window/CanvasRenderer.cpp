/*
 * Draws the active canvases of the scene into an SDL renderer, one frame per Draw. Draw lists the
 * canvases that have their own place in the sorting order, and DrawObject walks each one's tree,
 * handing alpha and clip down. Images, pictures, text and the caret all end in Copy, which maps a
 * texture onto part of a world-space quad. World y runs up and SDL's y runs down, so Draw sets
 * _targetHeight first and the rest flips with it. Label and picture textures are cached between
 * frames and rebuilt when their source changes.
 */
#include "platform/window/CanvasRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/services/ScreenCapture.h"
#include "platform/window/FontSet.h"
#include "platform/window/SpriteBook.h"

namespace platform {
namespace {

using engine::Vector3;

Vector3 Lerp3(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Values outside 0 to 1 are clamped first, so the cast cannot wrap around; 0.5 becomes 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// Horizontal and vertical place of an alignment: 0 left/top, 0.5 centre, 1 right/bottom.
void AlignmentFractions(engine::TextAlignment alignment, float& x, float& y) {
    // The enum value is read as a cell of a 3 by 3 grid, row by row from the top left: 5 gives x =
    // 2 / 2 = 1 and y = 1 / 2 = 0.5, the right end of the middle row. Reordering the enum would
    // break this.
    const int index = static_cast<int>(alignment);
    x = static_cast<float>(index % 3) / 2;
    y = static_cast<float>(index / 3) / 2;
}

}  // namespace

CanvasRenderer::CanvasRenderer(SDL_Renderer& renderer, FontSet& fonts, SpriteBook& sprites)
    : _renderer(renderer), _fonts(fonts), _sprites(sprites) {
    _canvases.reserve(32);
    _labels.reserve(512);
}

// The renderer must still exist here, since SDL_DestroyRenderer frees the textures that belong to
// it.
CanvasRenderer::~CanvasRenderer() {
    for (auto& [text, entry] : _labels) {
        DropLabel(entry);
    }
    for (auto& [name, picture] : _pictures) {
        SDL_DestroyTexture(picture.texture);
    }
}

void CanvasRenderer::Draw() {
    // Label stamps each entry it hands out with this number, and the sweep at the end of Draw
    // drops entries with an older stamp.
    ++_frame;
    _stats = Stats{};
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&_renderer, &width, &height);
    _targetHeight = static_cast<float>(height);
    // Forgets the clip of the last frame, so the ApplyClip below reaches SDL even if other code
    // changed the renderer's clip in between.
    _clipKnown = false;
    ApplyClip(Clip{});
    SDL_SetRenderDrawColor(&_renderer, Channel(_clear.r), Channel(_clear.g), Channel(_clear.b),
                           255);
    SDL_RenderClear(&_renderer);

    _canvases.clear();
    const std::vector<engine::Component*>& all = engine::detail::AllComponents();
    for (size_t i = 0; i < all.size(); ++i) {
        auto* canvas = dynamic_cast<engine::Canvas*>(all[i]);
        if (canvas == nullptr || canvas->IsDestroyed() || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        // A nested canvas without its own sorting is left out here, because the walk of the canvas
        // above it draws it.
        if (canvas->IsRootCanvas() || canvas->OverrideSorting()) {
            _canvases.push_back(CanvasOrder{canvas, canvas->EffectiveSortingOrder(), i});
        }
    }
    // Lower orders are drawn first and end up underneath. std::sort does not keep equal elements
    // in place, so the component index decides ties: orders 0, 0 and 5 at indexes 7, 3 and 1 are
    // drawn as 3, 7, 1.
    std::sort(_canvases.begin(), _canvases.end(), [](const CanvasOrder& a, const CanvasOrder& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    for (const CanvasOrder& entry : _canvases) {
        engine::SceneObject& object = entry.canvas->Object();
        float alpha = 1.0f;
        if (object.Parent() != nullptr) {
            // A nested canvas drawn on its own still fades with the groups above it.
            alpha = engine::CanvasGroup::GroupAlpha(*object.Parent());
        }
        // The walk starts without a clip, so masks above a nested canvas with its own sorting do
        // not cut it. The alpha above comes from the parent because DrawObject applies the
        // object's own group itself.
        DrawObject(object, *entry.canvas, alpha, Clip{});
    }
    ApplyClip(Clip{});

    // Frees the labels that were not drawn this frame. The key may point to a text that no longer
    // exists, so it is not dereferenced here. A label that comes back later is built anew.
    for (auto it = _labels.begin(); it != _labels.end();) {
        if (it->second.seen != _frame) {
            DropLabel(it->second);
            it = _labels.erase(it);
        } else {
            ++it;
        }
    }
    _stats.cachedLabels = _labels.size();
}

// Draws the object, then its children in order, so children lie over their parent and later
// siblings over earlier ones. Alpha and clip are passed by value, so what one branch changes does
// not reach its siblings. An inactive object hides its whole subtree.
void CanvasRenderer::DrawObject(engine::SceneObject& object, engine::Canvas& canvas, float alpha,
                                Clip clip) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    // The comparison with the canvas being drawn keeps a canvas with its own sorting from skipping
    // itself at the root of its own walk.
    if (auto* nested = object.GetComponent<engine::Canvas>();
        nested != nullptr && nested != &canvas && nested->OverrideSorting()) {
        return;  // drawn in its own place of the sorting order
    }
    if (auto* group = object.GetComponent<engine::CanvasGroup>();
        group != nullptr && group->Enabled()) {
        // A group of 0.5 under an alpha of 0.5 gives 0.25, but 0.5 when it ignores its parents.
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(&object.GetTransform());
    if (rect != nullptr) {
        Quad quad;
        rect->GetWorldCorners(quad.c);
        auto* graphic = object.GetComponent<engine::Graphic>();
        // Zero alpha skips the drawing but not the children, since a group further down may ignore
        // its parents and be visible again.
        if (graphic != nullptr && graphic->Enabled() && alpha > 0) {
            engine::Color color = graphic->GetColor();
            color.a *= alpha;
            if (color.a > 0.0f) {
                ApplyClip(clip);
                if (auto* image = dynamic_cast<engine::Image*>(graphic)) {
                    DrawImage(*image, quad, color);
                } else if (auto* raw = dynamic_cast<engine::RawImage*>(graphic)) {
                    DrawRawImage(*raw, quad, color);
                } else if (auto* text = dynamic_cast<engine::Text*>(graphic)) {
                    DrawText(*text, quad, color, false);
                }
            }
        }
        // The caret shows during the first half of each second of unscaled time. Drawing it goes
        // through the label's cache entry, so its position matches the text as laid out.
        if (auto* field = object.GetComponent<engine::InputField>();
            field != nullptr && field->IsFocused() && field->IsActiveAndEnabled() &&
            field->TextComponent() != nullptr && alpha > 0 &&
            std::fmod(engine::Time::UnscaledTime(), 1.0) < 0.5) {
            // The caret goes where the label's text ends; the label is drawn by its own object.
            engine::Text& label = *field->TextComponent();
            if (auto* labelRect = label.GetRectTransform()) {
                Quad labelQuad;
                labelRect->GetWorldCorners(labelQuad.c);
                engine::Color color = label.GetColor();
                color.a *= alpha;
                ApplyClip(clip);
                DrawText(label, labelQuad, color, true);
            }
        }
        // Set after the object's own graphic is drawn, so the mask cuts the children and not the
        // object itself. The clip is the upright box around the four corners, so a rotated mask
        // clips to its bounding box. Heights are flipped to SDL's downward y here.
        if (engine::RectMask::Clips(object)) {
            float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
            for (const Vector3& c : quad.c) {
                left = std::min(left, c.x);
                right = std::max(right, c.x);
                top = std::min(top, _targetHeight - c.y);
                bottom = std::max(bottom, _targetHeight - c.y);
            }
            // Nested masks intersect: an outer mask from 0 to 100 and an inner one from 50 to 150
            // leave 50 to 100.
            if (clip.on) {
                left = std::max(left, clip.left);
                top = std::max(top, clip.top);
                right = std::min(right, clip.right);
                bottom = std::min(bottom, clip.bottom);
            }
            if (right <= left || bottom <= top) {
                return;  // nothing below can show
            }
            clip = Clip{true, left, top, right, bottom};
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        DrawObject(*object.GetChild(i), canvas, alpha, clip);
    }
}

// Calls SDL only when the clip differs from the one in force. The edges count only while clipping
// is on, so two clips that are off are equal whatever their edges hold.
void CanvasRenderer::ApplyClip(const Clip& clip) {
    if (_clipKnown && clip.on == _applied.on &&
        (!clip.on || (clip.left == _applied.left && clip.top == _applied.top &&
                      clip.right == _applied.right && clip.bottom == _applied.bottom))) {
        return;
    }
    _clipKnown = true;
    _applied = clip;
    if (!clip.on) {
        SDL_RenderSetClipRect(&_renderer, nullptr);
        return;
    }
    // Whole pixels inside the mask: a row half over the edge must not show past it.
    const SDL_Rect rect{static_cast<int>(std::ceil(clip.left)),
                        static_cast<int>(std::ceil(clip.top)),
                        static_cast<int>(std::floor(clip.right) - std::ceil(clip.left)),
                        static_cast<int>(std::floor(clip.bottom) - std::ceil(clip.top))};
    // Edges at 10.2 and 20.7 become x = 11 and width 20 - 11 = 9, which covers the pixels 11 to
    // 19.
    SDL_RenderSetClipRect(&_renderer, &rect);
}

// Draws the source rectangle, or the whole texture when it is null, onto the part of the quad
// between u0 and u1 from the left and v0 and v1 from the bottom. The colour multiplies the
// texture, which is how white sprites and white glyphs get their tint.
void CanvasRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const Quad& quad, float u0,
                          float v0, float u1, float v1, engine::Color color) {
    // An image filled to 0 ends here, as its u or v range is empty.
    if (texture == nullptr || u1 <= u0 || v1 <= v0) {
        return;
    }
    // The corners run bottom left, top left, top right, bottom right. The point is found along the
    // bottom and top edges by u, then between these two by v.
    const auto at = [&](float u, float v) {
        const Vector3 bottom = Lerp3(quad.c[0], quad.c[3], u);
        const Vector3 top = Lerp3(quad.c[1], quad.c[2], u);
        return Lerp3(bottom, top, v);
    };
    const Vector3 p00 = at(u0, v0);
    const Vector3 p10 = at(u1, v0);
    const Vector3 p01 = at(u0, v1);
    const Vector3 p11 = at(u1, v1);
    const float w = Length(p10.x - p00.x, p10.y - p00.y);
    const float h = Length(p01.x - p00.x, p01.y - p00.y);
    if (w <= 0.0f || h <= 0.0f) {
        return;
    }
    // SDL takes an upright rectangle and turns it about its centre, so the rectangle is built
    // around the middle of the diagonal with the lengths of two sides. A sheared quad is therefore
    // drawn as a rectangle.
    const float cx = (p00.x + p11.x) / 2;
    const float cy = _targetHeight - (p00.y + p11.y) / 2;
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    const float angle = std::atan2(p10.y - p00.y, p10.x - p00.x);
    // Positive for an unmirrored quad, negative for one mirrored along one axis. Sides of 10 and 5
    // give 10 * 5 = 50; mirrored left to right they give -50 with an angle of 180 degrees, and
    // that turn plus the vertical flip below makes the horizontal mirror.
    const float cross = (p10.x - p00.x) * (p01.y - p00.y) - (p10.y - p00.y) * (p01.x - p00.x);
    // Colour and alpha are state of the texture and outlast the call. Sprites such as the white
    // one are shared, so both are set before each copy.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    ++_stats.quads;
    if (std::abs(angle) < 1e-4f && cross > 0) {
        // Edges on whole pixels, so pieces of one sliced image meet without a seam.
        const int left = static_cast<int>(std::lround(dst.x));
        const int top = static_cast<int>(std::lround(dst.y));
        // The size comes from the rounded far edge, not from rounding the width. A piece from 10.4
        // to 15.6 covers 10 to 16, and its neighbour starting at 15.6 begins at 16.
        const SDL_Rect snapped{left, top, static_cast<int>(std::lround(dst.x + dst.w)) - left,
                               static_cast<int>(std::lround(dst.y + dst.h)) - top};
        if (snapped.w > 0 && snapped.h > 0) {
            SDL_RenderCopy(&_renderer, texture, src, &snapped);
        }
        return;
    }
    // The angle is measured counterclockwise with y up, while SDL turns clockwise with y down,
    // hence the minus sign.
    const double degrees = -static_cast<double>(angle) * 180.0 / M_PI;
    SDL_RenderCopyExF(&_renderer, texture, src, &dst, degrees, nullptr,
                      cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// An image without a sprite name becomes a plain rectangle in its colour, by tinting the white
// sprite.
void CanvasRenderer::DrawImage(engine::Image& image, const Quad& quad, engine::Color color) {
    const SpriteImage& sprite =
        image.Sprite().empty() ? _sprites.White() : _sprites.Resolve(image.Sprite());
    const engine::Rect r = image.GetRectTransform()->GetRect();
    switch (image.Type()) {
        case engine::ImageType::Simple:
        case engine::ImageType::Tiled:
            Copy(sprite.texture, nullptr, quad, 0, 0, 1, 1, color);
            return;
        case engine::ImageType::Filled: {
            const float fill = image.FillAmount();
            // A rect at least as wide as high fills from the left, a taller one from the bottom.
            // Source and target are cut by the same share, so the sprite is uncovered rather than
            // squeezed: 0.25 of a sprite 100 wide shows 25 texels on a quarter of the quad.
            if (r.width >= r.height) {
                // At least one texel: a one-pixel colour sprite still fills its part.
                const SDL_Rect src{0, 0,
                                   std::max(1, static_cast<int>(std::lround(sprite.width * fill))),
                                   sprite.height};
                Copy(sprite.texture, &src, quad, 0, 0, fill, 1, color);
            } else {
                const int rows = std::max(1, static_cast<int>(std::lround(sprite.height * fill)));
                // Texture rows count from the top, so the bottom part starts at height - rows: 10
                // of 40 rows start at row 30.
                const SDL_Rect src{0, sprite.height - rows, sprite.width, rows};
                Copy(sprite.texture, &src, quad, 0, 0, 1, fill, color);
            }
            return;
        }
        case engine::ImageType::Sliced:
            break;
    }
    const int* b = sprite.border;  // left, bottom, right, top
    // Without borders there is nothing to slice, and an empty rect would make the divisions below
    // divide by zero.
    if (r.width <= 0 || r.height <= 0 || (b[0] + b[1] + b[2] + b[3]) == 0) {
        Copy(sprite.texture, nullptr, quad, 0, 0, 1, 1, color);
        return;
    }
    // Edges keep their size in label units (one texture pixel each) unless the rect is smaller.
    const float shrinkX = std::min(1.0f, r.width / static_cast<float>(b[0] + b[2]));
    // Borders of 10 and 10 in a rect 15 high shrink by 0.75 to 7.5 each, so they meet instead of
    // overlapping. With no border on an axis the float division gives infinity and min picks 1.
    const float shrinkY = std::min(1.0f, r.height / static_cast<float>(b[1] + b[3]));
    // Cuts as fractions of the quad: a rect 100 wide with borders 10 and 20 gives 0, 0.1, 0.8, 1.
    // They pair index by index with the texel cuts in xs and ys.
    const float us[4] = {0, b[0] * shrinkX / r.width, 1 - b[2] * shrinkX / r.width, 1};
    const float vs[4] = {0, b[1] * shrinkY / r.height, 1 - b[3] * shrinkY / r.height, 1};
    const int xs[4] = {0, b[0], sprite.width - b[2], sprite.width};
    const int ys[4] = {sprite.height, sprite.height - b[1], b[3], 0};  // texture rows, y down
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // vs rises while ys falls, so the texture row at the top of cell j is ys[j + 1].
            const SDL_Rect src{xs[i], ys[j + 1], xs[i + 1] - xs[i], ys[j] - ys[j + 1]};
            if (src.w > 0 && src.h > 0) {
                Copy(sprite.texture, &src, quad, us[i], vs[j], us[i + 1], vs[j + 1], color);
            }
        }
    }
}

void CanvasRenderer::DrawRawImage(engine::RawImage& image, const Quad& quad, engine::Color color) {
    const std::string& name = image.Texture();
    if (name.empty()) {
        Copy(_sprites.White().texture, nullptr, quad, 0, 0, 1, 1, color);
        return;
    }
    const Texture* source = _textureSource ? _textureSource(name) : nullptr;
    // Without a source, or with fewer bytes than width * height * 4, the name is looked up among
    // the sprites instead. The size check keeps SDL_UpdateTexture from reading past the pixels.
    if (source == nullptr || source->width <= 0 || source->height <= 0 ||
        source->rgba.size() < static_cast<size_t>(source->width) * source->height * 4) {
        Copy(_sprites.Resolve(name).texture, nullptr, quad, 0, 0, 1, 1, color);
        return;
    }
    auto found = _pictures.find(name);
    if (found == _pictures.end()) {
        found = _pictures.emplace(name, Picture{}).first;
    }
    Picture& picture = found->second;
    // The texture is uploaded again only when one of these differs. Pixels edited in place at the
    // same size show up through the revision alone, so whoever edits them must change it.
    if (picture.source != source || picture.bytes != source->rgba.size() ||
        picture.width != source->width || picture.height != source->height ||
        picture.revision != source->revision) {
        SDL_DestroyTexture(picture.texture);
        picture.texture =
            SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              source->width, source->height);
        if (picture.texture != nullptr) {
            // Rows are packed without padding, so the pitch is four bytes per pixel times the
            // width.
            SDL_UpdateTexture(picture.texture, nullptr, source->rgba.data(), source->width * 4);
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        }
        picture.source = source;
        picture.bytes = source->rgba.size();
        picture.revision = source->revision;
        picture.width = source->width;
        picture.height = source->height;
    }
    Copy(picture.texture, nullptr, quad, 0, 0, 1, 1, color);
}

// Draws either the label's pieces or, with caret set, just the caret, both from the same cached
// layout.
void CanvasRenderer::DrawText(engine::Text& text, const Quad& quad, engine::Color color,
                              bool caret) {
    const engine::Rect r = text.GetRectTransform()->GetRect();
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    // Target pixels per label unit along the rectangle's width.
    const float scale = Length(quad.c[3].x - quad.c[0].x, quad.c[3].y - quad.c[0].y) / r.width;
    // Written as a negation so that NaN is turned away as well as zero.
    if (!(scale > 0.0f)) {
        return;
    }
    LabelEntry& entry = Label(text, scale);
    // Label units from the top left to fractions of the quad (u right, v up).
    const auto place = [&](float x, float y, float w, float h, SDL_Texture* texture,
                           engine::Color c) {
        const float u0 = x / r.width;
        const float u1 = (x + w) / r.width;
        // Turns a distance from the top into a height from the bottom: y = 10 and h = 20 in a rect
        // 50 high give v1 = 0.8 and v0 = 0.4.
        const float v1 = 1 - y / r.height;
        const float v0 = 1 - (y + h) / r.height;
        Copy(texture, nullptr, quad, u0, v0, u1, v1, c);
    };
    if (caret) {
        // Two target pixels wide, but at least one label unit: at scale 1 that is 2 units, at
        // scale 4 it is 1 unit, or 4 pixels.
        const float width = std::max(1.0f, 2.0f / scale);
        place(entry.caretX, entry.caretY, width, entry.caretH, _sprites.White().texture, color);
        return;
    }
    for (const TextPiece& piece : entry.pieces) {
        engine::Color c = color;
        // A run's own colour replaces the label's, while the alpha of the label and its groups
        // still fades it.
        if (piece.ownColor) {
            c = piece.color;
            c.a *= color.a;
        }
        place(piece.x, piece.y, piece.w, piece.h, piece.texture, c);
    }
}

// Returns the cached layout and textures of a text, rebuilding them when an input of the layout
// changed. Colour is not compared, because glyphs are rendered white and tinted when drawn. A new
// property that affects the layout must be added both to the comparison and to the copies below
// it.
CanvasRenderer::LabelEntry& CanvasRenderer::Label(engine::Text& text, float scale) {
    const engine::RectTransform* rect = text.GetRectTransform();
    const engine::Rect r = rect->GetRect();
    // Scales are rounded to steps of 1/64, so tiny changes do not rebuild the label: 1.5 and 1.503
    // both give 96.
    const int scaleKey = static_cast<int>(std::lround(scale * 64));
    auto found = _labels.find(&text);
    if (found == _labels.end()) {
        found = _labels.emplace(&text, LabelEntry{}).first;
    }
    LabelEntry& e = found->second;
    e.seen = _frame;
    // The map is keyed by address, so the owner is checked too, in case a new text sits where a
    // destroyed one was.
    const bool same = e.owner.Get() == &text && e.text == text.GetText() &&
                      e.fontSize == text.FontSize() && e.bold == text.Bold() &&
                      e.bestFit == text.BestFit() && e.fitMin == text.BestFitMinSize() &&
                      e.fitMax == text.BestFitMaxSize() && e.alignment == text.Alignment() &&
                      e.wrap == text.HorizontalOverflow() && e.width == r.width &&
                      e.height == r.height && e.scaleKey == scaleKey;
    if (!same) {
        // BuildLabel appends to the pieces, so the old ones must go first.
        DropLabel(e);
        e.owner = &text;
        e.text = text.GetText();
        e.fontSize = text.FontSize();
        e.bold = text.Bold();
        e.bestFit = text.BestFit();
        e.fitMin = text.BestFitMinSize();
        e.fitMax = text.BestFitMaxSize();
        e.alignment = text.Alignment();
        e.wrap = text.HorizontalOverflow();
        e.width = r.width;
        e.height = r.height;
        e.scaleKey = scaleKey;
        BuildLabel(text, e, static_cast<float>(scaleKey) / 64);
        ++_stats.textBuilds;
    }
    return e;
}

void CanvasRenderer::DropLabel(LabelEntry& entry) {
    for (TextPiece& piece : entry.pieces) {
        SDL_DestroyTexture(piece.texture);
    }
    entry.pieces.clear();
}

// Renders one texture per stretch of a run on one line and places it in label units from the top
// left. Characters are matched to the positions from Layout by counting along both, while glyphs
// are rendered at target pixel size so they stay sharp when scaled.
void CanvasRenderer::BuildLabel(engine::Text& text, LabelEntry& entry, float scale) {
    // The runs as drawn: their style and colour; plain text is one run in the label's style.
    struct Run {
        std::u32string text;
        float size;
        bool bold;
        bool italic;
        std::optional<engine::Color> color;
    };
    const float shown = text.ShownFontSize();
    // Best fit scales sized runs along with the rest: a label of 40 shown at 30 gives 0.75, so a
    // run of 20 is drawn at 15.
    const float fit = shown / text.FontSize();
    std::vector<Run> runs;
    if (dynamic_cast<engine::RichText*>(&text) != nullptr) {
        for (const engine::RichTextRun& run : engine::RichText::Parse(text.GetText())) {
            runs.push_back(Run{engine::text::ToUtf32(run.text),
                               run.size.value_or(text.FontSize()) * fit, run.bold || text.Bold(),
                               run.italic, run.color});
        }
    } else {
        runs.push_back(Run{engine::text::ToUtf32(text.DisplayedText()), shown, text.Bold(), false,
                           std::nullopt});
    }
    const std::vector<engine::LaidOutCharacter> laid = text.Layout();
    // All lines share one height, taken from the largest run, so a big run on any line spaces out
    // the whole label.
    float largest = shown;
    for (const Run& run : runs) {
        largest = std::max(largest, run.size);
    }
    const float lineHeight = _fonts.LineHeight(largest);
    // At least one line even for empty text, so that lineWidth has an entry for the caret's place.
    int lines = 1;
    for (const engine::LaidOutCharacter& c : laid) {
        lines = std::max(lines, c.line + 1);
    }
    // Width of each line without its trailing spaces, for the alignment.
    std::vector<float> lineWidth(static_cast<size_t>(lines), 0.0f);
    for (const engine::LaidOutCharacter& c : laid) {
        // Spaces between words still count, since the letter after them has a larger right edge.
        if (c.character != U' ') {
            float& w = lineWidth[static_cast<size_t>(c.line)];
            w = std::max(w, c.right);
        }
    }
    float ax = 0;
    float ay = 0;
    AlignmentFractions(text.Alignment(), ax, ay);
    // Two lines of 30 in a height of 100, centred, start at (100 - 60) * 0.5 = 20. Text taller
    // than its rect gives a negative top and sticks out on both sides.
    const float top = (entry.height - static_cast<float>(lines) * lineHeight) * ay;
    const auto lineX = [&](int line) {
        return (entry.width - lineWidth[static_cast<size_t>(line)]) * ax;
    };
    const auto lineY = [&](int line) {
        return top + static_cast<float>(line) * lineHeight;
    };

    size_t index = 0;  // into laid: every run character but line breaks has one entry
    for (const Run& run : runs) {
        size_t i = 0;
        while (i < run.text.size()) {
            // Line breaks have no entry in laid, so only i moves on; advancing index as well would
            // shift the characters after it.
            if (run.text[i] == U'\n') {
                ++i;
                continue;
            }
            if (index >= laid.size()) {
                break;
            }
            // One piece: the characters of this run on one line.
            const size_t first = index;
            std::u32string piece;
            // The first pass takes at least one character, because index equals first there. That
            // keeps the outer loop moving and makes laid[index - 1] valid below.
            while (i < run.text.size() && run.text[i] != U'\n' && index < laid.size() &&
                   laid[index].line == laid[first].line) {
                piece.push_back(run.text[i]);
                ++i;
                ++index;
            }
            const engine::LaidOutCharacter& a = laid[first];
            const engine::LaidOutCharacter& b = laid[index - 1];
            const std::string utf8 = engine::text::ToUtf8(piece);
            bool blank = true;
            for (char32_t c : piece) {
                blank = blank && (c == U' ' || c == U'\t');
            }
            // Both counters have already passed this piece, so skipping it does not disturb those
            // that follow.
            if (blank || b.right <= a.left) {
                continue;
            }
            // A run of 24 at scale 1.5 is rendered at 36 pixels; tiny scales still ask for a font
            // of 1 pixel.
            const int pixels = std::max(1, static_cast<int>(std::lround(run.size * scale)));
            TTF_Font* font = _fonts.At(pixels, run.bold, run.italic);
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (surface == nullptr) {
                continue;
            }
            TextPiece made;
            made.texture = SDL_CreateTextureFromSurface(&_renderer, surface);
            // The texture holds its own copy of the pixels, so the surface can go at once.
            SDL_FreeSurface(surface);
            if (made.texture == nullptr) {
                continue;
            }
            SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            const float h = _fonts.Height(run.size);
            made.x = lineX(a.line) + a.left;
            // The width comes from the layout, not from the rendered texture, so pieces stay
            // aligned with the measured characters even where rounding the font size changed the
            // glyph widths slightly.
            made.w = b.right - a.left;
            // A smaller run is centred in the shared line height: 20 high in a line of 40 sits 10
            // lower.
            made.y = lineY(a.line) + (lineHeight - h) / 2;
            made.h = h;
            if (run.color) {
                made.color = *run.color;
                made.ownColor = true;
            }
            entry.pieces.push_back(made);
        }
    }
    const int lastLine = laid.empty() ? 0 : laid.back().line;
    // Uses the right edge of the last character, trailing spaces included, so the caret moves as
    // spaces are typed. Empty text puts it at the alignment's own place, such as the middle of a
    // centred label.
    entry.caretX = lineX(lastLine) + (laid.empty() ? 0.0f : laid.back().right);
    entry.caretY = lineY(lastLine);
    entry.caretH = lineHeight;
}

}  // namespace platform
