// One row of the gifts a player received at tables: the gift's picture and how many.
// Main thread only; the gift box's list owns it.
#pragma once

#include "backend/Account.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class IngameGiftBoxItem : public engine::Component {
public:
    static constexpr const char* ICON_FOLDER = "GiftInGame/";

    void SetData(const InGameGiftData::Gift& gift);

    // What the template sets.
    void SetParts(engine::Text* number, engine::Image* icon) {
        _numberText = number;
        _icon = icon;
    }

private:
    engine::Ref<engine::Text> _numberText;
    engine::Ref<engine::Image> _icon;
};

}  // namespace krvo
