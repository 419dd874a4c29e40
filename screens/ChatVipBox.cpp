/*
 * Shows or hides its own object by VIP level, then sets colour and label.
 */
#include "screens/ChatVipBox.h"

#include <algorithm>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

void ChatVipBox::SetData(int32_t vipLevel) {
    if (vipLevel <= 0) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    if (engine::Image* back = background.Get(); back && !_vipColors.empty()) {
        // Colours start at VIP 1: with four colours, level 1 takes index 0 and level 6 is capped
        // to index 3.
        const size_t index = std::min(static_cast<size_t>(vipLevel), _vipColors.size()) - 1;
        back->SetColor(_vipColors[index]);
    }
    if (engine::Text* label = text.Get()) {
        label->SetText("VIP " + std::to_string(vipLevel));
    }
}

}  // namespace krvo
