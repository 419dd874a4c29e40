// Puts the card sprites of the player's chosen face style into the scene: when it wakes it
// copies that style's CardSprite template under itself, which makes it the scene's card
// sprites. Main thread only; the object owns it and the copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace krvo {

class CardStyleManager : public engine::Component {
public:
    // The player's style number (the app data's card content), set by the app at start; none
    // reads as style 0.
    static inline std::function<int32_t()> StyleSource;

    // What the template sets: one CardSprite template path per style number.
    void SetCardSprites(std::vector<std::string> paths) { _cardSprites = std::move(paths); }

protected:
    void OnCreate() override;

private:
    std::vector<std::string> _cardSprites;
};

}  // namespace krvo
