// The sprites of one card face style: each card name ("3S", "1H") and the two backs
// ("CardHide", "CardHideVip") to a sprite and its own size. The style's copy placed by the
// CardStyleManager becomes the scene's instance when it wakes. Main thread only; the object
// owns it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace krvo {

class CardSprite : public engine::Component {
public:
    static constexpr const char* BACK = "CardHide";
    static constexpr const char* BACK_VIP = "CardHideVip";

    struct Entry {
        std::string name;    // the card name or the back's name
        std::string sprite;  // what the renderer draws
        engine::Vector2 size;
    };

    // The id of the current table's variant, which chooses the back; set by the table scene
    // (none: the plain back).
    static inline std::function<std::string()> GameVariantId;

    // The latest style that woke and still lives, or null.
    [[nodiscard]] static CardSprite* Instance();
    // The instance; throws krvo::Error when the scene holds no card sprites.
    [[nodiscard]] static const CardSprite& Sprites();

    // An empty name gives the back. Throws krvo::Error "Can get sprite card [name]" for a name
    // the style does not hold.
    [[nodiscard]] const Entry& GetCardSprite(const std::string& name) const;
    // "CardHideVip" on the tables of variant "variant_4" or "variant_5", else "CardHide".
    [[nodiscard]] const Entry& GetBackCard() const;

    // What the template sets.
    void SetSprites(std::vector<Entry> sprites) { _cardSprites = std::move(sprites); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<Entry> _cardSprites;
    std::map<std::string, Entry, std::less<>> _dicCardSprites;
};

}  // namespace krvo
