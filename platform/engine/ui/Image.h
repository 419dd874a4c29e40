// A sprite drawn in a rectangle, optionally filled only in part (fill amount 0..1, for bars
// and clock faces). Sprites are names; a renderer resolves them. Main thread only.
#pragma once

#include <string>

#include "platform/engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
public:
    [[nodiscard]] const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    [[nodiscard]] ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    [[nodiscard]] float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    float _fillAmount = 1.0f;
};

// A texture drawn in a rectangle (downloaded pictures, captures). Main thread only.
class RawImage : public Graphic {
public:
    [[nodiscard]] const std::string& Texture() const { return _texture; }
    void SetTexture(std::string texture) { _texture = std::move(texture); }

private:
    std::string _texture;
};

}  // namespace engine
