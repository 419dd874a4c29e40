/*
 * Keeps named sprites as textures: it paints a starting set in memory, then loads PNG files over
 * it, and draws some further names when they are first asked for. Shapes are plain inside(x, y)
 * tests that Pixels turns into antialiased RGBA bytes, and Add() uploads those bytes under a name,
 * replacing an earlier sprite of that name. The files are loaded after the painted set, so a file
 * wins over the drawn picture. Resolve() looks in the stored sprites, then tries DrawOnDemand(),
 * and at last gives the placeholder. The renderer must outlive the book, whose destructor destroys
 * the textures.
 */
#include "platform/window/SpriteBook.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/ImageDecoder.h"
#include "platform/window/FontSet.h"

#ifndef KRVO_ASSETS_DEFAULT
// The build may define another folder; this fallback is relative, so it depends on the working
// directory.
#define KRVO_ASSETS_DEFAULT "assets"
#endif

namespace platform {
namespace {

// Straight alpha: the colour channels are not multiplied by a, and Blend() and the texture blend
// mode both rely on that.
struct Paint {
    uint8_t r, g, b, a;
};

// An RGBA picture drawn with antialiased shapes (4x4 samples per pixel).
class Pixels {
public:
    // Starts fully transparent, so whatever no shape covers stays see-through in the sprite.
    Pixels(int width, int height)
        : _width(width), _height(height), _rgba(static_cast<size_t>(width) * height * 4, 0) {}

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] const unsigned char* Data() const { return _rgba.data(); }

    // Fills where inside(x, y) holds, x and y in pixels from the top left.
    template <class Inside>
    void Fill(Paint paint, Inside inside, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
        // A negative end means the picture's edge, and ends are exclusive. The box is cut to the
        // picture because Blend() does not check its coordinates. A smaller box only saves time,
        // as long as it encloses the whole shape.
        x1 = x1 < 0 ? _width : std::min(x1, _width);
        y1 = y1 < 0 ? _height : std::min(y1, _height);
        for (int y = std::max(0, y0); y < y1; ++y) {
            for (int x = std::max(0, x0); x < x1; ++x) {
                // Whole pixels in or out need one sample per corner; edges get sixteen.
                const auto fx = static_cast<float>(x);
                const auto fy = static_cast<float>(y);
                // The corners lie on whole coordinates, so a detail small enough to fit between
                // them without touching one is not drawn.
                const int corners = (inside(fx, fy) ? 1 : 0) + (inside(fx + 1, fy) ? 1 : 0) +
                                    (inside(fx, fy + 1) ? 1 : 0) + (inside(fx + 1, fy + 1) ? 1 : 0);
                if (corners == 0 || corners == 4) {
                    if (corners == 4) {
                        Blend(x, y, paint, 1.0f);
                    }
                    continue;
                }
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each
                        // axis; 8 hits of 16 give a coverage of 0.5.
                        hits += inside(static_cast<float>(x) + (sx + 0.5f) / 4,
                                       static_cast<float>(y) + (sy + 0.5f) / 4)
                                    ? 1
                                    : 0;
                    }
                }
                if (hits > 0) {
                    Blend(x, y, paint, static_cast<float>(hits) / 16);
                }
            }
        }
    }

    // Source-over blending with straight alpha; x and y must lie inside the picture. Half-covered
    // opaque white over opaque black has sa 0.5 and oa 1, giving grey 128 with alpha 255. Over an
    // empty pixel the colour stays pure white and only alpha drops to 128, so edges get no dark
    // fringe.
    void Blend(int x, int y, Paint paint, float coverage) {
        unsigned char* p = &_rgba[(static_cast<size_t>(y) * _width + x) * 4];
        const float sa = paint.a / 255.0f * coverage;
        const float da = p[3] / 255.0f;
        const float oa = sa + da * (1 - sa);
        // Both layers are fully transparent here, and mix() would divide by zero.
        if (oa <= 0) {
            return;
        }
        const auto mix = [&](uint8_t s, uint8_t d) {
            return static_cast<unsigned char>(std::lround((s * sa + d * da * (1 - sa)) / oa));
        };
        p[0] = mix(paint.r, p[0]);
        p[1] = mix(paint.g, p[1]);
        p[2] = mix(paint.b, p[2]);
        p[3] = static_cast<unsigned char>(std::lround(oa * 255));
    }

    // Text of the font centred on (cx, cy).
    void Text(TTF_Font* font, const char* utf8, Paint paint, float cx, float cy) {
        // Rendered in white because only the alpha of the glyphs is read below; the colour comes
        // from paint. If rendering fails, the picture simply stays without the text.
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, utf8, SDL_Color{255, 255, 255, 255});
        if (drawn == nullptr) {
            return;
        }
        // This format is R, G, B, A in byte order on any machine, which is why alpha can be read
        // at offset 3.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        if (surface == nullptr) {
            return;
        }
        const int left = static_cast<int>(std::lround(cx - surface->w / 2.0f));
        const int top = static_cast<int>(std::lround(cy - surface->h / 2.0f));
        const auto* src = static_cast<const unsigned char*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                const int tx = left + x;
                const int ty = top + y;
                // Rows are stepped by pitch, since a surface may pad them beyond four bytes per
                // pixel.
                const unsigned char alpha = src[y * surface->pitch + x * 4 + 3];
                // Text that hangs over the edge is cut off here, before Blend() could write
                // outside the buffer.
                if (alpha != 0 && tx >= 0 && ty >= 0 && tx < _width && ty < _height) {
                    Blend(tx, ty, paint, alpha / 255.0f);
                }
            }
        }
        SDL_FreeSurface(surface);
    }

private:
    int _width;
    int _height;
    // Rows from the top, four bytes per pixel and no padding: the layout that Add() uploads with a
    // pitch of width * 4.
    std::vector<unsigned char> _rgba;
};

// Measures the distance to the nearest point of the rectangle shrunk by the radius, so straight
// sides and round corners need one test. For a 120 by 168 card with radius 12, (1, 1) is compared
// with (12, 12): 121 + 121 exceeds 144, so it is outside. (60, 1) is compared with (60, 12): 121
// is within 144, so it is inside.
bool InRoundedRect(float x, float y, float left, float top, float right, float bottom,
                   float radius) {
    if (x < left || x > right || y < top || y > bottom) {
        return false;
    }
    const float cx = std::clamp(x, left + radius, right - radius);
    const float cy = std::clamp(y, top + radius, bottom - radius);
    const float dx = x - cx;
    const float dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Each cross product tells on which side of an edge the point lies. The point is outside when the
// signs differ, so the corners may be given in either turning order, and a point on an edge counts
// as inside.
bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    const auto side = [](float px, float py, float qx, float qy, float rx, float ry) {
        return (px - rx) * (qy - ry) - (qx - rx) * (py - ry);
    };
    const float d1 = side(x, y, ax, ay, bx, by);
    const float d2 = side(x, y, bx, by, cx, cy);
    const float d3 = side(x, y, cx, cy, ax, ay);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// A suit shape of size s centred on (cx, cy); suit is one of "SCDH".
bool InSuit(char suit, float x, float y, float cx, float cy, float s) {
    // Scaling by s lets all suits be described in one unit square; v grows downwards, so negative
    // v is the upper half.
    const float u = (x - cx) / s;  // -0.5 .. 0.5
    const float v = (y - cy) / s;
    switch (suit) {
        case 'D':
            // At size 24 the diamond reaches 9.12 pixels sideways and 12 pixels up and down from
            // its centre.
            return std::abs(u) / 0.38f + std::abs(v) / 0.5f <= 1;
        case 'H':
            return InCircle(u, v, -0.2f, -0.15f, 0.22f) || InCircle(u, v, 0.2f, -0.15f, 0.22f) ||
                   InTriangle(u, v, -0.41f, -0.07f, 0.41f, -0.07f, 0, 0.45f);
        case 'S':
            // Two lobes with a triangle pointing up, and a second triangle as the stem, which
            // widens towards the bottom.
            return InCircle(u, v, -0.2f, 0.1f, 0.22f) || InCircle(u, v, 0.2f, 0.1f, 0.22f) ||
                   InTriangle(u, v, -0.41f, 0.02f, 0.41f, 0.02f, 0, -0.45f) ||
                   InTriangle(u, v, 0, 0.1f, -0.15f, 0.48f, 0.15f, 0.48f);
        case 'C':
            return InCircle(u, v, 0, -0.22f, 0.2f) || InCircle(u, v, -0.22f, 0.1f, 0.2f) ||
                   InCircle(u, v, 0.22f, 0.1f, 0.2f) ||
                   InTriangle(u, v, 0, 0, -0.15f, 0.48f, 0.15f, 0.48f);
        default:
            return false;
    }
}

// The 32-bit FNV-1a hash, which gives the same value in every run, so a name keeps its colour. The
// product wraps on purpose, and the unsigned cast keeps bytes above 127 from being sign-extended.
uint32_t HashName(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// A bright, saturated colour picked by a name, so that different names look different.
Paint NameColor(std::string_view name) {
    const uint32_t hash = HashName(name);
    // The hue picks one of six sectors of 60 degrees. A hue of 90 gives hp 1.5 and xx 0.375, so
    // red is 0.375, green 0.75 and blue 0. With 0.2 added to each the bytes are 147, 242 and 51;
    // the largest possible sum is 0.95, so none overflows.
    const float hue = static_cast<float>(hash % 360);
    const float c = 0.75f;
    const float hp = hue / 60.0f;
    const float xx = c * (1 - std::abs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c, g = xx;
    } else if (hp < 2) {
        r = xx, g = c;
    } else if (hp < 3) {
        g = c, b = xx;
    } else if (hp < 4) {
        g = xx, b = c;
    } else if (hp < 5) {
        r = xx, b = c;
    } else {
        r = c, b = xx;
    }
    const auto to = [](float f) {
        return static_cast<uint8_t>(std::lround((f + 0.2f) * 255));
    };
    return {to(r), to(g), to(b), 255};
}

constexpr Paint WHITE{255, 255, 255, 255};
constexpr Paint INK{30, 30, 36, 255};
constexpr Paint RED{200, 24, 36, 255};
constexpr Paint GOLD{236, 186, 64, 255};

// Ten is held as '1' so that a rank is one character in sprite names; only the printed text is
// "10".
std::string RankText(char rank) {
    return rank == '1' ? std::string("10") : std::string(1, rank);
}

}  // namespace

// An empty variable counts as unset, so the default folder is used.
std::filesystem::path SpriteBook::AssetsFolder() {
    const char* own = std::getenv(ASSETS_VARIABLE);
    return own != nullptr && *own != '\0' ? std::filesystem::path(own)
                                          : std::filesystem::path(KRVO_ASSETS_DEFAULT);
}

SpriteBook::SpriteBook(SDL_Renderer& renderer, FontSet& fonts)
    : _renderer(renderer), _fonts(fonts) {
    const unsigned char white[4] = {255, 255, 255, 255};
    _white = Add("White", 1, 1, white);
    Pixels checker(16, 16);
    // Cells are 4 pixels wide. Pixel 3 has corners at 3 and 4, in different cells, but its sixteen
    // samples all fall in the first, so the cells keep hard edges.
    checker.Fill({255, 0, 255, 255}, [](float x, float y) {
        return (static_cast<int>(x) / 4 + static_cast<int>(y) / 4) % 2 == 0;
    });
    checker.Fill({0, 0, 0, 255}, [](float x, float y) {
        return (static_cast<int>(x) / 4 + static_cast<int>(y) / 4) % 2 == 1;
    });
    _placeholder = Add("Placeholder", 16, 16, checker.Data());
    DrawStartSprites();
    // Has to follow the drawing above: Add() replaces by name, and in the other order the drawn
    // sprites would overwrite the files.
    LoadFiles(AssetsFolder() / "sprites");
}

SpriteBook::~SpriteBook() {
    for (auto& [name, sprite] : _sprites) {
        SDL_DestroyTexture(sprite.texture);
    }
}

// Takes tightly packed RGBA rows and uses one border width for all four sides. If the texture
// cannot be created, the entry is still stored with its size and a null texture.
const SpriteImage& SpriteBook::Add(std::string name, int width, int height,
                                   const unsigned char* rgba, int border) {
    SpriteImage sprite;
    sprite.texture = SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
    if (sprite.texture != nullptr) {
        SDL_UpdateTexture(sprite.texture, nullptr, rgba, width * 4);
        SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    }
    sprite.width = width;
    sprite.height = height;
    std::fill(std::begin(sprite.border), std::end(sprite.border), border);
    // The entry is overwritten in place and its old texture destroyed, so a texture pointer kept
    // from an earlier lookup of this name is no longer valid.
    if (auto found = _sprites.find(name); found != _sprites.end()) {
        SDL_DestroyTexture(found->second.texture);
        found->second = sprite;
        return found->second;
    }
    return _sprites.emplace(std::move(name), sprite).first->second;
}

// The bytes must fill width * height * 4, as the upload reads that many. A name already in use
// gets the new picture.
const SpriteImage& SpriteBook::AddPicture(const std::string& name, const Texture& picture) {
    return Add(name, picture.width, picture.height, picture.rgba.data());
}

void SpriteBook::DrawStartSprites() {
    TTF_Font* rankFont = _fonts.At(34, true, false);
    static constexpr std::array<char, 13> RANKS = {'3', '4', '5', '6', '7', '8', '9',
                                                   '1', 'J', 'Q', 'K', 'A', '2'};
    static constexpr std::array<char, 4> SUITS = {'S', 'C', 'D', 'H'};
    static constexpr int CW = 120;
    static constexpr int CH = 168;
    for (char rank : RANKS) {
        for (char suit : SUITS) {
            Pixels card(CW, CH);
            // A grey shape under a white one inset by 2 leaves a thin outline; the radius shrinks
            // by the same 2, so both corner arcs share a centre.
            card.Fill({150, 150, 160, 255},
                      [](float x, float y) { return InRoundedRect(x, y, 0, 0, CW, CH, 12); });
            card.Fill(WHITE, [](float x, float y) {
                return InRoundedRect(x, y, 2, 2, CW - 2, CH - 2, 10);
            });
            const Paint ink = suit == 'D' || suit == 'H' ? RED : INK;
            card.Text(rankFont, RankText(rank).c_str(), ink, 26, 26);
            // The small suit spans 14 to 38 by 46 to 70, so the box around it tests 784 pixels
            // where the whole card has 20160.
            card.Fill(
                ink, [suit](float x, float y) { return InSuit(suit, x, y, 26, 58, 24); }, 12, 44,
                40, 72);
            card.Fill(
                ink, [suit](float x, float y) { return InSuit(suit, x, y, 74, 112, 60); }, 42, 80,
                106, 144);
            // Names are rank then suit: the ten of spades is "Cards/1S".
            Add(std::string("Cards/") + rank + suit, CW, CH, card.Data());
        }
    }
    const auto back = [&](const char* name, Paint fill, Paint line) {
        Pixels card(CW, CH);
        card.Fill(WHITE, [](float x, float y) { return InRoundedRect(x, y, 0, 0, CW, CH, 12); });
        card.Fill(fill,
                  [](float x, float y) { return InRoundedRect(x, y, 6, 6, CW - 6, CH - 6, 8); });
        card.Fill(line, [](float x, float y) {
            // Two sets of diagonal stripes, 2 wide in every 16. Adding 512, a multiple of 16,
            // keeps the second operand positive without shifting the pattern: at x 12, y 32 it
            // gives 12, where fmod of -20 would give -4 and pass the u < 2 kind of test.
            const float u = std::fmod(x + y, 16.0f);
            const float v = std::fmod(x - y + 512, 16.0f);
            return x > 10 && y > 10 && x < CW - 10 && y < CH - 10 && (u < 2 || v < 2);
        });
        Add(name, CW, CH, card.Data());
    };
    back("CardHide", {32, 64, 150, 255}, {90, 130, 220, 255});
    back("CardHideVip", {120, 20, 30, 255}, GOLD);

    const auto panel = [&](const char* name, Paint edge, Paint fill, float radius) {
        Pixels p(64, 64);
        p.Fill(edge,
               [radius](float x, float y) { return InRoundedRect(x, y, 0, 0, 64, 64, radius); });
        p.Fill(fill, [radius](float x, float y) {
            return InRoundedRect(x, y, 3, 3, 61, 61, radius - 3);
        });
        // The border is wider than the corner radius, so the arcs lie wholly in the corner pieces
        // when the panel is sliced. Radius 18 gives 22, which leaves a middle of 20 pixels to
        // stretch.
        Add(name, 64, 64, p.Data(), static_cast<int>(radius) + 4);
    };
    panel("UI/Panel", {200, 200, 210, 255}, {250, 250, 252, 255}, 18);
    panel("UI/PanelDark", {20, 26, 40, 255}, {40, 48, 70, 240}, 18);
    panel("UI/Button", {20, 110, 50, 255}, {46, 170, 84, 255}, 16);
    panel("UI/ButtonBlue", {20, 70, 150, 255}, {50, 120, 220, 255}, 16);
    panel("UI/ButtonRed", {130, 20, 20, 255}, {210, 50, 50, 255}, 16);
    panel("UI/ButtonGold", {150, 100, 10, 255}, GOLD, 16);
    // The built-in house ad, shown until the backend has ads of its own: an orange banner with
    // gold stripes, drawn wide so that it keeps its edges on a banner-shaped view.
    Pixels ad(512, 64);
    ad.Fill({150, 60, 10, 255},
            [](float x, float y) { return InRoundedRect(x, y, 0, 0, 512, 64, 10); });
    ad.Fill({240, 140, 40, 255},
            [](float x, float y) { return InRoundedRect(x, y, 3, 3, 509, 61, 8); });
    // The stripes, 8 wide in every 48, are limited to a block near each end, so the middle of the
    // banner stays plain.
    ad.Fill(GOLD, [](float x, float y) {
        const float u = std::fmod(x + y, 48.0f);
        return y > 8 && y < 56 && ((x > 16 && x < 96) || (x > 416 && x < 496)) && u < 8;
    });
    Add("Ads/Default", 512, 64, ad.Data());

    Pixels badge(32, 32);
    badge.Fill(WHITE, [](float x, float y) { return InCircle(x, y, 16, 16, 16); });
    badge.Fill(RED, [](float x, float y) { return InCircle(x, y, 16, 16, 13); });
    Add("UI/Badge", 32, 32, badge.Data());

    Pixels chip(64, 64);
    chip.Fill({170, 110, 10, 255}, [](float x, float y) { return InCircle(x, y, 32, 32, 31); });
    chip.Fill(GOLD, [](float x, float y) { return InCircle(x, y, 32, 32, 26); });
    chip.Fill({255, 230, 140, 255}, [](float x, float y) {
        return InCircle(x, y, 32, 32, 18) && !InCircle(x, y, 32, 32, 14);
    });
    Add("Icons/Chip", 64, 64, chip.Data());

    Pixels gem(64, 64);
    // The lower triangle is the gem's point; the other two together form the flat-topped upper
    // part, split along a diagonal.
    gem.Fill({20, 140, 200, 255}, [](float x, float y) {
        return InTriangle(x, y, 8, 24, 56, 24, 32, 60) || InTriangle(x, y, 8, 24, 20, 6, 44, 6) ||
               InTriangle(x, y, 8, 24, 44, 6, 56, 24);
    });
    gem.Fill({140, 230, 255, 255}, [](float x, float y) {
        return InTriangle(x, y, 20, 24, 44, 24, 32, 50) || InTriangle(x, y, 22, 10, 42, 10, 32, 22);
    });
    Add("Icons/Gem", 64, 64, gem.Data());

    Pixels star(64, 64);
    star.Fill({120, 60, 200, 255}, [](float x, float y) {
        const float a = std::atan2(y - 34, x - 32);
        const float r = std::hypot(x - 32, y - 34);
        // The outline's radius swings between 30 and 2 five times around the centre. As y grows
        // downwards, straight up is an angle of -pi/2; adding pi/2 makes the cosine 1 there, so
        // one tip points up.
        const float edge = 16 + 14 * std::cos(5 * (a + static_cast<float>(M_PI) / 2));
        return r <= edge;
    });
    Add("Icons/Experience", 64, 64, star.Data());

    // The table gifts of the shipped configuration: a coloured token each.
    const auto gift = [&](const char* name, Paint outer, Paint inner) {
        Pixels p(64, 64);
        p.Fill(outer, [](float x, float y) { return InCircle(x, y, 32, 32, 30); });
        p.Fill(inner, [](float x, float y) { return InCircle(x, y, 32, 32, 20); });
        p.Fill(WHITE, [](float x, float y) { return InCircle(x, y, 25, 25, 5); });
        Add(name, 64, 64, p.Data());
    };
    gift("GiftInGame/gift_rose", {150, 20, 40, 255}, {230, 50, 80, 255});
    gift("GiftInGame/gift_beer", {170, 110, 10, 255}, {250, 200, 60, 255});
    gift("GiftInGame/gift_cake", {190, 90, 140, 255}, {250, 180, 210, 255});
    gift("GiftInGame/gift_ring", {120, 100, 20, 255}, {90, 200, 250, 255});

    // The shop's pack pictures and the VIP level icons.
    for (int i = 0; i < 6; ++i) {
        // The names share a picture but each gets its own texture, so the destructor and later
        // replacements can treat every entry alone.
        Add("Shop/Chip/" + std::to_string(i), 64, 64, chip.Data());
        Add("Shop/Gem/" + std::to_string(i), 64, 64, gem.Data());
    }
    Pixels vip(64, 64);
    vip.Fill(GOLD, [](float x, float y) {
        const float a = std::atan2(y - 34, x - 32);
        const float r = std::hypot(x - 32, y - 34);
        // The same star outline with radii from 30 down to 6, which makes the arms thicker.
        return r <= 18 + 12 * std::cos(5 * (a + static_cast<float>(M_PI) / 2));
    });
    for (int i = 1; i <= 10; ++i)
        Add("Vip/" + std::to_string(i), 64, 64, vip.Data());
    // The leaderboard's medals of places 1 to 3: gold, silver, bronze.
    const Paint medals[] = {GOLD, {200, 205, 215, 255}, {205, 127, 50, 255}};
    for (int i = 0; i < 3; ++i) {
        Pixels medal(64, 64);
        medal.Fill(medals[i], [](float x, float y) { return InCircle(x, y, 32, 32, 28); });
        Add("Leaderboard/Rank" + std::to_string(i + 1), 64, 64, medal.Data());
    }
    // The lobby's seats (a free ring, a taken disc), the lock icon and home's wheel.
    Pixels freeSeat(64, 64);
    freeSeat.Fill(WHITE, [](float x, float y) {
        return InCircle(x, y, 32, 32, 28) && !InCircle(x, y, 32, 32, 22);
    });
    Add("Lobby/SeatEmpty", 64, 64, freeSeat.Data());
    Pixels takenSeat(64, 64);
    takenSeat.Fill({30, 90, 50, 255}, [](float x, float y) { return InCircle(x, y, 32, 32, 28); });
    // A head above shoulders, the latter being a circle cut off flat at y 52.
    takenSeat.Fill(GOLD, [](float x, float y) {
        return InCircle(x, y, 32, 24, 9) || (y > 36 && y < 52 && InCircle(x, y, 32, 56, 18));
    });
    Add("Lobby/SeatFull", 64, 64, takenSeat.Data());
    Pixels lock(64, 64);
    // The shackle is the upper part of a ring, ending at y 28; the body starts at 26, so they
    // overlap and no gap shows.
    lock.Fill(WHITE, [](float x, float y) {
        return (InCircle(x, y, 32, 24, 14) && !InCircle(x, y, 32, 24, 9) && y < 28) ||
               InRoundedRect(x, y, 14, 26, 50, 56, 5);
    });
    Add("UI/Lock", 64, 64, lock.Data());
    Pixels wheel(128, 128);
    const Paint slices[] = {GOLD, RED, {50, 120, 220, 255}, {46, 170, 84, 255}};
    for (int i = 0; i < 8; ++i) {
        wheel.Fill(slices[i % 4], [i](float x, float y) {
            // Adding pi moves the angle to 0 up to 2 pi, counted from the left, and each slice
            // covers an eighth of it. The remainder folds an angle of exactly 2 pi, which would be
            // slice 8, back to slice 0. Directly right of the centre the angle is pi, so the slice
            // is 4 and the colour is the first one again.
            const float a = std::atan2(y - 64, x - 64) + static_cast<float>(M_PI);
            const int slice = static_cast<int>(a / (static_cast<float>(M_PI) / 4)) % 8;
            return slice == i && InCircle(x, y, 64, 64, 60);
        });
    }
    Add("Home/Wheel", 128, 128, wheel.Data());
    (void)DrawOnDemand("Avatar/default");
}

// Draws pictures for names under "Borders/" and "Avatar/", and returns null for others. The result
// is stored under the full name, so Resolve() draws a name once and every distinct name keeps a
// texture until the book goes. It does not check for an existing sprite and would replace it.
const SpriteImage* SpriteBook::DrawOnDemand(std::string_view name) {
    const std::string key(name);
    if (name.starts_with("Borders/")) {
        const Paint color = NameColor(name);
        Pixels ring(128, 128);
        ring.Fill(color, [](float x, float y) {
            return InCircle(x, y, 64, 64, 63) && !InCircle(x, y, 64, 64, 54);
        });
        ring.Fill(WHITE, [](float x, float y) {
            return InCircle(x, y, 64, 64, 56) && !InCircle(x, y, 64, 64, 54);
        });
        return &Add(key, 128, 128, ring.Data());
    }
    if (name == "Avatar/default" || name.starts_with("Avatar/")) {
        // Layers drawn over each other in one square: body, face, hair, kit.
        const std::string_view rest = name.substr(7);
        // "Avatar/hair/3" yields "hair"; without a second slash the whole rest is taken. The
        // colour comes from the full name, so two hair numbers usually differ.
        const std::string_view part = rest.substr(0, rest.find('/'));
        const Paint color = NameColor(name);
        Pixels p(128, 128);
        if (part == "face") {
            p.Fill({240, 200, 160, 255},
                   [](float x, float y) { return InCircle(x, y, 64, 52, 28); });
            p.Fill(INK, [](float x, float y) {
                return InCircle(x, y, 54, 50, 3.5f) || InCircle(x, y, 74, 50, 3.5f);
            });
        } else if (part == "hair") {
            // The hair is a half disc larger than the face with a lower circle cut out, which
            // leaves the forehead free: on the centre line it runs from y 15 to 30.
            p.Fill(color, [](float x, float y) {
                return InCircle(x, y, 64, 46, 31) && y < 46 && !InCircle(x, y, 64, 56, 26);
            });
        } else if (part == "kit") {
            p.Fill(color, [](float x, float y) { return InRoundedRect(x, y, 40, 92, 88, 104, 4); });
        } else if (part == "body") {
            p.Fill(color,
                   [](float x, float y) { return InRoundedRect(x, y, 22, 84, 106, 140, 30); });
        } else {
            // Any other part, "default" included, gets this figure in fixed colours, so such names
            // all look alike.
            p.Fill({70, 90, 120, 255}, [](float x, float y) { return InCircle(x, y, 64, 64, 63); });
            p.Fill({200, 210, 225, 255}, [](float x, float y) {
                return InCircle(x, y, 64, 50, 22) || InRoundedRect(x, y, 28, 80, 100, 130, 30);
            });
        }
        return &Add(key, 128, 128, p.Data());
    }
    return nullptr;
}

void SpriteBook::LoadFiles(const std::filesystem::path& folder) {
    std::error_code error;
    // A missing folder is normal and passes without a message; the drawn sprites then stand alone.
    if (!std::filesystem::is_directory(folder, error)) {
        return;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        // The extension is compared exactly, so a file ending in ".PNG" is skipped.
        if (!entry.is_regular_file() || entry.path().extension() != ".png") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string why;
        const std::optional<Texture> picture = ImageDecoder::Decode(bytes.str(), &why);
        // The name is the path below the folder without its extension, with forward slashes on
        // every platform: "Cards/3S.png" replaces "Cards/3S".
        std::filesystem::path name = std::filesystem::relative(entry.path(), folder);
        name.replace_extension();
        // A picture that does not decode is logged and skipped, so a drawn sprite of that name
        // stays in place.
        if (!picture) {
            engine::Log::Warning("[Window] sprite file " + entry.path().string() + ": " + why);
            continue;
        }
        Add(name.generic_string(), picture->width, picture->height, picture->rgba.data());
    }
}

// Asks about stored sprites only: a "Borders/" name is unknown here until Resolve() has drawn it.
bool SpriteBook::Knows(std::string_view name) const {
    return _sprites.find(name) != _sprites.end();
}

const SpriteImage& SpriteBook::Resolve(std::string_view name) {
    if (auto found = _sprites.find(name); found != _sprites.end()) {
        return found->second;
    }
    if (const SpriteImage* drawn = DrawOnDemand(name)) {
        return *drawn;
    }
    // Each unknown name is logged once, since drawing may ask for it every frame. The placeholder
    // is not stored under the name, so a picture added later is found by the next call.
    if (_reported.find(name) == _reported.end()) {
        _reported.emplace(name);
        engine::Log::Warning("[Window] no sprite named '" + std::string(name) +
                             "': drawn as a placeholder");
    }
    return _placeholder;
}

}  // namespace platform
